/*
 * Checks how a drawn look is fitted to a box of another size, and when that is needed at all. Both
 * tests start from the same 600 × 96 bar, whose shapes stand for the kinds that stretch
 * differently. The shapes are looked up by index, so their order in bar matters.
 */
#include "platform/runtime/look.hpp"

#include <gtest/gtest.h>

namespace plectaro::runtime {
namespace {

Shape box(Shape::Kind kind, double x, double y, double w, double h) {
    Shape s;
    s.kind = kind;
    s.x = x;
    s.y = y;
    s.w = w;
    s.h = h;
    return s;
}

// A 600 × 96 bar: a panel, a dot, a caption and a rule, as the home bars are drawn.
Look bar() {
    Look look;
    look.width = 600;
    look.height = 96;
    look.shapes.push_back(box(Shape::Kind::RoundRect, 0, 0, 600, 96));
    look.shapes.push_back(box(Shape::Kind::Ellipse, 290, 38, 20, 20));
    look.shapes.push_back(box(Shape::Kind::Text, 0, 0, 600, 96));
    Shape rule = box(Shape::Kind::Line, 0, 0, 0, 0);
    // A line is placed by its points; its box stays empty.
    rule.points = {{40, 48}, {190, 48}};
    look.shapes.push_back(rule);
    return look;
}

// Both directions grow by 1.25 (750 / 600 and 120 / 96). The dot keeps its size of 20 but its
// centre moves from 300, 48 to 375, 60. The rule's points are scaled one by one: 40 becomes 50,
// 190 becomes 237.5 and 48 becomes 60.
TEST(StretchedLook, PanelsFillTheBoxRoundThingsAndTextKeepTheirShape) {
    const Look wide = stretchedTo(bar(), 750, 120);
    EXPECT_DOUBLE_EQ(wide.width, 750);
    EXPECT_DOUBLE_EQ(wide.height, 120);
    const Shape& panel = wide.shapes[0];
    EXPECT_DOUBLE_EQ(panel.w, 750);
    EXPECT_DOUBLE_EQ(panel.h, 120);
    const Shape& dot = wide.shapes[1];
    EXPECT_DOUBLE_EQ(dot.w, 20) << "a dot stays round";
    EXPECT_DOUBLE_EQ(dot.h, 20);
    EXPECT_DOUBLE_EQ(dot.x + dot.w / 2, 375) << "and stays in the middle";
    EXPECT_DOUBLE_EQ(dot.y + dot.h / 2, 60);
    const Shape& caption = wide.shapes[2];
    EXPECT_DOUBLE_EQ(caption.w, 750) << "the caption is centred in the whole bar";
    EXPECT_DOUBLE_EQ(caption.fontSize, bar().shapes[2].fontSize);
    const Shape& rule = wide.shapes[3];
    EXPECT_DOUBLE_EQ(rule.points[0].x, 50);
    EXPECT_DOUBLE_EQ(rule.points[1].x, 237.5);
    EXPECT_DOUBLE_EQ(rule.points[1].y, 60);
}

TEST(StretchedLook, OnlyALookOfAnotherSizeIsStretched) {
    EXPECT_FALSE(needsStretch(bar(), 600, 96));
    EXPECT_TRUE(needsStretch(bar(), 752.64, 96));
    EXPECT_TRUE(needsStretch(bar(), 600, 110));
    EXPECT_FALSE(needsStretch(bar(), 0, 0)) << "a node without a size draws the look as made";
    Look sizeless = bar();
    sizeless.width = 0;
    sizeless.height = 0;
    // A look without a size gives no ratio to stretch by.
    EXPECT_FALSE(needsStretch(sizeless, 750, 120));
    const Look same = stretchedTo(bar(), 600, 96);
    // Stretching to the look's own size leaves the dot where it was.
    EXPECT_DOUBLE_EQ(same.shapes[1].x, 290);
    // Only the stretched direction changes.
    const Look taller = stretchedTo(bar(), 600, 192);
    EXPECT_DOUBLE_EQ(taller.shapes[0].w, 600);
    EXPECT_DOUBLE_EQ(taller.shapes[0].h, 192);
}

} // namespace
} // namespace plectaro::runtime
