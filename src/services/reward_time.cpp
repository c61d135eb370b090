/*
 * Runs the exchange of a watched video for ad-free minutes, from the offer panel to the end of the
 * countdown. A yes shows the video, its end brings up the won notice, and closing that notice
 * switches the edition flags and goes on to the fretboard; a no goes there directly. The flags
 * live in the app state, where the status refresh reads them, so handlers set them before calling
 * it. With INDEPENDANT at 0 the host keeps the pause and the countdown; otherwise timers here do.
 * Listeners are added for one answer or one run and removed when it is over.
 */
#include "services/reward_time.hpp"

#include "artwork/control_names.hpp"
#include "core/app.hpp"
#include "core/host_link.hpp"
#include "model/ad_texts.hpp"
#include "model/screen_positions.hpp"
#include "services/status_panel.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace plectaro {

namespace {
using runtime::EventType;
using runtime::Listener;

constexpr double kSecondMs = 1000;
// The time text sits this far below the home screen's menu bar.
constexpr double kTimeTextBelowBar = 57;

// A table set in the app state wins; the built-in one serves while that pointer is null.
std::string_view inLanguage(const EightLanguageTable* table, const EightLanguageTable& standIn,
                            std::string_view lang) {
    return lookupEight(table != nullptr ? *table : standIn, lang);
}
} // namespace

std::string RewardTime::minutesText(double minutes) {
    // The shortest text that reads back as the same number, as to_chars would give it; by
    // printf because the browser build's standard library has no floating to_chars.
    char buffer[32];
    // At least as many digits as the whole part has, so %g never turns 10 into "1e+01".
    const double whole = std::fabs(minutes);
    // For 10 the logarithm is 1, so the search starts at two digits and gives "10" at once. For
    // 7.5 it starts at one digit, gets "8", which does not read back as 7.5, and stops at two
    // digits with "7.5".
    const int firstPrecision = whole >= 1 ? static_cast<int>(std::log10(whole)) + 1 : 1;
    // Seventeen significant digits are enough to bring back a finite double exactly. The min keeps
    // a longer whole part from starting beyond the limit, which would skip the loop and leave the
    // buffer unwritten.
    for (int precision = std::min(firstPrecision, 17); precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, minutes);
        if (std::strtod(buffer, nullptr) == minutes) {
            break;
        }
    }
    return buffer;
}

// 599 seconds give 599 / 60 = 9 minutes and 599 % 60 = 59 seconds, written "09 min : 59 sec".
std::string RewardTime::timeText(int secondsLeft) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "Reward Time:- %02d min : %02d sec",
                  (secondsLeft / 60) % 60, secondsLeft % 60);
    return buffer;
}

// The one space added here follows the number, so a space before it has to come from the end of
// the offer text.
std::string RewardTime::offerText() {
    const AppState& s = app_.state;
    return std::string(inLanguage(s.offerDesc, texts::offerDesc, s.lang)) +
           minutesText(s.REWARD_OFFER_MINUTES) + " " +
           std::string(inLanguage(s.rewardDesc, texts::rewardDesc, s.lang));
}

std::string RewardTime::wonText() {
    const AppState& s = app_.state;
    return std::string(inLanguage(s.congrats, texts::congrats, s.lang)) +
           minutesText(s.REWARD_OFFER_MINUTES) + " " +
           std::string(inLanguage(s.rewardDesc, texts::rewardDesc, s.lang)) +
           std::string(inLanguage(s.confirmOfferUsed, texts::confirmOfferUsed, s.lang));
}

void RewardTime::goOnToFretboard() {
    if (steps_.reDirectFrets) {
        steps_.reDirectFrets();
    }
}

// An empty function keeps the step handed in by connect. A given one replaces it for good, and
// closing the won notice later uses it as well.
void RewardTime::showOffer(std::function<void()> reDirectFrets) {
    if (reDirectFrets) {
        steps_.reDirectFrets = std::move(reDirectFrets);
    }
    app_.controlAs<runtime::TextField>(controls::shell::rewardOfferText).setText(offerText());
    app_.control(controls::shell::rewardOffer).visible = true;
    app_.control(controls::shell::tickBtnYes)
        .addListener(EventType::Press, Listener(this, &RewardTime::wantsToWatchAd));
    app_.control(controls::shell::rewardOfferExit)
        .addListener(EventType::Press, Listener(this, &RewardTime::doesNotWantToWatchAd));
}

void RewardTime::wantsToWatchAd(runtime::Event&) {
    AppState& s = app_.state;
    s.wantsToWatch = 1;
    app_.control(controls::shell::rewardOffer).visible = false;
    app_.control(controls::shell::tickBtnYes)
        .removeListener(EventType::Press, Listener(this, &RewardTime::wantsToWatchAd));
    app_.status->statusIndicatorsVis();
    app_.host->WantsToWatchAdParent();
    // With a video the fretboard has to wait: the won notice appears when the video has been seen
    // to its end, and closing the notice goes on.
    if (s.rewardedVideoAd) {
        s.rewardedVideoAd->show();
    } else {
        // Only a loaded video is ever offered; without one there is nothing to wait for.
        goOnToFretboard();
    }
}

void RewardTime::doesNotWantToWatchAd(runtime::Event&) {
    AppState& s = app_.state;
    if (s.INDEPENDANT == 0) {
        // The host keeps the pause before the next offer.
        app_.host->DoesNotWantToWatchParent();
    } else {
        s.wantsToWatch = 0;
        // Stays 0 until askAgainTimerDone sets it back to 1, which ends the pause after a refusal.
        s.askToWatchAgain = 0;
        s.moreRewards = 0;
        app_.status->statusIndicatorsVis();
        if (s.askAgainTimer) {
            s.askAgainTimer->start();
            s.askAgainTimer->addListener(EventType::TimerComplete,
                                         Listener(this, &RewardTime::askAgainTimerDone));
        }
        app_.control(controls::shell::rewardOffer).visible = false;
    }
    app_.control(controls::shell::rewardOfferExit)
        .removeListener(EventType::Press, Listener(this, &RewardTime::doesNotWantToWatchAd));
    // Also covers the host branch above, which leaves the panel up.
    app_.control(controls::shell::rewardOffer).visible = false;
    goOnToFretboard();
    app_.status->statusIndicatorsVis();
}

void RewardTime::askAgainTimerDone(runtime::Event&) {
    AppState& s = app_.state;
    s.askToWatchAgain = 1;
    s.moreRewards = 1;
    if (s.askAgainTimer) {
        // The next refusal adds this listener again, so it is taken off after each pause.
        s.askAgainTimer->removeListener(EventType::TimerComplete,
                                        Listener(this, &RewardTime::askAgainTimerDone));
    }
    app_.status->statusIndicatorsVis();
}

void RewardTime::onVideoRewarded() {
    // Stays set through the ad-free minutes; DeactivateOffer clears it.
    app_.state.vidFullyViewed = 1;
    wonNoticeVis();
    app_.status->statusIndicatorsVis();
}

void RewardTime::wonNoticeVis() {
    app_.control(controls::shell::rewardWonNotice).visible = true;
    app_.controlAs<runtime::TextField>(controls::shell::rewardWonNoticeText).setText(wonText());
    // A swipe would leave the menu with the notice still up.
    if (steps_.detachSwipe) {
        steps_.detachSwipe();
    }
}

void RewardTime::CLOSE_REWARD_WON_NOTICE(runtime::Event&) {
    AppState& s = app_.state;
    // Gives back the swipe that wonNoticeVis took away when the notice came up.
    if (steps_.attachSwipe) {
        steps_.attachSwipe();
    }
    if (s.INDEPENDANT == 0) {
        // The host counts the minutes down; its copy brings the time text and the end.
        app_.host->CLOSE_REWARD_WON_NOTICE_PARENT();
        // Sets this side's flags first, then tells the host to do its part. No timer is made on
        // this path.
        ActivateOffer();
        app_.host->ActivateOfferParent();
        app_.control(controls::shell::rewardWonNotice).visible = false;
        goOnToFretboard();
        return;
    }
    // One tick a second, so the count is both the timer's repeats and the seconds left: 7.5
    // minutes give 450. Rounding keeps a product that falls just under a whole number from losing
    // a second.
    count_ = static_cast<int>(std::lround(s.REWARD_OFFER_MINUTES * 60));
    countdown_ = app_.runtime.createTimer(kSecondMs, count_);
    countdown_->start();
    ActivateOffer();
    goOnToFretboard();
    countdown_->addListener(EventType::TimerTick, Listener(this, &RewardTime::countdownTick));
    countdown_->addListener(EventType::TimerComplete, Listener(this, &RewardTime::countdownDone));
    app_.control(controls::shell::rewardWonNotice).visible = false;
}

// Counts down before writing, so the first tick of ten minutes takes 600 to 599 and shows "09 min
// : 59 sec".
void RewardTime::countdownTick(runtime::Event&) {
    auto& text = app_.controlAs<runtime::TextField>(controls::shell::timeIndicator);
    if (count_ > 0) {
        --count_;
        text.setText(timeText(count_));
    }
    // The last tick writes zero and blanks the text in the same call, so the zero does not stay on
    // screen. Ending the offer is left to countdownDone.
    if (count_ == 0) {
        text.setText("");
        countdown_->removeListener(EventType::TimerTick,
                                   Listener(this, &RewardTime::countdownTick));
    }
}

void RewardTime::countdownDone(runtime::Event&) {
    countdown_->removeListener(EventType::TimerComplete,
                               Listener(this, &RewardTime::countdownDone));
    DeactivateOffer();
}

// FREE at 0 takes the app out of the ads edition, and REWARD_ACTIVE at 1 tells these earned
// minutes from the premier edition, which has FREE at 0 as well. Both must be set before the
// refresh, which shows or hides the time text by REWARD_ACTIVE.
void RewardTime::ActivateOffer() {
    AppState& s = app_.state;
    s.REWARD_ACTIVE = 1;
    s.rewardVidWatchedInFull = 1;
    s.FREE = 0;
    runtime::Node& time = app_.control(controls::shell::timeIndicator);
    time.y = s.timeIndicatorPosition + kTimeTextBelowBar;
    time.visible = true;
    app_.status->statusIndicatorsVis();
}

// Undoes ActivateOffer and opens the way to another offer. The flags change before the refresh so
// that labels, coins and the time text already follow the ads edition.
void RewardTime::DeactivateOffer() {
    AppState& s = app_.state;
    s.REWARD_ACTIVE = 0;
    s.rewardVidWatchedInFull = 0;
    s.vidFullyViewed = 0;
    s.FREE = 1;
    s.askToWatchAgain = 1;
    s.moreRewards = 99;
    app_.control(controls::shell::timeIndicator).visible = false;
    app_.status->statusIndicatorsVis();
}

// Positions from kEmbeddedIntroPosition on, other than the about screen, write no label. During
// earned minutes the intro label reads "Premier Version", while the about screen names the reward.
void RewardTime::whichAppType() {
    const AppState& s = app_.state;
    int position = app_.sequence().current();
    if (position < kEmbeddedIntroPosition) {
        app_.controlAs<runtime::TextField>(controls::intro::FreeOrPaid)
            .setText(s.FREE == 1 ? "Ads Version" : "Premier Version");
    } else if (position == kAboutPosition) {
        const char* label = s.FREE == 1            ? "Ads Version"
                            : s.REWARD_ACTIVE == 1 ? "Reward Active No Ads"
                                                   : "Premier Version";
        app_.controlAs<runtime::TextField>(controls::about::payStatus).setText(label);
    }
}

void RewardTime::goldCoinVis_MoreReward() {
    AppState& s = app_.state;
    const int position = app_.sequence().current();
    runtime::Node& coin = app_.control(controls::shell::coinPaidOrReward);
    const bool onHelp = position == kHelp1Position || position == kHelp2Position;
    // The help screens are tested first, because the next branch would show the coin there if they
    // lie past home.
    if (s.FREE == 0 && onHelp) {
        coin.visible = false;
    } else if (s.FREE == 0) {
        // At home or before it the shell coin keeps its state; home has a coin of its own, set
        // below.
        if (position > kHomePosition) {
            coin.visible = true;
        }
    } else if (s.FREE == 1) {
        // Runs in each status refresh, so while FREE is 1 another value set just before one, such
        // as the 99 from DeactivateOffer, ends as 1.
        s.moreRewards = 1;
        coin.visible = false;
    }
    if (position == kHomePosition) {
        app_.control(controls::home::coinPaidOrReward2).visible = s.FREE == 0;
    }
}

bool RewardTime::offerPanelVisible() {
    return app_.control(controls::shell::rewardOffer).visible;
}

bool RewardTime::wonNoticeVisible() {
    return app_.control(controls::shell::rewardWonNotice).visible;
}

} // namespace plectaro
