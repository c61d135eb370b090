/*
 * Checks how a canvas in pixels is fitted to the 640 x 1136 stage, and the conversion of points
 * between the two in both directions, margins and degenerate sizes included.
 */
#include "platform/web/stage_fit.hpp"

#include <gtest/gtest.h>

namespace plectaro::web {
namespace {

TEST(StageFit, ShowsTheWholeStageCentredWithWholePixelMargins) {
    struct Case {
        const char* phone;
        int width, height;
        double scale, offsetX, offsetY;
    };
    // Worked out by hand: the scale is the smaller of width/640 and height/1136.
    const Case cases[] = {
        {"design size", 640, 1136, 1.0, 0, 0},
        {"412x915 at 2.625", 1082, 2402, 1082.0 / 640, 0, 240},
        {"iPhone X", 1125, 2436, 1125.0 / 640, 0, 219},
        {"tablet 4:3", 1536, 2048, 2048.0 / 1136, 191, 0},
    };
    for (const Case& c : cases) {
        const StageFit fit = fitStage(c.width, c.height);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale) << c.phone;
        // Margins are rounded down to whole pixels, so they compare exactly: at 1082 x 2402 the
        // stage is 1920.55 pixels high, half the rest is 240.72, and 240 is kept.
        EXPECT_EQ(fit.offsetX, c.offsetX) << c.phone;
        EXPECT_EQ(fit.offsetY, c.offsetY) << c.phone;
    }
}

TEST(StageFit, PointsInTheMarginsStayWhereTheyAre) {
    const StageFit fit = fitStage(1125, 2436);
    // The bottom band of an iPhone X reaches 124 units below the stage.
    const runtime::Point below = fit.toStage(500, 2435);
    // About 1260.7 units, well past the stage's 1136: the point is not clamped to the edge.
    EXPECT_NEAR(below.y, (2435 - 219) / (1125.0 / 640), 1e-9);
    EXPECT_GT(below.y, runtime::Stage::Height);
    const runtime::Point above = fit.toStage(10, 0);
    EXPECT_LT(above.y, 0);
    const runtime::Point back = fit.toPixels(below.x, below.y);
    EXPECT_NEAR(back.x, 500, 1e-9);
    EXPECT_NEAR(back.y, 2435, 1e-9);
}

TEST(StageFit, NoScaleKeepsUnitsAsPixelsAndAnEmptyCanvasStaysDefined) {
    const StageFit fit = fitStage(1082, 2402, services::ScaleMode::NoScale);
    EXPECT_EQ(fit.scale, 1.0);
    // Half of 1082 - 640, the stage keeping its 640 pixels.
    EXPECT_EQ(fit.offsetX, 221);
    const StageFit empty = fitStage(0, 0);
    // toStage has to divide by the scale, so a zero here would turn the point below into 0 / 0.
    EXPECT_GT(empty.scale, 0);
    const runtime::Point p = empty.toStage(0, 0);
    EXPECT_EQ(p.x, p.x); // not NaN
}

} // namespace
} // namespace plectaro::web
