#pragma once

#include "platform/runtime/event.hpp"
#include "platform/runtime/timer.hpp"
#include "services/shell_steps.hpp"

#include <functional>
#include <memory>
#include <string>

namespace plectaro {

class App;

// The ad-free minutes a rewarded video earns: the offer and the user's answer, the pause
// before asking again, the won notice, the countdown with its time text, and the marks of
// the edition (labels and gold coins).
class RewardTime {
public:
    explicit RewardTime(App& app) : app_(app) {}

    void connect(ShellSteps steps) { steps_ = std::move(steps); }

    // The offer of ad-free minutes after a tuning choice; an answer goes on through
    // `reDirectFrets`.
    void showOffer(std::function<void()> reDirectFrets);
    void wantsToWatchAd(runtime::Event& e);
    void doesNotWantToWatchAd(runtime::Event& e);
    void askAgainTimerDone(runtime::Event& e);

    // The rewarded video has played to its end.
    void onVideoRewarded();
    void wonNoticeVis();
    void CLOSE_REWARD_WON_NOTICE(runtime::Event& e);

    void ActivateOffer();
    void DeactivateOffer();

    void whichAppType();
    void goldCoinVis_MoreReward();

    bool offerPanelVisible();
    bool wonNoticeVisible();

    // "Reward Time:- MM min : SS sec" for a count of seconds; the minutes wrap at 60.
    static std::string timeText(int secondsLeft);
    // The minutes as the panels write them: "10", or "7.5" for a part minute.
    static std::string minutesText(double minutes);

private:
    void countdownTick(runtime::Event& e);
    void countdownDone(runtime::Event& e);
    void goOnToFretboard();
    std::string offerText();
    std::string wonText();

    App& app_;
    ShellSteps steps_;
    int count_ = 0;
    std::shared_ptr<runtime::Timer> countdown_;
};

} // namespace plectaro
