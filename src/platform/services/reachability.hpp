#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plectaro::services {

// Polls an address with HTTP HEAD and reports whether it answers with an accepted status.
// Reports and network changes are delivered on the runtime's thread.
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
    // The device's network configuration changed (an interface came or went).
    std::function<void()> onNetworkChange;
};

} // namespace plectaro::services
