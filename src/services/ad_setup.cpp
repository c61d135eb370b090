/*
 * Prepares the ad network and turns its callbacks into the flags, indicators and status text that
 * the display rules read. chooseUnitIds has to run before setUp, because createAds hands the
 * chosen ids to the network. After that the callbacks take over: a load sets its format's flag, a
 * failure ends in onFailedSort, and a close requests the next advertisement and normally leads on
 * to the fretboard. Interstitial, rewarded and failure results are also mirrored to the host.
 */
#include "services/ad_setup.hpp"

#include "artwork/control_names.hpp"
#include "core/app.hpp"
#include "core/host_link.hpp"
#include "services/ad_policy.hpp"
#include "services/reward_time.hpp"
#include "services/status_panel.hpp"

namespace plectaro {

namespace {
struct UnitIds {
    const char* banner;
    const char* interstitial;
    const char* rewarded;
};
// The ad network's published test units.
constexpr UnitIds kIosTestUnits{"ca-app-pub-3940256099942544/2934735716",
                                "ca-app-pub-3940256099942544/4411468910",
                                "ca-app-pub-3940256099942544/1712485313"};
constexpr UnitIds kAndroidTestUnits{"ca-app-pub-3940256099942544/6300978111",
                                    "ca-app-pub-3940256099942544/1033173712",
                                    "ca-app-pub-3940256099942544/5224354917"};

// What a no-fill answer says, by which formats have loaded since start: the letters name
// the formats still waiting for their first ad.
struct NoFillRow {
    bool banner, interstitial, rewarded; // loaded once
    const char* status;
};
// Covers the eight combinations except the one where all three formats have loaded. In that case
// no row matches, and a no-fill answer leaves text and indicators as they were.
constexpr NoFillRow kNoFillRows[] = {
    {false, false, false, "(bir) nF"}, {false, true, false, "(br) nF"},
    {false, true, true, "(b) nF"},     {false, false, true, "(bi) nF"},
    {true, false, false, "(ir) nF"},   {true, true, false, "(r) nF"},
    {true, false, true, "(i) nF"},
};

// Same order as the marked array in onFailedSort, which is indexed alongside it: banner,
// interstitial, rewarded.
const char* const kIndicators[] = {controls::shell::admobBanReceiveIndicator,
                                   controls::shell::admobIntReceiveIndicator,
                                   controls::shell::admobRewReceiveIndicator};
} // namespace

// The ids stay "0" when FREE is not 1, and also when TEST_ADS is neither 0 nor 1. Whatever is not
// iOS gets the Android units.
void AdSetup::chooseUnitIds() {
    AppState& s = app_.state;
    s.admobBannerId = s.admobIntersId = s.admobRewarded = "0";
    if (s.FREE != 1) {
        return;
    }
    const BuildSettings& b = app_.settings;
    bool ios = app_.isIOS();
    if (s.TEST_ADS == 1) {
        const UnitIds& test = ios ? kIosTestUnits : kAndroidTestUnits;
        s.admobBannerId = test.banner;
        s.admobIntersId = test.interstitial;
        s.admobRewarded = test.rewarded;
    } else if (s.TEST_ADS == 0) {
        s.admobBannerId = ios ? b.iosBannerUnit : b.androidBannerUnit;
        s.admobIntersId = ios ? b.iosInterstitialUnit : b.androidInterstitialUnit;
        s.admobRewarded = ios ? b.iosRewardedUnit : b.androidRewardedUnit;
    }
}

// A true result guarantees that platform.ads is not null, which createAds relies on. The ad-free
// case checks only that pointer and does not ask supported().
bool AdSetup::shouldSetUp() const {
    const AppState& s = app_.state;
    if (s.FREE == 1) {
        return app_.adPolicy->adsSupported();
    }
    // Only a host can hand these in, during ad-free minutes that it runs.
    return s.FREE == 0 && s.REWARD_ACTIVE == 1 && s.rewardVidWatchedInFull == 1 &&
           app_.platform.ads != nullptr;
}

void AdSetup::setUp(std::function<void()> reDirectFrets) {
    // Stored even when no ads are set up; the close handlers test it before calling.
    reDirectFrets_ = std::move(reDirectFrets);
    if (shouldSetUp()) {
        try {
            createAds();
        } catch (...) {
            // The app runs on without network ads; house ads stand in.
        }
    }
    // Runs on every path, also after createAds has thrown, and overwrites an error code stored
    // during the setup.
    app_.state.adErrorTxt = 99;
}

// An exception part way through leaves what was already made in AppState: the banner may exist
// while the interstitial is still null. Users of these pointers therefore test each one.
void AdSetup::createAds() {
    AppState& s = app_.state;
    services::AdNetwork& ads = *app_.platform.ads;
    if (services::PlayServices* play = app_.platform.playServices) {
        s.result = play->availability();
        // The dialog appears only for errors the user can resolve; whatever the result, the setup
        // carries on.
        if (s.result != services::PlayServices::Success && play->isUserResolvableError(s.result)) {
            play->showErrorDialog(s.result);
        }
    }
    // The app id follows the extension's own name; the unit ids followed the runtime's.
    ads.initialise(ads.implementationName() == "Android" ? s.ANDROID_APP_ID_GUITAR
                                                         : s.IOS_APP_ID_GUITAR);

    s.adView =
        ads.createBanner(services::BannerSize::Smart, s.admobBannerId,
                         services::VerticalPlacement::Top, services::HorizontalPlacement::Center);
    s.adView->load();
    s.adView->onLoaded = [this] { onReceivedBanner(); };
    s.adView->onError = [this](int code) { onFailedBanner(code); };

    // Where the format is not supported the pointer is not set here, and showPendingInterstitials
    // then passes over the interstitial.
    if (ads.interstitialsSupported()) {
        s.interstitial = ads.createInterstitial(s.admobIntersId);
        s.interstitial->load();
        s.interstitial->onClosed = [this] { onScreenDismissed(); };
        s.interstitial->onLoaded = [this] { onReceivedIntersitial(); };
        s.interstitial->onError = [this](int code) { onFailedInterstitial(code); };
    }
    if (ads.rewardedVideosSupported()) {
        s.rewardedVideoAd = ads.createRewardedVideo();
        s.rewardedVideoAd->load(s.admobRewarded);
        s.rewardedVideoAd->onLoaded = [this] { onReceivedRewarded(); };
        s.rewardedVideoAd->onError = [this](int code) { onFailedRewarded(code); };
        s.rewardedVideoAd->onClosed = [this] { onRewardedVideoClosed(); };
        // The reward arrives through its own callback, apart from the close, which looks at
        // vidFullyViewed to decide where to go.
        s.rewardedVideoAd->onReward = [this] { app_.reward->onVideoRewarded(); };
    }
    app_.status->statusIndicatorsVis();
}

void AdSetup::stopAllSound() {
    if (app_.platform.sound != nullptr) {
        app_.platform.sound->stopAll();
    }
}

void AdSetup::onReceivedBanner() {
    AppState& s = app_.state;
    app_.adPolicy->AdmobBanVisOn();
    app_.status->setText(controls::shell::admobBanReceiveIndicator, "o", status_colors::Loaded);
    // Set before the refresh below, so that the banner rules already count this banner as loaded.
    s.bannerStatus = true;
    // The display policy may hide the banner again at once.
    app_.status->statusIndicatorsVis();
    app_.status->setText(controls::shell::netWorkErrorText, "");
}

void AdSetup::onReceivedIntersitial() {
    app_.status->setText(controls::shell::admobIntReceiveIndicator, "o", status_colors::Loaded);
    // Means that an interstitial has loaded at some time, not that one is ready: onScreenDismissed
    // leaves it set. That is why showPendingInterstitials asks isLoaded() as well.
    app_.state.interstitialStatus = true;
    app_.status->statusIndicatorsVis();
    app_.status->setText(controls::shell::netWorkErrorText, "");
    stopAllSound();
    app_.host->mirrorInterstitialIndicator({"o", status_colors::Loaded});
}

void AdSetup::onReceivedRewarded() {
    app_.status->setText(controls::shell::admobRewReceiveIndicator, "o", status_colors::Loaded);
    // As with the interstitial, the flag survives the close of the video, so readiness has to be
    // asked of the video itself.
    app_.state.rewardedVideoStatus = true;
    app_.status->statusIndicatorsVis();
    app_.status->setText(controls::shell::netWorkErrorText, "");
    stopAllSound();
    app_.host->mirrorRewardedIndicator({"o", status_colors::Loaded});
}

// The three failure handlers keep only the code, not the format that failed. onFailedSort works
// from the loaded flags instead.
void AdSetup::onFailedBanner(int errorCode) {
    app_.state.adErrorTxt = errorCode;
    onFailedSort();
}

void AdSetup::onFailedInterstitial(int errorCode) {
    app_.state.adErrorTxt = errorCode;
    onFailedSort();
}

void AdSetup::onFailedRewarded(int errorCode) {
    app_.state.adErrorTxt = errorCode;
    onFailedSort();
}

// Example: online, only the banner has loaded and a no-fill answer comes in. The row {true, false,
// false} matches, the text becomes "(ir) nF", and the interstitial and rewarded indicators get an
// "x" while the banner's stays. Another error code while online changes no text or indicator.
void AdSetup::onFailedSort() {
    AppState& s = app_.state;
    StatusPanel& status = *app_.status;
    if (s.adErrorTxt == services::ad_errors::NoFill) {
        // Set before the refresh below, because AdmobBannerVis starts the relaunch countdown only
        // while noFill is 0.
        s.noFill = 1;
        if (s.netStatus) {
            for (const NoFillRow& row : kNoFillRows) {
                if (row.banner != s.bannerStatus || row.interstitial != s.interstitialStatus ||
                    row.rewarded != s.rewardedVideoStatus) {
                    continue;
                }
                const bool marked[] = {!row.banner, !row.interstitial, !row.rewarded};
                status.setText(controls::shell::netWorkErrorText, row.status);
                for (std::size_t i = 0; i < std::size(kIndicators); ++i) {
                    if (marked[i]) {
                        status.setText(kIndicators[i], "x", status_colors::NoFill);
                    }
                }
                status.statusIndicatorsVis();
                app_.host->mirrorFailureStatus({row.status, status_colors::StatusText}, marked[0],
                                               marked[1], marked[2], {"x", status_colors::NoFill});
                break;
            }
        }
    }
    // Offline the error code does not matter: all three indicators get the "x", even for formats
    // that loaded earlier.
    if (!s.netStatus) {
        status.setText(controls::shell::netWorkErrorText, "oAf");
        for (const char* indicator : kIndicators) {
            status.setText(indicator, "x", status_colors::Offline);
        }
        status.statusIndicatorsVis();
        app_.host->mirrorFailureStatus({"oAf", status_colors::StatusText}, true, true, true,
                                       {"x", status_colors::Offline});
    }
}

// Requests the next interstitial at once, so that it can be ready for a later tuning choice.
// adClosed is set before the jump, so code run by the jump already sees the advertisement as
// closed.
void AdSetup::onScreenDismissed() {
    AppState& s = app_.state;
    if (s.interstitial) {
        s.interstitial->setUnitId(s.admobIntersId);
        s.interstitial->load();
    }
    s.adClosed = 1;
    app_.status->setText(controls::shell::admobIntReceiveIndicator, "p", status_colors::Requested);
    if (reDirectFrets_) {
        reDirectFrets_();
    }
    app_.host->mirrorInterstitialIndicator({"p", status_colors::Requested});
    app_.status->statusIndicatorsVis();
}

void AdSetup::onRewardedVideoClosed() {
    AppState& s = app_.state;
    if (s.rewardedVideoAd) {
        s.rewardedVideoAd->load(s.admobRewarded);
    }
    s.adClosed = 1;
    app_.status->setText(controls::shell::admobRewReceiveIndicator, "p", status_colors::Requested);
    // A fully viewed video stops at the notice and does not go on to the fretboard from here; one
    // closed early goes straight on.
    if (s.vidFullyViewed == 1) {
        app_.control(controls::shell::rewardWonNotice).visible = true;
    } else if (reDirectFrets_) {
        reDirectFrets_();
    }
    app_.host->mirrorRewardedIndicator({"p", status_colors::Requested});
    app_.status->statusIndicatorsVis();
}

} // namespace plectaro
