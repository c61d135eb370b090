#pragma once

#include "platform/runtime/runtime.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/browser.hpp"
#include "platform/services/device.hpp"
#include "platform/services/display.hpp"
#include "platform/services/lifecycle.hpp"
#include "platform/services/memory.hpp"
#include "platform/services/reachability.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plectaro::web {

class CanvasRenderer;

// What the browser tells about the device: language from navigator.language, the screen in
// physical pixels (the viewport times devicePixelRatio), the platform from the user agent.
services::DeviceFacts readDeviceFacts();

class PageDevice : public services::Device {
public:
    explicit PageDevice(services::DeviceFacts facts) : facts_(std::move(facts)) {}
    services::DeviceFacts facts() const override { return facts_; }

private:
    services::DeviceFacts facts_;
};

// Scale mode goes to the renderer. A page may go full screen only from a user's touch, so
// the app's request at start-up is kept and carried out on the next touch.
class PageDisplay : public services::Display {
public:
    explicit PageDisplay(CanvasRenderer& renderer) : renderer_(renderer) {}
    void setFocusHighlight(bool shown) override { focusHighlight_ = shown; }
    void setQuality(services::RenderQuality quality) override { quality_ = quality; }
    void setScaleMode(services::ScaleMode mode) override;
    void setGestureInput(bool gestures) override { gestures_ = gestures; }
    void setInteractiveFullScreen() override;

private:
    CanvasRenderer& renderer_;
    bool focusHighlight_ = true;
    services::RenderQuality quality_ = services::RenderQuality::High;
    bool gestures_ = false;
};

// A page cannot close its own tab; exit stops the app and shows a plain "closed" page.
class PageLifecycle : public services::Lifecycle {
public:
    explicit PageLifecycle(std::function<void()> endRun) : endRun_(std::move(endRun)) {}
    void exit() override;

private:
    std::function<void()> endRun_;
};

// Store links open in a new tab, with no way back to this page (noopener).
class PageBrowser : public services::Browser {
public:
    bool open(const std::string& url) override;
};

// The wasm heap: its size, and what the allocator has not handed out.
class HeapMemory : public services::Memory {
public:
    std::uint64_t totalBytes() const override;
    std::uint64_t freeBytes() const override;
    // WebAssembly memory is never collected; there is nothing to finish.
    void collectNow() override { ++collections_; }

private:
    int collections_ = 0;
};

// HEAD requests with fetch, aborted after 3 s; network changes from online/offline.
// Answers arrive as posted work on the runtime's thread.
class FetchReachability : public services::ReachabilityMonitor {
public:
    explicit FetchReachability(runtime::Runtime& runtime);
    ~FetchReachability() override;
    bool supported() const override { return true; }
    void start(const std::string& url, std::vector<int> acceptedStatusCodes,
               double pollIntervalMs) override;
    void stop() override;
    bool running() const override { return running_; }

    // Called by the page.
    void answered(int generation, int status);
    void networkChanged();

private:
    runtime::Runtime& runtime_;
    std::vector<int> accepted_;
    bool running_ = false;
    int generation_ = 0;
};

// Screen views queued and sent with navigator.sendBeacon (fetch POST where there is none)
// to the endpoint the build names; with no endpoint, analytics is unsupported and nothing
// is ever sent.
class BeaconAnalytics : public services::Analytics {
public:
    explicit BeaconAnalytics(std::string endpoint);
    bool supported() const override { return !endpoint_.empty(); }
    std::shared_ptr<services::Tracker> tracker(const std::string& propertyId) override;
    std::string installReferrer() override;
    void setLocalDispatchPeriod(int seconds) override { periodMs_ = seconds * 1000.0; }

    // Sends what is queued once a dispatch period has passed; the frame loop calls it.
    void dispatchDue(double nowMs);

private:
    class BeaconTracker;
    std::string endpoint_;
    double periodMs_ = 30000;
    double lastDispatchMs_ = 0;
    std::vector<std::string> queued_;
    std::vector<std::shared_ptr<BeaconTracker>> trackers_;
};

} // namespace plectaro::web
