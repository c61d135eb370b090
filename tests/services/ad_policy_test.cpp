/*
 * The ad decisions are driven through the headless app: the fakes deliver ad results and network
 * reports, a refresh, a tap or passing time makes the app react, and the tests read back banner
 * flags, the screen position, the drawn picks and the status texts. Every case builds its own
 * HeadlessApp, so nothing carries over between rows. Order matters within a case: edition,
 * language and ad support are set before the start, ad results are delivered after it, and state
 * fields are overwritten last, just before the action under test.
 */
#include "ad_harness.hpp"
#include "services/ad_policy.hpp"

#include <gtest/gtest.h>
#include <optional>

namespace plectaro {
namespace {

using namespace testing;

// Unchanged means that the refresh leaves the banner as it found it, which is a different promise
// from hiding it.
enum class Expect { Shown, Hidden, Unchanged };

const char* nameOf(Expect e) {
    return e == Expect::Shown ? "shown" : e == Expect::Hidden ? "hidden" : "unchanged";
}

// Turns an expectation into the flag to compare: with before true, Unchanged gives true and Hidden
// gives false.
bool afterward(Expect e, bool before) {
    return e == Expect::Unchanged ? before : e == Expect::Shown;
}

enum class Screen { Home, Menu };

// The free edition with ads supported: what one status refresh leaves of each banner.
TEST(BannerRules, NetEffectOverOnlineScreenAdClosedBannerAndHouseInterstitial) {
    // The last two fields are independent: network is the ad network's banner, house the
    // houseBanners control, and one may be left alone while the other is switched.
    struct Case {
        bool online;
        Screen screen;
        int adClosed;
        bool bannerLoaded;
        bool houseInterstitial;
        Expect network;
        Expect house;
    };
    using E = Expect;
    // Offline, the network banner is hidden and the house banner follows the screen. Online at
    // home, adClosed decides whether the network banner is hidden (0) or left alone (1). Online on
    // the menu, a loaded banner replaces the house banner, unless a house interstitial is up: then
    // the network banner goes and the house banner keeps its state. With no banner loaded there,
    // the house banner shows.
    const Case cases[] = {
        {false, Screen::Home, 0, false, false, E::Hidden, E::Hidden},
        {false, Screen::Home, 1, true, false, E::Hidden, E::Hidden},
        {false, Screen::Menu, 0, false, false, E::Hidden, E::Shown},
        {false, Screen::Menu, 0, true, false, E::Hidden, E::Shown},
        {false, Screen::Menu, 0, true, true, E::Hidden, E::Shown},
        {true, Screen::Home, 0, true, false, E::Hidden, E::Hidden},
        {true, Screen::Home, 0, false, false, E::Hidden, E::Hidden},
        {true, Screen::Home, 1, true, false, E::Unchanged, E::Hidden},
        {true, Screen::Home, 1, false, false, E::Unchanged, E::Hidden},
        {true, Screen::Menu, 0, true, false, E::Shown, E::Hidden},
        {true, Screen::Menu, 1, true, false, E::Shown, E::Hidden},
        {true, Screen::Menu, 0, true, true, E::Hidden, E::Unchanged},
        {true, Screen::Menu, 0, false, false, E::Unchanged, E::Shown},
        {true, Screen::Menu, 0, false, true, E::Unchanged, E::Shown},
    };
    for (const Case& c : cases) {
        // Both starting values are needed, because a run that starts hidden cannot tell Unchanged
        // from Hidden, nor one that starts shown Unchanged from Shown.
        for (bool before : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << (c.online ? "online " : "offline ")
                         << (c.screen == Screen::Home ? "home" : "menu") << " adClosed "
                         << c.adClosed << (c.bannerLoaded ? " banner" : " no banner")
                         << (c.houseInterstitial ? " house interstitial" : "") << ", both "
                         << (before ? "shown" : "hidden") << " before: network "
                         << nameOf(c.network) << ", house " << nameOf(c.house));
            HeadlessApp h;
            h.startToHome();
            if (c.screen == Screen::Menu) {
                openMenu(h);
            }
            if (c.bannerLoaded) {
                h.fakes.ads.banner->deliverLoaded();
            }
            if (!c.online) {
                goOffline(h);
            }
            // These four values are forced only now, since entering the menu already refreshes the
            // status and could move them. The direct call below is then the one refresh that is
            // measured.
            h.state().adClosed = c.adClosed;
            h.control("houseInterstitials").visible = c.houseInterstitial;
            h.fakes.ads.banner->isShown = before;
            h.control("houseBanners").visible = before;
            h.app->status->statusIndicatorsVis();
            EXPECT_EQ(h.fakes.ads.banner->isShown, afterward(c.network, before)) << "network";
            EXPECT_EQ(visible(h, "houseBanners"), afterward(c.house, before)) << "house";
        }
    }
}

TEST(BannerRules, RewardTimeHidesBothAndUnsupportedAdsLeaveOnlyTheHouseBanner) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        HeadlessApp h;
        h.startToHome();
        openMenu(h);
        h.fakes.ads.banner->deliverLoaded();
        if (!online) {
            goOffline(h);
        }
        AppState& s = h.state();
        // Reward time is these three fields together: FREE drops to 0 while the reward is active
        // and its video was watched in full.
        s.FREE = 0;
        s.REWARD_ACTIVE = 1;
        s.rewardVidWatchedInFull = 1;
        // Both banners start shown, so finding them hidden proves that the refresh did it, online
        // and offline alike.
        h.fakes.ads.banner->isShown = true;
        h.control("houseBanners").visible = true;
        h.app->status->statusIndicatorsVis();
        EXPECT_FALSE(h.fakes.ads.banner->isShown);
        EXPECT_FALSE(visible(h, "houseBanners"));
    }

    HeadlessApp h;
    // Support is switched off before the start, so the app never gets a banner object. The house
    // banner then follows the screen alone: hidden at home, shown on the menu and on about.
    h.fakes.ads.isSupported = false;
    h.startToHome();
    EXPECT_FALSE(visible(h, "houseBanners"));
    openMenu(h);
    EXPECT_TRUE(visible(h, "houseBanners"));
    h.tap("backButtonNew");
    EXPECT_FALSE(visible(h, "houseBanners"));
    h.tap("ABOUT");
    EXPECT_TRUE(visible(h, "houseBanners"));
    EXPECT_EQ(h.fakes.ads.banner, nullptr) << "no banner view without the network";
}

TEST(BannerShowHide, FailuresAreIgnored) {
    HeadlessApp h;
    h.startToHome();
    // From here on the fake banner fails when shown or hidden. A load must still be recorded in
    // bannerStatus, and a change of screen must still go through.
    h.fakes.ads.banner->failShowHide = true;
    EXPECT_NO_THROW(h.app->adPolicy->AdmobBanVisOn());
    EXPECT_NO_THROW(h.app->adPolicy->AdmobBanVisOff());
    EXPECT_NO_THROW(h.fakes.ads.banner->deliverLoaded());
    EXPECT_TRUE(h.state().bannerStatus);
    EXPECT_NO_THROW(h.tap("ABOUT"));
}

// Rows differ in what happened before the refresh. Being offline overrules the missing banner:
// nothing has loaded in that row, yet no request goes out.
TEST(BannerReload, RefreshAsksOnlyWhileNoBannerHasLoadedOrAfterAFailure) {
    struct Case {
        const char* name;
        void (*before)(HeadlessApp&);
        bool requests;
    };
    const Case cases[] = {
        {"no banner result yet", [](HeadlessApp&) {}, true},
        {"a banner loaded", [](HeadlessApp& h) { h.fakes.ads.banner->deliverLoaded(); }, false},
        {"a banner loaded, then another code-0 failure",
         [](HeadlessApp& h) {
             // Success comes first, then a second request that fails. The earlier load keeps the
             // refresh from asking again.
             h.fakes.ads.banner->deliverLoaded();
             h.fakes.ads.banner->load();
             h.fakes.ads.banner->deliverError(0);
         },
         false},
        {"no fill before any banner", [](HeadlessApp& h) { h.fakes.ads.banner->deliverError(3); },
         true},
        {"no fill after the interstitial loaded",
         [](HeadlessApp& h) {
             // The no-fill here belongs to the interstitial. The banner itself has had no result,
             // so the refresh still asks for one.
             h.fakes.ads.interstitial->deliverLoaded();
             h.fakes.ads.interstitial->load();
             h.fakes.ads.interstitial->deliverError(3);
         },
         true},
        {"offline", [](HeadlessApp& h) { goOffline(h); }, false},
        // The grey start colour alone asks, whatever else has been counted.
        {"no banner result yet, a no-fill counted", [](HeadlessApp& h) { h.state().noFill = 1; },
         true},
        {"a code-2 failure, still grey",
         [](HeadlessApp& h) { h.fakes.ads.banner->deliverError(2); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessApp h;
        h.startToHome();
        c.before(h);
        // The count is taken after the row's own steps, because the start and some rows request
        // banners themselves.
        int loads = h.fakes.ads.banner->loads;
        h.app->adPolicy->Refresh();
        // The difference must be exactly 1 or 0, so a refresh that asked twice would fail as well.
        EXPECT_EQ(h.fakes.ads.banner->loads - loads, c.requests ? 1 : 0);
    }
}

TEST(BannerReload, ANoFillMarkMakesTheHomeButtonsAskAgain) {
    HeadlessApp h;
    h.startToHome();
    h.fakes.ads.banner->deliverError(3);
    ASSERT_EQ(bannerIndicator(h), (Shown{"x", kAmber}));
    // Counted after the failure, so only requests made by the tap add to it.
    int loads = h.fakes.ads.banner->loads;
    h.tap("SIXStringGuitar"); // the home buttons ask for a banner on their way
    EXPECT_EQ(h.fakes.ads.banner->loads, loads + 1);
}

// What a tuning choice leads to.
enum class Outcome { Offer, Interstitial, HouseInterstitial, Straight };

// The first fields set up the choice, the last three say what it must lead to. The two pick flags
// are separate from the outcome, because a choice can draw a picture, fail the gate and show
// nothing.
struct Decision {
    const char* name;
    bool supported;
    int free;
    bool online;
    bool interstitialLoaded; // loaded once, and ready now
    bool rewardedLoaded;
    int askToWatchAgain;
    int moreRewards;
    int pick; // the house interstitial pick the choice draws first
    Outcome outcome;
    bool interstitialPick; // drawn
    bool bannerPick;
};

TEST(TuningChoice, TheDecisionRows) {
    using O = Outcome;
    // Pick 6 passes the gate and 7 fails it. In row 1 a pick of 7 goes straight to the neck
    // although an interstitial is loaded, so a failed gate does not fall through to the next row.
    // The banner picture is drawn in rows 3 and 4 and in the unsupported ones, even when the gate
    // fails.
    const Decision cases[] = {
        {"row 1: the offer", true, 1, true, true, true, 1, 1, 6, O::Offer, true, false},
        {"row 1 failed gate: no second choice", true, 1, true, true, true, 1, 1, 7, O::Straight,
         true, false},
        {"row 2: the interstitial", true, 1, true, true, true, 0, 1, 6, O::Interstitial, true,
         false},
        {"row 2 failed gate", true, 1, true, true, true, 0, 1, 7, O::Straight, true, false},
        {"row 2 before row 3", true, 1, true, true, false, 1, 1, 6, O::Interstitial, true, false},
        {"row 3 online", true, 1, true, false, false, 1, 1, 6, O::HouseInterstitial, true, true},
        {"row 3 failed gate", true, 1, true, false, false, 1, 1, 7, O::Straight, true, true},
        {"row 3 offline", true, 1, false, false, false, 1, 1, 6, O::HouseInterstitial, true, true},
        {"row 4", true, 1, false, true, true, 1, 1, 6, O::HouseInterstitial, true, true},
        {"row 4 failed gate", true, 1, false, true, true, 1, 1, 7, O::Straight, true, true},
        {"row 5", true, 1, true, true, true, 0, 99, 6, O::Straight, false, false},
        {"unsupported", false, 1, true, false, false, 1, 1, 6, O::HouseInterstitial, true, true},
        {"unsupported failed gate", false, 1, true, false, false, 1, 1, 7, O::Straight, true, true},
        {"paid edition", true, 0, true, false, false, 1, 1, 6, O::Straight, false, false},
        {"row 3, the first picture", true, 1, true, false, false, 1, 1, 1, O::HouseInterstitial,
         true, true},
        {"row 3, the last picture", true, 1, true, false, false, 1, 1, 12, O::Straight, true, true},
    };
    for (const Decision& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessApp h;
        h.settings.FREE = c.free;
        h.fakes.ads.isSupported = c.supported;
        h.startToHome();
        openMenu(h);
        ASSERT_EQ(h.position(), 56);
        if (c.interstitialLoaded) {
            h.fakes.ads.interstitial->deliverLoaded();
        }
        if (c.rewardedLoaded) {
            h.fakes.ads.rewardedVideo->deliverLoaded();
        }
        // This step is tied to the row's name, so renaming the row would drop it. The std::string
        // makes the comparison go by text instead of by pointer.
        if (c.interstitialLoaded && c.name == std::string("row 5")) {
            // Shown once before: loaded once, the next one not here yet.
            h.fakes.ads.interstitial->loaded = false;
        }
        if (!c.online) {
            goOffline(h);
        }
        AppState& s = h.state();
        s.askToWatchAgain = c.askToWatchAgain;
        s.moreRewards = c.moreRewards;
        // Starting at 1 lets the later check for 0 prove that the choice itself cleared it.
        s.adClosed = 1;
        // Picks start at 1, so a 0 left here afterwards means that nothing was drawn.
        s.randHouseInt = 0;
        s.randHouseBan = 0;
        // The generator is seeded right before the tap. The seed fixes only the first number
        // drawn, so a new draw ahead of the house interstitial pick would shift every row.
        chooseTuningWithPick(h, c.pick);

        EXPECT_EQ(s.randHouseInt, c.interstitialPick ? c.pick : 0);
        // The banner picture comes from a later draw that the seed was not chosen for, so only its
        // presence is checked.
        EXPECT_EQ(s.randHouseBan != 0, c.bannerPick);
        EXPECT_EQ(visible(h, "rewardOffer"), c.outcome == O::Offer);
        // The pointer can be null when ads are unsupported, which counts as no shows.
        const int shows = h.fakes.ads.interstitial ? h.fakes.ads.interstitial->shows : 0;
        EXPECT_EQ(shows, c.outcome == O::Interstitial ? 1 : 0);
        EXPECT_EQ(visible(h, "houseInterstitials"), c.outcome == O::HouseInterstitial);
        const bool staysOnMenu = c.outcome == O::Offer || c.outcome == O::Interstitial;
        // The offer and the interstitial hold the learner on the menu (56) until they are dealt
        // with. A house interstitial lies over the neck, so the position is already 69.
        EXPECT_EQ(h.position(), staysOnMenu ? 56 : 69);
        if (c.free == 1 && c.supported) {
            EXPECT_EQ(s.adClosed, 0);
        }
        if (c.outcome == O::Interstitial) {
            EXPECT_FALSE(h.fakes.ads.banner->isShown) << "the banner goes before the interstitial";
            // Closing the interstitial completes the tuning choice that was held back.
            h.fakes.ads.interstitial->deliverClosed();
            EXPECT_EQ(h.position(), 69);
        }
        if (c.outcome == O::HouseInterstitial) {
            // The exit button only takes the picture away; the position was 69 before the tap and
            // stays so.
            h.tap("addExitBtnInstance");
            EXPECT_FALSE(visible(h, "houseInterstitials"));
            EXPECT_EQ(h.position(), 69);
        }
    }
}

TEST(TuningChoice, AfterAnInterstitialTheNextChoiceFallsToRowFive) {
    HeadlessApp h;
    h.startToHome();
    openMenu(h);
    h.fakes.ads.interstitial->deliverLoaded();
    h.fakes.ads.rewardedVideo->deliverLoaded();
    // The rewarded video is loaded too, so this 0 is what steers the first choice to the
    // interstitial instead of the offer.
    h.state().askToWatchAgain = 0;
    chooseTuning(h, true);
    ASSERT_EQ(h.fakes.ads.interstitial->shows, 1);
    h.fakes.ads.interstitial->deliverClosed();
    h.tap("GUITAR_BACK_ACOUSTIC");
    ASSERT_EQ(h.position(), 56);
    EXPECT_TRUE(h.state().interstitialStatus) << "stays true while the next one loads";
    // The first choice left its pick of 6 here; clearing it lets the last check tell whether the
    // second choice drew.
    h.state().randHouseInt = 0;
    // The pick would pass the gate, so going straight to the neck cannot be put down to a failed
    // gate.
    chooseTuning(h, true);
    EXPECT_EQ(h.position(), 69);
    EXPECT_EQ(h.fakes.ads.interstitial->shows, 1);
    EXPECT_FALSE(visible(h, "houseInterstitials"));
    EXPECT_EQ(h.state().randHouseInt, 0) << "row 5 draws nothing";
}

TEST(TuningChoice, RewardTimeGoesStraightToTheFretboard) {
    HeadlessApp h;
    h.startToHome();
    openMenu(h);
    // All three ads are ready and the pick below passes the gate, which leaves reward time as the
    // reason that nothing is shown.
    loadAll(h);
    AppState& s = h.state();
    s.FREE = 0;
    s.REWARD_ACTIVE = 1;
    s.rewardVidWatchedInFull = 1;
    s.moreRewards = 1;
    chooseTuning(h, true);
    EXPECT_EQ(h.position(), 69);
    EXPECT_EQ(h.fakes.ads.interstitial->shows, 0);
    EXPECT_FALSE(visible(h, "rewardOffer"));
    EXPECT_FALSE(visible(h, "houseInterstitials"));
}

TEST(TuningChoice, TheEmbeddedHostHearsOfTheAdRedirect) {
    HeadlessApp h;
    // The hosted setup has to be in place before the start.
    h.settings.INDEPENDANT = 0;
    h.hosted = true;
    h.startToHome();
    openMenu(h);
    h.fakes.ads.interstitial->deliverLoaded();
    // In this setup the test writes askToWatchAgain to the host's fields, not to the app's state,
    // and reads the redirect name back from the same place.
    h.fakes.host.fields().askToWatchAgain = 0;
    chooseTuning(h, true);
    EXPECT_EQ(h.fakes.ads.interstitial->shows, 1);
    EXPECT_EQ(h.fakes.host.fields().menuItemName, "AdRedirect");
}

// Ad requests failed offline; the first refresh once online starts the countdown.
void failOfflineThenComeBack(HeadlessApp& h, int code) {
    h.startToHome();
    goOffline(h);
    h.fakes.ads.banner->deliverError(code);
    // A failed ASSERT leaves only this helper, not the calling test, which would then run on
    // without ever having come back online.
    ASSERT_EQ(statusCode(h), "oAf");
    goOnline(h);
}

std::string secondsLeft(HeadlessApp& h) {
    return shown(h, "rebootTimeIndicator").text;
}

TEST(RelaunchCountdown, NineToOneSecondsThenTheAppEnds) {
    HeadlessApp h;
    failOfflineThenComeBack(h, 2);
    EXPECT_TRUE(h.control("REBOOT_TEXT").visibleOnStage());
    EXPECT_EQ(shown(h, "admobInitText").text, "updating with relaunch");
    const char* expected[] = {"09 sec", "08 sec", "07 sec", "06 sec", "05 sec",
                              "04 sec", "03 sec", "02 sec", "01 sec"};
    // The first text appears one second after coming back online, so 09 stands at 1000 ms and 01
    // at 9000 ms.
    for (const char* text : expected) {
        h.advance(1000);
        EXPECT_EQ(secondsLeft(h), text);
        EXPECT_EQ(h.fakes.lifecycle.exits, 0);
    }
    // The tenth second clears the text, hides the message and ends the app in one step.
    h.advance(1000);
    EXPECT_EQ(secondsLeft(h), "");
    EXPECT_FALSE(visible(h, "REBOOT_TEXT"));
    EXPECT_EQ(h.fakes.lifecycle.exits, 1);
    EXPECT_EQ(h.fakes.lifecycle.relaunches, 1) << "the end that starts the app again";
}

TEST(RelaunchCountdown, NeverAfterANoFill) {
    HeadlessApp h;
    failOfflineThenComeBack(h, 3);
    EXPECT_EQ(h.state().noFill, 1);
    // The tap enters a menu and so refreshes the status again, giving a countdown a second chance
    // to start. The 20 seconds that follow are twice its full length.
    h.tap("SIXStringGuitar");
    h.advance(20000);
    EXPECT_FALSE(visible(h, "REBOOT_TEXT"));
    EXPECT_EQ(h.fakes.lifecycle.exits, 0);
    EXPECT_EQ(h.app->adPolicy->runningCountdowns(), 0);
}

TEST(RelaunchCountdown, AnotherRefreshStartsASecondBesideTheFirst) {
    HeadlessApp h;
    failOfflineThenComeBack(h, 0);
    h.advance(3000);
    h.tap("SIXStringGuitar"); // a screen entry refreshes the status
    // At least two, because the way to the menu may refresh the status more than once.
    EXPECT_GE(h.app->adPolicy->runningCountdowns(), 2);
    // 3000 + 6999 is 9999 ms after the first start, one short of its end. The second countdown
    // began at 3000 and would not end before 13000, so the exit at 10000 belongs to the first.
    h.advance(6999);
    EXPECT_EQ(h.fakes.lifecycle.exits, 0);
    h.advance(1);
    EXPECT_EQ(h.fakes.lifecycle.exits, 1) << "ten seconds after the first start";
}

TEST(RelaunchCountdown, TheMessageSpeaksTheLanguage) {
    struct Case {
        const char* lang;
        const char* message;
    };
    // The Italian row stands for a language without its own message and expects the English text.
    const Case cases[] = {{"de_DE", "aktualisieren & neustart"},
                          {"ja_JP", "更新と再起動"},
                          {"pt_BR", "atualizando e relançando"},
                          {"it_IT", "updating with relaunch"}};
    for (const Case& c : cases) {
        HeadlessApp h;
        h.fakes.device.given.languageCode = c.lang;
        failOfflineThenComeBack(h, 2);
        EXPECT_EQ(shown(h, "admobInitText").text, c.message) << c.lang;
    }
}

} // namespace
} // namespace plectaro

namespace plectaro {
namespace {

TEST(HouseBanner, AVisibleHouseBannerGetsANewPictureOnTheMenuEntry) {
    testing::HeadlessApp h;
    // Without the ad network the house banner is the one that the menu shows, so entering the menu
    // must draw a picture for it.
    h.fakes.ads.isSupported = false;
    h.startToHome();
    EXPECT_EQ(h.state().randHouseBan, 0) << "hidden at home: no pick";
    // Seeding makes the draw repeatable, but the test accepts any picture from 1 to 7.
    h.runtime.seedRandom(testing::seedForPick(1));
    testing::openMenu(h);
    ASSERT_TRUE(h.control("houseBanners").visible);
    const int pick = h.state().randHouseBan;
    EXPECT_GE(pick, 1);
    EXPECT_LE(pick, 7);
    // The pick is also the frame number, so a pick of 4 must leave the clip on frame 4. The cast
    // to a reference throws if the control is not a clip.
    EXPECT_EQ(dynamic_cast<runtime::Clip&>(h.control("houseBanners")).currentFrame(), pick);
}

} // namespace
} // namespace plectaro
