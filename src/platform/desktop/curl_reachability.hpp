#pragma once

#include "platform/runtime/runtime.hpp"
#include "platform/services/reachability.hpp"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace plectaro::desktop {

struct ReachabilitySettings {
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 5000;
    // Interfaces change in bursts (a link comes up, then gets its address); one probe and
    // one change report per burst.
    double networkSettleMs = 300;
    bool watchNetwork = true;
    // Where network-change messages come from: -1 opens the kernel's netlink socket; tests
    // hand in one end of a socket pair and write netlink-shaped messages into the other.
    int networkChangeFd = -1;
};

// The reachability monitor of the desktop: HTTP HEAD through libcurl on a worker thread,
// which also listens for network changes on netlink. Reports travel back through
// Runtime::post, so they reach the app on the runtime's thread between other events.
//
// A poll interval of 0 means a probe when started and after each network change, and none
// in between. Calling start() while running takes the new address and codes and probes at
// once. stop() aborts a probe in flight and returns without waiting for its timeout;
// reports still queued from before it are dropped.
class CurlReachabilityMonitor : public services::ReachabilityMonitor {
public:
    explicit CurlReachabilityMonitor(runtime::Runtime& runtime, ReachabilitySettings settings = {});
    ~CurlReachabilityMonitor() override;
    CurlReachabilityMonitor(const CurlReachabilityMonitor&) = delete;
    CurlReachabilityMonitor& operator=(const CurlReachabilityMonitor&) = delete;

    bool supported() const override { return true; }
    void start(const std::string& url, std::vector<int> acceptedStatusCodes,
               double pollIntervalMs) override;
    void stop() override;
    bool running() const override { return running_; }

    // Probes finished since construction, answered or not; readable from any thread.
    int probesFinished() const { return probesFinished_.load(); }
    // The HTTP status of the last answered probe, 0 before one answered.
    int lastStatus() const { return lastStatus_.load(); }

private:
    struct Shared;
    void work(std::shared_ptr<Shared> shared);
    void deliverStatus(long epoch, bool available);
    void deliverNetworkChange(long epoch);

    runtime::Runtime& runtime_;
    ReachabilitySettings settings_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    // Runtime thread only.
    bool running_ = false;
    long epoch_ = 0;
    // Posted work holds a weak reference, so nothing reaches a destroyed monitor.
    std::shared_ptr<CurlReachabilityMonitor*> self_;
    std::atomic<int> probesFinished_{0};
    std::atomic<int> lastStatus_{0};
};

// True when status is one of accepted; an empty list accepts the usual success codes.
bool acceptedStatus(int status, const std::vector<int>& accepted);

} // namespace plectaro::desktop
