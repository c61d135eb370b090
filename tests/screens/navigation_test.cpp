/*
 * Drives the app between screens and checks where each step lands, what it leaves on navStack and
 * what it clears up on the way. Positions are 53 for home, 56 and 57 for the menu pages, 60 for
 * about, 63 and 64 for help, 67 and 69 for the necks, and 70 for a timed redirect that ends at 69.
 * Entering a screen normally adds it to the stack, and home cuts the stack back to {53}. Back
 * controls on the screen wait while a reward panel is up but the Android keys do not, so some
 * tests send a press straight to a control that a panel covers.
 */
#include "platform/runtime/timer.hpp"
#include "screens/navigation.hpp"
#include "support/headless_app.hpp"
#include "support/user_gestures.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace plectaro {
namespace {

using testing::HeadlessApp;
using testing::Stroke;

enum class Act { SixString, About, Help, SwipeUp, SwipeDown, SwipeSideways, Back, Menu };

// These go through the same taps and swipes a user makes, so the control has to be visible and
// uncovered on the current screen; a path that taps one from the wrong screen tests nothing
// useful.
void perform(HeadlessApp& h, Act act) {
    switch (act) {
    case Act::SixString:
        h.tap("SIXStringGuitar");
        break;
    case Act::About:
        h.tap("ABOUT");
        break;
    case Act::Help:
        h.tap("HELP");
        break;
    case Act::SwipeUp:
        testing::swipe(h, Stroke::Up);
        break;
    case Act::SwipeDown:
        testing::swipe(h, Stroke::Down);
        break;
    case Act::SwipeSideways:
        testing::swipe(h, Stroke::Sideways);
        break;
    case Act::Back:
        h.tap("backButtonNew");
        break;
    case Act::Menu:
        h.tap("menubuttonG");
        break;
    }
}

// What is expected once act is done: the position, and the whole stack with the oldest entry
// first. Repeated entries count, as they decide where later back steps lead.
struct Step {
    Act act;
    int position;
    std::vector<int> stack;
};

struct Path {
    const char* name;
    std::vector<Step> steps;
};

TEST(NavigationPaths, ScreensAndStackAfterEachStep) {
    // Back leads to the last entry but one, takes two entries off, and the screen entered adds
    // itself again. From {53, 56, 57} that gives position 56 and {53, 56}. From {53, 56, 57, 57}
    // the target is 57, which already shows, so nothing is added: the position stays 57, {53, 56}
    // is left, and the next back goes home.
    const Path paths[] = {
        {"page 2 by swipe up, back twice",
         {{Act::SixString, 56, {53, 56}},
          {Act::SwipeUp, 57, {53, 56, 57, 57}},
          {Act::Back, 57, {53, 56}},
          {Act::Back, 53, {53}}}},
        {"page 2 by swipe down, back",
         {{Act::SixString, 56, {53, 56}},
          {Act::SwipeDown, 57, {53, 56, 57}},
          {Act::Back, 56, {53, 56}}}},
        {"page 1 by swipe down from page 2",
         {{Act::SixString, 56, {53, 56}},
          {Act::SwipeDown, 57, {53, 56, 57}},
          {Act::SwipeDown, 56, {53, 56, 57, 56}}}},
        {"page 1 by swipe up from page 2",
         {{Act::SixString, 56, {53, 56}},
          {Act::SwipeDown, 57, {53, 56, 57}},
          {Act::SwipeUp, 56, {53, 56, 57, 56}}}},
        {"about, swipe up, back passes over about",
         {{Act::About, 60, {53, 60}},
          {Act::SwipeUp, 56, {53, 60, 56, 56}},
          {Act::Back, 56, {53, 60}},
          {Act::Back, 53, {53}}}},
        {"about, swipe down",
         {{Act::About, 60, {53, 60}},
          {Act::SwipeDown, 56, {53, 60, 56, 56}},
          {Act::Back, 56, {53, 60}},
          {Act::Back, 53, {53}}}},
        {"help page 1 back acts as the menu button",
         {{Act::Help, 63, {53, 63}}, {Act::Back, 53, {53}}}},
        {"help page 2 by swipe down, back to page 1",
         {{Act::Help, 63, {53, 63}},
          {Act::SwipeDown, 64, {53, 63, 64}},
          {Act::Back, 63, {53, 63}}}},
        {"help page 2 by swipe up",
         {{Act::Help, 63, {53, 63}}, {Act::SwipeUp, 64, {53, 63, 64, 64}}}},
        {"help page 1 by swipe down from page 2",
         {{Act::Help, 63, {53, 63}},
          {Act::SwipeDown, 64, {53, 63, 64}},
          {Act::SwipeDown, 63, {53, 63, 64, 63, 63}}}},
        {"help page 1 by swipe up from page 2",
         {{Act::Help, 63, {53, 63}},
          {Act::SwipeDown, 64, {53, 63, 64}},
          {Act::SwipeUp, 63, {53, 63, 64, 63}}}},
        {"a sideways swipe changes nothing",
         {{Act::SixString, 56, {53, 56}}, {Act::SwipeSideways, 56, {53, 56}}}},
        {"menu button from page 2",
         {{Act::SixString, 56, {53, 56}},
          {Act::SwipeDown, 57, {53, 56, 57}},
          {Act::Menu, 53, {53}}}},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        HeadlessApp h;
        h.startToHome();
        // The steps of a path share one app, so a step that goes wrong usually upsets those after
        // it; the first failing step is the one to look at.
        for (std::size_t i = 0; i < path.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const Step& step = path.steps[i];
            perform(h, step.act);
            EXPECT_EQ(h.position(), step.position);
            EXPECT_EQ(h.state().navStack, step.stack);
        }
    }
}

// A banner the ad network would have made, shown as it would be on these screens.
headless::ScriptedBanner& giveBanner(HeadlessApp& h) {
    // The app gets the banner through its state, as if an ad had loaded, while the test watches
    // the same banner through the fake ad service.
    h.state().adView = h.fakes.ads.createBanner(services::BannerSize::Smart, "unit",
                                                services::VerticalPlacement::Bottom,
                                                services::HorizontalPlacement::Center);
    return *h.fakes.ads.banner;
}

TEST(BackButton, HidesTheBannerOnlyWhenItLeadsHome) {
    HeadlessApp h;
    h.startToHome();
    headless::ScriptedBanner& banner = giveBanner(h);
    h.tap("ABOUT");
    EXPECT_TRUE(banner.shown()) << "the about button shows the banner";
    // From about the swipe leaves {53, 60, 56, 56}, so the first back stays on 56 and only the
    // second reaches home. That gives one back step of each kind to compare.
    testing::swipe(h, Stroke::Down);
    h.tap("backButtonNew");
    EXPECT_EQ(h.position(), 56);
    EXPECT_TRUE(banner.shown()) << "a back step that stays off home keeps the banner";
    h.tap("backButtonNew");
    EXPECT_EQ(h.position(), 53);
    EXPECT_FALSE(banner.shown());
}

TEST(BackButton, DoesNothingUnderARewardPanel) {
    for (const char* panel : {"rewardOffer", "rewardWonNotice"}) {
        HeadlessApp h;
        h.startToHome();
        h.tap("SIXStringGuitar");
        testing::swipe(h, Stroke::Down);
        h.control(panel).visible = true;
        // The count is taken after the set-up, whose own steps may stop sounds, so that only the
        // press below can change it.
        int stops = h.fakes.sound.stops;
        // The panel is drawn over the button, so the press goes to the button directly.
        runtime::Event press;
        press.type = runtime::EventType::Press;
        h.control("backButtonNew").dispatch(press);
        EXPECT_EQ(h.position(), 57) << panel;
        EXPECT_EQ(h.state().navStack, (std::vector<int>{53, 56, 57})) << panel;
        EXPECT_EQ(h.fakes.sound.stops, stops) << panel;
    }
}

TEST(EmbeddedBuild, BackOnMenuPage1HandsOverToTheHost) {
    HeadlessApp h;
    h.settings.INDEPENDANT = 0;
    h.hosted = true;
    h.startToHome();
    // Proves that the key handlers were attached, so that the zeros further down mean they were
    // removed.
    ASSERT_EQ(h.stage().listenerCount(runtime::EventType::KeyUp), 1);
    h.tap("SIXStringGuitar");
    h.tap("backButtonNew");
    EXPECT_EQ(h.fakes.host.calls(), std::vector<std::string>{"DestroySub"});
    EXPECT_EQ(h.stage().listenerCount(runtime::EventType::KeyDown), 0);
    EXPECT_EQ(h.stage().listenerCount(runtime::EventType::KeyUp), 0);
    EXPECT_EQ(h.position(), 56) << "the host removes the app; it does not go home itself";
}

TEST(EmbeddedBuild, MenuButtonUnderTheOfferPanelOnlyDropsTheKeys) {
    HeadlessApp h;
    h.settings.INDEPENDANT = 0;
    h.hosted = true;
    h.startToHome();
    h.tap("SIXStringGuitar");
    testing::showOfferPanel(h);
    runtime::Event press;
    press.type = runtime::EventType::Press;
    // Without a panel, leaving a hosted menu calls DestroySub on the host. Here the key handlers
    // go, yet the host must hear nothing, so the two effects cannot be tied together.
    h.control("menubuttonG").dispatch(press);
    EXPECT_TRUE(h.fakes.host.calls().empty());
    EXPECT_EQ(h.stage().listenerCount(runtime::EventType::KeyUp), 0);
}

TEST(MenuButton, TearsDownAndGoesHome) {
    HeadlessApp h;
    h.startToHome();
    h.tap("SIXStringGuitar");
    h.state().killListeners = 1;
    // Reaching this screen may already have collected memory, so only a rise from here counts.
    int collections = h.fakes.memory.collections;
    h.tap("menubuttonG");
    EXPECT_EQ(h.position(), 53);
    EXPECT_EQ(h.state().killListeners, 0);
    EXPECT_GT(h.fakes.memory.collections, collections);
    // The default build runs on its own: going home must not ask a host to remove the app.
    EXPECT_TRUE(h.fakes.host.calls().empty());
}

TEST(AndroidKeys, BackOnHomeExits) {
    HeadlessApp h;
    h.startToHome();
    int stops = h.fakes.sound.stops;
    EXPECT_TRUE(testing::pressKey(h, runtime::keys::Back)) << "the platform's own back is held off";
    // The fake counts exits and does not end the process, which lets the test look at the other
    // effects afterwards.
    EXPECT_EQ(h.fakes.lifecycle.exits, 1);
    EXPECT_EQ(h.fakes.lifecycle.relaunches, 0) << "a plain exit, not a relaunch";
    EXPECT_GT(h.fakes.sound.stops, stops);
}

TEST(AndroidKeys, OnlyBackAndMenuAreHeldOff) {
    HeadlessApp h;
    h.startToHome();
    EXPECT_TRUE(testing::pressKey(h, runtime::keys::Menu));
    // A false result means the key was not cancelled, so the platform still handles it. The menu
    // key is held off as well but must not end the app, hence zero exits.
    EXPECT_FALSE(testing::pressKey(h, runtime::keys::Escape));
    EXPECT_EQ(h.fakes.lifecycle.exits, 0);
}

TEST(AndroidKeys, BackElsewhereWalksTheStackEvenUnderAPanel) {
    HeadlessApp h;
    h.startToHome();
    h.tap("SIXStringGuitar");
    testing::swipe(h, Stroke::Down);
    // The same panel would make the on-screen back button do nothing; the key steps from 57 to 56
    // all the same.
    testing::showOfferPanel(h);
    testing::pressKey(h, runtime::keys::Back);
    EXPECT_EQ(h.position(), 56);
    EXPECT_EQ(h.state().navStack, (std::vector<int>{53, 56}));
    EXPECT_EQ(h.fakes.lifecycle.exits, 0);
}

TEST(AndroidKeys, MenuShowsHomeFromAnyScreenEvenUnderTheOfferPanel) {
    // The ways end at 56, 57, 60, 63 and 64, which covers both menu pages, about and both help
    // pages.
    const std::vector<std::vector<Act>> ways = {{Act::SixString},
                                                {Act::SixString, Act::SwipeDown},
                                                {Act::About},
                                                {Act::Help},
                                                {Act::Help, Act::SwipeDown}};
    for (const auto& way : ways) {
        HeadlessApp h;
        h.startToHome();
        for (Act act : way) {
            perform(h, act);
        }
        int from = h.position();
        testing::showOfferPanel(h);
        testing::pressKey(h, runtime::keys::Menu);
        EXPECT_EQ(h.position(), 53) << "from " << from;
        EXPECT_EQ(h.state().navStack, std::vector<int>{53}) << "from " << from;
    }
}

// On a neck the back key takes the back step like everywhere else; leaving the neck it
// clears up as the neck's back control does, even under a reward panel.
TEST(AndroidKeys, BackOnANeckStepsBackAndClearsUp) {
    struct Case {
        bool page2;
        const char* button;
        int neck;
        int after;
    };
    // after is the stack's last entry but one. From menu page 2 to the neck the stack is {53, 56,
    // 57, 69}, so back gives 57; with 67 entered on top of 69 it gives 69, whichever menu page
    // came first.
    const Case cases[] = {{false, "GuitarElectricOpenE", 69, 56},
                          {true, "GuitarElectricBBDGBE", 69, 57},
                          {false, "GuitarAcousticOPENA", 67, 69}, // back to the other guitar
                          {true, "GuitarElectricDropD", 67, 69}};
    for (const Case& c : cases) {
        HeadlessApp h;
        h.startToHome();
        h.tap("SIXStringGuitar");
        if (c.page2) {
            testing::swipe(h, Stroke::Down);
        }
        h.tap(c.button);
        if (c.neck == 67) {
            h.runtime.sequence().gotoAndStop(67); // as the guitar switch does; 67 pushes itself
        }
        // These three values must all be 0 afterwards. They are set here, after the neck has been
        // entered, so that entering it cannot be what clears them.
        h.state().SameNotesOffOn = 1;
        h.state().MultiNotesOffOn = 1;
        h.state().killListeners = 1;
        testing::showOfferPanel(h);
        const int stopsBefore = h.fakes.sound.stops;
        testing::pressKey(h, runtime::keys::Back);
        EXPECT_EQ(h.position(), c.after) << c.button;
        EXPECT_EQ(h.state().SameNotesOffOn, 0) << c.button;
        EXPECT_EQ(h.state().MultiNotesOffOn, 0) << c.button;
        EXPECT_EQ(h.state().killListeners, 0) << c.button;
        EXPECT_GT(h.fakes.sound.stops, stopsBefore) << c.button;
    }
}

TEST(FretboardBackControls, WaitWhileARewardPanelIsUp) {
    HeadlessApp h;
    h.startToHome();
    h.tap("SIXStringGuitar");
    h.tap("GuitarElectric");
    ASSERT_EQ(h.position(), 69);
    h.state().SameNotesOffOn = 1;
    h.control("rewardWonNotice").visible = true;
    runtime::Event press;
    press.type = runtime::EventType::Press;
    // Both handlers are called directly and must leave the position and the flag alone while the
    // notice is up. Once it is hidden, the same press takes the first one back to 56 and clears
    // the flag, which shows that the notice alone held it.
    h.app->navigation->fl_ClickToGoToNextScene_GA(press);
    h.app->navigation->fl_GUITAR_BACK(press);
    EXPECT_EQ(h.position(), 69);
    EXPECT_EQ(h.state().SameNotesOffOn, 1);
    h.control("rewardWonNotice").visible = false;
    h.app->navigation->fl_ClickToGoToNextScene_GA(press);
    EXPECT_EQ(h.position(), 56);
    EXPECT_EQ(h.state().SameNotesOffOn, 0);
}

TEST(ExitButton, IosOpensTheMenuElsewhereTheAppEnds) {
    struct Case {
        const char* versionS;
        int position;
        int exits;
    };
    // On iOS the button opens menu page 1 and nothing exits; on Android one exit is counted and
    // the position stays at home.
    for (const Case& c : {Case{"IOS 17,0,0,1", 56, 0}, Case{"AND 34,0,0,1", 53, 1}}) {
        HeadlessApp h;
        h.fakes.device.given.versionS = c.versionS;
        h.startToHome();
        h.tap("exitbutton");
        EXPECT_EQ(h.position(), c.position) << c.versionS;
        EXPECT_EQ(h.fakes.lifecycle.exits, c.exits) << c.versionS;
    }
}

TEST(TimedRedirect, LeadsToTheAcousticNeckAfterThePlatformsDelay) {
    struct Case {
        const char* versionS;
        double delayMs;
    };
    for (const Case& c : {Case{"IOS 17,0,0,1", 0}, Case{"AND 34,0,0,1", 20}}) {
        SCOPED_TRACE(c.versionS);
        HeadlessApp h;
        h.fakes.device.given.versionS = c.versionS;
        h.startToHome();
        h.tap("SIXStringGuitar");
        h.tap("GuitarElectric");
        // Holding the old timer keeps it alive, so a new one cannot reuse its address and the
        // comparison below really tells two timers apart.
        std::shared_ptr<runtime::Timer> previous;
        for (int entry = 1; entry <= 2; ++entry) {
            SCOPED_TRACE("entry " + std::to_string(entry));
            // Shown by hand, so that finding it hidden proves that entering 70 hides it.
            h.control("FRETBOARDSCROLLER_G").visible = true;
            h.runtime.sequence().gotoAndStop(70);
            EXPECT_FALSE(h.control("FRETBOARDSCROLLER_G").visible);
            EXPECT_DOUBLE_EQ(h.state().redirectTimerValue, c.delayMs);
            ASSERT_TRUE(h.state().reDirect);
            EXPECT_NE(h.state().reDirect, previous) << "each entry makes its own timer";
            previous = h.state().reDirect;
            if (c.delayMs > 0) {
                // Stops 1 ms short, at 19 of 20 ms on Android, to show that the redirect is not
                // early; the last millisecond then sets it off.
                h.advance(c.delayMs - 1);
                EXPECT_EQ(h.position(), 70);
                h.advance(1);
            } else {
                // A delay of 0 still goes through the timer, so the clock has to be run once,
                // without moving on, for the redirect to happen.
                h.advance(0);
            }
            EXPECT_EQ(h.position(), 69);
        }
    }
}

// Position 70 entered again before its timer fires: the first timer still fires, and its
// reDirectFrets, coming second, changes nothing.
TEST(TimedRedirect, EnteredTwiceBeforeItFiresBothTimersFire) {
    HeadlessApp h;
    h.startToHome();
    h.tap("SIXStringGuitar");
    h.tap("GuitarElectric");
    int fired = 0;
    // Weak pointers keep the test from holding the timers alive itself. The last check therefore
    // accepts a timer that has been released as well as one that has stopped.
    std::vector<std::weak_ptr<runtime::Timer>> timers;
    for (int entry = 0; entry < 2; ++entry) {
        h.runtime.sequence().gotoAndStop(70);
        ASSERT_TRUE(h.state().reDirect);
        h.state().reDirect->addListener(
            runtime::EventType::TimerComplete,
            runtime::Listener(&fired, "count", [&fired](runtime::Event&) { ++fired; }));
        timers.push_back(h.state().reDirect);
        h.runtime.sequence().gotoAndStop(69); // left again before 20 ms have passed
    }
    // This third entry makes a timer too, but without the counting listener, so fired is expected
    // to reach 2 and not 3.
    h.runtime.sequence().gotoAndStop(70);
    const std::vector<int> stack = h.state().navStack;
    h.advance(20);
    EXPECT_EQ(fired, 2) << "each entry's timer fires";
    EXPECT_EQ(h.position(), 69);
    // The timers all lead to 69, yet it may be pushed only once: whichever come after the first
    // find the neck already showing.
    EXPECT_EQ(h.state().navStack.size(), stack.size() + 1) << "one entry of the neck";
    EXPECT_TRUE(timers[0].expired() || !timers[0].lock()->running());
}

TEST(ScreenEntries, ShellStepsOfEachScreen) {
    struct Case {
        std::vector<Act> way;
        int position;
        const char* view; // the analytics screen name, or nullptr for none
        bool collects;
    };
    const Case cases[] = {
        {{Act::SixString}, 56, "Plectaro guitarMenuStandAlone", true},
        {{Act::SixString, Act::SwipeDown}, 57, "Plectaro guitarMenuStandAlone2", true},
        {{Act::About}, 60, nullptr, false},
        {{Act::Help}, 63, nullptr, false},
        {{Act::Help, Act::SwipeDown}, 64, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        HeadlessApp h;
        h.startToHome();
        // Stops before the last step, which is taken only after the panes and the baselines are
        // set, so the checks see the effect of that one entry. Adding 1 to i avoids subtracting
        // from an unsigned size, which would wrap round for an empty way.
        for (std::size_t i = 0; i + 1 < c.way.size(); ++i) {
            perform(h, c.way[i]);
        }
        // Panes left showing, as a neck leaves them; they let touches through here so the
        // last step can still be tapped.
        for (const char* pane : {"FRETBOARDSCROLLER_G", "TUNERSCROLLER_G"}) {
            h.control(pane).visible = true;
            h.control(pane).mouseEnabled = false;
        }
        std::size_t views = h.fakes.analytics.views().size();
        int collections = h.fakes.memory.collections;
        perform(h, c.way.back());
        ASSERT_EQ(h.position(), c.position);
        EXPECT_TRUE(h.control("menubuttonG").visible);
        EXPECT_TRUE(h.control("backButtonNew").visible);
        EXPECT_FALSE(h.control("FRETBOARDSCROLLER_G").visible);
        EXPECT_FALSE(h.control("TUNERSCROLLER_G").visible);
        // Exactly one swipe handler, also for the screens reached through another that attached
        // one; a second would turn one swipe into two moves.
        EXPECT_EQ(h.stage().listenerCount(runtime::EventType::Swipe), 1);
        if (c.view != nullptr) {
            ASSERT_EQ(h.fakes.analytics.views().size(), views + 1);
            EXPECT_EQ(h.fakes.analytics.views().back(), c.view);
        } else {
            EXPECT_EQ(h.fakes.analytics.views().size(), views);
        }
        // Compares two truths, so it also fails when a screen that should not collect memory does
        // so.
        EXPECT_EQ(h.fakes.memory.collections > collections, c.collects);
    }
}

TEST(ScreenEntries, HomeDetachesTheSwipeAndHidesTheNavigationButtons) {
    HeadlessApp h;
    h.startToHome();
    h.tap("SIXStringGuitar");
    h.tap("menubuttonG");
    EXPECT_EQ(h.stage().listenerCount(runtime::EventType::Swipe), 0);
    EXPECT_FALSE(h.control("menubuttonG").visible);
    EXPECT_FALSE(h.control("backButtonNew").visible);
    EXPECT_EQ(h.fakes.analytics.views().back(), "Plectaro mainMenuGuitarStandAlone");
    // Home has taken the swipe handler off the stage, so this gesture must not open a menu page.
    testing::swipe(h, Stroke::Down);
    EXPECT_EQ(h.position(), 53);
}

} // namespace
} // namespace plectaro
