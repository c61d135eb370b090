#include "support/fretboard_path.hpp"
#include "support/user_gestures.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// What each way through the shell must do besides moving: sounds stopped, memory collected,
// the swipe handler attached or not. Each row is a path a learner takes, and the effects
// are read off the headless fakes across its last step.
namespace plectaro {
namespace {

using namespace testing;

struct PathCase {
    const char* what;
    std::function<void(HeadlessApp&)> getThere;
    std::function<void(HeadlessApp&)> lastStep;
    int endsOn;
    int stopsAtLeast;
    int collections; // exactly this many more
    bool swipeAttached;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.what;
}

void toMenu1(HeadlessApp& h) {
    h.startToHome();
    h.tap("SIXStringGuitar");
}

void toMenu2(HeadlessApp& h) {
    toMenu1(h);
    swipe(h, Stroke::Down);
}

void toAbout(HeadlessApp& h) {
    h.startToHome();
    h.tap("ABOUT");
}

void toHelp2(HeadlessApp& h) {
    h.startToHome();
    h.tap("HELP");
    swipe(h, Stroke::Down);
}

class ShellPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ShellPath, HasItsSideEffects) {
    const PathCase& c = GetParam();
    HeadlessApp h;
    c.getThere(h);
    const int stops = h.fakes.sound.stops;
    const int collections = h.fakes.memory.collections;
    c.lastStep(h);
    h.advance(100);
    EXPECT_EQ(h.position(), c.endsOn);
    EXPECT_GE(h.fakes.sound.stops - stops, c.stopsAtLeast);
    EXPECT_EQ(h.fakes.memory.collections - collections, c.collections);
    EXPECT_EQ(h.stage().hasListeners(runtime::EventType::Swipe), c.swipeAttached);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShellPath,
    ::testing::Values(
        // The menu button collects on its own, after the teardown's collection.
        PathCase{"menu_button_from_menu_1", toMenu1, [](HeadlessApp& h) { h.tap("menubuttonG"); },
                 53, 1, 2, false},
        PathCase{"menu_button_from_about", toAbout, [](HeadlessApp& h) { h.tap("menubuttonG"); },
                 53, 1, 2, false},
        PathCase{"back_button_on_menu_2", toMenu2, [](HeadlessApp& h) { h.tap("backButtonNew"); },
                 56, 1, 1, true},
        // Help page 1's entry and a back step that shows nothing new stop no sound of their
        // own: what stops here is the back button itself.
        PathCase{"back_button_on_help_2", toHelp2, [](HeadlessApp& h) { h.tap("backButtonNew"); },
                 63, 1, 0, true},
        PathCase{"back_button_that_stays",
                 [](HeadlessApp& h) {
                     toMenu1(h);
                     swipe(h, Stroke::Up);
                 },
                 [](HeadlessApp& h) { h.tap("backButtonNew"); }, 57, 1, 0, true},
        PathCase{"back_button_on_about", toAbout, [](HeadlessApp& h) { h.tap("backButtonNew"); },
                 53, 1, 0, false},
        // The menu key only goes home; stopping the sounds is the home screen's own doing.
        PathCase{"menu_key_from_about", toAbout,
                 [](HeadlessApp& h) { pressKey(h, runtime::keys::Menu); }, 53, 1, 0, false},
        PathCase{"tuning_choice_opens_the_neck", toMenu1,
                 [](HeadlessApp& h) { h.tap("GuitarElectric"); }, 69, 0, 0, false},
        PathCase{"guitar_switch", [](HeadlessApp& h) { openAcoustic(h, modes::E2); },
                 [](HeadlessApp& h) { tapOnScreen(h, "GOelectric"); }, 67, 1, 0, false}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.what); });

// On the neck a vertical stroke is a slide along the strings, never a change of screen.
TEST(FretboardSwipe, AStrokeOnTheNeckScreenChangesNothing) {
    HeadlessApp h;
    toMenu1(h);
    h.tap("GuitarElectric");
    ASSERT_EQ(h.position(), 69);
    for (Stroke stroke : {Stroke::Down, Stroke::Up}) {
        swipe(h, stroke);
        EXPECT_EQ(h.position(), 69);
    }
}

// A finger sliding across the open strings plays each one it reaches (standard tuning).
TEST(OpenStringSlide, EveryStringReachedPlaysItsNote) {
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    const double hertz[] = {82.41, 110.0, 146.83, 196.0, 246.94, 329.63};
    h.press(openString(h, 0));
    for (int to = 1; to < 6; ++to) {
        const std::size_t before = h.fakes.sound.tones.size();
        runtime::Point at = touch::centreOf(openString(h, to));
        h.stage().pointerMove(at.x, at.y);
        ASSERT_GT(h.fakes.sound.tones.size(), before) << "string " << to << " stayed silent";
        EXPECT_NEAR(h.fakes.sound.tones.back().frequencyHz, hertz[to], 0.01) << "string " << to;
    }
    h.release(openString(h, 5));
}

} // namespace
} // namespace plectaro
