#pragma once

#include "platform/services/host_container.hpp"

#include <string>

namespace plectaro {

class App;

// The link to the host container of the embedded build. Every access first checks that
// the link exists; the platform leaves it null when the app is not hosted.
class HostLink {
public:
    explicit HostLink(App& app) : app_(app) {}

    bool linked() const;
    // The first step of every status refresh in the embedded build.
    void equaliseParentChildvars();

    // Mirrors of the app's own indicators into the host's fields (embedded build only).
    void mirrorInterstitialIndicator(const services::HostText& indicator);
    void mirrorRewardedIndicator(const services::HostText& indicator);
    void mirrorFailureStatus(const services::HostText& status, bool banner, bool interstitial,
                             bool rewarded, const services::HostText& marked);
    void announceAdRedirect();

    void WantsToWatchAdParent();
    void DoesNotWantToWatchParent();
    void CLOSE_REWARD_WON_NOTICE_PARENT();
    void ActivateOfferParent();
    void DestroySub();

private:
    bool embeddedAndLinked() const;

    App& app_;
};

} // namespace plectaro
