/*
 * Drives a Runtime by hand and checks what happens at which moment of its own clock. Time moves
 * only through advance, so the tests need no waiting and give exact times. Most timer tests write
 * ticks and completions to a trace and compare it whole, which checks order as well as time. The
 * later tests cover frames, pausing, work posted from other threads, and the seeded random
 * numbers.
 */
#include "platform/runtime/runtime.hpp"
#include "support/thread_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace plectaro::runtime {
namespace {

using Trace = std::vector<std::string>;

std::string at(double ms) {
    // Whole milliseconds are enough to tell the events apart.
    return std::to_string(static_cast<long>(std::lround(ms)));
}

// A timer whose ticks and completion are written to the trace as "name tick@ms".
std::shared_ptr<Timer> traced(Runtime& rt, Trace& trace, const std::string& name, double delayMs,
                              int repeats) {
    // The timer comes back unstarted. Its listeners hold the runtime and the trace by reference,
    // so both must outlive its last event; the name is copied.
    auto timer = rt.createTimer(delayMs, repeats);
    timer->addListener(EventType::TimerTick, Listener(&trace, name, [&rt, &trace, name](Event& e) {
                           EXPECT_NE(e.timer, nullptr);
                           trace.push_back(name + " tick@" + at(rt.nowMs()));
                       }));
    // Owner and key are the same as for the tick listener, but the event type differs, so both
    // stay wired.
    timer->addListener(EventType::TimerComplete,
                       Listener(&trace, name, [&rt, &trace, name](Event&) {
                           trace.push_back(name + " complete@" + at(rt.nowMs()));
                       }));
    return timer;
}

class Timers : public ::testing::Test {
protected:
    std::shared_ptr<Timer> traced(const std::string& name, double delayMs, int repeats) {
        // Qualified because this method hides the free function of the same name.
        return runtime::traced(rt, trace, name, delayMs, repeats);
    }

    Runtime rt{70};
    Trace trace;
};

TEST_F(Timers, AOneShotTicksOnceThenCompletes) {
    auto t = traced("t", 100, 1);
    t->start();
    // Stops half a millisecond short, then goes exactly to the due time: a timer fires when its
    // time is reached, not only once it is passed.
    rt.advance(99.5);
    EXPECT_TRUE(trace.empty());
    rt.advance(0.5);
    EXPECT_EQ(trace, (Trace{"t tick@100", "t complete@100"}));
    EXPECT_FALSE(t->running());
    rt.advance(1000);
    EXPECT_EQ(trace.size(), 2u);
    EXPECT_EQ(t->currentCount(), 1);
}

TEST_F(Timers, ARepeatingTimerTicksAtEachIntervalAndCompletesAfterTheLast) {
    auto t = traced("t", 250, 3);
    t->start();
    // One long advance still delivers each tick at its own due time. The clock reads 250, 500 and
    // 750 inside the listeners, not 2000.
    rt.advance(2000);
    EXPECT_EQ(trace, (Trace{"t tick@250", "t tick@500", "t tick@750", "t complete@750"}));
}

// A repeat count of 0 means no limit. In 1050 ms the ticks fall at 100, 200 and so on to 1000,
// which makes ten.
TEST_F(Timers, ATimerWithoutACountRunsUntilStopped) {
    auto t = traced("t", 100, 0);
    t->start();
    rt.advance(1050);
    EXPECT_EQ(t->currentCount(), 10);
    t->stop();
    rt.advance(1000);
    EXPECT_EQ(t->currentCount(), 10);
    EXPECT_EQ(trace.back(), "t tick@1000");
}

TEST_F(Timers, SeveralTimersFireInTimeOrderHoweverTimeIsAdvanced) {
    // c is made last and falls due in the same frame as a, just before it.
    const Trace expected = {"c tick@95",      "c complete@95", "a tick@100",
                            "b tick@150",     "a tick@200",    "a tick@300",
                            "a complete@300", "b tick@300",    "b complete@300"};
    // The steps run from one jump over everything to single milliseconds, and some do not divide
    // the due times. Each must give the same trace. At 300 ms a and b are both due: a, made and
    // started first, ticks and completes before b ticks.
    for (double step : {1000.0, 1.0, 7.0, 33.0, 150.0}) {
        SCOPED_TRACE(step);
        Runtime fresh{70};
        Trace seen;
        auto a = runtime::traced(fresh, seen, "a", 100, 3);
        auto b = runtime::traced(fresh, seen, "b", 150, 2);
        auto c = runtime::traced(fresh, seen, "c", 95, 1);
        a->start();
        b->start();
        c->start();
        for (double t = 0; t < 1000; t += step) {
            fresh.advance(step);
        }
        EXPECT_EQ(seen, expected);
    }
}

// The advance is already under way to 1000 when the listener runs at 100. The new timer is due at
// 150 and 200, and the waiting one at 170, although it was made at 0. Both still fire within the
// same advance.
TEST_F(Timers, ATimerMadeOrStartedByAListenerCountsFromThatMoment) {
    auto waiting = traced("waiting", 70, 1);
    std::shared_ptr<Timer> made;
    auto first = traced("first", 100, 1);
    first->addListener(EventType::TimerTick, Listener(this, "spawn", [&](Event&) {
                           // Kept in a variable outside the listener, so a reference to the timer
                           // remains after the listener returns.
                           made = traced("made", 50, 2);
                           made->start();
                           waiting->start();
                       }));
    first->start();
    rt.advance(1000);
    EXPECT_EQ(trace,
              (Trace{"first tick@100", "first complete@100", "made tick@150", "waiting tick@170",
                     "waiting complete@170", "made tick@200", "made complete@200"}));
}

TEST_F(Timers, ResetStartsTheCountAgain) {
    auto t = traced("t", 100, 2);
    t->start();
    rt.advance(250);
    // The timer has completed at 200 by now. Reset clears its count without starting it, and the
    // new run counts from 250, so its ticks fall at 350 and 450.
    t->reset();
    EXPECT_FALSE(t->running());
    EXPECT_EQ(t->currentCount(), 0);
    t->start();
    rt.advance(1000);
    EXPECT_EQ(trace, (Trace{"t tick@100", "t tick@200", "t complete@200", "t tick@350",
                            "t tick@450", "t complete@450"}));
}

TEST_F(Timers, StartingARunningTimerKeepsItsDueTime) {
    auto t = traced("t", 100, 1);
    t->start();
    rt.advance(60);
    // If this began the delay again, the tick would come at 160 and the trace would still be empty
    // at 100.
    t->start();
    rt.advance(40);
    EXPECT_EQ(trace, (Trace{"t tick@100", "t complete@100"}));
}

TEST_F(Timers, AListenerMayRetireANodeAndStillUseIt) {
    Node& layer = rt.stage().screens().add<Node>("layer");
    layer.add<Node>("popup");
    auto t = rt.createTimer(10, 1);
    std::string closed;
    t->addListener(EventType::TimerTick, Listener(this, "close", [&](Event&) {
                       Node& popup = *layer.child("popup");
                       // Retiring passes the node on instead of destroying it at once. Dropping
                       // the pointer that removeChild returns would leave popup dangling in the
                       // next line.
                       rt.stage().retire(layer.removeChild(popup));
                       closed = popup.name;
                   }));
    t->start();
    rt.advance(20);
    EXPECT_EQ(closed, "popup");
    EXPECT_TRUE(layer.children().empty());
}

TEST(Clock, CountsMillisecondsOfAdvancedTime) {
    Runtime rt{70};
    EXPECT_EQ(rt.nowMs(), 0);
    rt.advance(12.5);
    rt.advance(1000);
    EXPECT_DOUBLE_EQ(rt.nowMs(), 1012.5);
}

TEST(Frames, ThirtyFramesRunInEachSecondHoweverItIsCut) {
    struct Case {
        double stepMs;
        int steps;
        long frames;
    };
    // The same time in large, small and uneven steps must give the same number of frames: 125
    // steps of 16 ms are 2000 ms, so 60 frames. The last two rows land on a frame boundary again
    // and again, where rounding errors that add up would lose or gain a frame.
    const Case cases[] = {
        {1000, 1, 30},
        {1, 1000, 30},
        {Runtime::FrameMs, 1, 1},
        {Runtime::FrameMs - 0.01, 1, 0},
        {100, 100, 300},
        {1000, 60, 1800},
        {16.0, 125, 60},
        {Runtime::FrameMs, 100, 100},
        {Runtime::FrameMs / 2, 200, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << " x " << c.stepMs << " ms");
        // A new runtime for each case, as the frame count runs on from its start.
        Runtime rt{70};
        for (int i = 0; i < c.steps; ++i) {
            rt.advance(c.stepMs);
        }
        EXPECT_EQ(rt.framesRun(), c.frames);
    }
}

// All of it happens in one advance. If the frames were run in a batch before the timers, each tick
// would see 30 of them; run after, it would see none.
TEST(Frames, TimersAndFramesTakeTurnsInTimeOrder) {
    Runtime rt{70};
    std::vector<long> framesBefore;
    auto t = rt.createTimer(45, 3);
    t->addListener(EventType::TimerTick, Listener(&framesBefore, "tick", [&](Event&) {
                       framesBefore.push_back(rt.framesRun());
                   }));
    t->start();
    rt.advance(1000);
    // Ticks at 45, 90 and 135 ms; frames at 33.3, 66.7, 100 and 133.3 ms.
    EXPECT_EQ(framesBefore, (std::vector<long>{1, 2, 4}));
}

class Pausing : public ::testing::Test {
protected:
    Runtime rt{70};
    int ticks = 0;
    // Made from rt, which is declared above it and so exists first. The tests start it themselves.
    std::shared_ptr<Timer> timer = rt.createTimer(100, 1);

    void SetUp() override {
        timer->addListener(EventType::TimerTick,
                           Listener(this, "count", [this](Event&) { ++ticks; }));
    }
};

TEST_F(Pausing, StopsFramesTimersAndTheClock) {
    timer->start();
    rt.advance(60);
    const long frames = rt.framesRun();
    rt.pause();
    // The 5000 ms are dropped, not saved up: the clock stays at 60 and the timer due at 100 does
    // not tick.
    rt.advance(5000);
    EXPECT_TRUE(rt.paused());
    EXPECT_EQ(rt.framesRun(), frames);
    EXPECT_EQ(ticks, 0);
    EXPECT_DOUBLE_EQ(rt.nowMs(), 60);
}

TEST_F(Pausing, ResumeKeepsTheRemainingDelay) {
    timer->start();
    rt.advance(60);
    rt.pause();
    rt.advance(5000);
    rt.resume();
    // 40 of the 100 ms were left at the pause. After 39 nothing has happened, and 1 more brings
    // the tick. The frames at 33.3, 66.7 and 100 ms make three.
    rt.advance(39);
    EXPECT_EQ(ticks, 0);
    rt.advance(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_DOUBLE_EQ(rt.nowMs(), 100);
    EXPECT_EQ(rt.framesRun(), 3);
}

// The advance stops at 100, and the other 900 ms are lost rather than made up after the resume.
// The later timer, due at 150, therefore needs 50 ms more. "count" and "pause" are different keys,
// so both listeners run on the one tick.
TEST_F(Pausing, APauseFromAListenerEndsTheAdvanceThere) {
    timer->addListener(EventType::TimerTick,
                       Listener(this, "pause", [this](Event&) { rt.pause(); }));
    auto later = rt.createTimer(150, 1);
    int laterTicks = 0;
    later->addListener(EventType::TimerTick,
                       Listener(this, "later", [&](Event&) { ++laterTicks; }));
    timer->start();
    later->start();
    rt.advance(1000);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(laterTicks, 0);
    EXPECT_DOUBLE_EQ(rt.nowMs(), 100);
    EXPECT_EQ(rt.framesRun(), 2); // the frame due at 100 ms waits for the resume
    rt.resume();
    rt.advance(50);
    EXPECT_EQ(laterTicks, 1);
}

TEST(Posting, WorkFromAnotherThreadRunsOnTheNextAdvanceOnTheRuntimesThread) {
    PLECTARO_SKIP_WITHOUT_THREADS();
    Runtime rt{70};
    std::vector<int> done;
    std::set<std::thread::id> ranOn;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        // The worker number is copied because the loop variable changes while the threads run.
        workers.emplace_back([&rt, &done, &ranOn, w] {
            for (int i = 0; i < 25; ++i) {
                rt.post([&done, &ranOn, w, i] {
                    // Needs no lock although four threads post: the posted work itself runs on the
                    // thread that calls advance.
                    done.push_back(w * 100 + i);
                    ranOn.insert(std::this_thread::get_id());
                });
            }
        });
    }
    for (auto& t : workers) {
        t.join();
    }
    EXPECT_TRUE(done.empty());
    // Advancing by nothing is enough to deliver posted work. The four workers post 25 pieces each,
    // and the later advance must not run any of the 100 again.
    rt.advance(0);
    EXPECT_EQ(done.size(), 100u);
    EXPECT_EQ(ranOn, std::set<std::thread::id>{std::this_thread::get_id()});
    rt.advance(10);
    EXPECT_EQ(done.size(), 100u);
}

TEST(Posting, WorkPostedWhilePausedIsStillDelivered) {
    Runtime rt{70};
    rt.pause();
    int runs = 0;
    rt.post([&] { ++runs; });
    // The pause holds back the clock, which stays at 0, but not the posted work.
    rt.advance(100);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(rt.nowMs(), 0);
}

// The inner piece is left for the next advance, so work that keeps posting itself cannot hold up a
// single advance for ever.
TEST(Posting, WorkPostedByPostedWorkWaitsForTheAdvanceAfter) {
    Runtime rt{70};
    std::vector<int> order;
    rt.post([&] {
        order.push_back(1);
        rt.post([&] { order.push_back(2); });
    });
    rt.advance(0);
    EXPECT_EQ(order, (std::vector<int>{1}));
    rt.advance(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// The second constructor argument is the seed: a and b share one and must agree value by value,
// while the third runtime must differ.
TEST(RandomSource, TheSameSeedGivesTheSameValuesInRange) {
    Runtime a(70, 42);
    Runtime b(70, 42);
    Runtime other(70, 43);
    std::vector<double> first;
    int differs = 0;
    double sum = 0;
    const int n = 10000;
    for (int i = 0; i < n; ++i) {
        double v = a.random();
        first.push_back(v);
        EXPECT_EQ(v, b.random());
        differs += v != other.random() ? 1 : 0;
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        sum += v;
    }
    // Leaves room for up to nine chance matches in 10000, and so does the count of distinct values
    // below, which would expose a short cycle.
    EXPECT_GT(differs, n - 10);
    // For even values the mean of 10000 strays by about 0.003, so 0.02 is a wide margin.
    EXPECT_NEAR(sum / n, 0.5, 0.02);
    EXPECT_GT(std::set<double>(first.begin(), first.end()).size(),
              static_cast<std::size_t>(n - 10));
    // Seeding again starts the sequence over from its first value, however many have been drawn.
    a.seedRandom(42);
    EXPECT_EQ(a.random(), first[0]);
    EXPECT_EQ(a.random(), first[1]);
}

} // namespace
} // namespace plectaro::runtime
