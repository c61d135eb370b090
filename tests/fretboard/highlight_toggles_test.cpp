/*
 * Presses the highlight toggles on a live neck and checks the two mode flags, the sound, the
 * navigation stack and the neck itself. Each case runs on a fresh app for each guitar: flags are
 * brought to the start, a fret is sounded, baselines are read, then the toggle is pressed and time
 * advances before the comparison. The modes exclude each other, so no case starts or ends with
 * both flags at 1.
 */
#include "support/fretboard_path.hpp"

#include <gtest/gtest.h>
#include <ostream>

// Each of the four highlight toggles from each reachable pair of flags, the press delivered
// to the toggle itself, so that a toggle whose mode is already as asked is tried as well.
namespace plectaro {
namespace {

using namespace testing;

struct ToggleCase {
    const char* what;
    int same, multi; // flags before the press
    const char* button;
    int sameAfter, multiAfter;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in ToggleCase's namespace.
void PrintTo(const ToggleCase& c, std::ostream* out) {
    *out << c.what;
}

// Puts the flags where the case starts, as a learner would: through the on buttons.
void startFrom(HeadlessApp& h, int same, int multi) {
    if (same == 1) {
        tapOnScreen(h, "SameNotesOnBtn");
    }
    if (multi == 1) {
        tapOnScreen(h, "MultiNotesOnBtn");
    }
    ASSERT_EQ(h.state().SameNotesOffOn, same);
    ASSERT_EQ(h.state().MultiNotesOffOn, multi);
}

void pressDirectly(runtime::Node& node) {
    runtime::Event e;
    e.type = runtime::EventType::Press;
    e.target = &node;
    node.dispatch(e);
}

class HighlightToggle : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(HighlightToggle, SetsTheFlagsStopsTheSoundAndRebuildsTheNeck) {
    const ToggleCase& c = GetParam();
    for (const bool electric : {false, true}) {
        HeadlessApp h;
        openAcoustic(h, modes::E1);
        if (electric) {
            tapOnScreen(h, "GOelectric");
        }
        const int screen = h.position();
        startFrom(h, c.same, c.multi);
        pressFret(h, 4);
        // The baselines are read after the setup, whose own taps also stop the sound and push
        // entries. This pointer is only compared later, not followed, as the toggle replaces the
        // clip.
        const runtime::Clip* before = h.state().fretboardArr.at(0);
        const std::size_t stack = h.state().navStack.size();
        const int stops = h.fakes.sound.stops;
        pressDirectly(onScreen(h, c.button));
        h.advance(100);
        EXPECT_EQ(h.state().SameNotesOffOn, c.sameAfter) << (electric ? "electric" : "acoustic");
        EXPECT_EQ(h.state().MultiNotesOffOn, c.multiAfter) << (electric ? "electric" : "acoustic");
        EXPECT_EQ(h.fakes.sound.stops, stops + 1);
        EXPECT_EQ(h.position(), screen);
        EXPECT_EQ(h.state().navStack.size(), stack + 1) << "the screen is entered again";
        EXPECT_NE(h.state().fretboardArr.at(0), before) << "a new neck";
    }
}

// An off button clears its own flag alone: multi_same_off keeps 0, 1. An on button also clears the
// other: same_multi_on goes from 1, 0 to 0, 1. The first strings become test name suffixes, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryStart, HighlightToggle,
    ::testing::Values(ToggleCase{"off_same_on", 0, 0, "SameNotesOnBtn", 1, 0},
                      ToggleCase{"off_same_off", 0, 0, "SameNotesOffBtn", 0, 0},
                      ToggleCase{"off_multi_on", 0, 0, "MultiNotesOnBtn", 0, 1},
                      ToggleCase{"off_multi_off", 0, 0, "MultiNotesOffBtn", 0, 0},
                      ToggleCase{"same_same_on", 1, 0, "SameNotesOnBtn", 1, 0},
                      ToggleCase{"same_same_off", 1, 0, "SameNotesOffBtn", 0, 0},
                      ToggleCase{"same_multi_on", 1, 0, "MultiNotesOnBtn", 0, 1},
                      ToggleCase{"same_multi_off", 1, 0, "MultiNotesOffBtn", 1, 0},
                      ToggleCase{"multi_same_on", 0, 1, "SameNotesOnBtn", 1, 0},
                      ToggleCase{"multi_same_off", 0, 1, "SameNotesOffBtn", 0, 1},
                      ToggleCase{"multi_multi_on", 0, 1, "MultiNotesOnBtn", 0, 1},
                      ToggleCase{"multi_multi_off", 0, 1, "MultiNotesOffBtn", 0, 0}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.what); });

} // namespace
} // namespace plectaro
