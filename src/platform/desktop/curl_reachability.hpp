#pragma once

#include "platform/desktop/curl_library.hpp"
#include "platform/desktop/probe_child.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/services/reachability.hpp"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace plectaro::desktop {

struct ReachabilitySettings {
    // One probe takes at most this long from first to last, whatever the server does; the
    // connection, the name lookup included, has no more than that either.
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 3000;
    // Interfaces change in bursts (a link comes up, then gets its address); one probe and
    // one change report per burst.
    double networkSettleMs = 300;
    bool watchNetwork = true;
    // Where network-change messages come from: -1 opens the kernel's netlink socket; tests
    // hand in one end of a socket pair and write netlink-shaped messages into the other.
    int networkChangeFd = -1;
    // The library the probe helper opens.
    std::string curlSoname = kCurlSoname;
    // The probe helper program; empty looks for it beside this program.
    std::string helper;
};

// The reachability monitor of the desktop: HTTP HEAD through libcurl, made by the probe
// helper program (see ProbeChild) that one worker thread starts and waits for; the worker
// also listens for network changes on netlink. Reports travel back through
// Runtime::post, so they reach the app on the runtime's thread between other events.
//
// However many ask, at most one probe is on the way at a time. start() while a probe of the
// same address is on the way rides on that probe's answer; a network change while one is on
// the way (it may have set out on the old network) asks for one more right after it. A new
// address drops the probe on the way for one of the new address.
//
// A poll interval of 0 means a probe when started and after each network change, and none
// in between. stop() aborts a probe in flight and returns without waiting for its timeout;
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

    // Until release(), start() keeps its ask and no worker runs, so nothing is probed and
    // no helper starts yet. The desktop holds the monitor until its first frame is on
    // screen: a probe beside the start-up slows the start-up.
    void hold() { held_ = true; }
    void release();

    // Probes set out and finished since construction, answered or not; readable from any
    // thread.
    int probesBegun() const { return probesBegun_.load(); }
    int probesFinished() const { return probesFinished_.load(); }
    // The HTTP status of the last answered probe, 0 before one answered.
    int lastStatus() const { return lastStatus_.load(); }

private:
    struct Shared;
    class Worker;
    void startWorker();
    void deliverStatus(long epoch, bool available);
    void deliverNetworkChange(long epoch);

    runtime::Runtime& runtime_;
    ReachabilitySettings settings_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    // Runtime thread only.
    bool running_ = false;
    bool held_ = false;
    long epoch_ = 0;
    // Posted work holds a weak reference, so nothing reaches a destroyed monitor.
    std::shared_ptr<CurlReachabilityMonitor*> self_;
    std::atomic<int> probesBegun_{0};
    std::atomic<int> probesFinished_{0};
    std::atomic<int> lastStatus_{0};
};

// True when status is one of accepted; an empty list accepts the usual success codes.
bool acceptedStatus(int status, const std::vector<int>& accepted);

} // namespace plectaro::desktop
