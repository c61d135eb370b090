#pragma once

#include "platform/services/host_container.hpp"

#include <functional>
#include <string>
#include <vector>

namespace plectaro::services {

// A host container living in the same process: it holds the shared fields and records
// the operations its sub-app calls, in order. The embedded desktop build and the tests
// use it in place of the host app.
class InProcessHost : public HostContainer {
public:
    HostFields& fields() override {
        ++fieldReads_;
        return fields_;
    }
    void WantsToWatchAdParent() override { record("WantsToWatchAdParent"); }
    void DoesNotWantToWatchParent() override { record("DoesNotWantToWatchParent"); }
    void CLOSE_REWARD_WON_NOTICE_PARENT() override { record("CLOSE_REWARD_WON_NOTICE_PARENT"); }
    void ActivateOfferParent() override { record("ActivateOfferParent"); }
    void DestroySub() override {
        record("DestroySub");
        if (onDestroySub) {
            onDestroySub();
        }
    }

    const std::vector<std::string>& calls() const { return calls_; }
    // How often the sub-app reached into the shared fields.
    int fieldReads() const { return fieldReads_; }
    // What the host does when its sub-app asks to be removed (the desktop ends the run).
    std::function<void()> onDestroySub;
    // Told of every operation as it is called, so a test can look at the sub-app right then.
    std::function<void(const std::string&)> onCall;

private:
    void record(std::string call) {
        calls_.push_back(std::move(call));
        if (onCall) {
            onCall(calls_.back());
        }
    }

    HostFields fields_;
    std::vector<std::string> calls_;
    int fieldReads_ = 0;
};

} // namespace plectaro::services
