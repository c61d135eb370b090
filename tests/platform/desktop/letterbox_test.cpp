/*
 * Checks how the 640 by 1136 stage is fitted into a window and how points are converted between
 * the two. fitStage gives a scale and the margins, and the other checks work on that Letterbox:
 * toStage and toPixels convert points, and visibleArea gives the whole window in stage units.
 * Margins count as visible, so stage coordinates may be negative or lie beyond the stage's size.
 * Points outside the window are pulled onto it.
 */
#include "platform/desktop/letterbox.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace plectaro::desktop {
namespace {

struct FitCase {
    int w, h;
    double scale;
    double offsetX, offsetY;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h;
}

class ShowAll : public ::testing::TestWithParam<FitCase> {};

TEST_P(ShowAll, ScalesUniformlyAndCentresWithWholePixelMargins) {
    const FitCase& c = GetParam();
    const Letterbox box = fitStage(c.w, c.h);
    EXPECT_DOUBLE_EQ(box.scale, c.scale);
    EXPECT_DOUBLE_EQ(box.offsetX, c.offsetX);
    EXPECT_DOUBLE_EQ(box.offsetY, c.offsetY);
    // All of the stage shows.
    EXPECT_LE(box.offsetX + 640 * box.scale, c.w + 1e-9);
    // The small allowance is for rounding: 1136 * (1000.0 / 1136) may come out a hair above 1000.
    EXPECT_LE(box.offsetY + 1136 * box.scale, c.h + 1e-9);
    EXPECT_GE(box.offsetX, 0);
    EXPECT_GE(box.offsetY, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShowAll,
    ::testing::Values(FitCase{640, 1136, 1.0, 0, 0},    // the design size itself
                      FitCase{1280, 2272, 2.0, 0, 0},   // twice it
                      FitCase{1280, 1136, 1.0, 320, 0}, // wide: margins left and right
                      FitCase{640, 1336, 1.0, 0, 100},  // tall: margins above and below
                      FitCase{641, 1137, 1137.0 / 1136, 0, 0},
                      FitCase{1000, 1000, 1000.0 / 1136, 218, 0}));

TEST(ShowAll, SixteenByNinePhoneGetsSideMarginsOnly) {
    const Letterbox box = fitStage(1080, 1920);
    // 1080/640 = 1.6875 is wider than 1920/1136 = 1.690..., so the width decides.
    EXPECT_DOUBLE_EQ(box.scale, 1080.0 / 640);
    EXPECT_DOUBLE_EQ(box.offsetX, 0);
    // At 1.6875 the stage is 1917 pixels high, which leaves 3 pixels, and half of that rounded
    // down is 1.
    EXPECT_DOUBLE_EQ(box.offsetY, std::floor((1920 - 1136 * 1080.0 / 640) / 2));
}

TEST(NoScale, KeepsOneUnitPerPixelCentred) {
    // Fitted to show all, this window would get a scale of 1336 / 1136, about 1.18. Here the scale
    // stays 1 and the spare 640 and 200 pixels are halved into the margins.
    const Letterbox box = fitStage(1280, 1336, services::ScaleMode::NoScale);
    EXPECT_DOUBLE_EQ(box.scale, 1);
    EXPECT_DOUBLE_EQ(box.offsetX, 320);
    EXPECT_DOUBLE_EQ(box.offsetY, 100);
}

struct PointCase {
    double px, py;
    double sx, sy;
};

void PrintTo(const PointCase& c, std::ostream* os) {
    *os << "(" << c.px << "," << c.py << ")";
}

class ToStage : public ::testing::TestWithParam<PointCase> {};

// A 1280 × 1136 window: the stage at scale 1 between x = 320 and 960, and margins of 320
// beside it that are screen too.
TEST_P(ToStage, MapsWindowPixelsMarginsIncludedAndPullsStraysOntoTheWindow) {
    const Letterbox box = fitStage(1280, 1136);
    const runtime::Point p = box.toStage(GetParam().px, GetParam().py);
    EXPECT_NEAR(p.x, GetParam().sx, 1e-9);
    EXPECT_NEAR(p.y, GetParam().sy, 1e-9);
    // Every answer is a point of the window, where a node can be hit.
    const runtime::StageRect seen = box.visibleArea();
    EXPECT_GE(p.x, seen.x);
    EXPECT_GE(p.y, seen.y);
    // The right and bottom edges are outside the area, yet the table expects 1136 for a point far
    // below the window. Both hold only if the clamped point lies less than 1e-9 inside the edge.
    EXPECT_LT(p.x, seen.right());
    EXPECT_LT(p.y, seen.bottom());
}

// At scale 1 the stage x is the window x minus 320, so 10 becomes -310 and 1270 becomes 950. A
// stray x of -50 is first pulled to 0 and then becomes -320.
INSTANTIATE_TEST_SUITE_P(Table, ToStage,
                         ::testing::Values(PointCase{320, 0, 0, 0}, PointCase{640, 568, 320, 568},
                                           PointCase{959.5, 1135.5, 639.5, 1135.5},
                                           PointCase{10, 500, -310, 500},  // left margin
                                           PointCase{1270, 500, 950, 500}, // right margin
                                           PointCase{640, -40, 320, 0},    // above the window
                                           PointCase{640, 5000, 320, 1136},
                                           PointCase{-50, 500, -320, 500})); // left of it

TEST(VisibleArea, IsTheWindowInStageUnits) {
    struct Case {
        int w, h;
        runtime::StageRect seen;
    };
    // Tall phones get bands above and below, tablets beside; the stage's own shape none.
    const Case cases[] = {{1280, 1136, {-320, 0, 1280, 1136}},
                          {640, 1136, {0, 0, 640, 1136}},
                          {320, 1136, {0, -568, 640, 2272}},
                          {1136, 1136, {-248, 0, 1136, 1136}}};
    // For 320 by 1136 the scale is 0.5 and the stage is 568 pixels high, which leaves 284 above
    // it. In stage units that is y = -568, and the window's height is 1136 / 0.5 = 2272.
    for (const Case& c : cases) {
        const runtime::StageRect seen = fitStage(c.w, c.h).visibleArea();
        EXPECT_NEAR(seen.x, c.seen.x, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(seen.y, c.seen.y, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(seen.width, c.seen.width, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(seen.height, c.seen.height, 1e-9) << c.w << "x" << c.h;
    }
}

// Both directions must use the same rounded margins, or the points would drift by a fraction of a
// pixel. The samples stay inside the stage, because toStage would clamp anything beyond the window
// and the trip would not come back.
TEST(ToStage, RoundTripsThroughToPixelsAtAnyScale) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{333, 777}, std::pair{2000, 900}}) {
        const Letterbox box = fitStage(w, h);
        for (auto [sx, sy] :
             {std::pair{0.0, 0.0}, std::pair{123.25, 987.5}, std::pair{639.0, 1135.0}}) {
            const runtime::Point px = box.toPixels(sx, sy);
            const runtime::Point back = box.toStage(px.x, px.y);
            EXPECT_NEAR(back.x, sx, 1e-9) << w << "x" << h;
            EXPECT_NEAR(back.y, sy, 1e-9) << w << "x" << h;
        }
    }
}

// A scale of 0 / 640 would be 0, and dividing by it gives infinity or NaN, which would spread into
// every later hit test. The answer must be finite and within the stage's width.
TEST(ToStage, AMinimisedWindowStillAnswersWithAStagePoint) {
    const Letterbox box = fitStage(0, 0);
    const runtime::Point p = box.toStage(10, 10);
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_TRUE(std::isfinite(p.y));
    EXPECT_GE(p.x, 0);
    EXPECT_LT(p.x, 640);
}

} // namespace
} // namespace plectaro::desktop
