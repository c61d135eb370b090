/*
 * Drives a whole headless app against a fake ad network and checks what set-up requests and what a
 * load, a failure or a close then changes. Settings, device and fakes are filled in before the app
 * starts; after that a test plays the network by delivering loads, errors, rewards and closes to
 * the fake ads. Results are read from the call log, the app state and the text and colour of the
 * indicators. Table-driven tests build a fresh app per row, so a load or status code can't leak
 * into the next case.
 */
#include "ad_harness.hpp"
#include "support/fretboard_path.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using namespace testing;
using services::HorizontalPlacement;
using services::VerticalPlacement;

TEST(AdSetUp, CreatesRequestsAndWiresInOrderWithTheAppIdOfTheExtension) {
    struct Case {
        const char* implementation;
        const char* versionS;
        int testAds;
        bool androidAppId;
        const char* banner;
    };
    BuildSettings live;
    const Case cases[] = {
        {"Android", "AND 34,0,0,1", 1, true, "ca-app-pub-3940256099942544/6300978111"},
        {"Android", "AND 34,0,0,1", 0, true, live.androidBannerUnit.c_str()},
        {"iOS", "IOS 17,0,0,1", 1, false, "ca-app-pub-3940256099942544/2934735716"},
        // The app id follows the extension, the units follow the runtime's version text.
        {"iOS", "AND 34,0,0,1", 0, false, live.androidBannerUnit.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.implementation + std::string(" ") + c.versionS);
        HeadlessApp h;
        h.settings.TEST_ADS = c.testAds;
        h.fakes.ads.implementation = c.implementation;
        h.fakes.device.given.versionS = c.versionS;
        h.start();
        const AppState& s = h.state();
        const std::string appId =
            c.androidAppId ? h.settings.ANDROID_APP_ID_GUITAR : h.settings.IOS_APP_ID_GUITAR;
        // Comparing the whole log pins the order as well as the calls: each ad is loaded right
        // after it is created, and an extra or repeated request would fail the test too.
        EXPECT_EQ(h.fakes.ads.log,
                  (std::vector<std::string>{
                      "initialise:" + appId, std::string("createBanner:") + c.banner, "banner.load",
                      "createInterstitial:" + s.admobIntersId, "interstitial.load",
                      "createRewardedVideo", "rewarded.load:" + s.admobRewarded}));
        ASSERT_NE(h.fakes.ads.banner, nullptr);
        EXPECT_EQ(h.fakes.ads.banner->vertical, VerticalPlacement::Top);
        EXPECT_EQ(h.fakes.ads.banner->horizontal, HorizontalPlacement::Center);
        // adErrorTxt holds 99 while no error has been delivered; a delivered error replaces it
        // with its own code, such as 3.
        EXPECT_EQ(s.adErrorTxt, 99);
    }
}

// A failure ends set-up at that point but doesn't undo what came before: when creating the
// interstitial fails, the banner's load has already gone out and the rewarded video is never
// requested. A device without interstitials is different, since that format is skipped and the
// rewarded video still loads.
TEST(AdSetUp, RunsOnlyInTheAdsEditionOnASupportingDeviceAndStopsAtTheFirstFailure) {
    struct Case {
        const char* name;
        int free;
        bool supported;
        bool interstitials;
        const char* failOn;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"paid edition", 0, true, true, "", {}},
        {"unsupported", 1, false, true, "", {}},
        {"no interstitials", 1, true, false, "", {"banner.load", "rewarded.load"}},
        {"initialise fails", 1, true, true, "initialise", {}},
        {"interstitial fails", 1, true, true, "createInterstitial", {"banner.load"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessApp h;
        h.settings.FREE = c.free;
        h.fakes.ads.isSupported = c.supported;
        h.fakes.ads.interstitials = c.interstitials;
        h.fakes.ads.failOn = c.failOn;
        h.startToHome();
        // Keeps only the load calls and cuts the unit id after the colon, so "rewarded.load:" plus
        // an id is compared as "rewarded.load". A call without a colon stays whole, because find
        // then gives npos.
        std::vector<std::string> loads;
        for (const std::string& call : h.fakes.ads.log) {
            if (call.find(".load") != std::string::npos) {
                loads.push_back(call.substr(0, call.find(':')));
            }
        }
        EXPECT_EQ(loads, c.log);
        EXPECT_EQ(h.state().adErrorTxt, 99);
        EXPECT_EQ(bannerIndicator(h), (Shown{"off", kGrey}));
        EXPECT_FALSE(h.state().bannerStatus);
    }
}

// In the paid edition only a host's running ad-free minutes set the network up.
TEST(AdSetUp, ThePaidEditionSetsUpOnlyForTheHostsRewardTime) {
    struct Case {
        int rewardActive;
        int watchedInFull;
        bool setsUp;
    };
    const Case cases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rewardActive << c.watchedInFull);
        HeadlessApp h;
        h.settings.INDEPENDANT = 0;
        h.settings.FREE = 0;
        h.hosted = true;
        services::HostFields& host = h.fakes.host.fields();
        host.FREE = 0;
        host.REWARD_ACTIVE = c.rewardActive;
        host.rewardVidWatchedInFull = c.watchedInFull;
        h.start();
        EXPECT_EQ(h.fakes.ads.banner != nullptr, c.setsUp);
        EXPECT_EQ(h.state().admobBannerId, "0") << "the paid edition chose no units";
    }
}

TEST(AdSetUp, PlayServicesDialogOnlyForAResolvableError) {
    struct Case {
        int result;
        bool resolvable;
        std::vector<int> dialogs;
    };
    // Result 0 opens no dialog even though it is marked resolvable, and 2 opens one only when it
    // is; the dialog receives the result code itself.
    const Case cases[] = {{0, true, {}}, {2, false, {}}, {2, true, {2}}, {9, true, {9}}};
    for (const Case& c : cases) {
        HeadlessApp h;
        h.fakes.playServices.result = c.result;
        h.fakes.playServices.resolvable = c.resolvable;
        h.start();
        EXPECT_EQ(h.fakes.playServices.dialogs, c.dialogs) << c.result;
        EXPECT_NE(h.fakes.ads.rewardedVideo, nullptr) << "the set-up goes on either way";
    }
}

TEST(AdLoads, IndicatorFlagAndSoundPerFormat) {
    struct Case {
        const char* format;
        const char* indicator;
        bool stopsSound;
    };
    const Case cases[] = {{"banner", "admobBanReceiveIndicator", false},
                          {"interstitial", "admobIntReceiveIndicator", true},
                          {"rewarded", "admobRewReceiveIndicator", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        HeadlessApp h;
        openAcoustic(h, modes::E1);
        // An error first gives the status code "(bir) nF", so the later check that a load clears
        // it has something to clear.
        h.fakes.ads.banner->deliverError(3);
        ASSERT_EQ(statusCode(h), "(bir) nF");
        int stopsBefore = h.fakes.sound.stops;
        std::string format = c.format;
        if (format == "banner") {
            // The error answered the banner's set-up request, so the banner is requested again
            // before it loads. The other two formats still have their set-up request open.
            h.fakes.ads.banner->load();
            h.fakes.ads.banner->deliverLoaded();
        } else if (format == "interstitial") {
            h.fakes.ads.interstitial->deliverLoaded();
        } else {
            h.fakes.ads.rewardedVideo->deliverLoaded();
        }
        EXPECT_EQ(shown(h, c.indicator), (Shown{"o", kGreen}));
        EXPECT_EQ(statusCode(h), "") << "a load clears the status code";
        // An interstitial or rewarded video stops the sound as soon as it loads, not when it is
        // shown; a banner leaves the sound alone.
        EXPECT_EQ(h.fakes.sound.stops - stopsBefore, c.stopsSound ? 1 : 0);
        const AppState& s = h.state();
        EXPECT_EQ(s.bannerStatus, format == "banner");
        EXPECT_EQ(s.interstitialStatus, format == "interstitial");
        EXPECT_EQ(s.rewardedVideoStatus, format == "rewarded");
    }
}

TEST(AdLoads, AnInterstitialLoadingWhileANoteSoundsCutsIt) {
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    h.press(fret(h, 5));
    ASSERT_FALSE(h.fakes.sound.tones.empty());
    int stops = h.fakes.sound.stops;
    h.fakes.ads.interstitial->deliverLoaded();
    EXPECT_EQ(h.fakes.sound.stops, stops + 1);
}

TEST(AdLoads, ABannerLoadingOnTheHomeScreenIsShownAndHiddenAtOnce) {
    HeadlessApp h;
    h.startToHome();
    auto& banner = *h.fakes.ads.banner;
    banner.deliverLoaded();
    EXPECT_TRUE(h.state().bannerStatus);
    // The shows counter counts calls while isShown gives the present state, so 1 and false
    // together mean shown once, then hidden.
    EXPECT_EQ(banner.shows, 1) << "shown at once on loading";
    EXPECT_FALSE(banner.isShown) << "the home screen hides it again";
    EXPECT_EQ(bannerIndicator(h), (Shown{"o", kGreen}));
}

// What one failure shows, by which formats loaded before, online and offline.
TEST(AdFailures, NoFillNamesTheFormatsNotYetLoaded) {
    struct Case {
        bool banner, interstitial, rewarded; // loaded before the failure
        const char* status;                  // "" when nothing changes
        bool markB, markI, markR;
    };
    // The bracket lists the formats without a load so far, in the order b, i, r. With just the
    // interstitial loaded this gives "(br) nF" and marks the banner and rewarded indicators; with
    // all three loaded there is nothing to list or mark.
    const Case cases[] = {
        {false, false, false, "(bir) nF", true, true, true},
        {false, true, false, "(br) nF", true, false, true},
        {false, true, true, "(b) nF", true, false, false},
        {false, false, true, "(bi) nF", true, true, false},
        {true, false, false, "(ir) nF", false, true, true},
        {true, true, false, "(r) nF", false, false, true},
        {true, false, true, "(i) nF", false, true, false},
        {true, true, true, "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.banner) + std::to_string(c.interstitial) +
                     std::to_string(c.rewarded));
        HeadlessApp h;
        h.startToHome();
        if (c.banner) {
            h.fakes.ads.banner->deliverLoaded();
            // A loaded banner is requested again so that the error delivered below answers an open
            // request.
            h.fakes.ads.banner->load();
        }
        if (c.interstitial) {
            h.fakes.ads.interstitial->deliverLoaded();
        }
        if (c.rewarded) {
            h.fakes.ads.rewardedVideo->deliverLoaded();
        }
        const Shown before[] = {bannerIndicator(h), interstitialIndicator(h), rewardedIndicator(h)};
        // The banner delivers the failure in each row, even where it had loaded. The text
        // therefore follows from the loaded flags and not from the format that failed: banner and
        // interstitial loaded gives "(r) nF".
        h.fakes.ads.banner->deliverError(3);
        EXPECT_EQ(h.state().noFill, 1);
        EXPECT_EQ(h.state().adErrorTxt, 3);
        EXPECT_EQ(statusCode(h), c.status);
        const bool marks[] = {c.markB, c.markI, c.markR};
        const Shown after[] = {bannerIndicator(h), interstitialIndicator(h), rewardedIndicator(h)};
        for (int i = 0; i < 3; ++i) {
            const Shown expected = marks[i] ? Shown{"x", kAmber} : before[i];
            EXPECT_EQ(after[i], expected) << "indicator " << i;
        }
    }
}

TEST(AdFailures, OfflineAnyCodeShowsOafWithThreeDarkRedIndicators) {
    for (int code : {0, 2, 3}) {
        SCOPED_TRACE(code);
        HeadlessApp h;
        h.startToHome();
        // With all formats loaded, a no-fill online would mark nothing; offline the earlier loads
        // don't matter and the green indicators turn dark red.
        loadAll(h);
        goOffline(h);
        h.fakes.ads.rewardedVideo->load("again");
        h.fakes.ads.rewardedVideo->deliverError(code);
        EXPECT_EQ(statusCode(h), "oAf");
        EXPECT_EQ(bannerIndicator(h), (Shown{"x", kDarkRed}));
        EXPECT_EQ(interstitialIndicator(h), (Shown{"x", kDarkRed}));
        EXPECT_EQ(rewardedIndicator(h), (Shown{"x", kDarkRed}));
        // noFill follows the code alone: 3 sets it offline too, although 0 and 2 show the same
        // text.
        EXPECT_EQ(h.state().noFill, code == 3 ? 1 : 0);
    }
}

TEST(AdFailures, OtherCodesOnlineChangeNothingButTheCode) {
    HeadlessApp h;
    h.startToHome();
    h.fakes.ads.interstitial->deliverLoaded();
    // Code 2 is stored in adErrorTxt, but online it neither raises noFill nor touches the status
    // text, and the interstitial's green indicator survives.
    h.fakes.ads.banner->deliverError(2);
    EXPECT_EQ(h.state().adErrorTxt, 2);
    EXPECT_EQ(statusCode(h), "");
    EXPECT_EQ(bannerIndicator(h), (Shown{"off", kGrey}));
    EXPECT_EQ(interstitialIndicator(h), (Shown{"o", kGreen}));
    EXPECT_EQ(h.state().noFill, 0);
}

TEST(AdFailures, TheInterstitialsLaterFailureNeverNamesIt) {
    HeadlessApp h;
    h.startToHome();
    openMenu(h);
    h.fakes.ads.interstitial->deliverLoaded();
    h.state().askToWatchAgain = 0;
    chooseTuning(h, true);
    ASSERT_EQ(h.fakes.ads.interstitial->shows, 1);
    h.fakes.ads.interstitial->deliverClosed();
    h.fakes.ads.interstitial->deliverError(3);
    // Closing has requested a new interstitial that isn't loaded yet, still the text leaves out
    // the i: an interstitial that loaded once isn't named again, and its indicator keeps the "p"
    // set on closing.
    EXPECT_EQ(statusCode(h), "(br) nF");
    EXPECT_EQ(interstitialIndicator(h), (Shown{"p", kOrange}));
}

TEST(AdCloses, AClosedInterstitialAsksForANewOneAndOpensTheNeck) {
    HeadlessApp h;
    h.startToHome();
    openMenu(h);
    h.fakes.ads.interstitial->deliverLoaded();
    h.state().askToWatchAgain = 0;
    chooseTuning(h, true);
    // Position 56 is the menu and 69 the neck: choosing the tuning doesn't move the app while the
    // ad is up, closing the ad does.
    EXPECT_EQ(h.position(), 56) << "the interstitial shows over the menu";
    int loads = h.fakes.ads.interstitial->loads;
    h.fakes.ads.interstitial->deliverClosed();
    EXPECT_EQ(h.fakes.ads.interstitial->loads, loads + 1);
    EXPECT_EQ(h.fakes.ads.log.back(), "interstitial.load");
    EXPECT_EQ(h.fakes.ads.log[h.fakes.ads.log.size() - 2],
              "interstitial.setUnitId:" + h.state().admobIntersId);
    EXPECT_EQ(h.state().adClosed, 1);
    EXPECT_EQ(interstitialIndicator(h), (Shown{"p", kOrange}));
    EXPECT_EQ(h.position(), 69);
}

TEST(AdCloses, AClosedRewardedVideoGoesOnOrShowsTheWonNotice) {
    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded);
        HeadlessApp h;
        h.startToHome();
        openMenu(h);
        // A video is shown only for a tuning chosen, and the way on leads to its neck.
        h.state().GuitarFretMode = modes::E1;
        h.fakes.ads.rewardedVideo->deliverLoaded();
        // The video shows after the offer is taken.
        h.fakes.ads.rewardedVideo->show();
        if (rewarded) {
            // The reward arrives before the close, and the close depends on it: with a reward the
            // notice opens and the app stays at 56, without one it goes on to the neck at 69.
            h.fakes.ads.rewardedVideo->deliverReward();
            EXPECT_EQ(h.state().vidFullyViewed, 1);
        }
        int loads = h.fakes.ads.rewardedVideo->loads;
        h.fakes.ads.rewardedVideo->deliverClosed();
        EXPECT_EQ(h.fakes.ads.rewardedVideo->loads, loads + 1);
        EXPECT_EQ(h.fakes.ads.rewardedVideo->unitId, h.state().admobRewarded);
        EXPECT_EQ(h.state().adClosed, 1);
        EXPECT_EQ(rewardedIndicator(h), (Shown{"p", kOrange}));
        EXPECT_EQ(visible(h, "rewardWonNotice"), rewarded);
        EXPECT_EQ(h.position(), rewarded ? 56 : 69);
    }
}

TEST(AdEmbedded, LoadsClosesAndFailuresAreMirroredToTheHost) {
    HeadlessApp h;
    h.settings.INDEPENDANT = 0;
    // Set together with INDEPENDANT at 0, this runs the app inside a host, whose fields then
    // receive the app's indicators and status text.
    h.hosted = true;
    h.start();
    services::HostFields& host = h.fakes.host.fields();
    h.fakes.ads.interstitial->deliverLoaded();
    EXPECT_EQ(host.admobIntReceiveIndicator.text, "o");
    EXPECT_EQ(host.admobIntReceiveIndicator.color, kGreen);
    h.fakes.ads.rewardedVideo->deliverLoaded();
    EXPECT_EQ(host.admobRewReceiveIndicator.text, "o");
    h.fakes.ads.banner->deliverError(3);
    EXPECT_EQ(host.netWorkErrorText.text, "(b) nF");
    EXPECT_EQ(host.admobBanReceiveIndicator.text, "x");
    EXPECT_EQ(host.admobBanReceiveIndicator.color, kAmber);
    EXPECT_EQ(host.admobIntReceiveIndicator.text, "o") << "only the marked ones";
}

} // namespace
} // namespace plectaro
