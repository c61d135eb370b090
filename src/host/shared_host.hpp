#pragma once

#include "platform/runtime/event.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/services/host_container.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plectaro::host {

// How long the ad-free time and the pause after a refused offer last, in minutes; the
// host's copy of the sub-app's build settings of the same meaning.
struct RewardTiming {
    double rewardMinutes = 10;
    double askAgainMinutes = 2;
};

// The host container of our own host app: it keeps the network, ad and reward state that
// its sub-app copies in at every status refresh, and since the embedded app runs no
// countdown of its own, it runs the ad-free minutes and the pause after a refusal on the
// host's runtime, which keeps going while the sub-app is open and after it is gone.
class SharedHost : public services::HostContainer {
public:
    SharedHost(runtime::Runtime& runtime, RewardTiming timing);

    services::HostFields& fields() override { return fields_; }
    void WantsToWatchAdParent() override;
    void DoesNotWantToWatchParent() override;
    void CLOSE_REWARD_WON_NOTICE_PARENT() override;
    void ActivateOfferParent() override;
    void DestroySub() override;

    // What the host does when its sub-app asks to be removed.
    std::function<void()> onDestroySub;
    // The operations the sub-app called, in order.
    const std::vector<std::string>& calls() const { return calls_; }

private:
    void onRewardTick(runtime::Event& e);
    void onRewardDone(runtime::Event& e);
    void onAskAgainDone(runtime::Event& e);
    void endRewardTime();

    runtime::Runtime& runtime_;
    RewardTiming timing_;
    services::HostFields fields_;
    std::vector<std::string> calls_;
    std::shared_ptr<runtime::Timer> rewardTimer_;
    int rewardSecondsLeft_ = 0;
    std::shared_ptr<runtime::Timer> askAgainTimer_;
};

// "Reward Time:- MM min : SS sec" for a count of seconds left; the minutes wrap at 60, as
// the sub-app's own countdown writes them.
std::string rewardTimeText(int secondsLeft);

} // namespace plectaro::host
