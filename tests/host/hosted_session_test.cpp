/*
 * Drives a host screen and the sub-app it opens on the headless platform, by tapping nodes and
 * stepping clocks by hand, then reads back the fields the two share. The session reports through a
 * callback which runtime is on display, and taps go to that one. Opening the sub-app moves the
 * display to its runtime; its back button records a DestroySub call, and the display returns once
 * the host's runtime advances. The reward tests call the shared host directly and step the host's
 * clock.
 */
#include "app/plectaro_app.hpp"
#include "host/hosted_session.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/runtime/stage.hpp"
#include "support/touch.hpp"

#include <gtest/gtest.h>

namespace plectaro::host {
namespace {

// The host app on the headless platform; `shown` is what the window would draw.
struct HostFixture {
    HostFixture() {
        // The tests count on these values: ten offer minutes make a 600 second countdown, and the
        // delay of 2 is the 2 * 60000 ms that the refusal test steps through. They are set before
        // the session is built because it receives them there.
        settings.FREE = 1;
        settings.TEST_ADS = 1;
        settings.REWARD_OFFER_MINUTES = 10;
        settings.SUBSEQUENT_OFFERS_DELAY_TIME = 2;
        session = std::make_unique<HostedSession>(hostRuntime, fakes.platform(), settings,
                                                  [this](runtime::Runtime& r) { shown = &r; });
    }

    // Looks the stage up at the moment of the tap, so the node must belong to the runtime that is
    // on display then.
    void tapOnScreen(runtime::Node& node) { touch::tap(shown->stage(), node); }
    void openAndReachHome() {
        tapOnScreen(session->screen().openButton());
        ASSERT_TRUE(session->subAppOpen());
        // The frame limit turns a sub-app that never gets to 53 into a failed assertion instead of
        // an endless loop.
        for (int i = 0; i < 200 && session->subRuntime().sequence().current() != 53; ++i) {
            session->subRuntime().frame();
        }
        ASSERT_EQ(session->subRuntime().sequence().current(), 53);
    }
    runtime::Node& subControl(std::string_view name) { return session->subApp().control(name); }

    BuildSettings settings = BuildSettings::fromBuild();
    headless::HeadlessPlatform fakes;
    runtime::Runtime hostRuntime{1};
    runtime::Runtime* shown = &hostRuntime;
    // Declared last so that it is destroyed first: ending a session with the sub-app open still
    // calls back to set `shown`, and uses the host's runtime.
    std::unique_ptr<HostedSession> session;
};

TEST(HostedSession, OpensTheEmbeddedAppInTheSameWindowAndTakesItBackOnDestroySub) {
    HostFixture f;
    EXPECT_EQ(f.hostRuntime.sequence().currentLabel(), "hostScreen");
    EXPECT_FALSE(f.session->subAppOpen());

    // The second round shows that a handed-back session can open the sub-app again; `handedBack`
    // must read 1, then 2.
    for (int round = 1; round <= 2; ++round) {
        f.openAndReachHome();
        EXPECT_EQ(f.shown, &f.session->subRuntime()) << round;
        EXPECT_EQ(f.session->subApp().state.INDEPENDANT, 0) << "the embedded build";
        EXPECT_EQ(f.session->host().fields().childAppInitiated, 1);
        // The way back to the host: the back button on tuning menu page 1.
        f.tapOnScreen(f.subControl("SIXStringGuitar"));
        f.tapOnScreen(f.subControl("backButtonNew"));
        ASSERT_FALSE(f.session->host().calls().empty());
        EXPECT_EQ(f.session->host().calls().back(), "DestroySub");
        // The sub-app finishes the press it is in before it goes.
        EXPECT_TRUE(f.session->subAppOpen());
        // Adds no time, but lets the host carry out the close that is waiting.
        f.hostRuntime.advance(0);
        EXPECT_FALSE(f.session->subAppOpen()) << round;
        EXPECT_EQ(f.shown, &f.hostRuntime);
        EXPECT_EQ(f.session->handedBack(), round);
        EXPECT_EQ(f.session->host().fields().childAppInitiated, 0);
    }
    EXPECT_EQ(f.session->opened(), 2);
}

TEST(HostedSession, EndingWithTheSubAppOpenPutsTheHostBackOnScreenFirst) {
    HostFixture f;
    f.openAndReachHome();
    ASSERT_NE(f.shown, &f.hostRuntime);
    // Without the callback during this reset, `shown` would keep pointing at the sub-app's
    // runtime.
    f.session.reset();
    EXPECT_EQ(f.shown, &f.hostRuntime);
}

TEST(SharedHost, RunsTheAdFreeMinutesForTheSubAppAndEndsThemOnTime) {
    HostFixture f;
    f.openAndReachHome();
    SharedHost& host = f.session->host();
    host.ActivateOfferParent();
    EXPECT_EQ(host.fields().REWARD_ACTIVE, 1);
    EXPECT_EQ(host.fields().rewardVidWatchedInFull, 1);
    EXPECT_EQ(host.fields().FREE, 0);

    struct Reading {
        double atSeconds;
        const char* text;
    };
    double now = 0;
    for (const Reading& r :
         {Reading{1, "Reward Time:- 09 min : 59 sec"}, Reading{61, "Reward Time:- 08 min : 59 sec"},
          Reading{599, "Reward Time:- 00 min : 01 sec"}}) {
        // Readings count from the start while `advance` takes a step, so going from 1 to 61
        // advances 60000 ms. The text then shows 600 - 61 = 539 seconds, which is 08 min : 59 sec.
        f.hostRuntime.advance((r.atSeconds - now) * 1000);
        now = r.atSeconds;
        EXPECT_EQ(host.fields().timeIndicator.text, r.text) << r.atSeconds;
        EXPECT_EQ(host.fields().REWARD_ACTIVE, 1) << r.atSeconds;
    }
    // The sub-app's next status refresh copies the host's reward state in.
    f.tapOnScreen(f.subControl("SIXStringGuitar"));
    EXPECT_EQ(f.session->subApp().state.FREE, 0);
    EXPECT_EQ(f.session->subApp().state.REWARD_ACTIVE, 1);

    // The last reading was at 599 seconds, so this step lands exactly on 600, where the offer
    // ends.
    f.hostRuntime.advance(1000);
    EXPECT_EQ(host.fields().timeIndicator.text, "");
    EXPECT_EQ(host.fields().REWARD_ACTIVE, 0);
    EXPECT_EQ(host.fields().rewardVidWatchedInFull, 0);
    EXPECT_EQ(host.fields().vidFullyViewed, 0);
    EXPECT_EQ(host.fields().FREE, 1);
    EXPECT_EQ(host.fields().askToWatchAgain, 1);
    EXPECT_EQ(host.fields().moreRewards, 99);
    // The countdown ran on the host's clock; the sub-app's own never moved.
    EXPECT_LT(f.session->subRuntime().nowMs(), 1000);
}

TEST(SharedHost, ARefusalPausesTheOfferForTheDelayThenAllowsItAgain) {
    HostFixture f;
    SharedHost& host = f.session->host();
    host.WantsToWatchAdParent();
    EXPECT_EQ(host.fields().wantsToWatch, 1);
    host.DoesNotWantToWatchParent();
    EXPECT_EQ(host.fields().wantsToWatch, 0);
    EXPECT_EQ(host.fields().askToWatchAgain, 0);
    EXPECT_EQ(host.fields().moreRewards, 0);
    // Stops at 119990 ms, just short of the delay; the next 20 ms carry the clock to 120010, just
    // past it.
    f.hostRuntime.advance(2 * 60000 - 10);
    EXPECT_EQ(host.fields().askToWatchAgain, 0);
    f.hostRuntime.advance(20);
    EXPECT_EQ(host.fields().askToWatchAgain, 1);
    EXPECT_EQ(host.fields().moreRewards, 1);
    EXPECT_EQ(host.calls(),
              (std::vector<std::string>{"WantsToWatchAdParent", "DoesNotWantToWatchParent"}));
}

TEST(SharedHost, TheTimeTextWrapsTheMinutesAtSixty) {
    struct Case {
        int seconds;
        const char* text;
    };
    // 3661 seconds are 61 minutes and 1 second, and 61 wraps to 01 because the text has no hours.
    for (const Case& c :
         {Case{599, "Reward Time:- 09 min : 59 sec"}, Case{60, "Reward Time:- 01 min : 00 sec"},
          Case{3661, "Reward Time:- 01 min : 01 sec"}, Case{1, "Reward Time:- 00 min : 01 sec"}}) {
        EXPECT_EQ(rewardTimeText(c.seconds), c.text) << c.seconds;
    }
}

TEST(HostScreen, ShowsTheSharedStateAsItChanges) {
    HostFixture f;
    // Compares whole lines, so a line with extra text around the expected words does not count.
    auto shows = [&](const std::string& line) {
        const std::vector<std::string> lines = f.session->screen().stateLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(shows("edition: ads"));
    EXPECT_TRUE(shows("reward active: no"));
    f.session->host().ActivateOfferParent();
    f.hostRuntime.advance(1000);
    EXPECT_TRUE(shows("edition: ad-free"));
    EXPECT_TRUE(shows("reward active: yes"));
    EXPECT_TRUE(shows("reward time: Reward Time:- 09 min : 59 sec"));
    EXPECT_TRUE(shows("last call: ActivateOfferParent"));
    // The checks above read the lines the screen computes; this one reads the text node on the
    // stage, so it also covers the redraw.
    auto& text =
        static_cast<runtime::TextField&>(*f.hostRuntime.stage().find(HostScreen::kStateText));
    EXPECT_NE(text.text().find("reward active: yes"), std::string::npos);
}

} // namespace
} // namespace plectaro::host
