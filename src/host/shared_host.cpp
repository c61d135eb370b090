/*
 * Holds the reward and offer state for a sub-app and runs two separate timers over it. A refusal
 * withdraws the offer until a one-shot timer restores it. An activation switches to ad-free,
 * counts down once a second and, when its timer completes, brings the ads and the offer back.
 */
#include "host/shared_host.hpp"

#include "platform/runtime/timer.hpp"

#include <cmath>
#include <cstdio>

namespace plectaro::host {

// For example, 3725 seconds is 62 minutes and 5 seconds, which is written as 02 min : 05 sec.
std::string rewardTimeText(int secondsLeft) {
    char text[48];
    std::snprintf(text, sizeof text, "Reward Time:- %02d min : %02d sec", (secondsLeft / 60) % 60,
                  secondsLeft % 60);
    return text;
}

SharedHost::SharedHost(runtime::Runtime& runtime, RewardTiming timing)
    : runtime_(runtime), timing_(timing) {}

void SharedHost::WantsToWatchAdParent() {
    calls_.push_back("WantsToWatchAdParent");
    fields_.wantsToWatch = 1;
}

void SharedHost::DoesNotWantToWatchParent() {
    calls_.push_back("DoesNotWantToWatchParent");
    // The refusal the stand-alone app handles itself: no offer until the pause is over.
    fields_.wantsToWatch = 0;
    fields_.askToWatchAgain = 0;
    fields_.moreRewards = 0;
    // Stops an earlier pause, so that its timer cannot end the new one too soon.
    if (askAgainTimer_) {
        askAgainTimer_->stop();
    }
    // Minutes become milliseconds: the default of 2 gives a single tick after 120000.
    askAgainTimer_ = runtime_.createTimer(timing_.askAgainMinutes * 60000, 1);
    askAgainTimer_->addListener(runtime::EventType::TimerComplete,
                                runtime::Listener(this, &SharedHost::onAskAgainDone));
    askAgainTimer_->start();
}

void SharedHost::onAskAgainDone(runtime::Event&) {
    fields_.askToWatchAgain = 1;
    fields_.moreRewards = 1;
}

void SharedHost::CLOSE_REWARD_WON_NOTICE_PARENT() {
    calls_.push_back("CLOSE_REWARD_WON_NOTICE_PARENT");
}

void SharedHost::ActivateOfferParent() {
    calls_.push_back("ActivateOfferParent");
    fields_.REWARD_ACTIVE = 1;
    fields_.rewardVidWatchedInFull = 1;
    fields_.FREE = 0;
    // The offer is not made during ad-free time, so at most one countdown runs; a second
    // activation starts the full time afresh rather than running two clocks.
    if (rewardTimer_) {
        rewardTimer_->stop();
    }
    // The default of 10 minutes gives 600 one-second ticks. The same number is the seconds left
    // and the repeat count, so the display runs out with the last tick.
    rewardSecondsLeft_ = static_cast<int>(std::lround(timing_.rewardMinutes * 60));
    rewardTimer_ = runtime_.createTimer(1000, rewardSecondsLeft_);
    rewardTimer_->addListener(runtime::EventType::TimerTick,
                              runtime::Listener(this, &SharedHost::onRewardTick));
    rewardTimer_->addListener(runtime::EventType::TimerComplete,
                              runtime::Listener(this, &SharedHost::onRewardDone));
    rewardTimer_->start();
}

void SharedHost::onRewardTick(runtime::Event&) {
    if (rewardSecondsLeft_ > 0) {
        --rewardSecondsLeft_;
        fields_.timeIndicator.text =
            rewardSecondsLeft_ > 0 ? rewardTimeText(rewardSecondsLeft_) : "";
    }
}

void SharedHost::onRewardDone(runtime::Event&) {
    endRewardTime();
}

void SharedHost::endRewardTime() {
    // Drops the finished timer, so the next activation has none to stop.
    rewardTimer_.reset();
    fields_.REWARD_ACTIVE = 0;
    fields_.rewardVidWatchedInFull = 0;
    fields_.vidFullyViewed = 0;
    fields_.FREE = 1;
    fields_.askToWatchAgain = 1;
    fields_.moreRewards = 99;
    fields_.timeIndicator.text = "";
}

void SharedHost::DestroySub() {
    calls_.push_back("DestroySub");
    // Without a callback the request is only recorded.
    if (onDestroySub) {
        onDestroySub();
    }
}

} // namespace plectaro::host
