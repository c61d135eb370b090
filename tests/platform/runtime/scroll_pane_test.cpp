#include "platform/runtime/event_log.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scroll_pane.hpp"
#include "support/touch.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plectaro::runtime {
namespace {

using Lines = std::vector<std::string>;

// A column of `count` buttons, 200 x 100 each, stacked from the top of a 200-wide content.
std::unique_ptr<Node> column(const std::string& prefix, int count) {
    auto content = std::make_unique<Node>();
    content->width = 200;
    content->height = 100.0 * count;
    for (int i = 0; i < count; ++i) {
        Node& b = content->add<Node>(prefix + std::to_string(i));
        b.y = 100.0 * i;
        b.width = 200;
        b.height = 100;
    }
    return content;
}

class ScrollPanes : public ::testing::Test {
protected:
    ScrollPanes() {
        library.add("keys", [this] {
            ++made;
            return column("k", 8);
        });
        library.add("short", [] { return column("s", 2); });
        pane = &stage.screens().add<ScrollPane>("pane");
        pane->x = 100;
        pane->y = 200;
        pane->width = 200;
        pane->height = 300;
        pane->setLibrary(&library);
    }

    Node& key(int i) { return *pane->content()->child("k" + std::to_string(i)); }

    Runtime rt{70};
    Stage& stage = rt.stage();
    AssetLibrary library;
    ScrollPane* pane;
    int made = 0;
    EventLog log;
};

TEST_F(ScrollPanes, EachLoadMakesAFreshInstanceOfTheNamedAsset) {
    ASSERT_TRUE(pane->load("keys"));
    Node* first = pane->content();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "keys");
    EXPECT_EQ(pane->source(), "keys");
    EXPECT_NE(first->child("k7"), nullptr);
    first->child("k0")->name = "changed";

    ASSERT_TRUE(pane->load("keys"));
    EXPECT_EQ(made, 2);
    EXPECT_NE(pane->content()->child("k0"), nullptr);
    EXPECT_EQ(pane->children().size(), 1u);
}

TEST_F(ScrollPanes, AnUnknownNameKeepsThePreviousContent) {
    ASSERT_TRUE(pane->load("keys"));
    pane->scrollTo(0, 150);
    Node* before = pane->content();
    EXPECT_FALSE(pane->load("nothing by that name"));
    EXPECT_EQ(pane->content(), before);
    EXPECT_EQ(pane->source(), "keys");
    EXPECT_EQ(pane->scrollY(), 150);
    EXPECT_EQ(pane->children().size(), 1u);
}

TEST_F(ScrollPanes, WithoutALibraryNothingLoads) {
    ScrollPane& bare = stage.screens().add<ScrollPane>("bare");
    EXPECT_FALSE(bare.load("keys"));
    EXPECT_EQ(bare.content(), nullptr);
}

TEST_F(ScrollPanes, ScrollingIsClampedToTheContent) {
    ASSERT_TRUE(pane->load("keys")); // 800 high in a 300-high pane
    struct Case {
        double toY, expectedY;
    };
    for (Case c : {Case{150, 150}, Case{-20, 0}, Case{500, 500}, Case{900, 500}}) {
        SCOPED_TRACE(c.toY);
        pane->scrollTo(0, c.toY);
        EXPECT_EQ(pane->scrollY(), c.expectedY);
        EXPECT_EQ(pane->scrollX(), 0); // the content is no wider than the pane
    }
}

TEST_F(ScrollPanes, LoadingStartsAtTheTopAndUpdateFollowsAResize) {
    ASSERT_TRUE(pane->load("keys"));
    pane->scrollTo(0, 400);
    ASSERT_TRUE(pane->load("keys"));
    EXPECT_EQ(pane->scrollY(), 0);
    pane->scrollTo(0, 400);
    pane->content()->height = 500;
    pane->update();
    EXPECT_EQ(pane->scrollY(), 200);
}

TEST_F(ScrollPanes, TouchesFollowTheScrollAndStopAtThePaneEdge) {
    ASSERT_TRUE(pane->load("keys"));
    pane->scrollTo(0, 150);
    struct Case {
        double x, y;
        const char* expected;
    };
    // The pane shows content rows 150..450 at stage y 200..500.
    const Case cases[] = {
        {200, 201, "k1"},    // content y 151
        {200, 249, "k1"},    // content y 199
        {200, 250, "k2"},    // content y 200
        {200, 499, "k4"},    // content y 449
        {200, 500, "stage"}, // k4 runs on below the pane, cut off there
        {200, 199, "stage"}, // k1 and k0 run on above it
        {99, 300, "stage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(stage.hitTest(c.x, c.y)->name, c.expected);
    }
    EXPECT_EQ(touch::centreOf(key(2)).y, 200 + 200 - 150 + 50);
}

TEST_F(ScrollPanes, WithDragScrollingOffASlideCrossesTheButtons) {
    ASSERT_TRUE(pane->load("keys"));
    for (int i = 0; i < 3; ++i) {
        log.watch(key(i), {EventType::FingerOver, EventType::FingerOut});
    }
    touch::slide(stage, key(0), key(2), 20);
    EXPECT_EQ(pane->scrollY(), 0);
    EXPECT_EQ(log.lines, (Lines{"FingerOut k0", "FingerOver k1", "FingerOut k1", "FingerOver k2"}));
    touch::release(stage, key(2));
}

TEST_F(ScrollPanes, WithDragScrollingOnTheFingerMovesTheContent) {
    ASSERT_TRUE(pane->load("keys"));
    pane->dragScrolling = true;
    pane->scrollTo(0, 200);
    for (int i = 0; i < 8; ++i) {
        log.watch(key(i), {EventType::FingerOver, EventType::FingerOut, EventType::Click});
    }
    Point start = touch::centreOf(key(3)); // stage y 350
    stage.pointerDown(start.x, start.y);
    // Up by 120 in small steps: the content follows the finger, nothing is hovered.
    for (int dy = 5; dy <= 120; dy += 5) {
        stage.pointerMove(start.x, start.y - dy);
    }
    EXPECT_EQ(pane->scrollY(), 320);
    EXPECT_TRUE(log.lines.empty());
    // The point pressed stays under the finger, back to where it went down.
    for (int dy = 115; dy >= 0; dy -= 5) {
        stage.pointerMove(start.x, start.y - dy);
    }
    EXPECT_EQ(pane->scrollY(), 200);
    stage.pointerUp(start.x, start.y);
    // A drag is no tap; the lifted finger leaves the node it pressed.
    EXPECT_EQ(log.lines, (Lines{"FingerOut k3"}));
}

TEST_F(ScrollPanes, ADragStopsAtTheEndsOfTheContent) {
    ASSERT_TRUE(pane->load("keys"));
    pane->dragScrolling = true;
    struct Case {
        double dy;
        double expectedY;
    };
    for (Case c : {Case{-1000, 500}, Case{1000, 0}}) {
        SCOPED_TRACE(c.dy);
        pane->scrollTo(0, 250);
        Point start = touch::centreOf(*pane);
        stage.pointerDown(start.x, start.y);
        for (int i = 1; i <= 10; ++i) {
            stage.pointerMove(start.x, start.y + c.dy * i / 10);
        }
        stage.pointerUp(start.x, start.y + c.dy);
        EXPECT_EQ(pane->scrollY(), c.expectedY);
    }
}

TEST_F(ScrollPanes, AMoveWithinTheSlopIsStillATap) {
    ASSERT_TRUE(pane->load("keys"));
    pane->dragScrolling = true;
    log.watch(key(1), {EventType::Click});
    Point at = touch::centreOf(key(1));
    stage.pointerDown(at.x, at.y);
    stage.pointerMove(at.x, at.y - Stage::DragSlop);
    stage.pointerUp(at.x, at.y - Stage::DragSlop);
    EXPECT_EQ(pane->scrollY(), 0);
    EXPECT_EQ(log.lines, (Lines{"Click k1"}));
}

TEST_F(ScrollPanes, ReleaseReachesThePressedButtonAfterADrag) {
    ASSERT_TRUE(pane->load("keys"));
    pane->dragScrolling = true;
    log.watch(key(2), {EventType::Press, EventType::Release});
    Point at = touch::centreOf(key(2));
    stage.pointerDown(at.x, at.y);
    stage.pointerMove(at.x, at.y - 50);
    stage.pointerUp(at.x, at.y - 50);
    EXPECT_EQ(log.lines, (Lines{"Press k2", "Release k2"}));
}

// A button in the pane's content whose handler for one event reloads the pane, so the
// button it runs on is replaced while the finger is still busy with it.
class ReloadFromContent : public ScrollPanes, public ::testing::WithParamInterface<EventType> {};

TEST_P(ReloadFromContent, TheOldButtonHearsNothingAfterTheReload) {
    ASSERT_TRUE(pane->load("keys"));
    for (int i = 0; i < 8; ++i) {
        log.watchTouches(key(i));
    }
    Node& old = key(1);
    old.addListener(GetParam(), Listener(this, "reload", [this](Event&) { pane->load("keys"); }));
    // The old button may be gone after any step, so the points are read first.
    const Point onOld = touch::centreOf(old);
    const Point onK0 = touch::centreOf(key(0));
    // Down on k1, off to k0, back, a wiggle, up on k1: each event reaches the old button
    // once until the reload; then a second tap on the same spot.
    stage.pointerDown(onOld.x, onOld.y);
    stage.pointerMove(onK0.x, onK0.y);
    stage.pointerMove(onOld.x, onOld.y);
    stage.pointerMove(onOld.x + 5, onOld.y + 5);
    stage.pointerUp(onOld.x, onOld.y);
    stage.pointerDown(onOld.x, onOld.y);
    stage.pointerMove(onOld.x + 5, onOld.y);
    stage.pointerUp(onOld.x + 5, onOld.y);

    // Of all the old buttons, the last to hear anything is k1, with the reloading event.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back(), std::string(typeName(GetParam())) + " k1");
    EXPECT_EQ(made, 2); // the new button has no reloading handler
}

INSTANTIATE_TEST_SUITE_P(Events, ReloadFromContent,
                         ::testing::Values(EventType::FingerOver, EventType::FingerOut,
                                           EventType::Press, EventType::Release, EventType::Click),
                         [](const ::testing::TestParamInfo<EventType>& info) {
                             return std::string(typeName(info.param));
                         });

TEST_F(ScrollPanes, ReloadingFromAPressThenDraggingIsSafe) {
    ASSERT_TRUE(pane->load("keys"));
    pane->dragScrolling = true;
    pane->scrollTo(0, 100);
    Node& pressed = key(2);
    log.watchTouches(pressed);
    pressed.addListener(EventType::Press,
                        Listener(this, "reload", [this](Event&) { pane->load("short"); }));
    Point at = touch::centreOf(pressed);
    stage.pointerDown(at.x, at.y);
    for (int dy = 10; dy <= 60; dy += 10) {
        stage.pointerMove(at.x, at.y + dy);
    }
    stage.pointerUp(at.x, at.y + 60);
    EXPECT_EQ(log.lines, (Lines{"Press k2"}));
    EXPECT_EQ(pane->source(), "short");
    EXPECT_NE(pane->content()->child("s0"), nullptr);
}

} // namespace
} // namespace plectaro::runtime
