#include "services/ad_setup.hpp"

#include "core/app.hpp"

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
} // namespace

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

void AdSetup::setUp() {
    // The ad network arrives with the advertising work; until then the app runs as if
    // the network were unavailable, which it must survive anyway.
}

} // namespace plectaro
