/*
 * Checks what start-up leaves behind by running the app without a window on fake services. Each
 * test builds a HeadlessApp, changes its settings or fakes, calls start(), then reads the app
 * state, the controls or what the fakes recorded. The changes must come before start(), because
 * that is when the app takes them in. The last two tests go on to step the intro frame by frame,
 * comparing a stand-alone build, which begins at position 1, with an embedded one, which begins at
 * 31.
 */
#include "support/headless_app.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using testing::HeadlessApp;

TEST(Startup, ReadsTheDeviceAndKeepsTwoLetterLanguages) {
    struct Case {
        const char* systemCode;
        const char* lang;
    };
    // The part after the underscore is dropped, so "pt_BR" gives "pt", while a code without one,
    // "it", passes through unchanged.
    for (Case c : {Case{"pt_BR", "pt"}, Case{"hi_IN", "hi"}, Case{"it", "it"}, Case{"nl_NL", "nl"},
                   Case{"pl_PL", "pl"}, Case{"sv_SE", "sv"}}) {
        // A new app for each case keeps the language of one run from leaking into the next.
        HeadlessApp h;
        h.fakes.device.given.languageCode = c.systemCode;
        h.fakes.device.given.resX = 1080;
        h.fakes.device.given.resY = 1920;
        h.start();
        EXPECT_EQ(h.state().lang, c.lang) << c.systemCode;
        EXPECT_EQ(h.state().resX, 1080);
        EXPECT_EQ(h.state().resY, 1920);
        EXPECT_EQ(h.state().os, h.fakes.device.given.os);
    }
}

TEST(Startup, FullScreenEverywhereButIos) {
    HeadlessApp android;
    android.start();
    EXPECT_EQ(android.fakes.display.fullScreenRequests, 1);
    EXPECT_EQ(android.fakes.display.scaleMode, services::ScaleMode::ShowAll);
    EXPECT_TRUE(android.fakes.display.gestures);
    EXPECT_TRUE(android.fakes.sound.ambient);

    HeadlessApp ios;
    // The version string is the only difference between the two apps, so the count of full-screen
    // requests, 1 above and 0 here, depends on it alone.
    ios.fakes.device.given.versionS = "IOS 17,0,0,1";
    ios.start();
    EXPECT_TRUE(ios.app->isIOS());
    EXPECT_EQ(ios.fakes.display.fullScreenRequests, 0);
}

TEST(Startup, StandAloneFreeBuild) {
    HeadlessApp h;
    h.start();
    const AppState& s = h.state();
    EXPECT_EQ(h.fakes.reachability.created, 1);
    EXPECT_EQ(h.fakes.reachability.current().acceptedCodes, (std::vector<int>{200, 204}));
    EXPECT_EQ(h.fakes.reachability.current().url, h.settings.probeUrl);
    // ASSERT rather than EXPECT, since the lines below dereference the timer and a null one would
    // crash the test instead of failing it.
    ASSERT_TRUE(s.askAgainTimer);
    EXPECT_DOUBLE_EQ(s.askAgainTimerRW, 120000);
    // 120000 ms is two minutes. Start-up creates the timer with that delay but does not set it
    // going.
    EXPECT_DOUBLE_EQ(s.askAgainTimer->delayMs, 120000);
    EXPECT_FALSE(s.askAgainTimer->running());
    EXPECT_EQ(h.fakes.sound.volumeChanges, 0);
    EXPECT_EQ(s.screen, "Home");
    EXPECT_EQ(s.menuItemName, "-");
    // 99 is set among the status defaults, but every status refresh of the free edition
    // (the coin rules) sets it to 1, so the offer can come at the first tuning choice.
    EXPECT_EQ(s.moreRewards, 1);
    EXPECT_EQ(s.askToWatchAgain, 1);
    EXPECT_EQ(s.adErrorTxt, 99);
    EXPECT_EQ(s.noOfInterstitials, 12);
    EXPECT_EQ(s.noOfBanners, 7);
    EXPECT_EQ(s.csType, "na");
    EXPECT_TRUE(s.netStatus);
    EXPECT_EQ(h.app->controlAs<runtime::TextField>("FreeOrPaid").text(), "Ads Version");
    EXPECT_EQ(h.app->controlAs<runtime::TextField>("urlMonitorIndicator").text(), "uM");
    auto& banner = h.app->controlAs<runtime::TextField>("admobBanReceiveIndicator");
    EXPECT_EQ(banner.text(), "off");
    EXPECT_EQ(banner.color, 0x999999u);
    EXPECT_FALSE(h.control("DebugCode").visible);
    EXPECT_EQ(s.upgradeUrlAnd, h.settings.upgradeUrlAnd);
    EXPECT_EQ(s.androidPromotionUrls, h.settings.androidPromotionUrls);
}

TEST(Startup, EmbeddedBuildLeansOnTheHost) {
    HeadlessApp h;
    // Both lines are needed for an embedded run: the setting chooses the embedded build and hosted
    // supplies the host it talks to.
    h.settings.INDEPENDANT = 0;
    h.hosted = true;
    h.start();
    EXPECT_DOUBLE_EQ(h.fakes.sound.volume, 0.8);
    EXPECT_DOUBLE_EQ(h.fakes.sound.pan, 0.0);
    // Each status refresh copies the host's state in; start-up refreshes twice, and the
    // ad set-up once more at its end.
    EXPECT_EQ(h.fakes.host.fieldReads(), 3);
    EXPECT_EQ(h.fakes.reachability.created, 0);
    EXPECT_FALSE(h.state().askAgainTimer);
    // The embedded intro skips the first part and is already playing from 31, whereas a
    // stand-alone one starts at 1.
    EXPECT_EQ(h.position(), 31);
    EXPECT_TRUE(h.runtime.sequence().playing());
}

TEST(Startup, PaidEditionPrintsPremier) {
    HeadlessApp h;
    h.settings.FREE = 0;
    h.start();
    EXPECT_EQ(h.app->controlAs<runtime::TextField>("FreeOrPaid").text(), "Premier Version");
    EXPECT_FALSE(h.state().askAgainTimer);
}

// The edition label belongs to the intro's first part only: the positions before 31, so
// neither the rest of a stand-alone intro nor the embedded intro shows it.
TEST(Startup, EditionLabelShowsOnlyBefore31) {
    for (int embedded : {0, 1}) {
        HeadlessApp h;
        h.settings.INDEPENDANT = embedded == 1 ? 0 : 1;
        h.hosted = embedded == 1;
        h.start();
        const runtime::Node& label = h.control("FreeOrPaid");
        std::vector<int> shownAt;
        // The position is sampled before each frame, so the starting position counts too. The
        // limit of 200 frames ends the loop if the intro gets stuck; a normal run needs 51 at
        // most.
        for (int frames = 0; frames < 200 && h.position() < 52; ++frames) {
            if (label.visibleOnStage()) {
                shownAt.push_back(h.position());
            }
            h.runtime.frame();
        }
        if (embedded == 1) {
            EXPECT_TRUE(shownAt.empty()) << "the embedded intro starts at 31, past the label";
        } else {
            // front() and back() below are undefined on an empty vector, so the test has to stop
            // here when the label was never seen.
            ASSERT_FALSE(shownAt.empty());
            EXPECT_LT(shownAt.back(), 31);
            EXPECT_EQ(shownAt.front(), 1);
        }
    }
}

TEST(Startup, IntroPlaysOnToTheHomeScreen) {
    HeadlessApp stand;
    stand.start();
    EXPECT_EQ(stand.position(), 1);
    for (int frame = 2; frame <= 51; ++frame) {
        stand.runtime.frame();
        ASSERT_EQ(stand.position(), frame);
    }
    // One frame leads from 51 to 53, where the sequence stops, so 52 is never seen between frames.
    stand.runtime.frame();
    EXPECT_EQ(stand.position(), 53);
    EXPECT_FALSE(stand.runtime.sequence().playing());

    HeadlessApp embedded;
    embedded.settings.INDEPENDANT = 0;
    embedded.hosted = true;
    embedded.start();
    int frames = 0;
    // From 31, twenty frames reach 51 and one more reaches 53, which makes the 21 expected below.
    // The limit of 100 keeps a stalled intro from hanging the test.
    while (embedded.position() != 53 && frames < 100) {
        embedded.runtime.frame();
        ++frames;
    }
    EXPECT_EQ(frames, 52 - 31) << "the embedded intro plays on from 31";
}

} // namespace
} // namespace plectaro
