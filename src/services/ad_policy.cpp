#include "services/ad_policy.hpp"

#include "core/app.hpp"
#include "services/status_panel.hpp"

namespace plectaro {

void AdPolicy::showPendingInterstitials(std::function<void()> reDirectFrets) {
    reDirectFrets_ = std::move(reDirectFrets);
    // The paid edition's road: straight on to the fretboard.
    app_.status->statusIndicatorsVis();
    reDirectFrets_();
}

void AdPolicy::AdmobBanVisOn() {
    if (app_.state.adView) {
        app_.state.adView->show();
    }
}

void AdPolicy::AdmobBanVisOff() {
    if (app_.state.adView) {
        app_.state.adView->hide();
    }
}

void AdPolicy::Refresh() {
    // Requests a new banner once the ad network is set up.
}

} // namespace plectaro
