/*
 * Checks how a stage shown whole on a screen of a given pixel size turns that screen into a
 * rectangle in stage units, and what follows for nodes and touches in the bands. The parameterized
 * cases compare the rectangle alone. The two tests after them put nodes at negative y on a 1080 x
 * 2160 screen and question the stage about them.
 */
#include "platform/runtime/stage.hpp"

#include <gtest/gtest.h>

namespace plectaro::runtime {
namespace {

struct ScreenCase {
    const char* name;
    int resX, resY;
    StageRect seen;
};

// GoogleTest finds this through the argument's namespace and prints a case by its name; without it
// a failure would dump the struct's bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class VisibleArea : public ::testing::TestWithParam<ScreenCase> {};

// The stage is shown whole at scale min(resX / 640, resY / 1136), centred; the rest of the
// screen is the bands beside or above and below it.
TEST_P(VisibleArea, IsTheScreenInStageUnits) {
    Stage stage;
    stage.showWholeStageOn(GetParam().resX, GetParam().resY);
    const StageRect& seen = stage.visibleArea();
    const StageRect& want = GetParam().seen;
    EXPECT_NEAR(seen.x, want.x, 1e-9);
    EXPECT_NEAR(seen.y, want.y, 1e-9);
    EXPECT_NEAR(seen.width, want.width, 1e-9);
    EXPECT_NEAR(seen.height, want.height, 1e-9);
}

// For 1080 x 2160 the scale is min(1.6875, 1.901), so 2160 pixels are 1280 units; the 144 beyond
// 1136 split evenly, which puts y at -72. The 0 x 0 screen must yield the plain stage, not a
// division by zero.
INSTANTIATE_TEST_SUITE_P(
    Screens, VisibleArea,
    ::testing::Values(ScreenCase{"stage_shape", 640, 1136, {0, 0, 640, 1136}},
                      ScreenCase{"twice_the_stage", 1280, 2272, {0, 0, 640, 1136}},
                      ScreenCase{"tall_18_by_9", 1080, 2160, {0, -72, 640, 1280}},
                      ScreenCase{"square", 1136, 1136, {-248, 0, 1136, 1136}},
                      ScreenCase{"tablet_3_by_4", 1536, 2048, {-106, 0, 852, 1136}},
                      ScreenCase{"no_screen_yet", 0, 0, {0, 0, 640, 1136}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VisibleArea, TellsWhetherANodeLiesWhollyOnTheScreen) {
    Stage stage;
    stage.showWholeStageOn(1080, 2160); // bands of 72 units above and below
    Node& band = stage.add<Node>("band");
    // The child's y counts from here, so at y 0 and height 60 it covers -72 to -12, starting
    // exactly on the visible edge.
    band.y = -72;
    Node& inside = band.add<Node>("inside");
    inside.width = 640;
    inside.height = 60;
    EXPECT_TRUE(stage.onScreen(inside)) << "in the top band is on the screen";
    inside.y = -1;
    EXPECT_FALSE(stage.onScreen(inside)) << "one unit above the band is cut";
    inside.y = 0;
    inside.x = 1;
    EXPECT_FALSE(stage.onScreen(inside)) << "one unit past the right edge is cut";
    const StageRect at = Stage::boundsOf(inside);
    EXPECT_DOUBLE_EQ(at.x, 1);
    EXPECT_DOUBLE_EQ(at.y, -72);
}

TEST(VisibleArea, ATouchInTheBandsReachesWhatLiesThere) {
    Stage stage;
    stage.showWholeStageOn(1080, 2160);
    Node& button = stage.overlay().add<Node>("button");
    button.x = 10;
    button.y = -60;
    button.width = 100;
    button.height = 50;
    int presses = 0;
    struct Counter {
        int* n;
        void on(Event&) { ++*n; }
    } counter{&presses};
    button.addListener(EventType::Press, Listener(&counter, &Counter::on));
    // The button spans x 10 to 110 and y -60 to -10, so this is its centre, in stage units.
    EXPECT_EQ(stage.hitTest(60, -35), &button);
    stage.pointerDown(60, -35);
    stage.pointerUp(60, -35);
    EXPECT_EQ(presses, 1);
}

} // namespace
} // namespace plectaro::runtime
