#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plectaro::services {

// What a reachability monitor says after a check. Platforms may report more than the two
// answers the app acts on; those arrive as Other.
enum class ReachabilityReport { Available, Unavailable, Other };

// One monitor of one address: HTTP HEAD, with the statuses that count as reachable. It
// checks when started and whenever the network changes, and between checks every poll
// interval (0: never in between). Reports arrive on the runtime's thread.
class UrlMonitor {
public:
    virtual ~UrlMonitor() = default;
    virtual void start() = 0;
    virtual void setPollInterval(double ms) = 0;
    // Whether this monitor's own last check found the address reachable.
    virtual bool available() const = 0;
    std::function<void(ReachabilityReport)> onStatus;
};

// Makes monitors and tells of network changes. Monitors live as long as their owner keeps
// them, each reporting on its own.
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool supported() const = 0;
    virtual std::unique_ptr<UrlMonitor> createMonitor(const std::string& headUrl,
                                                      std::vector<int> acceptedStatusCodes) = 0;
    // The device's network configuration changed (an interface came or went).
    std::function<void()> onNetworkChange;
};

// A single prober of one address, as a desktop provides it: start() while running takes
// the new address and checks at once.
class ReachabilityMonitor {
public:
    virtual ~ReachabilityMonitor() = default;
    virtual bool supported() const = 0;
    virtual void start(const std::string& url, std::vector<int> acceptedStatusCodes,
                       double pollIntervalMs) = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
    // available: the last probe answered with an accepted status.
    std::function<void(bool available)> onStatus;
    std::function<void()> onNetworkChange;
};

// Monitors that share one prober: each monitor's start asks the prober to check again,
// and every answer reaches every monitor still alive, as separate monitors of one address
// would all see the same answer.
class SharedProbeReachability : public Reachability {
public:
    explicit SharedProbeReachability(ReachabilityMonitor& prober);
    ~SharedProbeReachability() override;
    SharedProbeReachability(const SharedProbeReachability&) = delete;
    SharedProbeReachability& operator=(const SharedProbeReachability&) = delete;

    bool supported() const override { return prober_.supported(); }
    std::unique_ptr<UrlMonitor> createMonitor(const std::string& headUrl,
                                              std::vector<int> acceptedStatusCodes) override;
    int liveMonitors() const { return static_cast<int>(monitors_.size()); }

private:
    class Shared;
    friend class Shared;
    void answer(bool available);

    ReachabilityMonitor& prober_;
    std::vector<Shared*> monitors_;
};

} // namespace plectaro::services
