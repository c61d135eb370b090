#pragma once

#include "core/build_settings.hpp"
#include "host/host_screen.hpp"
#include "host/shared_host.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/services/platform.hpp"

#include <functional>
#include <memory>

namespace plectaro {
class PlectaroApp;
}

namespace plectaro::host {

// The host app: its screen on its own runtime, and the embedded Plectaro opened from it on a
// runtime of the sub-app's own, in the same window. `show` tells the window which runtime
// to draw and feed input to. Removing the sub-app waits until the call that asked for it
// has finished, since the sub-app still runs code after its DestroySub returns.
class HostedSession {
public:
    using Show = std::function<void(runtime::Runtime&)>;

    // settings: the sub-app's build; it is made the embedded build whatever it says.
    HostedSession(runtime::Runtime& hostRuntime, services::Platform platform,
                  BuildSettings settings, Show show);
    ~HostedSession();
    HostedSession(const HostedSession&) = delete;
    HostedSession& operator=(const HostedSession&) = delete;

    void openSubApp();
    bool subAppOpen() const { return app_ != nullptr; }
    // Valid while the sub-app is open.
    PlectaroApp& subApp() { return *app_; }
    runtime::Runtime& subRuntime() { return *subRuntime_; }

    SharedHost& host() { return host_; }
    HostScreen& screen() { return screen_; }
    // How often the sub-app has been opened and handed back.
    int opened() const { return opened_; }
    int handedBack() const { return handedBack_; }

private:
    void closeSubApp();

    runtime::Runtime& hostRuntime_;
    services::Platform platform_;
    BuildSettings settings_;
    Show show_;
    SharedHost host_;
    HostScreen screen_;
    std::unique_ptr<runtime::Runtime> subRuntime_;
    std::unique_ptr<PlectaroApp> app_;
    int opened_ = 0;
    int handedBack_ = 0;
    std::shared_ptr<HostedSession*> self_;
};

} // namespace plectaro::host
