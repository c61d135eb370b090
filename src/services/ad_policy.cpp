#include "services/ad_policy.hpp"

#include "app/app.hpp"
#include "screens/navigation.hpp"
#include "services/status_panel.hpp"

namespace plectaro {

void AdPolicy::showPendingInterstitials() {
    // The paid edition's road: straight on to the fretboard.
    app_.status->statusIndicatorsVis();
    app_.navigation->reDirectFrets();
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
