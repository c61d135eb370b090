/*
 * Lets several monitors share one prober. A monitor's start() hands its address, codes and
 * interval to the prober, whose answer comes back through the owner to the monitors that have
 * started. Monitors enter the owner's list when made and leave it when destroyed, and the owner
 * orphans those that outlive it.
 */
#include "platform/services/reachability.hpp"

#include <algorithm>

namespace plectaro::services {

class SharedProbeReachability::Shared : public UrlMonitor {
public:
    Shared(SharedProbeReachability& owner, std::string url, std::vector<int> codes)
        : owner_(&owner), url_(std::move(url)), codes_(std::move(codes)) {
        owner.monitors_.push_back(this);
    }
    ~Shared() override {
        if (owner_ != nullptr) {
            auto& list = owner_->monitors_;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
        }
    }
    void start() override {
        started_ = true;
        if (owner_ != nullptr) {
            owner_->prober_.start(url_, codes_, pollMs_);
        }
    }
    void setPollInterval(double ms) override {
        bool changed = ms != pollMs_;
        pollMs_ = ms;
        // The prober takes its interval through start(), so a change restarts it and also asks for
        // a check at once; before the first start the value is just kept.
        if (changed && started_) {
            start();
        }
    }
    bool available() const override { return available_; }

    void answer(bool available) {
        if (!started_) {
            return;
        }
        available_ = available;
        if (onStatus) {
            onStatus(available ? ReachabilityReport::Available : ReachabilityReport::Unavailable);
        }
    }
    void orphan() { owner_ = nullptr; }

private:
    // Null once the owner is gone: start() then reaches no prober, and the destructor has no list
    // to leave.
    SharedProbeReachability* owner_;
    std::string url_;
    std::vector<int> codes_;
    double pollMs_ = 0;
    bool started_ = false;
    bool available_ = false;
};

SharedProbeReachability::SharedProbeReachability(ReachabilityMonitor& prober) : prober_(prober) {
    prober_.onStatus = [this](bool available) { answer(available); };
    prober_.onNetworkChange = [this] {
        if (onNetworkChange) {
            onNetworkChange();
        }
    };
}

// The prober's callbacks capture this, so they are cleared before the object goes.
SharedProbeReachability::~SharedProbeReachability() {
    prober_.onStatus = nullptr;
    prober_.onNetworkChange = nullptr;
    for (Shared* m : monitors_) {
        m->orphan();
    }
}

std::unique_ptr<UrlMonitor>
SharedProbeReachability::createMonitor(const std::string& headUrl,
                                       std::vector<int> acceptedStatusCodes) {
    return std::make_unique<Shared>(*this, headUrl, std::move(acceptedStatusCodes));
}

void SharedProbeReachability::answer(bool available) {
    // A report handler may make or drop monitors; answer those alive when the answer came.
    std::vector<Shared*> now = monitors_;
    for (Shared* m : now) {
        // An earlier handler may have deleted m, so its address is looked up in the live list
        // before it is used.
        if (std::find(monitors_.begin(), monitors_.end(), m) != monitors_.end()) {
            m->answer(available);
        }
    }
}

} // namespace plectaro::services
