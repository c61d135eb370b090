#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scroll_pane.hpp"
#include "platform/web/pointer_input.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plectaro::web {
namespace {

using Phase = PointerSample::Phase;
using runtime::EventType;

// A phone of 412 x 915 CSS pixels at 2.625 device pixels each (1082 x 2402 on the canvas):
// the stage is 640 units over the canvas's whole width, 1.690625 pixels a unit, with bands
// of 240 pixels above and below it.
class PagePointers : public ::testing::Test {
protected:
    PagePointers() {
        state.stage = &rt.stage();
        state.fit = fitStage(1082, 2402);
        state.devicePixelRatio = 2.625;
        onStage = &button("onStage", 100, 100);
        // Below the stage, where a tall phone's menu button sits.
        inMargin = &button("inMargin", 24, 1140);
    }

    runtime::Node& button(const std::string& name, double x, double y) {
        runtime::Node& n = rt.stage().screens().add<runtime::Node>(name);
        n.x = x;
        n.y = y;
        n.width = 190;
        n.height = 72;
        for (EventType type : {EventType::Press, EventType::Release, EventType::Click}) {
            n.addListener(type, runtime::Listener(this, name + std::to_string(int(type)),
                                                  [this, name, type](runtime::Event&) {
                                                      log.push_back(describe(type) + " " + name);
                                                  }));
        }
        return n;
    }

    static std::string describe(EventType type) {
        switch (type) {
        case EventType::Press:
            return "Press";
        case EventType::Release:
            return "Release";
        case EventType::Click:
            return "Click";
        default:
            return "other";
        }
    }

    // The CSS pixel at a stage point, worked out here from the numbers above.
    static double cssX(double stageX) { return (stageX * 1082.0 / 640.0) / 2.625; }
    static double cssY(double stageY) { return (240.0 + stageY * 1082.0 / 640.0) / 2.625; }

    bool send(Phase phase, int id, bool touch, double stageX, double stageY) {
        return translatePointer({phase, id, touch, cssX(stageX), cssY(stageY)}, state);
    }

    runtime::Runtime rt{1};
    PointerState state;
    runtime::Node* onStage = nullptr;
    runtime::Node* inMargin = nullptr;
    std::vector<std::string> log;
};

TEST_F(PagePointers, ATapOnTheStageAndOneInTheMarginBothReachTheirButtons) {
    EXPECT_TRUE(send(Phase::Down, 7, true, 150, 130));
    EXPECT_FALSE(send(Phase::Up, 7, true, 150, 130));
    EXPECT_TRUE(send(Phase::Down, 8, true, 100, 1170));
    send(Phase::Up, 8, true, 100, 1170);
    EXPECT_EQ(log,
              (std::vector<std::string>{"Press onStage", "Release onStage", "Click onStage",
                                        "Press inMargin", "Release inMargin", "Click inMargin"}));
}

TEST_F(PagePointers, ACancelledTouchLiftsWhereItWasLastSeenAndFreesItsSlot) {
    send(Phase::Down, 3, true, 150, 130);
    send(Phase::Move, 3, true, 160, 140);
    // The browser took the gesture over and reports a point far away; the finger was last
    // on the button, so it lifts there.
    translatePointer({Phase::Cancel, 3, true, 0, 0}, state);
    EXPECT_EQ(log, (std::vector<std::string>{"Press onStage", "Release onStage", "Click onStage"}));
    EXPECT_FALSE(state.fingerDown[0]);
}

TEST_F(PagePointers, TheMouseIsPointerZeroAndMovesOnlyWhileItsButtonIsDown) {
    EXPECT_FALSE(send(Phase::Move, 1, false, 150, 130));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(send(Phase::Down, 1, false, 150, 130));
    // A second down without an up (a lost release) is not a second press.
    EXPECT_FALSE(send(Phase::Down, 1, false, 150, 130));
    send(Phase::Up, 1, false, 150, 130);
    EXPECT_FALSE(send(Phase::Up, 1, false, 150, 130));
    EXPECT_EQ(log, (std::vector<std::string>{"Press onStage", "Release onStage", "Click onStage"}));
}

TEST_F(PagePointers, TwoFingersTakeTwoSlotsAndAnEleventhIsIgnored) {
    for (int id = 100; id < 110; ++id) {
        EXPECT_TRUE(send(Phase::Down, id, true, 600, 600)) << id;
    }
    EXPECT_FALSE(send(Phase::Down, 110, true, 150, 130));
    EXPECT_TRUE(log.empty());
    releaseAllPointers(state);
    for (bool down : state.fingerDown) {
        EXPECT_FALSE(down);
    }
    EXPECT_TRUE(send(Phase::Down, 110, true, 150, 130));
    EXPECT_EQ(log, (std::vector<std::string>{"Press onStage"}));
}

TEST_F(PagePointers, HidingThePageLiftsFingersAndTheMouseWhereTheyWere) {
    send(Phase::Down, 1, false, 150, 130);
    send(Phase::Down, 5, true, 100, 1170);
    releaseAllPointers(state);
    EXPECT_EQ(log,
              (std::vector<std::string>{"Press onStage", "Press inMargin", "Release onStage",
                                        "Click onStage", "Release inMargin", "Click inMargin"}));
    EXPECT_FALSE(state.mouseDown);
}

TEST_F(PagePointers, AQuickStrokeOfAFingerIsASwipeOfTheStage) {
    struct Case {
        const char* stroke;
        double fromX, fromY, toX, toY;
        std::vector<int> swipes; // offsetY of each swipe the stage saw
    };
    // Strokes in stage units, on the empty part of the stage; 80 units make a swipe.
    const Case cases[] = {
        {"down", 300, 400, 310, 520, {1}},
        {"up", 300, 700, 290, 560, {-1}},
        {"sideways", 200, 600, 330, 610, {0}},
        {"too short", 300, 400, 300, 460, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> seen;
        runtime::Listener listener(this, "swipe",
                                   [&seen](runtime::Event& e) { seen.push_back(e.offsetY); });
        rt.stage().addListener(EventType::Swipe, listener);
        send(Phase::Down, 41, true, c.fromX, c.fromY);
        send(Phase::Move, 41, true, (c.fromX + c.toX) / 2, (c.fromY + c.toY) / 2);
        send(Phase::Up, 41, true, c.toX, c.toY);
        rt.stage().removeListener(EventType::Swipe, listener);
        EXPECT_EQ(seen, c.swipes) << c.stroke;
    }
}

TEST_F(PagePointers, TheWheelScrollsTheDragScrollingPaneUnderItByWhatItTurned) {
    runtime::AssetLibrary library;
    library.add("tall", [] {
        auto content = std::make_unique<runtime::Node>("tallContent");
        content->width = 200;
        content->height = 3000;
        return content;
    });
    auto& pane = rt.stage().screens().add<runtime::ScrollPane>("neck");
    pane.x = 400;
    pane.y = 300;
    pane.width = 200;
    pane.height = 600;
    pane.setLibrary(&library);
    ASSERT_TRUE(pane.load("tall"));
    pane.dragScrolling = true;
    // 169.0625 CSS pixels are 250 stage units on this phone (2.625 / 1.690625 units each).
    const double wheel = 250 * 1.690625 / 2.625;
    scrollUnder(state, cssX(500), cssY(500), 0, wheel);
    EXPECT_NEAR(pane.scrollY(), 250, 1e-9);
    // Off the pane nothing scrolls; a locked pane stays put.
    scrollUnder(state, cssX(100), cssY(500), 0, wheel);
    pane.dragScrolling = false;
    scrollUnder(state, cssX(500), cssY(500), 0, wheel);
    EXPECT_NEAR(pane.scrollY(), 250, 1e-9);
}

} // namespace
} // namespace plectaro::web
