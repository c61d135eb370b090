#include "core/host_link.hpp"

#include "artwork/control_names.hpp"
#include "core/app.hpp"

namespace plectaro {

bool HostLink::linked() const {
    return app_.platform.host != nullptr;
}

bool HostLink::embeddedAndLinked() const {
    return app_.state.INDEPENDANT == 0 && linked();
}

void HostLink::equaliseParentChildvars() {
    if (!embeddedAndLinked()) {
        return;
    }
    const services::HostFields& h = app_.platform.host->fields();
    AppState& s = app_.state;
    s.REWARD_ACTIVE = h.REWARD_ACTIVE;
    s.rewardVidWatchedInFull = h.rewardVidWatchedInFull;
    s.vidFullyViewed = h.vidFullyViewed;
    s.childAppInitiated = h.childAppInitiated;
    s.adClosed = h.adClosed;
    s.FREE = h.FREE;
    app_.controlAs<runtime::TextField>(controls::shell::netWorkErrorText)
        .setText(h.netWorkErrorText.text);
    app_.controlAs<runtime::TextField>(controls::shell::timeIndicator)
        .setText(h.timeIndicator.text);
    s.netStatus = h.netStatus;
    s.wantsToWatch = h.wantsToWatch;
    s.askToWatchAgain = h.askToWatchAgain;
    s.moreRewards = h.moreRewards;
    app_.controlAs<runtime::TextField>(controls::shell::urlMonitorIndicator)
        .setText(h.urlMonitorIndicator.text);
}

void HostLink::mirrorInterstitialIndicator(const services::HostText& indicator) {
    if (embeddedAndLinked()) {
        app_.platform.host->fields().admobIntReceiveIndicator = indicator;
    }
}

void HostLink::mirrorRewardedIndicator(const services::HostText& indicator) {
    if (embeddedAndLinked()) {
        app_.platform.host->fields().admobRewReceiveIndicator = indicator;
    }
}

void HostLink::mirrorFailureStatus(const services::HostText& status, bool banner, bool interstitial,
                                   bool rewarded, const services::HostText& marked) {
    if (!embeddedAndLinked()) {
        return;
    }
    services::HostFields& h = app_.platform.host->fields();
    h.netWorkErrorText = status;
    if (banner) {
        h.admobBanReceiveIndicator = marked;
    }
    if (interstitial) {
        h.admobIntReceiveIndicator = marked;
    }
    if (rewarded) {
        h.admobRewReceiveIndicator = marked;
    }
}

void HostLink::announceAdRedirect() {
    if (embeddedAndLinked()) {
        app_.platform.host->fields().menuItemName = "AdRedirect";
    }
}

void HostLink::WantsToWatchAdParent() {
    if (embeddedAndLinked()) {
        app_.platform.host->WantsToWatchAdParent();
    }
}

void HostLink::DoesNotWantToWatchParent() {
    if (embeddedAndLinked()) {
        app_.platform.host->DoesNotWantToWatchParent();
    }
}

void HostLink::CLOSE_REWARD_WON_NOTICE_PARENT() {
    if (embeddedAndLinked()) {
        app_.platform.host->CLOSE_REWARD_WON_NOTICE_PARENT();
    }
}

void HostLink::ActivateOfferParent() {
    if (embeddedAndLinked()) {
        app_.platform.host->ActivateOfferParent();
    }
}

// The one operation the host offers in any build: a stand-alone app that happens to be
// linked still hands itself back.
void HostLink::DestroySub() {
    if (linked()) {
        app_.platform.host->DestroySub();
    }
}

} // namespace plectaro
