#pragma once

#include "platform/services/reachability.hpp"

namespace plectaro::desktop {

// Passes a prober through unchanged and remembers its last answer, for services of the
// desktop that must act as the network does (the simulated ad network fails while the
// probe finds the address unreachable). Before any answer the network counts as there,
// as the app's own state starts online.
class ReachabilityTap : public services::ReachabilityMonitor {
public:
    explicit ReachabilityTap(services::ReachabilityMonitor& prober) : prober_(prober) {
        prober_.onStatus = [this](bool available) {
            available_ = available;
            if (onStatus) {
                onStatus(available);
            }
        };
        prober_.onNetworkChange = [this] {
            if (onNetworkChange) {
                onNetworkChange();
            }
        };
    }
    ReachabilityTap(const ReachabilityTap&) = delete;
    ReachabilityTap& operator=(const ReachabilityTap&) = delete;

    bool supported() const override { return prober_.supported(); }
    void start(const std::string& url, std::vector<int> acceptedStatusCodes,
               double pollIntervalMs) override {
        prober_.start(url, std::move(acceptedStatusCodes), pollIntervalMs);
    }
    void stop() override { prober_.stop(); }
    bool running() const override { return prober_.running(); }

    bool lastAnswerAvailable() const { return available_; }

private:
    services::ReachabilityMonitor& prober_;
    bool available_ = true;
};

} // namespace plectaro::desktop
