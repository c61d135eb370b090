/*
 * Checks how network reports, ad state and memory figures reach the status texts and the debug
 * panel. Reports enter through scripted url monitors or through goOffline and goOnline, the app
 * works out netStatus, and the texts, hearts and colours follow from it. Some tests write to the
 * state directly, and then call statusIndicatorsVis or DebugVarDump themselves, because a changed
 * value shows only after a refresh.
 */
#include "ad_harness.hpp"
#include "support/fretboard_path.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using namespace testing;

// A network change adds a monitor and leaves the earlier ones running, so reports can come from
// several at once.
TEST(UrlMonitor, StartsOnceAndANetworkChangeAddsAMonitorWithoutStoppingTheOld) {
    HeadlessApp h;
    h.start();
    ASSERT_EQ(h.fakes.reachability.created, 1);
    {
        // The reference is kept to this block because current() names another monitor after a
        // network change.
        headless::ScriptedUrlMonitor& first = h.fakes.reachability.current();
        EXPECT_EQ(first.url, h.settings.probeUrl);
        EXPECT_EQ(first.acceptedCodes, (std::vector<int>{200, 204}));
        EXPECT_EQ(first.calls, (std::vector<std::string>{"start", "poll 0"}));
    }
    h.fakes.reachability.networkChange();
    h.fakes.reachability.networkChange();
    // One monitor from the start and one from each of the two changes make three.
    EXPECT_EQ(h.fakes.reachability.created, 3);
    ASSERT_EQ(h.fakes.reachability.monitors.size(), 3u) << "earlier monitors are kept";
    // The oldest still reports, and is heard.
    h.fakes.reachability.monitors.front()->report(ReachabilityReport::Unavailable);
    EXPECT_FALSE(h.state().netStatus);
    // The indicator ends in a tilde after an online result and has none after an offline one.
    EXPECT_EQ(shown(h, "urlMonitorIndicator").text, "uM");
}

// Neither the start nor a later network change may create a monitor in the embedded build.
TEST(UrlMonitor, EmbeddedBuildRunsNone) {
    HeadlessApp h;
    h.settings.INDEPENDANT = 0;
    h.hosted = true;
    h.start();
    EXPECT_EQ(h.fakes.reachability.created, 0);
    h.fakes.reachability.networkChange();
    EXPECT_EQ(h.fakes.reachability.created, 0);
}

// A report from an older monitor is weighed against the current one. If the current monitor has
// not answered, the report counts as it stands; if it has, its own answer wins, so an old
// "unavailable" does not take an online app offline.
TEST(AnnounceStatus, ReportsAgainstWhatTheCurrentMonitorKnows) {
    struct Case {
        const char* name;
        ReachabilityReport currentSaid; // Other: the current monitor has not answered
        ReachabilityReport oldSays;
        bool online;
        const char* indicator;
    };
    const Case cases[] = {
        {"available", ReachabilityReport::Other, ReachabilityReport::Available, true, "uM~"},
        {"unavailable", ReachabilityReport::Other, ReachabilityReport::Unavailable, false, "uM"},
        {"unavailable while the current one is up", ReachabilityReport::Available,
         ReachabilityReport::Unavailable, true, "uM~"},
        {"an odd report while the current one is down", ReachabilityReport::Unavailable,
         ReachabilityReport::Other, false, "uM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessApp h;
        h.startToHome();
        // Taken while it is still the current monitor. The reference stays good after the change
        // because earlier monitors are kept.
        headless::ScriptedUrlMonitor& old = h.fakes.reachability.current();
        h.fakes.reachability.networkChange();
        // Other leaves the current monitor silent, so the old one's report meets no answer to
        // compare with.
        if (c.currentSaid != ReachabilityReport::Other) {
            h.fakes.reachability.current().report(c.currentSaid);
        }
        old.report(c.oldSays);
        EXPECT_EQ(h.state().netStatus, c.online);
        EXPECT_EQ(shown(h, "urlMonitorIndicator").text, c.indicator);
    }
}

// The app counts as online until told otherwise, but the tilde is missing until a report arrives.
// The plain "uM" therefore does not mean offline by itself.
TEST(AnnounceStatus, OnlineBeforeTheFirstReport) {
    HeadlessApp h;
    h.startToHome();
    EXPECT_TRUE(h.state().netStatus);
    EXPECT_EQ(shown(h, "urlMonitorIndicator").text, "uM");
}

// With ad support the status text stays empty on a network change; without it, the text names the
// new network state.
TEST(AnnounceStatus, WithoutTheAdNetworkTheStatusTextTellsTheNetwork) {
    for (bool supported : {true, false}) {
        SCOPED_TRACE(supported);
        HeadlessApp h;
        h.fakes.ads.isSupported = supported;
        h.startToHome();
        goOffline(h);
        EXPECT_EQ(statusCode(h), supported ? "" : "network off (qz)");
        goOnline(h);
        EXPECT_EQ(statusCode(h), supported ? "" : "network on (qz)");
    }
}

// A failed ASSERT leaves only this helper, and the calling test goes on.
void goAbout(HeadlessApp& h) {
    h.tap("ABOUT");
    ASSERT_EQ(h.position(), 60);
}

constexpr const char* kStatusTexts[] = {"urlMonitorIndicator", "netWorkErrorText",
                                        "admobBanReceiveIndicator", "admobIntReceiveIndicator",
                                        "admobRewReceiveIndicator"};

TEST(StatusTexts, TheAboutScreenShowsThemWithOneHeartAndOtherScreensHideThem) {
    HeadlessApp h;
    h.startToHome();
    auto expectTexts = [&](bool shownNow) {
        for (const char* name : kStatusTexts) {
            // visibleOnStage also takes the parents into account, so a text inside a hidden panel
            // counts as hidden.
            EXPECT_EQ(h.control(name).visibleOnStage(), shownNow) << name;
        }
    };
    expectTexts(false);
    goAbout(h);
    expectTexts(true);
    EXPECT_TRUE(h.control("heartRed").visibleOnStage());
    EXPECT_FALSE(h.control("heartBlack").visibleOnStage());
    // Going offline swaps the hearts while the about screen is open, with no page change needed.
    goOffline(h);
    EXPECT_FALSE(h.control("heartRed").visibleOnStage());
    EXPECT_TRUE(h.control("heartBlack").visibleOnStage());
    h.tap("backButtonNew");
    ASSERT_EQ(h.position(), 53);
    expectTexts(false);
    EXPECT_FALSE(visible(h, "heartRed"));
    EXPECT_FALSE(visible(h, "heartBlack"));
    openMenu(h);
    expectTexts(false);

    // A visible debug panel shows the texts anywhere; the hearts stay the about screen's.
    h.control("DebugCode").visible = true;
    // Making the panel visible is not enough; this call works out the visibility of the texts
    // again.
    h.app->status->statusIndicatorsVis();
    expectTexts(true);
    EXPECT_FALSE(visible(h, "heartRed"));
    EXPECT_FALSE(visible(h, "heartBlack"));
}

// A hidden panel is not filled either: FreeTxt stays empty instead of showing "1". On home,
// netWorkErrorText depends on the panel alone, since this is not the about screen.
TEST(DebugPanel, HiddenUnlessTheBuildShowsIt) {
    for (bool debugBuild : {false, true}) {
        SCOPED_TRACE(debugBuild);
        HeadlessApp h;
        h.settings.debugPanel = debugBuild;
        h.startToHome();
        EXPECT_EQ(visible(h, "DebugCode"), debugBuild);
        EXPECT_EQ(shown(h, "FreeTxt").text, debugBuild ? "1" : "");
        EXPECT_EQ(h.control("netWorkErrorText").visibleOnStage(), debugBuild);
    }
}

TEST(DebugPanel, EveryRowInItsColour) {
    // NofTxt uses the pure red 0xFF0000 in its row below, which is a different value from this
    // red.
    constexpr std::uint32_t red = 0xFF3333, grey = 0x999999, warm = 0xFF9900, green = 0x00FF00;
    struct Row {
        const char* name;
        void (*set)(AppState&, int);
        const char* textAtOne;
        std::uint32_t colorAtOne;
        const char* textAtZero;
        std::uint32_t colorAtZero;
    };
    // Each row pairs a setter with the text and colour expected at 1 and at 0. The lambdas capture
    // nothing, which lets them be stored as plain function pointers.
    const Row rows[] = {
        {"NetTxt", [](AppState& s, int v) { s.netStatus = v; }, "true", grey, "false", red},
        {"RewATxt", [](AppState& s, int v) { s.REWARD_ACTIVE = v; }, "1", warm, "0", grey},
        {"NofTxt", [](AppState& s, int v) { s.noFill = v; }, "1", 0xFF0000, "0", grey},
        {"FullWatchTxt", [](AppState& s, int v) { s.rewardVidWatchedInFull = v; }, "1", warm, "0",
         grey},
        {"VidFullViewTxt", [](AppState& s, int v) { s.vidFullyViewed = v; }, "1", warm, "0", grey},
        {"ChildInitTxt", [](AppState& s, int v) { s.childAppInitiated = v; }, "1", green, "0",
         grey},
        {"adClosedTxt", [](AppState& s, int v) { s.adClosed = v; }, "1", green, "0", grey},
        {"BanAdTxt", [](AppState& s, int v) { s.bannerStatus = v; }, "true", grey, "false", red},
        {"IntAdTxt", [](AppState& s, int v) { s.interstitialStatus = v; }, "true", grey, "false",
         red},
        {"RewAdTxt", [](AppState& s, int v) { s.rewardedVideoStatus = v; }, "true", grey, "false",
         red},
        {"AskWatchTxt", [](AppState& s, int v) { s.askToWatchAgain = v; }, "1", green, "0", warm},
        {"WantsToTxt", [](AppState& s, int v) { s.wantsToWatch = v; }, "1", green, "0", grey},
        {"MoreTxt", [](AppState& s, int v) { s.moreRewards = v; }, "1", green, "0", grey},
    };
    HeadlessApp h;
    h.settings.FREE = 0; // nothing in the paid edition touches these values on a refresh
    h.startToHome();
    // The panel has to be visible before the dumps below, as a hidden one is not filled.
    h.control("DebugCode").visible = true;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.set(h.state(), 1);
        h.app->status->DebugVarDump();
        EXPECT_EQ(shown(h, r.name), (Shown{r.textAtOne, r.colorAtOne}));
        // Going back to 0 on the same app shows that the row also returns from its colour at 1.
        r.set(h.state(), 0);
        h.app->status->DebugVarDump();
        EXPECT_EQ(shown(h, r.name), (Shown{r.textAtZero, r.colorAtZero}));
    }
}

TEST(DebugPanel, TextsAndTheIndicatorRowBesideIt) {
    HeadlessApp h;
    h.startToHome();
    openMenu(h);
    // With an interstitial loaded, its row reads "o" while the banner and rewarded rows stay at
    // "off".
    h.fakes.ads.interstitial->deliverLoaded();
    h.state().menuItemName = "AdRedirect";
    h.control("DebugCode").visible = true;
    h.app->status->statusIndicatorsVis();
    EXPECT_EQ(shown(h, "FreeTxt").text, "1");
    EXPECT_EQ(shown(h, "FrameTxt").text, "56");
    EXPECT_EQ(shown(h, "HouseIntTxt").text, "false");
    EXPECT_EQ(shown(h, "aRbTxt").text, "off");
    EXPECT_EQ(shown(h, "aRiTxt").text, "o");
    EXPECT_EQ(shown(h, "aRrTxt").text, "off");
    EXPECT_EQ(shown(h, "MenuItemTxt").text, "AdRedirect");
    EXPECT_EQ(shown(h, "csTypeTxt").text, "na");
    EXPECT_EQ(shown(h, "RewTypeTxt").text, "OBS");
    EXPECT_EQ(shown(h, "FrameLabelling").text, h.state().screen);
    // One row, in the order monitor, banner, interstitial, rewarded video, beside the panel.
    const char* order[] = {"urlMonitorIndicator", "admobBanReceiveIndicator",
                           "admobIntReceiveIndicator", "admobRewReceiveIndicator"};
    runtime::Node& panel = h.control("DebugCode");
    // Positions are compared on the stage, so the result does not depend on the parent of each
    // text. The row shares one y, starts at or beyond the panel's right edge, and moves right with
    // each text.
    for (int i = 0; i < 4; ++i) {
        runtime::Point at = h.control(order[i]).stagePosition();
        EXPECT_EQ(at.y, h.control(order[0]).stagePosition().y) << order[i];
        EXPECT_GE(at.x, panel.stagePosition().x + panel.width) << order[i];
        if (i > 0) {
            EXPECT_GT(at.x, h.control(order[i - 1]).stagePosition().x) << order[i];
        }
    }
}

// The figure is bytes divided by a million, not by 1024 squared: 12'500'000 gives 12.50. 1'005
// bytes come to 0.001005 and show as 0.00, and the last value is one more than a signed 32-bit
// number can hold.
TEST(Memory, TwoDecimalsAlsoForWholeNumbers) {
    struct Case {
        std::uint64_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {12'500'000, "12.50"}, {3'000'000, "3.00"},     {0, "0.00"},
        {1'005, "0.00"},       {987'654'321, "987.65"}, {2'147'483'648, "2147.48"},
    };
    for (const Case& c : cases) {
        HeadlessApp h;
        h.fakes.memory.total = c.bytes;
        h.fakes.memory.free = c.bytes;
        openAcoustic(h, modes::E1);
        // Cleared first, so the text found afterwards must come from the press and not from
        // opening the screen.
        h.state().memortt.clear();
        h.press(fret(h, 3));
        EXPECT_EQ(h.state().memortt, c.text);
        EXPECT_EQ(h.state().memorttt, c.text);
        EXPECT_EQ(shown(h, "memortt").text, c.text);
    }
}

} // namespace
} // namespace plectaro
