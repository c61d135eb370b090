/*
 * Checks how nodes store, match and call listeners, and how events and touches find their way
 * through a tree. The first tests settle when two listeners count as the same one, since adding
 * and removing both depend on it. The fixture after them changes the wiring from inside a running
 * listener and compares the recorded call order. The rest follow an event from its target up to
 * the stage, stop it on the way, and check which node a touch picks as target.
 */
#include "platform/runtime/event_log.hpp"
#include "platform/runtime/stage.hpp"
#include "support/touch.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace plectaro::runtime {
namespace {

// The two methods have the same signature but separate counts, so a test can tell listeners that
// differ in method alone.
struct Counter {
    int hits = 0;
    int others = 0;
    void hit(Event&) { ++hits; }
    void other(Event&) { ++others; }
};

// For tests that change the event first or choose how it is delivered; send covers the plain case.
Event pressEvent() {
    Event e;
    e.type = EventType::Press;
    return e;
}

void send(Node& node, EventType type) {
    Event e;
    e.type = type;
    node.dispatch(e);
}

TEST(ListenerIdentity, WiringTheSameMemberFunctionTwiceIsOneWiring) {
    Counter a;
    Counter b;
    struct Case {
        const char* what;
        // Moved into the node by the loop, so the table is not const and each case can run once.
        Listener second;
        EventType secondType;
        int wirings;
    };
    // The first wiring is always (Press, a.hit); each case wires something second.
    std::vector<Case> cases;
    cases.push_back({"same owner, method, type", Listener(&a, &Counter::hit), EventType::Press, 1});
    cases.push_back({"other method", Listener(&a, &Counter::other), EventType::Press, 2});
    cases.push_back({"other owner", Listener(&b, &Counter::hit), EventType::Press, 2});
    cases.push_back({"other event type", Listener(&a, &Counter::hit), EventType::Click, 2});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node node("n");
        node.addListener(EventType::Press, Listener(&a, &Counter::hit));
        // In the first case this wiring equals the one already there and adds nothing; in the
        // others it stands beside it.
        node.addListener(c.secondType, std::move(c.second));
        // Both types are counted because the last case wires its second listener under Click: one
        // Press and one Click make 2.
        EXPECT_EQ(node.listenerCount(EventType::Press) + node.listenerCount(EventType::Click),
                  c.wirings);
        // The listener asked about is a new object, so the match has to come from owner and
        // method, not from the object that was wired.
        EXPECT_TRUE(node.hasListener(EventType::Press, Listener(&a, &Counter::hit)));
    }
}

TEST(ListenerIdentity, ASecondIdenticalWiringIsNotCalled) {
    Counter a;
    Node node("n");
    for (int i = 0; i < 3; ++i) {
        node.addListener(EventType::Press, Listener(&a, &Counter::hit));
    }
    // Three identical wirings and one event give one hit, not three.
    send(node, EventType::Press);
    EXPECT_EQ(a.hits, 1);
}

TEST(ListenerIdentity, KeyedListenersAreTheSameWhenOwnerAndKeyAre) {
    int owner1 = 0;
    int owner2 = 0;
    struct Case {
        const char* what;
        const void* owner;
        std::string key;
        std::vector<std::string> calls;
    };
    // The first wiring is always (owner1, "tap"), which logs "first".
    const std::vector<Case> cases = {
        {"same owner and key, other code", &owner1, "tap", {"first"}},
        {"other key", &owner1, "tap2", {"first", "second"}},
        {"other owner", &owner2, "tap", {"first", "second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> calls;
        Node node("n");
        node.addListener(EventType::Press,
                         Listener(&owner1, "tap", [&](Event&) { calls.push_back("first"); }));
        // With the same owner and key the expected call is "first": the later wiring is dropped
        // and does not replace the code already there. The function itself plays no part in the
        // comparison.
        node.addListener(EventType::Press,
                         Listener(c.owner, c.key, [&](Event&) { calls.push_back("second"); }));
        send(node, EventType::Press);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST(ListenerIdentity, RemovingAnAbsentListenerLeavesTheOthersWired) {
    Counter a;
    Counter b;
    Node node("n");
    // Nothing is wired yet, so this covers removal from an empty node.
    node.removeListener(EventType::Press, Listener(&a, &Counter::hit));
    node.addListener(EventType::Press, Listener(&a, &Counter::hit));
    // The next four removals each miss the wired listener in one respect: event type, method,
    // owner, and kind. The last has the right owner, but a key is not a member function, even when
    // it spells the method's name.
    node.removeListener(EventType::Click, Listener(&a, &Counter::hit));
    node.removeListener(EventType::Press, Listener(&a, &Counter::other));
    node.removeListener(EventType::Press, Listener(&b, &Counter::hit));
    node.removeListener(EventType::Press, Listener(&a, "hit", [](Event&) {}));
    send(node, EventType::Press);
    EXPECT_EQ(a.hits, 1);

    node.removeListener(EventType::Press, Listener(&a, &Counter::hit));
    // The second removal finds nothing and must do no harm. The count stays at 1 because the event
    // sent afterwards reaches no listener.
    node.removeListener(EventType::Press, Listener(&a, &Counter::hit));
    send(node, EventType::Press);
    EXPECT_EQ(a.hits, 1);
    EXPECT_FALSE(node.hasListeners(EventType::Press));
}

// Listeners that change the wiring of the node they are being called on.
class ListenerChangesDuringDispatch : public ::testing::Test {
protected:
    // The fixture is the owner and the name is the key, so logging("b") built inside another
    // listener matches the "b" already wired and can be used to remove it.
    Listener logging(const char* name) {
        return Listener(this, name, [this, name](Event&) { calls.push_back(name); });
    }
    // Has the same identity as logging with the same name, so logging("a") also removes
    // doing("a"). The name is recorded before the change runs, which puts it ahead of calls made
    // by a nested dispatch.
    Listener doing(const char* name, std::function<void()> change) {
        return Listener(this, name, [this, name, change](Event&) {
            calls.push_back(name);
            change();
        });
    }

    Node node{"n"};
    std::vector<std::string> calls;
};

// Here "a" runs first and removes "b" before its turn. The removal takes effect within the running
// dispatch, and "c", wired behind it, is neither skipped nor called twice.
TEST_F(ListenerChangesDuringDispatch, ARemovedListenerIsNotCalledAfterwards) {
    node.addListener(EventType::Press,
                     doing("a", [&] { node.removeListener(EventType::Press, logging("b")); }));
    node.addListener(EventType::Press, logging("b"));
    node.addListener(EventType::Press, logging("c"));
    send(node, EventType::Press);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

// The first event gives a, b and the second gives b alone: "a" is gone, and its going did not cost
// "b" its turn.
TEST_F(ListenerChangesDuringDispatch, AListenerMayRemoveItself) {
    node.addListener(EventType::Press,
                     doing("a", [&] { node.removeListener(EventType::Press, logging("a")); }));
    node.addListener(EventType::Press, logging("b"));
    send(node, EventType::Press);
    send(node, EventType::Press);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
}

// The second event runs "a" again, which wires "late" once more. That is the same owner and key,
// so it is ignored and "late" is called once.
TEST_F(ListenerChangesDuringDispatch, AnAddedListenerWaitsForTheNextDispatch) {
    node.addListener(EventType::Press,
                     doing("a", [&] { node.addListener(EventType::Press, logging("late")); }));
    send(node, EventType::Press);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    send(node, EventType::Press);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "late"}));
}

// The old "b" was removed before its turn, and the new one counts as added during this dispatch,
// so the first event reaches "a" alone. Matching the rewired "b" by identity only would wrongly
// call it here.
TEST_F(ListenerChangesDuringDispatch, RemovedAndWiredAgainIsCalledOnceFromTheNextDispatch) {
    node.addListener(EventType::Press, doing("a", [&] {
                         node.removeListener(EventType::Press, logging("b"));
                         node.addListener(EventType::Press, logging("b"));
                     }));
    node.addListener(EventType::Press, logging("b"));
    send(node, EventType::Press);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    // Without this, "a" would remove and rewire "b" on the next event as well, and "b" would miss
    // its turn again.
    node.removeListener(EventType::Press, logging("a"));
    send(node, EventType::Press);
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(ListenerChangesDuringDispatch, ManyAdditionsDuringADispatchKeepTheRunningListenerIntact) {
    // Enough new wirings to make the listener storage grow while a listener runs.
    int added = 0;
    node.addListener(EventType::Press, doing("grow", [&] {
                         for (int i = 0; i < 100; ++i) {
                             // The keys "0" to "99" differ, so none of the wirings is dropped as a
                             // repeat.
                             node.addListener(EventType::Press,
                                              Listener(&added, std::to_string(i),
                                                       [&added](Event&) { ++added; }));
                         }
                     }));
    node.addListener(EventType::Press, logging("after"));
    send(node, EventType::Press);
    EXPECT_EQ(calls, (std::vector<std::string>{"grow", "after"}));
    EXPECT_EQ(added, 0);
    // The 100 new wirings plus "grow" and "after". None of the new ones ran, which is why added is
    // still 0.
    EXPECT_EQ(node.listenerCount(EventType::Press), 102);
}

TEST_F(ListenerChangesDuringDispatch, AListenerMayDestroyTheTargetItRunsOn) {
    auto doomed = std::make_unique<Node>("doomed");
    // The pointer is captured by reference, so the reset destroys the node while its own listener
    // is running.
    doomed->addListener(EventType::Press, doing("a", [&] { doomed.reset(); }));
    doomed->addListener(EventType::Press, logging("b"));
    Event e = pressEvent();
    doomed->notify(e);
    // The dispatch finishes with the listeners it started with; ASan checks the rest.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(doomed, nullptr);
}

// The first "outer" removes "gone" and sends a second event, which calls "outer" and "kept".
// Control then returns to the first dispatch, which skips "gone" and calls its own "kept". That
// makes outer, outer, kept, kept.
TEST_F(ListenerChangesDuringDispatch, ANestedDispatchOnTheSameNodeSeesTheSameRules) {
    int depth = 0;
    node.addListener(EventType::Press, doing("outer", [&] {
                         // Only the first call goes in; without the depth check each nested event
                         // would send another without end.
                         if (depth++ == 0) {
                             node.removeListener(EventType::Press, logging("gone"));
                             send(node, EventType::Press);
                         }
                     }));
    node.addListener(EventType::Press, logging("gone"));
    node.addListener(EventType::Press, logging("kept"));
    send(node, EventType::Press);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "kept", "kept"}));
    EXPECT_EQ(node.listenerCount(EventType::Press), 2);
}

// stage > screens > layer > button > icon
class Bubbling : public ::testing::Test {
protected:
    Bubbling() {
        layer = &stage.screens().add<Node>("layer");
        button = &layer->add<Node>("button");
        icon = &button->add<Node>("icon");
        // The cast gives the list one element type, as &stage would otherwise be a Stage pointer
        // among Node pointers. All five nodes write to one log, so its lines show the order along
        // the path.
        for (Node* n : {static_cast<Node*>(&stage), &stage.screens(), layer, button, icon}) {
            log.watch(*n, {EventType::Press});
        }
    }

    Stage stage;
    Node* layer;
    Node* button;
    Node* icon;
    EventLog log;
};

// The target's own line has no arrow because target and current target are the same there. Further
// up the current target changes while the target stays the icon.
TEST_F(Bubbling, AnEventTravelsFromTheTargetToTheRoot) {
    Event e = pressEvent();
    icon->dispatch(e);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Press icon", "Press button<-icon", "Press layer<-icon",
                                        "Press screens<-icon", "Press stage<-icon"}));
}

TEST_F(Bubbling, AnEventThatDoesNotBubbleStaysOnTheTarget) {
    Event e = pressEvent();
    // Set before the dispatch; the ancestors are watched too, so a line from any of them would
    // fail the comparison.
    e.bubbles = false;
    icon->dispatch(e);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Press icon"}));
}

TEST(StoppingPropagation, EndsTheJourneyAtTheNodeThatStopped) {
    struct Case {
        const char* what;
        // A pointer to the member function, so that one loop body can try both ways of stopping.
        void (Event::*stop)();
        std::vector<std::string> lines;
    };
    // On the button, a stopping listener comes first, then the log, then a second log.
    const std::vector<Case> cases = {
        {"stopPropagation lets the node's other listeners run",
         &Event::stopPropagation,
         {"Press icon", "Press button<-icon", "second button"}},
        {"stopImmediatePropagation stops them too",
         &Event::stopImmediatePropagation,
         {"Press icon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s;
        Node& l = s.screens().add<Node>("layer");
        Node& b = l.add<Node>("button");
        Node& i = b.add<Node>("icon");
        EventLog trail;
        // Wiring order decides the result on the button: the stopping listener has to come before
        // the log and "second". With stopPropagation both still write their lines; with
        // stopImmediatePropagation neither does. The layer and the stage are watched to show that
        // nothing gets past the button in either case.
        trail.watch(i, {EventType::Press});
        auto stop = c.stop;
        b.addListener(EventType::Press,
                      Listener(&trail, "stop", [stop](Event& e) { (e.*stop)(); }));
        trail.watch(b, {EventType::Press});
        b.addListener(EventType::Press, Listener(&trail, "second", [&trail](Event& e) {
                          trail.lines.push_back("second " + e.currentTarget->name);
                      }));
        trail.watch(l, {EventType::Press});
        trail.watch(s, {EventType::Press});
        Event e = pressEvent();
        i.dispatch(e);
        EXPECT_EQ(trail.lines, c.lines);
    }
}

TEST_F(Bubbling, ANodeTakenOffTheStageByItsListenerStillPassesTheEventUp) {
    // The path is fixed when the dispatch starts; the retired node lives until it ends.
    button->addListener(EventType::Press, Listener(this, "drop", [this](Event&) {
                            // removeChild hands over ownership and retire takes it, so the button
                            // is not destroyed under its running listener. The button has no
                            // parent from here on, yet the layer, the screens and the stage must
                            // still get their lines.
                            stage.retire(layer->removeChild(*button));
                        }));
    Event e = pressEvent();
    icon->dispatch(e);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Press icon", "Press button<-icon", "Press layer<-icon",
                                        "Press screens<-icon", "Press stage<-icon"}));
    EXPECT_EQ(layer->child("button"), nullptr);
}

// The key covers 100 to 150 on both axes and the sub 110 to 130. The panel is given no size of its
// own, so it is reached through its descendants and takes the touch in their place.
TEST(MouseChildren, AClosedNodeIsTheTargetOfEveryTouchOnItsDescendants) {
    Stage stage;
    Node& panel = stage.screens().add<Node>("panel");
    panel.mouseChildren = false;
    Node& row = panel.add<Node>("row");
    row.x = 100;
    row.y = 100;
    Node& key = row.add<Node>("key");
    key.width = key.height = 50;
    Node& sub = key.add<Node>("sub");
    sub.x = sub.y = 10;
    sub.width = sub.height = 20;
    // A closed node inside the closed panel does not take the touches from it.
    row.mouseChildren = false;

    EventLog log;
    // The inner nodes are watched as well, so an event that went to one of them would add lines
    // and fail the comparison.
    for (Node* n : {&panel, &row, &key, &sub}) {
        log.watch(*n, {EventType::Press, EventType::Click});
    }
    for (Node* touched : {&key, &sub}) {
        SCOPED_TRACE(touched->name);
        log.clear();
        EXPECT_EQ(stage.hitTest(touch::centreOf(*touched).x, touch::centreOf(*touched).y), &panel);
        touch::tap(stage, *touched);
        EXPECT_EQ(log.lines, (std::vector<std::string>{"Press panel", "Click panel"}));
    }
}

// The point 10, 10 lies in both the key (0 to 50) and the sub (0 to 20), and the deeper node wins.
// The point 30, 30 lies in the key alone.
TEST(MouseChildren, AnOpenParentLetsTheDeepestNodeBeTheTarget) {
    Stage stage;
    Node& panel = stage.screens().add<Node>("panel");
    Node& key = panel.add<Node>("key");
    key.width = key.height = 50;
    Node& sub = key.add<Node>("sub");
    sub.width = sub.height = 20;
    EXPECT_EQ(stage.hitTest(10, 10), &sub);
    EXPECT_EQ(stage.hitTest(30, 30), &key);
}

} // namespace
} // namespace plectaro::runtime
