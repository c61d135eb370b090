/*
 * Walks a headless app through its screens and compares the view names collected by a fake tracker
 * with the screens entered. A view is sent on entry, so coming back to a screen or rebuilding the
 * neck sends its name again. Without the extension the app still passes through the same screens
 * and keeps their names in its state, but sends nothing.
 */
#include "reward_harness.hpp"
#include "support/fretboard_path.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using namespace testing;

// Returns a reference to the fake's growing list, so take its size before an action when you want
// to count what that action added.
const std::vector<std::string>& views(HeadlessApp& h) {
    return h.fakes.analytics.views();
}

// The screens a learner passes, and what each of them sends; about and help send nothing.
void walkEveryScreen(HeadlessApp& h) {
    h.startToHome();
    openMenu(h);
    swipe(h, Stroke::Down); // menu page 2
    swipe(h, Stroke::Up);   // back to page 1
    chooseStandardTuning(h, false);
    // A house ad over the neck would take the touch meant for the button tapped next.
    closeHouseAdIfShown(h);
    tapOnScreen(h, "GOelectric");
    h.tap("GUITAR_BACK_ELECTRIC");
    h.tap("menubuttonG");
    h.tap("ABOUT");
    h.tap("menubuttonG");
    h.tap("HELP");
    swipe(h, Stroke::Down);
}

TEST(Analytics, SetsTheTrackerUpForTheProperty) {
    HeadlessApp h;
    h.settings.ANALYTICS_PROPERTY_ID = "UA-11223344-5";
    h.start();
    const auto& a = h.fakes.analytics;
    EXPECT_EQ(a.propertyId, "UA-11223344-5");
    ASSERT_TRUE(a.recording);
    EXPECT_TRUE(a.recording->advertisingId);
    EXPECT_TRUE(a.recording->exceptionReporting);
    EXPECT_EQ(a.dispatchPeriod, 1);
    EXPECT_EQ(h.state().referrer, a.referrer);
    EXPECT_EQ(h.state().screen, "Home");
    EXPECT_TRUE(views(h).empty()) << "the start value is never sent";
}

TEST(Analytics, OneViewPerScreenEntryWithTheScreensName) {
    HeadlessApp h;
    walkEveryScreen(h);
    // The last two entries come from the two menu button taps: ABOUT and HELP follow them and add
    // nothing, nor does the final swipe to position 64.
    EXPECT_EQ(views(h), (std::vector<std::string>{
                            "Plectaro mainMenuGuitarStandAlone",
                            "Plectaro guitarMenuStandAlone",
                            "Plectaro guitarMenuStandAlone2",
                            "Plectaro guitarMenuStandAlone",
                            "Plectaro Acoustic Acoustic Standard Tuning EADGBE",
                            "Plectaro Electric Standard Tuning EADGBE",
                            "Plectaro guitarMenuStandAlone",
                            "Plectaro mainMenuGuitarStandAlone",
                            "Plectaro mainMenuGuitarStandAlone",
                        }));
    EXPECT_EQ(h.position(), 64);
}

TEST(Analytics, EveryFretboardReEntrySendsItsScreenAgain) {
    HeadlessApp h;
    openAcoustic(h, modes::E11);
    const std::string acoustic = "Plectaro Acoustic Acoustic Standard Tuning EADGBE";
    ASSERT_EQ(views(h).back(), acoustic);
    std::size_t before = views(h).size();
    tapOnScreen(h, "capoOff"); // the capo goes on: the screen is built again
    ASSERT_EQ(h.state().CapoNum, 1);
    EXPECT_EQ(views(h).size(), before + 1);
    EXPECT_EQ(views(h).back(), acoustic);

    // A second app is used because the first already has its capo on and another mode open.
    HeadlessApp standard;
    openAcoustic(standard, modes::E1);
    before = views(standard).size();
    tapOnScreen(standard, "SameNotesOnBtn");
    ASSERT_EQ(standard.state().SameNotesOffOn, 1);
    EXPECT_EQ(views(standard).size(), before + 1) << "a highlighting toggle re-enters too";
    EXPECT_EQ(views(standard).back(), acoustic);
}

TEST(Analytics, WithoutTheExtensionNothingIsSentAndNothingFails) {
    HeadlessApp h;
    h.fakes.analytics.isSupported = false;
    walkEveryScreen(h);
    // The tracker stays null for the whole walk, so screen changes have to cope with having none.
    EXPECT_EQ(h.state().tracker, nullptr);
    EXPECT_EQ(h.fakes.analytics.recording, nullptr);
    EXPECT_TRUE(views(h).empty());
    EXPECT_EQ(h.state().screen, "Plectaro mainMenuGuitarStandAlone")
        << "the screens still name themselves";
}

} // namespace
} // namespace plectaro
