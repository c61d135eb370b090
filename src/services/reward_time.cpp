#include "services/reward_time.hpp"

#include "artwork/control_names.hpp"
#include "core/app.hpp"
#include "services/status_panel.hpp"

namespace plectaro {

void RewardTime::whichAppType() {
    const AppState& s = app_.state;
    int position = app_.sequence().current();
    if (position < 31) {
        app_.controlAs<runtime::TextField>(controls::intro::FreeOrPaid)
            .setText(s.FREE == 1 ? "Ads Version" : "Premier Version");
    } else if (position == 60) {
        const char* label = s.FREE == 1            ? "Ads Version"
                            : s.REWARD_ACTIVE == 1 ? "Reward Active No Ads"
                                                   : "Premier Version";
        app_.controlAs<runtime::TextField>(controls::about::payStatus).setText(label);
    }
}

void RewardTime::showOffer(std::function<void()> reDirectFrets) {
    reDirectFrets_ = std::move(reDirectFrets);
    app_.control(controls::shell::rewardOffer).visible = true;
}

void RewardTime::onVideoRewarded() {
    app_.state.vidFullyViewed = 1;
    app_.control(controls::shell::rewardWonNotice).visible = true;
    app_.status->statusIndicatorsVis();
}

void RewardTime::CLOSE_REWARD_WON_NOTICE(runtime::Event&) {
    app_.control(controls::shell::rewardWonNotice).visible = false;
}

bool RewardTime::offerPanelVisible() {
    return app_.control(controls::shell::rewardOffer).visible;
}

bool RewardTime::wonNoticeVisible() {
    return app_.control(controls::shell::rewardWonNotice).visible;
}

} // namespace plectaro
