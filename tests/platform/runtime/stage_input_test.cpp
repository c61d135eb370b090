/*
 * Feeds finger, key and lifecycle calls into a Stage and checks which nodes hear which events, and
 * in what order. The finger tests share a small layout of overlapping boxes and usually compare
 * the lines of an EventLog, where "Press row1<-b1" means that row1 heard an event that started at
 * b1. The swipe tests use a table of strokes and let time pass through the Runtime between the
 * touches. Key tests need no clock and use a bare Stage, checking also the value that key() hands
 * back to its caller.
 */
#include "platform/runtime/event_log.hpp"
#include "platform/runtime/runtime.hpp"
#include "support/touch.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace plectaro::runtime {
namespace {

using Lines = std::vector<std::string>;

// The position is relative to the parent: b0 at y 0 in row1, which lies at y 100, covers stage y
// 100 to 180. Among siblings a later box lies above an earlier one, so the order of calls matters.
Node& box(Node& parent, const std::string& name, double x, double y, double w, double h) {
    Node& n = parent.add<Node>(name);
    n.x = x;
    n.y = y;
    n.width = w;
    n.height = h;
    return n;
}

// Two rows of adjacent 100 x 80 buttons on the screens layer, a badge on c1, a hidden node
// over b1, a caption over b0, and a cover in the overlay across b2 and b3.
class StageInput : public ::testing::Test {
protected:
    StageInput() {
        // The rows have no size of their own, yet their children can be touched. A touch beside
        // the buttons therefore falls through to the stage and not to the row.
        row1 = &box(stage.screens(), "row1", 0, 100, 0, 0);
        for (int i = 0; i < 4; ++i) {
            buttons.push_back(&box(*row1, "b" + std::to_string(i), 20 + i * 100, 0, 100, 80));
        }
        row2 = &box(stage.screens(), "row2", 0, 300, 0, 0);
        c0 = &box(*row2, "c0", 20, 0, 100, 80);
        box(*row2, "c1", 120, 0, 100, 80);
        box(*row2, "c1badge", 190, 0, 30, 30); // added later, so drawn over c1
        box(stage.screens(), "ghost", 120, 100, 100, 80).visible = false;
        auto& caption = stage.screens().add<TextField>("caption");
        caption.x = 20;
        caption.y = 100;
        caption.width = 100;
        caption.height = 80;
        // Covers x 300 to 360, the last 20 units of b2 and the first 40 of b3.
        box(stage.overlay(), "cover", 300, 100, 60, 80);
    }

    // The index is not checked, so i must be 0 to 3.
    Node& b(int i) { return *buttons[static_cast<std::size_t>(i)]; }

    Runtime rt{70};
    // Refers into rt, so it has to stay below it.
    Stage& stage = rt.stage();
    Node* row1;
    Node* row2;
    Node* c0;
    std::vector<Node*> buttons;
    EventLog log;
};

// Points are in stage coordinates. b2 begins at 20 + 2 * 100 = 220, so 219.9 still belongs to b1
// and 220 no longer does. Where no child is hit the answer is the stage itself, which is why the
// loop can read the name directly.
TEST_F(StageInput, ATouchHitsTheTopmostVisibleNodeUnderIt) {
    struct Case {
        double x, y;
        const char* expected;
    };
    const Case cases[] = {
        {25, 105, "b0"},       // under a caption, which never takes touches
        {150, 140, "b1"},      // under a hidden node
        {219.9, 140, "b1"},    // right edge of b1
        {220, 140, "b2"},      // left edge of b2
        {310, 140, "cover"},   // the overlay lies above the screens
        {380, 140, "b3"},      // beside the cover
        {70, 340, "c0"},       // the second row
        {200, 310, "c1badge"}, // the later sibling lies above the earlier one
        {200, 340, "c1"},      // below the badge
        {189, 310, "c1"},      // left of the badge
        {70, 420, "stage"},    // just below c0
        {19, 140, "stage"},    // just left of b0
        {70, 99, "stage"},     // just above b0
        {70, 180, "stage"},    // a box holds [y, y + height)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(stage.hitTest(c.x, c.y)->name, c.expected);
    }
}

TEST_F(StageInput, HidingAParentHidesItsChildrenFromTouches) {
    row2->visible = false;
    EXPECT_EQ(stage.hitTest(70, 340), &stage);
    // Shown again first, so that the next check depends on mouseEnabled alone.
    row2->visible = true;
    c0->mouseEnabled = false;
    EXPECT_EQ(stage.hitTest(70, 340), &stage);
}

// Press and Click bubble to the row, while RollOut is sent to the row in its own right and so
// carries no arrow. Lifting the finger also ends its stay on the button, hence the leaving events
// after the click.
TEST_F(StageInput, ATapSendsPressReleaseClickThenLeaves) {
    log.watchTouches(b(1));
    log.watch(*row1, {EventType::Press, EventType::Click, EventType::RollOut});
    touch::tap(stage, b(1));
    EXPECT_EQ(log.lines, (Lines{"Press b1", "Press row1<-b1", "Release b1", "Click b1",
                                "Click row1<-b1", "FingerOut b1", "RollOut b1", "RollOut row1"}));
}

TEST_F(StageInput, PressAndReleaseAreTheHalvesOfATap) {
    log.watch(*c0, {EventType::Press, EventType::Release, EventType::Click});
    touch::press(stage, *c0);
    EXPECT_EQ(log.lines, (Lines{"Press c0"}));
    touch::release(stage, *c0);
    EXPECT_EQ(log.lines, (Lines{"Press c0", "Release c0", "Click c0"}));
}

// What counts is the node under the finger at the press and at the lift. The way between them does
// not matter, so {1, 2, 1} clicks and {2, 1} does not.
TEST_F(StageInput, AClickNeedsTheFingerToLiftOnTheNodeItWentDownOn) {
    struct Case {
        const char* what;
        std::vector<int> path; // buttons the finger visits; it lifts on the last
        bool clicked;
    };
    const std::vector<Case> cases = {
        {"down and up on b1", {1}, true},
        {"slides off to b2", {1, 2}, false},
        {"slides off and comes back", {1, 2, 1}, true},
        {"comes down elsewhere and slides onto b1", {2, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int clicks = 0;
        Listener counting(&clicks, "count", [&clicks](Event&) { ++clicks; });
        b(1).addListener(EventType::Click, counting);
        Point at = touch::centreOf(b(c.path.front()));
        stage.pointerDown(at.x, at.y);
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            at = touch::centreOf(b(c.path[i]));
            stage.pointerMove(at.x, at.y);
        }
        stage.pointerUp(at.x, at.y);
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
        // The listener refers to this round's clicks, which is gone when the round ends, so it
        // must not stay on the button for the next one.
        b(1).removeListener(EventType::Click, counting);
    }
}

// The pressed node learns that the finger is up even when it lifts elsewhere, and b3, where it
// lifts, hears no Release.
TEST_F(StageInput, ReleaseGoesToThePressedNodeWhereverTheFingerLifts) {
    log.watch(b(0), {EventType::Release});
    log.watch(b(3), {EventType::Release});
    touch::slide(stage, b(0), b(3), 6);
    touch::release(stage, b(3));
    EXPECT_EQ(log.lines, (Lines{"Release b0"}));
}

TEST_F(StageInput, SlidingOntoTheNextButtonLeavesTheFirstThenEntersTheSecond) {
    for (int i = 0; i < 2; ++i) {
        log.watch(b(i), {EventType::FingerOver, EventType::FingerOut, EventType::RollOut});
    }
    log.watch(*row1, {EventType::RollOut});
    touch::slide(stage, b(0), b(1), 4);
    // The row is not left, so it gets no roll-out.
    EXPECT_EQ(log.lines, (Lines{"FingerOut b0", "RollOut b0", "FingerOver b1"}));
    // From here on only the lift counts. It leaves the row as well as the button, so now row1 gets
    // its roll-out.
    log.clear();
    touch::release(stage, b(1));
    EXPECT_EQ(log.lines, (Lines{"FingerOut b1", "RollOut b1", "RollOut row1"}));
}

TEST_F(StageInput, FingerOutBubblesButRollOutGoesToEachNodeLeft) {
    log.watch(b(0), {EventType::FingerOut, EventType::RollOut});
    log.watch(*row1, {EventType::FingerOut, EventType::RollOut});
    log.watch(stage.screens(), {EventType::FingerOut, EventType::RollOut});
    log.watch(*c0, {EventType::FingerOver});
    // One step: straight from b0 onto c0, with no empty stage in between.
    touch::slide(stage, b(0), *c0, 1);
    // FingerOut starts once at b0 and climbs through row1 to screens. RollOut goes separately to
    // b0 and row1 but not to screens, which also holds c0 and so is not left. The node entered
    // hears of it last.
    EXPECT_EQ(log.lines, (Lines{"FingerOut b0", "FingerOut row1<-b0", "FingerOut screens<-b0",
                                "RollOut b0", "RollOut row1", "FingerOver c0"}));
    touch::release(stage, *c0);
}

TEST_F(StageInput, ASlideAcrossARowVisitsEveryButtonInOrder) {
    for (Node* n : buttons) {
        log.watch(*n, {EventType::FingerOver, EventType::FingerOut});
    }
    // The cover lies over the border of b2 and b3; the finger passes under it to b3.
    const double y = touch::centreOf(b(0)).y;
    stage.pointerDown(touch::centreOf(b(0)).x, y);
    // The finger goes from x 70 to 400 in steps of 10, far less than a button's width of 100, so
    // no button is jumped over. The first move repeats the point of the press and sends nothing.
    // Coming down on b0 sends no FingerOver either.
    for (double x = touch::centreOf(b(0)).x; x <= 400; x += 10) {
        stage.pointerMove(x, y);
    }
    EXPECT_EQ(log.lines, (Lines{"FingerOut b0", "FingerOver b1", "FingerOut b1", "FingerOver b2",
                                "FingerOut b2", "FingerOver b3"}));
    stage.pointerUp(400, y);
}

TEST_F(StageInput, ANodeRetiredByItsPressHandlerHearsNothingMore) {
    log.watchTouches(b(1));
    b(1).addListener(EventType::Press, Listener(this, "drop", [this](Event&) {
                         // This takes b1 out of its row while a handler on b1 is still running, so
                         // the removed node is handed to the stage and not dropped here. The log's
                         // listener was added before this one and has already noted the press.
                         stage.retire(row1->removeChild(b(1)));
                     }));
    touch::slide(stage, b(1), b(2), 4);
    touch::release(stage, b(2));
    // Only the press the node was handling when it went away; ASan checks the rest.
    EXPECT_EQ(log.lines, (Lines{"Press b1"}));
}

TEST_F(StageInput, FingersAreTrackedApart) {
    log.watch(b(0), {EventType::Press, EventType::Release, EventType::Click});
    log.watch(b(2), {EventType::Press, EventType::Release, EventType::Click});
    Point first = touch::centreOf(b(0));
    Point second = touch::centreOf(b(2));
    // The last argument tells the fingers apart. Each needs its own record of the node it pressed:
    // with a single one, the second press would replace b0 by b2 and the first lift would not
    // click b0.
    stage.pointerDown(first.x, first.y, 0);
    stage.pointerDown(second.x, second.y, 1);
    stage.pointerUp(first.x, first.y, 0);
    stage.pointerUp(second.x, second.y, 1);
    EXPECT_EQ(log.lines,
              (Lines{"Press b0", "Press b2", "Release b0", "Click b0", "Release b2", "Click b2"}));
}

TEST_F(StageInput, MovesAndLiftsWithoutAPressAreIgnored) {
    // The point used lies on b0. Events that bubble from there would reach the stage, so watching
    // the stage catches them too.
    log.watchTouches(stage);
    stage.pointerMove(70, 140);
    stage.pointerUp(70, 140);
    EXPECT_TRUE(log.lines.empty());
}

// A stroke from the middle of the stage, lifted after a given time.
struct Stroke {
    // Distances from the press to the lift, with y growing downwards, so a negative dy is a stroke
    // up.
    double dx;
    double dy;
    double ms;
    // 1 for down, -1 for up and 0 for sideways, which does not tell left from right.
    std::optional<int> offsetY; // nullopt: no swipe
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing parameter,
// so it has to stay in the namespace of Stroke.
void PrintTo(const Stroke& s, std::ostream* os) {
    *os << "dx " << s.dx << " dy " << s.dy << " in " << s.ms << " ms";
}

class Swipes : public ::testing::TestWithParam<Stroke> {};

TEST_P(Swipes, AreRecognisedByLengthDirectionAndSpeed) {
    Runtime rt{70};
    Stage& stage = rt.stage();
    std::vector<int> offsets;
    stage.addListener(EventType::Swipe,
                      Listener(&offsets, "swipe", [&](Event& e) { offsets.push_back(e.offsetY); }));
    const Stroke& s = GetParam();
    const double x = 320;
    const double y = 568;
    stage.pointerDown(x, y);
    // Time and distance are both split around one move in the middle, so the stroke has to be
    // judged from press to lift. Neither half of a stroke of length D would be long enough alone.
    rt.advance(s.ms / 2);
    stage.pointerMove(x + s.dx / 2, y + s.dy / 2);
    rt.advance(s.ms / 2);
    stage.pointerUp(x + s.dx, y + s.dy);
    if (s.offsetY) {
        // Comparing the whole vector also checks that one stroke sends exactly one swipe.
        EXPECT_EQ(offsets, std::vector<int>{*s.offsetY});
    } else {
        EXPECT_TRUE(offsets.empty());
    }
}

// Taken from the stage's own limits, so the edge cases below move along when those change.
constexpr double D = Stage::SwipeDistance;
constexpr double T = Stage::SwipeMaxMs;

// The cases sit on both sides of each limit. A length of D counts and D - 1 does not, and a time
// of T still counts. With the main direction at D, the other one must stay below half of it: D / 2
// - 1 passes and D / 2 fails.
INSTANTIATE_TEST_SUITE_P(
    Stage, Swipes,
    ::testing::Values(Stroke{0, D, 100, 1},                    // down
                      Stroke{0, -D, 100, -1},                  // up
                      Stroke{D, 0, 100, 0},                    // sideways right
                      Stroke{-D, 0, 100, 0},                   // sideways left
                      Stroke{0, D - 1, 100, std::nullopt},     // too short
                      Stroke{D - 1, 0, 100, std::nullopt},     // too short sideways
                      Stroke{0, D, T, 1},                      // just quick enough
                      Stroke{0, D, T + 2, std::nullopt},       // too slow
                      Stroke{D / 2 - 1, D, 100, 1},            // mostly down
                      Stroke{D / 2, D, 100, std::nullopt},     // too slanted for down
                      Stroke{D, D / 2 - 1, 100, 0},            // mostly sideways
                      Stroke{D * 2, D * 2, 100, std::nullopt}, // diagonal
                      Stroke{0, 0, 100, std::nullopt}));       // a tap

TEST(SwipeTarget, ASwipeStartsAtThePressedNodeAndBubbles) {
    Runtime rt{70};
    Stage& stage = rt.stage();
    Node& strip = box(stage.screens(), "strip", 0, 0, 640, 1136);
    EventLog log;
    log.watch(strip, {EventType::Swipe});
    log.watch(stage, {EventType::Swipe});
    stage.pointerDown(320, 300);
    // No move comes before the lift and no time passes, so the two points alone are enough for a
    // swipe.
    stage.pointerUp(320, 300 + 2 * Stage::SwipeDistance);
    EXPECT_EQ(log.lines, (Lines{"Swipe strip", "Swipe stage<-strip"}));
}

class Keys : public ::testing::Test {
protected:
    Stage stage;
    std::vector<std::string> calls;
};

TEST_F(Keys, KeyEventsCarryTheirCodeAndType) {
    stage.addListener(EventType::KeyDown, Listener(this, "down", [this](Event& e) {
                          calls.push_back("down " + std::to_string(e.keyCode));
                      }));
    stage.addListener(EventType::KeyUp, Listener(this, "up", [this](Event& e) {
                          calls.push_back("up " + std::to_string(e.keyCode));
                      }));
    // The codes are compared as text built from the same constants, so the test does not depend on
    // their values.
    stage.key(EventType::KeyDown, keys::Back);
    stage.key(EventType::KeyUp, keys::Menu);
    EXPECT_EQ(calls, (std::vector<std::string>{"down " + std::to_string(keys::Back),
                                               "up " + std::to_string(keys::Menu)}));
}

// key() returns true when a listener prevented the default for that very event. With no listener
// it is false, and the listener below answers only to Back going down. The last two calls show
// that an earlier true does not carry over to another key or to the key going up.
TEST_F(Keys, PreventDefaultIsReportedBack) {
    EXPECT_FALSE(stage.key(EventType::KeyDown, keys::Back));
    stage.addListener(EventType::KeyDown, Listener(this, "keep", [](Event& e) {
                          if (e.keyCode == keys::Back) {
                              e.preventDefault();
                          }
                      }));
    EXPECT_TRUE(stage.key(EventType::KeyDown, keys::Back));
    EXPECT_FALSE(stage.key(EventType::KeyDown, keys::Menu));
    EXPECT_FALSE(stage.key(EventType::KeyUp, keys::Back));
}

TEST_F(Keys, StopImmediatePropagationKeepsLaterListenersFromRunning) {
    stage.addListener(EventType::KeyDown, Listener(this, "first", [this](Event& e) {
                          calls.push_back("first");
                          e.preventDefault();
                          // Stops the listeners added after this one on the same node, but does
                          // not undo preventDefault, so key() still returns true.
                          e.stopImmediatePropagation();
                      }));
    stage.addListener(EventType::KeyDown,
                      Listener(this, "second", [this](Event&) { calls.push_back("second"); }));
    EXPECT_TRUE(stage.key(EventType::KeyDown, keys::Back));
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

// Both events are sent to the stage itself, once per call and in the order of the calls.
TEST(Lifecycle, ActivationEventsReachTheStage) {
    Stage stage;
    EventLog log;
    log.watch(stage, {EventType::Activate, EventType::Deactivate});
    stage.lifecycle(EventType::Deactivate);
    stage.lifecycle(EventType::Activate);
    EXPECT_EQ(log.lines, (Lines{"Deactivate stage", "Activate stage"}));
}

} // namespace
} // namespace plectaro::runtime
