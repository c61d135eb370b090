#include "platform/desktop/filled_shape.hpp"
#include "platform/desktop/frame_difference.hpp"
#include "platform/desktop/renderer.hpp"
#include "platform/runtime/asset_library.hpp"
#include "platform/runtime/clip.hpp"
#include "platform/runtime/scroll_pane.hpp"

#include <algorithm>
#include <cairo.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace plectaro::desktop {
namespace {

using runtime::Shape;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kStage = 0x202020;
constexpr std::uint32_t kMargin = 0x000000;

std::uint32_t rgb(std::uint32_t argb) {
    return argb & 0xFFFFFF;
}

using testing::filled;

std::shared_ptr<const runtime::Look> lookOf(std::vector<Shape> shapes, double w = 0, double h = 0) {
    auto look = std::make_shared<runtime::Look>();
    look->shapes = std::move(shapes);
    look->width = w;
    look->height = h;
    return look;
}

runtime::Node& place(runtime::Node& parent, const char* name, double x, double y, double w,
                     double h, std::shared_ptr<const runtime::Look> look) {
    auto& node = parent.add<runtime::Node>(name);
    node.x = x;
    node.y = y;
    node.width = w;
    node.height = h;
    node.look = std::move(look);
    return node;
}

class RendererTest : public ::testing::Test {
protected:
    explicit RendererTest(RendererSettings settings = defaults()) : renderer(settings) {}
    static RendererSettings defaults() {
        RendererSettings s;
        // Whole images, so that the counts below are counts of looks; HugeLooks cuts tiles.
        s.tileSide = 4096;
        // Every look kept as an image, so that these tests see the cache; StraightLooks
        // fills the simple ones straight into the frame, as the app does.
        s.mostShapesDrawnStraight = 0;
        // Room for a few whole-stage images, which the app's looks never are.
        s.cacheWindowSizes = 2.5;
        s.stageColor = kStage;
        s.marginColor = kMargin;
        return s;
    }
    // Scale 2: every stage unit is two pixels, no margins.
    void SetUp() override { renderer.resize(1280, 2272); }

    std::uint32_t at(int x, int y) const { return rgb(renderer.pixel(x, y)); }

    runtime::Stage stage;
    Renderer renderer;
};

TEST_F(RendererTest, MarginsAndStageHaveTheirOwnColours) {
    renderer.resize(1280, 1136); // twice as wide as the stage at scale 1
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(10, 500), kMargin);
    EXPECT_EQ(at(1270, 500), kMargin);
    EXPECT_EQ(at(330, 10), kStage);
    EXPECT_EQ(at(950, 1130), kStage);
}

TEST_F(RendererTest, WhatLiesInTheMarginsIsDrawnThere) {
    renderer.resize(1280, 1136); // the stage between x = 320 and 960
    place(stage, "leftBand", -300, 100, 200, 50,
          lookOf({filled(Shape::Kind::Rect, 0, 0, 200, 50, kRed)}));
    auto& across = place(stage, "across", -100, 400, 840, 50,
                         lookOf({filled(Shape::Kind::Rect, 0, 0, 840, 50, kBlue)}));
    place(across, "child", 760, 0, 40, 50,
          lookOf({filled(Shape::Kind::Rect, 0, 0, 40, 50, kGreen)}));
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(120, 120), kRed);    // stage x = -200, in the left margin
    EXPECT_EQ(at(10, 120), kMargin);  // left of it
    EXPECT_EQ(at(230, 420), kBlue);   // the bar's left end, x = -90
    EXPECT_EQ(at(640, 420), kBlue);   // its middle, on the stage
    EXPECT_EQ(at(1000, 420), kGreen); // its child, x = 680, right of the stage
    EXPECT_EQ(at(1050, 420), kBlue);  // the bar's right end, x = 730
    EXPECT_EQ(at(1070, 420), kMargin);
}

TEST_F(RendererTest, ALookFillsTheSizeItsNodeWasGiven) {
    // A 300-unit bar laid out 600 wide from x = 20: drawn across all of it, as wide as it
    // is meant to be and centred where it stands.
    auto& widened = place(stage, "bar", 20, 100, 600, 50,
                          lookOf({filled(Shape::Kind::Rect, 0, 0, 300, 50, kRed)}, 300, 50));
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(50, 250), kRed);   // x = 25
    EXPECT_EQ(at(1230, 250), kRed); // x = 615
    EXPECT_EQ(at(1250, 250), kStage);
    widened.width = 300;
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(630, 250), kRed);   // x = 315
    EXPECT_EQ(at(700, 250), kStage); // x = 350: as made, no wider
}

TEST_F(RendererTest, AShapeLandsWhereTheStageScaleAndItsNodePutIt) {
    place(stage, "box", 100, 100, 50, 50, lookOf({filled(Shape::Kind::Rect, 10, 0, 40, 50, kRed)}));
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(230, 250), kRed);   // (115, 125) on the stage
    EXPECT_EQ(at(218, 250), kStage); // left of the rect: x = 109
    EXPECT_EQ(at(222, 250), kRed);   // just inside: x = 111
    EXPECT_EQ(at(297, 250), kRed);   // just inside its right edge: x = 148.5
    EXPECT_EQ(at(302, 250), kStage); // right of it: x = 151
    EXPECT_EQ(at(230, 198), kStage); // above it
    EXPECT_EQ(at(230, 302), kStage); // below it
}

TEST_F(RendererTest, HiddenNodesAndTheirChildrenAreNotDrawn) {
    auto& parent = place(stage, "parent", 0, 0, 640, 1136,
                         lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 100, kRed)}));
    place(parent, "child", 200, 200, 50, 50,
          lookOf({filled(Shape::Kind::Rect, 0, 0, 50, 50, kBlue)}));
    parent.visible = false;
    renderer.render(stage);
    EXPECT_EQ(at(100, 100), kStage);
    EXPECT_EQ(at(450, 450), kStage);
    parent.visible = true;
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(100, 100), kRed);
    EXPECT_EQ(at(450, 450), kBlue);
}

TEST_F(RendererTest, ChildrenDrawOverTheirParentInOrder) {
    auto& parent = place(stage, "parent", 0, 0, 640, 1136,
                         lookOf({filled(Shape::Kind::Rect, 0, 0, 300, 300, kRed)}));
    place(parent, "first", 0, 0, 200, 200,
          lookOf({filled(Shape::Kind::Rect, 0, 0, 200, 200, kBlue)}));
    place(parent, "second", 100, 100, 200, 200,
          lookOf({filled(Shape::Kind::Rect, 0, 0, 200, 200, kGreen)}));
    renderer.render(stage);
    EXPECT_EQ(at(100, 100), kBlue);
    EXPECT_EQ(at(300, 300), kGreen); // the later sibling covers the earlier one
    EXPECT_EQ(at(500, 100), kRed);
}

class ScrollPaneDrawing : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        library.add("tall", [] {
            auto content = std::make_unique<runtime::Node>("content");
            content->width = 640;
            content->height = 1000;
            content->look = lookOf({filled(Shape::Kind::Rect, 0, 0, 640, 400, kBlue)});
            place(*content, "mark", 0, 180, 640, 10,
                  lookOf({filled(Shape::Kind::Rect, 0, 0, 640, 10, kGreen)}));
            place(*content, "far", 0, 600, 640, 50,
                  lookOf({filled(Shape::Kind::Rect, 0, 0, 640, 50, kRed)}));
            return content;
        });
        pane = &stage.add<runtime::ScrollPane>("pane");
        pane->y = 200;
        pane->width = 640;
        pane->height = 100;
        pane->setLibrary(&library);
        ASSERT_TRUE(pane->load("tall"));
    }
    runtime::AssetLibrary library;
    runtime::ScrollPane* pane = nullptr;
};

TEST_F(ScrollPaneDrawing, CutsContentToThePaneAndMovesItByTheScrollOffset) {
    pane->scrollTo(0, 150);
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(100, 2 * 190), kStage); // above the pane, where content would reach
    EXPECT_EQ(at(100, 2 * 210), kBlue);  // inside
    EXPECT_EQ(at(100, 2 * 235), kGreen); // content y 185 lands at 200 + 185 - 150
    EXPECT_EQ(at(100, 2 * 310), kStage); // below the pane the blue is cut off
}

TEST_F(ScrollPaneDrawing, ScrollingRedrawsAndBringsFarContentIntoView) {
    pane->scrollTo(0, 0);
    renderer.render(stage);
    const std::uint64_t rasterisedBefore = renderer.stats().looksRasterised;
    pane->scrollTo(0, 580);
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(100, 2 * 240), kRed); // content y 620 at 200 + 620 - 580
    // Only the red band was new; the rest came from the cache.
    EXPECT_EQ(renderer.stats().looksRasterised, rasterisedBefore + 1);
}

TEST_F(ScrollPaneDrawing, ContentOutOfViewIsNotRasterised) {
    renderer.render(stage);
    // Unscrolled, the pane shows the top of the blue content only: the green mark and the
    // red band lie below it and cost nothing yet.
    EXPECT_EQ(renderer.stats().looksRasterised, 1u);
}

TEST_F(RendererTest, GradientsRunFromTheirFirstColourToTheSecond) {
    Shape vertical = filled(Shape::Kind::Rect, 0, 0, 100, 400, kRed);
    vertical.fill.gradient = true;
    vertical.fill.to = {kBlue, 1.0};
    Shape sideways = filled(Shape::Kind::Rect, 200, 0, 400, 100, kGreen);
    sideways.fill.gradient = true;
    sideways.fill.to = {kBlue, 1.0};
    sideways.fill.vertical = false;
    place(stage, "g", 0, 0, 640, 400, lookOf({vertical, sideways}));
    renderer.render(stage);
    auto channel = [](std::uint32_t c, int shift) { return int((c >> shift) & 0xFF); };
    EXPECT_GT(channel(at(100, 4), 16), 240);  // top: red
    EXPECT_GT(channel(at(100, 796), 0), 240); // bottom: blue
    EXPECT_NEAR(channel(at(100, 400), 16), 128, 8);
    EXPECT_GT(channel(at(404, 100), 8), 240);  // left: green
    EXPECT_GT(channel(at(1196, 100), 0), 240); // right: blue
}

TEST_F(RendererTest, OutlinesStrokeTheRimAndLeaveAnUnfilledInsideEmpty) {
    Shape ring = filled(Shape::Kind::Ellipse, 0, 0, 200, 100, 0);
    ring.fill.none = true;
    ring.stroke = {kRed, 1.0};
    ring.strokeWidth = 6;
    Shape rounded = filled(Shape::Kind::RoundRect, 0, 200, 200, 100, kBlue);
    rounded.radius = 40;
    rounded.stroke = {kGreen, 1.0};
    rounded.strokeWidth = 4;
    place(stage, "shapes", 100, 100, 200, 300, lookOf({ring, rounded}));
    renderer.render(stage);
    EXPECT_EQ(at(2 * 200, 2 * 150), kStage);     // the ellipse's centre
    EXPECT_EQ(at(2 * 100 + 1, 2 * 150), kRed);   // its left rim
    EXPECT_EQ(at(2 * 200, 2 * 350), kBlue);      // the round rect's inside
    EXPECT_EQ(at(2 * 200, 2 * 300 + 1), kGreen); // its top edge
    EXPECT_EQ(at(2 * 101, 2 * 301), kStage);     // its corner is cut round
}

TEST_F(RendererTest, PolygonsFillTheirInsideOnlyAndLinesStroke) {
    Shape triangle;
    triangle.kind = Shape::Kind::Polygon;
    triangle.points = {{0, 0}, {200, 0}, {0, 200}};
    triangle.fill.color = {kRed, 1.0};
    Shape line;
    line.kind = Shape::Kind::Line;
    line.points = {{0, 300}, {200, 300}};
    line.fill.none = true;
    line.stroke = {kGreen, 1.0};
    line.strokeWidth = 4;
    place(stage, "p", 100, 100, 200, 400, lookOf({triangle, line}));
    renderer.render(stage);
    EXPECT_EQ(at(2 * 140, 2 * 140), kRed);   // inside the triangle
    EXPECT_EQ(at(2 * 260, 2 * 260), kStage); // inside its box, outside the triangle
    EXPECT_EQ(at(2 * 200, 2 * 400), kGreen); // on the line
    EXPECT_EQ(at(2 * 200, 2 * 404), kStage); // beside it
}

TEST_F(RendererTest, StrokesThatReachPastTheShapesBoxAreNotCutOff) {
    Shape wide = filled(Shape::Kind::Rect, 0, 0, 100, 100, kBlue);
    wide.stroke = {kRed, 1.0};
    wide.strokeWidth = 20;
    place(stage, "wide", 200, 200, 100, 100, lookOf({wide}, 100, 100));
    renderer.render(stage);
    EXPECT_EQ(at(2 * 192, 2 * 250), kRed); // 8 units left of the box, inside the stroke
}

TEST_F(RendererTest, AClipShowsTheLookOfItsCurrentFrame) {
    auto& clip = stage.add<runtime::Clip>("button", 2);
    clip.width = 100;
    clip.height = 100;
    clip.setFrameLook(1, 1, lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 100, kRed)}));
    clip.setFrameLook(2, 2, lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 100, kGreen)}));
    renderer.render(stage);
    EXPECT_EQ(at(100, 100), kRed);
    clip.gotoAndStop(2);
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(100, 100), kGreen);
}

TEST_F(RendererTest, AnUnchangedStageIsNotComposedAgain) {
    place(stage, "box", 0, 0, 100, 100, lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 100, kRed)}));
    EXPECT_TRUE(renderer.render(stage));
    EXPECT_FALSE(renderer.render(stage));
    EXPECT_FALSE(renderer.render(stage));
    renderer.invalidate();
    EXPECT_TRUE(renderer.render(stage));
    stage.child("box")->x = 1;
    EXPECT_TRUE(renderer.render(stage));
    EXPECT_EQ(renderer.stats().framesUnchanged, 2u);
}

// A screen built afresh, as the app does on every entry, with looks equal to the last ones.
void buildScreen(runtime::Node& screens, int colours) {
    auto& screen = screens.add<runtime::Node>("screen");
    for (int i = 0; i < colours; ++i) {
        place(screen, "row", 0, 100.0 * i, 640, 90,
              lookOf({filled(Shape::Kind::RoundRect, 0, 0, 640, 90, 0x101010u * (i + 1))}));
    }
}

TEST_F(RendererTest, ReenteringAScreenWithEqualLooksRasterisesNothing) {
    buildScreen(stage.screens(), 6);
    renderer.render(stage);
    const std::uint64_t first = renderer.stats().looksRasterised;
    EXPECT_EQ(first, 6u);
    stage.screens().removeChild(*stage.screens().child("screen"));
    place(stage.screens(), "other", 0, 0, 640, 1136,
          lookOf({filled(Shape::Kind::Rect, 0, 0, 640, 1136, kBlue)}));
    renderer.render(stage);
    stage.screens().removeChild(*stage.screens().child("other"));
    buildScreen(stage.screens(), 6);
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(renderer.stats().looksRasterised, first + 1); // only the other screen's look
    EXPECT_EQ(at(100, 2 * 250), 0x303030u);                 // row 2's own colour is back
}

TEST_F(RendererTest, OnlyTheAreaThatChangedIsComposedAgain) {
    place(stage, "background", 0, 0, 640, 1136,
          lookOf({filled(Shape::Kind::Rect, 0, 0, 640, 1136, kBlue)}));
    auto& clip = stage.add<runtime::Clip>("button", 2);
    clip.x = 100;
    clip.y = 100;
    clip.setFrameLook(1, 1, lookOf({filled(Shape::Kind::Rect, 0, 0, 50, 50, kRed)}));
    clip.setFrameLook(2, 2, lookOf({filled(Shape::Kind::Rect, 0, 0, 50, 50, kGreen)}));
    renderer.render(stage);
    EXPECT_EQ(renderer.changedArea(), (PixelRect{0, 0, 1280, 2272})); // the first frame

    clip.gotoAndStop(2);
    ASSERT_TRUE(renderer.render(stage));
    const PixelRect area = renderer.changedArea();
    // The button's own pixels and their antialiasing margin, nothing more.
    EXPECT_LE(area.x0, 200);
    EXPECT_GE(area.x1, 300);
    EXPECT_LE(area.y0, 200);
    EXPECT_GE(area.y1, 300);
    EXPECT_LE(area.width(), 104);
    EXPECT_LE(area.height(), 104);
    EXPECT_EQ(at(250, 250), kGreen);
    EXPECT_EQ(at(600, 600), kBlue);
}

TEST_F(RendererTest, AMoveRedrawsWhereTheItemWasAndWhereItIs) {
    place(stage, "background", 0, 0, 640, 1136,
          lookOf({filled(Shape::Kind::Rect, 0, 0, 640, 1136, kBlue)}));
    auto& box =
        place(stage, "box", 0, 0, 50, 50, lookOf({filled(Shape::Kind::Rect, 0, 0, 50, 50, kRed)}));
    renderer.render(stage);
    box.x = 300;
    ASSERT_TRUE(renderer.render(stage));
    const PixelRect area = renderer.changedArea();
    EXPECT_LE(area.x0, 0);
    EXPECT_GE(area.x1, 700);
    EXPECT_LE(area.height(), 104);
    EXPECT_EQ(at(50, 50), kBlue); // the old place shows the background again
    EXPECT_EQ(at(650, 50), kRed);
}

// A fret lights up at one end of the window and a text changes at the other: the two are
// composed and handed on as two parts, and what lies between them is left alone.
TEST_F(RendererTest, ChangesFarApartAreComposedAsSeparatePartsAndNothingBetween) {
    place(stage, "background", 0, 0, 640, 1136,
          lookOf({filled(Shape::Kind::Rect, 0, 0, 640, 1136, kBlue)}));
    auto& fret = place(stage, "fret", 20, 20, 40, 40,
                       lookOf({filled(Shape::Kind::Rect, 0, 0, 40, 40, kRed)}));
    auto& note = place(stage, "note", 500, 1000, 100, 50,
                       lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 50, kRed)}));
    renderer.render(stage);
    // A mark in the frame between the two: composing over it would paint it blue again.
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(renderer.frame()));
    const std::size_t middle = static_cast<std::size_t>(1100) * renderer.stride() / 4 + 600;
    data[middle] = 0xFF00FF00u;
    cairo_surface_mark_dirty(renderer.frame());

    fret.look = lookOf({filled(Shape::Kind::Rect, 0, 0, 40, 40, kGreen)});
    note.look = lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 50, kGreen)});
    ASSERT_TRUE(renderer.render(stage));
    const std::vector<PixelRect>& parts = renderer.changedAreas();
    ASSERT_EQ(parts.size(), 2u);
    const PixelRect fretPixels{40, 40, 120, 120}, notePixels{1000, 2000, 1200, 2100};
    for (const PixelRect& wanted : {fretPixels, notePixels}) {
        const auto covering = std::count_if(parts.begin(), parts.end(), [&](const PixelRect& p) {
            return p.intersect(wanted) == wanted && p.area() <= wanted.area() * 2;
        });
        EXPECT_EQ(covering, 1);
    }
    EXPECT_EQ(at(80, 80), kGreen);
    EXPECT_EQ(at(1100, 2050), kGreen);
    EXPECT_EQ(at(600, 1100), kGreen); // the mark: not composed again
    EXPECT_EQ(at(300, 300), kBlue);
    EXPECT_EQ(renderer.changedArea(), parts[0].unite(parts[1]));
}

TEST_F(RendererTest, RestackingTheSameItemsRedrawsEverything) {
    auto& a = place(stage, "a", 0, 0, 100, 100,
                    lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 100, kRed)}));
    place(stage, "b", 50, 50, 100, 100,
          lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 100, kGreen)}));
    renderer.render(stage);
    EXPECT_EQ(at(150, 150), kGreen);
    stage.addChild(stage.removeChild(a)); // a on top now
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(150, 150), kRed);
}

TEST_F(RendererTest, RestackingWhileSomethingElseChangesStillRedrawsTheOverlap) {
    auto& a = place(stage, "a", 0, 0, 100, 100,
                    lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 100, kRed)}));
    place(stage, "b", 50, 50, 100, 100,
          lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 100, kGreen)}));
    auto& far = place(stage, "far", 500, 1000, 50, 50,
                      lookOf({filled(Shape::Kind::Rect, 0, 0, 50, 50, kBlue)}));
    renderer.render(stage);
    stage.addChild(stage.removeChild(a));
    far.x = 400;
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(150, 150), kRed);
}

TEST_F(RendererTest, ALookReplacedByADifferentOneIsNeverShownStale) {
    auto& node = place(stage, "box", 0, 0, 100, 100,
                       lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 100, kRed)}));
    renderer.render(stage);
    // The old look goes first, so the new one may well reuse its memory.
    node.look.reset();
    node.look = lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 100, kBlue)});
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(100, 100), kBlue);
}

class SmallCache : public RendererTest {
protected:
    static RendererSettings tight() {
        RendererSettings s = defaults();
        s.cacheBudgetBytes = 3 * 210 * 210 * 4; // room for about three 100-unit squares
        return s;
    }
    SmallCache() : RendererTest(tight()) {}
};

TEST_F(SmallCache, StaysWithinItsBudgetAndStillDrawsEverything) {
    // Twenty distinct squares on screen at once: far more than the cache holds.
    for (int i = 0; i < 20; ++i) {
        place(stage, "sq", 110.0 * (i % 5), 110.0 * (i / 5), 100, 100,
              lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 100, 0x010000u * (10 * i + 10))}));
    }
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_LE(renderer.stats().cachedBytes, tight().cacheBudgetBytes);
    EXPECT_GT(renderer.stats().evictions, 0u);
    // Squares whose images were evicted within this very frame still show.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(at(2 * (110 * (i % 5) + 50), 2 * (110 * (i / 5) + 50)), 0x010000u * (10 * i + 10))
            << "square " << i;
    }
}

TEST_F(SmallCache, KeepsTheMostRecentlyDrawnImages) {
    auto& a = place(stage, "a", 0, 0, 100, 100,
                    lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 100, kRed)}));
    renderer.render(stage);
    a.visible = false;
    for (int i = 0; i < 4; ++i) {
        auto& other =
            place(stage, "other", 200, 200, 100, 100,
                  lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 100, 0x000100u * (i + 1))}));
        renderer.render(stage);
        other.visible = false;
    }
    const std::uint64_t before = renderer.stats().looksRasterised;
    a.visible = true;
    renderer.render(stage);
    // Four newer images pushed the red one out; it has to be drawn again.
    EXPECT_EQ(renderer.stats().looksRasterised, before + 1);
    EXPECT_EQ(at(100, 100), kRed);
}

TEST_F(RendererTest, TheCacheBudgetFollowsTheWindowSize) {
    struct Row {
        int width, height;
    };
    constexpr Row rows[] = {{540, 960}, {810, 1440}, {1080, 1920}};
    RendererSettings settings = defaults();
    settings.cacheWindowSizes = 2.0;
    Renderer sized(settings);
    for (const Row& row : rows) {
        sized.resize(row.width, row.height);
        EXPECT_EQ(sized.cacheBudget(), std::size_t(2) * row.width * row.height * 4)
            << row.width << "x" << row.height;
    }
    settings.cacheBudgetBytes = 12345;
    Renderer fixed(settings);
    fixed.resize(1080, 1920);
    EXPECT_EQ(fixed.cacheBudget(), 12345u);
}

TEST_F(RendererTest, TheCollectionPointDropsWhatNeitherTheOldNorTheNewScreenShows) {
    auto& older = place(stage, "older", 0, 0, 100, 100,
                        lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 100, kRed)}));
    renderer.render(stage);
    older.visible = false;
    auto& left = place(stage, "left", 0, 0, 100, 100,
                       lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 100, kGreen)}));
    renderer.render(stage);
    const std::size_t threeImages = renderer.stats().cachedBytes * 3 / 2;
    // The screen being left showed "left"; the one entered shows "entered".
    renderer.dropUnseen();
    left.visible = false;
    auto& entered = place(stage, "entered", 0, 0, 100, 100,
                          lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 100, kBlue)}));
    renderer.render(stage);
    EXPECT_EQ(at(100, 100), kBlue);
    EXPECT_EQ(renderer.stats().cachedImages, 2u);
    EXPECT_LT(renderer.stats().cachedBytes, threeImages);
    // Going back to the screen just left costs nothing new; the older one is drawn again.
    const std::uint64_t before = renderer.stats().looksRasterised;
    left.visible = true;
    renderer.render(stage);
    EXPECT_EQ(renderer.stats().looksRasterised, before);
    EXPECT_EQ(at(100, 100), kBlue);
    left.visible = false;
    entered.visible = false;
    older.visible = true;
    renderer.render(stage);
    EXPECT_EQ(renderer.stats().looksRasterised, before + 1);
    EXPECT_EQ(at(100, 100), kRed);
}

TEST_F(RendererTest, AScreensNewLooksAreEachRasterisedOnceAndAllShow) {
    // Enough new pixels that the frame rasterises on several threads; each look twice.
    constexpr int kLooks = 12;
    for (int i = 0; i < kLooks; ++i) {
        auto look = lookOf({filled(Shape::Kind::Ellipse, 0, 0, 100, 100, 0x0A0000u * (i + 1))});
        place(stage, "a", 110.0 * (i % 4), 220.0 * (i / 4), 100, 100, look);
        place(stage, "b", 110.0 * (i % 4), 220.0 * (i / 4) + 110, 100, 100, lookOf(look->shapes));
    }
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(renderer.stats().looksRasterised, static_cast<std::uint64_t>(kLooks));
    EXPECT_EQ(renderer.stats().cachedImages, static_cast<std::size_t>(kLooks));
    for (int i = 0; i < kLooks; ++i) {
        const int x = 2 * (110 * (i % 4) + 50), y = 2 * (220 * (i / 4) + 50);
        EXPECT_EQ(at(x, y), 0x0A0000u * (i + 1)) << "look " << i;
        EXPECT_EQ(at(x, y + 220), 0x0A0000u * (i + 1)) << "look " << i << ", second";
    }
}

class HugeLooks : public RendererTest {
protected:
    static constexpr int kSide = 256;
    static RendererSettings smallTiles() {
        RendererSettings s = defaults();
        s.tileSide = kSide;
        return s;
    }
    HugeLooks() : RendererTest(smallTiles()) {}
};

TEST_F(HugeLooks, AreCutInTilesNoLargerThanTheTileSide) {
    place(stage, "big", 0, 0, 640, 1136,
          lookOf({filled(Shape::Kind::RoundRect, 0, 0, 640, 1136, kGreen)}));
    ASSERT_TRUE(renderer.render(stage));
    for (auto [x, y] : {std::pair{4, 4}, {640, 1136}, {1275, 2267}, {255, 256}, {256, 255}}) {
        EXPECT_EQ(at(x, y), kGreen) << x << "," << y;
    }
    // The look covers 1280 x 2272 pixels plus a pixel of antialiasing pad all round; the
    // grid starts at the stage's corner, where the look first shows, so 5 x 9 tiles hold
    // what the stage shows and the pad outside it costs none.
    EXPECT_EQ(renderer.stats().looksRasterised, 0u);
    EXPECT_EQ(renderer.stats().tilesRasterised, 45u);
    EXPECT_LE(renderer.stats().cachedBytes, std::size_t{45} * kSide * kSide * 4);
    EXPECT_FALSE(renderer.render(stage)); // and unchanged frames are still recognised
    EXPECT_EQ(renderer.stats().tilesRasterised, 45u);
}

TEST_F(HugeLooks, OnlyTheTilesInsideTheClipAreRasterised) {
    // A pane of 100 x 100 units (200 pixels) shows the corner of a look 5000 units tall.
    auto& pane = stage.add<runtime::ScrollPane>("pane");
    pane.width = 100;
    pane.height = 100;
    place(pane, "long", 0, 0, 100, 5000,
          lookOf({filled(Shape::Kind::Ellipse, 0, 0, 100, 5000, kBlue)}));
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(100, 190), kBlue);
    EXPECT_EQ(at(100, 300), kStage); // below the pane
    // A narrow look is cut in strips of its width and half a square's pixels: the pane's
    // 200 pixel rows take two of them, not the 10000 of the whole look.
    EXPECT_EQ(renderer.stats().tilesRasterised, 2u);
    EXPECT_LE(renderer.stats().cachedBytes, std::size_t{kSide} * kSide * 4);
}

TEST_F(HugeLooks, ScrolledBackAboveWhereTheyWereFirstSeenStillShowEveryPart) {
    // Wider than four tiles, so cut in squares; a dot marks the content's top left. First
    // seen halfway up the stage's top edge, as if scrolled, then moved down into full view.
    auto& wide = place(stage, "wide", 0, -1500, 600, 3000,
                       lookOf({filled(Shape::Kind::Ellipse, 0, 0, 600, 3000, kBlue),
                               filled(Shape::Kind::Ellipse, 140, 40, 20, 20, kRed)}));
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(600, 300), kBlue);
    wide.y = 0;
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(300, 100), kRed);
    EXPECT_EQ(at(600, 300), kBlue);
    EXPECT_EQ(at(20, 20), kStage); // outside the ellipse
}

TEST_F(HugeLooks, PaintTheirLeadingRectanglesStraightAndTileOnlyWhatFollows) {
    // A screen background: a full-stage gradient, then a small badge on it.
    Shape background = filled(Shape::Kind::Rect, 0, 0, 640, 1136, kRed);
    background.fill.gradient = true;
    background.fill.to = {kBlue, 1.0};
    auto& screen =
        place(stage, "screen", 0, 0, 640, 1136,
              lookOf({background, filled(Shape::Kind::Ellipse, 300, 500, 40, 40, kGreen)}));
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(640, 1040), kGreen);     // the badge's centre
    EXPECT_GT(at(4, 4) >> 16, 0xF0u);     // the gradient starts red at the top
    EXPECT_GT(at(4, 2268) & 0xFF, 0xF0u); // and ends blue at the bottom
    // Only the badge was rasterised: one tile of at most 82 x 82 pixels.
    EXPECT_EQ(renderer.stats().tilesRasterised, 1u);
    EXPECT_LE(renderer.stats().cachedBytes, std::size_t{82 * 82 * 4});
    EXPECT_FALSE(renderer.render(stage));
    screen.x = 1;
    EXPECT_TRUE(renderer.render(stage)); // a moved background is drawn again
    EXPECT_EQ(at(642, 1040), kGreen);
}

TEST_F(HugeLooks, ShowTheSamePixelsAsOneImageWould) {
    // A circle crossing tile seams, drawn once tiled and once in one image.
    auto circle = lookOf({filled(Shape::Kind::Ellipse, 3.3, 7.7, 301.1, 297.3, kRed)});
    place(stage, "circle", 10.25, 20.5, 320, 320, circle);
    renderer.render(stage);
    RendererSettings whole = defaults();
    whole.tileSide = 4096;
    Renderer reference(whole);
    reference.resize(1280, 2272);
    reference.render(stage);
    // Cairo flattens the outline afresh for each tile, so an edge pixel may come out one
    // level of 256 apart; nothing more, and only on edges.
    const testing::FrameDifference d = testing::frameDifference(renderer, reference, 700, 700);
    EXPECT_LE(d.largest, 1);
    EXPECT_LT(d.pixels, 700 * 700 / 1000);
    EXPECT_GT(renderer.stats().tilesRasterised, 1u);
    EXPECT_EQ(reference.stats().tilesRasterised, 0u);
}

class StraightLooks : public RendererTest {
protected:
    static RendererSettings straight() {
        RendererSettings s = defaults();
        s.mostShapesDrawnStraight = 3;
        return s;
    }
    StraightLooks() : RendererTest(straight()) {}

    // The largest difference of any channel between this frame and another renderer's.
    int largestDifference(const Renderer& other, int w, int h) const {
        return testing::frameDifference(renderer, other, w, h).largest;
    }
    Renderer reference{defaults()};
};

Shape text(double x, double y, double w, double h, const char* letters, std::uint32_t color) {
    Shape s = filled(Shape::Kind::Text, x, y, w, h, color);
    s.text = letters;
    s.fontSize = 40;
    return s;
}

TEST_F(StraightLooks, FewShapesAreFilledIntoTheFrameAndKeepNoImage) {
    auto& panel = place(stage, "panel", 50, 50, 300, 200,
                        lookOf({filled(Shape::Kind::RoundRect, 0, 0, 300, 200, kBlue),
                                filled(Shape::Kind::Ellipse, 100, 50, 100, 100, kRed)}));
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(120, 120), kBlue);
    EXPECT_EQ(at(400, 300), kRed);
    EXPECT_EQ(renderer.stats().cachedImages, 0u);
    EXPECT_EQ(renderer.stats().looksRasterised, 0u);
    // Another look in the same place is drawn, not the last one again.
    panel.look = lookOf({filled(Shape::Kind::RoundRect, 0, 0, 300, 200, kGreen),
                         filled(Shape::Kind::Ellipse, 100, 50, 100, 100, kRed)});
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(120, 120), kGreen);
    EXPECT_FALSE(renderer.render(stage));
    // One shape more than the setting allows: an image again.
    panel.look = lookOf({filled(Shape::Kind::Rect, 0, 0, 300, 200, kBlue),
                         filled(Shape::Kind::Rect, 0, 0, 10, 10, kRed),
                         filled(Shape::Kind::Rect, 20, 0, 10, 10, kRed),
                         filled(Shape::Kind::Rect, 40, 0, 10, 10, kRed)});
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(renderer.stats().looksRasterised, 1u);
    EXPECT_EQ(at(120, 160), kBlue);
}

TEST_F(StraightLooks, ALookWithTextKeepsOnlyItsLettersAsAnImage) {
    // A button: a panel, a caption on it, a mark over the caption's right end.
    auto button = lookOf({filled(Shape::Kind::RoundRect, 0, 0, 600, 200, kBlue),
                          filled(Shape::Kind::Rect, 10, 10, 580, 20, kGreen),
                          text(0, 50, 600, 100, "Drop D", 0xFFFFFF),
                          filled(Shape::Kind::Ellipse, 400, 80, 40, 40, kRed)});
    place(stage, "button", 20, 100, 600, 200, button);
    ASSERT_TRUE(renderer.render(stage));
    reference.resize(1280, 2272);
    reference.render(stage);
    // Only the caption became an image, and it is far smaller than the button.
    EXPECT_EQ(renderer.stats().cachedImages, 1u);
    EXPECT_LT(renderer.stats().cachedBytes, 1200u * 400 * 4 / 4);
    EXPECT_EQ(reference.stats().cachedImages, 1u);
    EXPECT_GE(reference.stats().cachedBytes, 1200u * 400 * 4);
    // The parts land in the look's order and where the whole image put them: the mark
    // over the caption, glyph edges within a level or two of 256.
    EXPECT_EQ(at(880, 400), kRed);
    EXPECT_LE(largestDifference(reference, 1280, 700), 2);
    // Drawn again, nothing is rasterised anew.
    const RenderStats before = renderer.stats();
    renderer.invalidate();
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(renderer.stats().looksRasterised, before.looksRasterised);
    EXPECT_EQ(renderer.stats().textsRasterised, before.textsRasterised);
    EXPECT_LE(largestDifference(reference, 1280, 700), 2);
}

TEST_F(StraightLooks, PartsOfALookLetGoAtTheCollectionPointStillShowInThatFrame) {
    auto button = lookOf(
        {filled(Shape::Kind::Rect, 0, 0, 300, 100, kBlue), text(0, 0, 300, 100, "E", 0xFFFFFF)});
    place(stage, "button", 0, 0, 300, 100, button);
    renderer.render(stage);
    renderer.dropUnseen();
    renderer.invalidate();
    ASSERT_TRUE(renderer.render(stage));
    EXPECT_EQ(at(20, 20), kBlue);
}

// Letters whose ink reaches out of their logical box (a vowel sign drawn before its
// consonant, a tail under the line) keep all of it in their image: against the look drawn
// whole, no glyph loses an edge.
TEST_F(StraightLooks, LettersKeepTheInkThatReachesOutOfTheirBox) {
    const char* const kCaptions[] = {"हिन्दी", "कि", "Jiggy", "ギター", "Fa#"};
    reference.resize(1280, 2272);
    runtime::Node& button = place(stage, "button", 20, 100, 600, 200, nullptr);
    for (const char* caption : kCaptions) {
        button.look = lookOf({filled(Shape::Kind::RoundRect, 0, 0, 600, 200, kBlue),
                              text(0, 40, 600, 120, caption, 0xFFFFFF)});
        ASSERT_TRUE(renderer.render(stage));
        ASSERT_TRUE(reference.render(stage));
        EXPECT_LE(largestDifference(reference, 1280, 700), 2) << caption;
    }
}

// Letters are kept as their coverage alone and painted through in their colour: over a
// panel and over the bare stage, opaque or see-through, they come out as the colour image
// of the whole look did, within a level.
TEST_F(StraightLooks, LettersKeptAsMasksShowAsTheirColourImageDid) {
    struct Case {
        std::uint32_t rgb;
        double alpha;
        bool onPanel;
    };
    const Case kCases[] = {
        {0xFFFFFF, 1.0, true}, {0x000000, 1.0, false},  {0xF2C96B, 1.0, true},
        {0x3366CC, 0.5, true}, {0xFF0000, 0.25, false}, {0x00FF80, 0.8, true},
    };
    reference.resize(1280, 2272);
    runtime::Node& caption = place(stage, "caption", 20, 100, 600, 200, nullptr);
    for (const Case& c : kCases) {
        Shape letters = text(0, 40, 600, 120, "Drop D ギター", c.rgb);
        letters.fill.color.alpha = c.alpha;
        if (c.onPanel) {
            caption.look = lookOf({filled(Shape::Kind::RoundRect, 0, 0, 600, 200, kBlue), letters});
        } else {
            caption.look = lookOf({letters});
        }
        ASSERT_TRUE(renderer.render(stage));
        ASSERT_TRUE(reference.render(stage));
        EXPECT_LE(largestDifference(reference, 1280, 700), 1)
            << std::hex << c.rgb << " " << c.alpha;
        // The letters were drawn: somewhere their colour shows, not only the ground's.
        int inked = 0;
        const std::uint32_t ground = c.onPanel ? kBlue : kStage;
        for (int y = 180; y < 420; y += 2) {
            for (int x = 40; x < 1240; x += 2) {
                inked += at(x, y) != ground;
            }
        }
        EXPECT_GT(inked, 200) << std::hex << c.rgb;
    }
}

// One mask serves a text in every colour, at a byte a pixel: a quarter of a colour image.
TEST_F(StraightLooks, OneMaskServesTheSameLettersInEveryColour) {
    const std::uint32_t kColours[] = {0xFFFFFF, 0xFF0000, 0x00FF00};
    reference.resize(1280, 2272);
    double y = 0;
    for (std::uint32_t colour : kColours) {
        place(stage, "caption", 20, y, 600, 200, lookOf({text(0, 40, 600, 120, "Open G", colour)}));
        y += 220;
    }
    ASSERT_TRUE(renderer.render(stage));
    ASSERT_TRUE(reference.render(stage));
    EXPECT_EQ(renderer.stats().cachedImages, 1u);
    EXPECT_EQ(renderer.stats().looksRasterised, 1u);
    EXPECT_EQ(reference.stats().cachedImages, 3u);
    EXPECT_LE(renderer.stats().cachedBytes * 3 * 4, reference.stats().cachedBytes + 3 * 4 * 64);
    EXPECT_LE(largestDifference(reference, 1280, 1400), 1);
    // Only the colour of one changes: the frame is drawn anew and shows it.
    stage.children().front()->look = lookOf({text(0, 40, 600, 120, "Open G", kBlue)});
    ASSERT_TRUE(renderer.render(stage));
    ASSERT_TRUE(reference.render(stage));
    EXPECT_EQ(renderer.stats().looksRasterised, 1u);
    EXPECT_LE(largestDifference(reference, 1280, 1400), 1);
}

TEST_F(RendererTest, ResizingPlacesTheStageAnewAndRedraws) {
    place(stage, "box", 0, 0, 640, 1136,
          lookOf({filled(Shape::Kind::Rect, 0, 0, 640, 1136, kRed)}));
    renderer.render(stage);
    renderer.resize(1136, 1136); // square: margins left and right
    EXPECT_EQ(renderer.width(), 1136);
    ASSERT_TRUE(renderer.render(stage));
    const Letterbox& box = renderer.letterbox();
    EXPECT_DOUBLE_EQ(box.scale, 1.0);
    EXPECT_EQ(at(int(box.offsetX) - 2, 500), kMargin);
    EXPECT_EQ(at(int(box.offsetX) + 2, 500), kRed);
}

TEST_F(RendererTest, AScreenshotIsTheFrameAsAPng) {
    place(stage, "box", 10, 10, 100, 100,
          lookOf({filled(Shape::Kind::Rect, 0, 0, 100, 100, kBlue)}));
    renderer.render(stage);
    const auto path = std::filesystem::path(::testing::TempDir()) / "renderer-shot.png";
    ASSERT_TRUE(renderer.writePng(path.string()));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 1280);
    EXPECT_EQ(cairo_image_surface_get_height(png), 2272);
    cairo_surface_flush(png);
    const unsigned char* row =
        cairo_image_surface_get_data(png) + 100 * cairo_image_surface_get_stride(png);
    std::uint32_t pixel;
    std::memcpy(&pixel, row + 100 * 4, 4);
    EXPECT_EQ(pixel & 0xFFFFFF, kBlue);
    cairo_surface_destroy(png);
    std::filesystem::remove(path);
    EXPECT_FALSE(renderer.writePng("/nonexistent-dir/x.png"));
}

} // namespace
} // namespace plectaro::desktop
