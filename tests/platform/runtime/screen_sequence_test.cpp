/*
 * Checks how a ScreenSequence moves between numbered positions, first on its own and then inside a
 * Runtime that drives it frame by frame. In the first fixture each position has a layer and a
 * tracing routine, so a test can move the sequence and then compare both the order of calls and
 * what is visible. The second fixture records only the positions entered, and time passes there
 * through Runtime::advance. Routines may themselves move, stop or rewire the sequence while they
 * run, and much of the file pins down what happens then.
 */
#include "platform/runtime/node.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/screen_sequence.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plectaro::runtime {
namespace {

using Trace = std::vector<std::string>;

// Ten positions, each with its own layer and a routine that notes its start and end, and
// that can be told to go somewhere else in between.
class Sequence : public ::testing::Test {
protected:
    static constexpr int Size = 10;

    // Layers start hidden, so one found visible later was shown by the sequence.
    Sequence() {
        for (int p = 1; p <= Size; ++p) {
            seq.setLabel(p, "s" + std::to_string(p));
            // The nodes live on the heap, so the pointers given to addLayer stay valid while the
            // vector grows.
            layers.push_back(std::make_unique<Node>("layer" + std::to_string(p)));
            layers.back()->visible = false;
            seq.addLayer(p, layers.back().get());
            seq.setRoutine(p, [this, p] {
                trace.push_back("start " + std::to_string(p));
                // Looked up when the routine runs, not when it is set, so a test can fill in
                // redirects after construction.
                if (auto it = redirects.find(p); it != redirects.end()) {
                    it->second();
                }
                trace.push_back("end " + std::to_string(p));
            });
        }
    }

    // Returns the positions whose own layer is visible, in ascending order. Layers are stored from
    // index 0 and positions count from 1, hence the + 1.
    std::vector<int> shown() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            if (layers[i]->visible) {
                out.push_back(static_cast<int>(i) + 1);
            }
        }
        return out;
    }

    ScreenSequence seq{Size};
    std::vector<std::unique_ptr<Node>> layers;
    std::map<int, std::function<void()>> redirects;
    Trace trace;
};

TEST_F(Sequence, PositionsAreNumberedAndLabelled) {
    EXPECT_EQ(seq.size(), Size);
    EXPECT_EQ(seq.current(), 0); // nowhere until the first move
    EXPECT_EQ(seq.label(4), "s4");
    EXPECT_EQ(seq.positionOf("s7"), 7);
    EXPECT_TRUE(seq.hasLabel("s10"));
    EXPECT_FALSE(seq.hasLabel("s11"));
    seq.gotoAndStop("s3");
    EXPECT_EQ(seq.current(), 3);
    EXPECT_EQ(seq.currentLabel(), "s3");
}

TEST_F(Sequence, GoingToAPositionRunsItsRoutineBeforeReturning) {
    seq.gotoAndStop(4);
    trace.push_back("returned");
    EXPECT_EQ(trace, (Trace{"start 4", "end 4", "returned"}));
    EXPECT_EQ(shown(), (std::vector<int>{4}));
}

// A move made inside a routine runs the target's routine before it returns, so the calls nest: 2
// calls 5, 5 calls 8, 8 calls 9, and the ends come back in reverse. The outer gotoAndStop calls
// finish last but must not overwrite what the innermost gotoAndPlay(9) decided, neither the
// position nor the playing state.
TEST_F(Sequence, RedirectsRunToTheirEndsAndTheLastOneDecides) {
    redirects[2] = [this] { seq.gotoAndStop(5); };
    redirects[5] = [this] { seq.gotoAndStop("s8"); };
    redirects[8] = [this] { seq.gotoAndPlay(9); };
    seq.gotoAndStop(2);
    trace.push_back("returned");
    EXPECT_EQ(trace, (Trace{"start 2", "start 5", "start 8", "start 9", "end 9", "end 8", "end 5",
                            "end 2", "returned"}));
    EXPECT_EQ(seq.current(), 9);
    EXPECT_TRUE(seq.playing());
    EXPECT_EQ(shown(), (std::vector<int>{9}));
}

// While routine 3 runs the current position is already 3, so going back to 1 is a real move and
// runs routine 1 again.
TEST_F(Sequence, ARedirectBackToTheCallersPositionIsAMove) {
    seq.gotoAndStop(1);
    redirects[3] = [this] { seq.gotoAndStop(1); };
    trace.clear();
    seq.gotoAndStop(3);
    EXPECT_EQ(trace, (Trace{"start 3", "start 1", "end 1", "end 3"}));
    EXPECT_EQ(seq.current(), 1);
    EXPECT_EQ(shown(), (std::vector<int>{1}));
}

TEST_F(Sequence, GoingToTheCurrentPositionDoesNothingAtAll) {
    struct Case {
        const char* what;
        bool playingBefore;
        std::function<void(ScreenSequence&)> go;
    };
    const std::vector<Case> cases = {
        {"gotoAndStop while playing", true, [](ScreenSequence& s) { s.gotoAndStop(6); }},
        {"gotoAndStop by label", true, [](ScreenSequence& s) { s.gotoAndStop("s6"); }},
        {"gotoAndPlay while stopped", false, [](ScreenSequence& s) { s.gotoAndPlay(6); }},
        {"gotoAndPlay by label", false, [](ScreenSequence& s) { s.gotoAndPlay("s6"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seq.gotoAndStop(6);
        if (c.playingBefore) {
            seq.play();
        }
        // Hidden by hand so that a call which applied the layers again would be noticed.
        layers[5]->visible = false; // a routine's own doing, say
        trace.clear();
        c.go(seq);
        EXPECT_TRUE(trace.empty());
        EXPECT_EQ(seq.playing(), c.playingBefore);
        EXPECT_FALSE(layers[5]->visible);
        // Leaving 6 makes the gotoAndStop(6) of the next case a real move. Without it the sequence
        // would still be playing from the second case when the third expects it stopped.
        seq.gotoAndStop(1);
    }
}

TEST_F(Sequence, NextAndPreviousStepOneAndStopAtTheEnds) {
    seq.gotoAndStop(Size - 1);
    seq.nextFrame();
    EXPECT_EQ(seq.current(), Size);
    seq.nextFrame();
    EXPECT_EQ(seq.current(), Size);
    seq.gotoAndStop(2);
    trace.clear();
    // The first step goes from 2 to 1, the second has nowhere to go and must not run routine 1
    // again.
    seq.prevFrame();
    seq.prevFrame();
    EXPECT_EQ(seq.current(), 1);
    EXPECT_EQ(trace, (Trace{"start 1", "end 1"}));
}

// A layer may belong to several positions. The shared one stays visible from 3 to 4 and is hidden
// only at 5, which does not list it.
TEST_F(Sequence, LayersFollowThePosition) {
    Node shared("shared");
    shared.visible = false;
    seq.addLayer(3, &shared);
    seq.addLayer(4, &shared);
    seq.gotoAndStop(3);
    EXPECT_EQ(shown(), (std::vector<int>{3}));
    EXPECT_TRUE(shared.visible);
    seq.gotoAndStop(4);
    EXPECT_EQ(shown(), (std::vector<int>{4}));
    EXPECT_TRUE(shared.visible);
    seq.gotoAndStop(5);
    EXPECT_EQ(shown(), (std::vector<int>{5}));
    EXPECT_FALSE(shared.visible);
    // The fixture's own layer and the shared one: addLayer adds to a position and replaces
    // nothing.
    EXPECT_EQ(seq.layers(3).size(), 2u);
}

TEST_F(Sequence, ARoutineMayReplaceItsOwnRoutine) {
    // The routine holds a string of its own, which would be gone with a replaced routine.
    const std::string mine = "old routine, with captured state long enough to need the heap";
    seq.setRoutine(2, [this, mine] {
        trace.push_back("old");
        // The replacement takes effect on the next visit. The running routine still reads its
        // captured string afterwards, so it has to outlive its own replacement.
        seq.setRoutine(2, [this] { trace.push_back("new"); });
        trace.push_back(mine);
    });
    seq.gotoAndStop(2);
    // A detour, since going to 2 while already on 2 would run nothing.
    seq.gotoAndStop(1);
    seq.gotoAndStop(2);
    EXPECT_EQ(trace, (Trace{"old", mine, "start 1", "end 1", "new"}));
}

TEST_F(Sequence, AnUnknownLabelIsAProgrammingError) {
#if GTEST_HAS_DEATH_TEST
    // With NDEBUG defined this macro just runs the statement and expects no death, so there the
    // call only has to return.
    EXPECT_DEBUG_DEATH(seq.gotoAndStop("nowhere"), "unknown screen label");
    EXPECT_DEBUG_DEATH(seq.gotoAndPlay("nowhere"), "unknown screen label");
#else
    GTEST_SKIP() << "no death tests without fork (the WebAssembly build)";
#endif
}

// The sequence inside a runtime, where a playing one moves a position per frame.
class PlayingSequence : public ::testing::Test {
protected:
    PlayingSequence() {
        for (int p = 1; p <= rt.sequence().size(); ++p) {
            rt.sequence().setRoutine(p, [this, p] { entered.push_back(p); });
        }
    }

    Runtime rt{70}; // 70 positions
    // Bound to a part of rt, so it has to be declared after it.
    ScreenSequence& seq = rt.sequence();
    std::vector<int> entered;
};

// Playing starts from position 0, so the first frame enters 1 and three frames reach 3.
TEST_F(PlayingSequence, PlayWalksOnePositionPerFrameFromTheStart) {
    seq.play();
    EXPECT_TRUE(entered.empty()); // nothing until the frame comes
    rt.advance(3 * Runtime::FrameMs);
    EXPECT_EQ(entered, (std::vector<int>{1, 2, 3}));
}

TEST_F(PlayingSequence, GotoAndPlayMovesNowThenOnePerFrameUntilARoutineGoesSomewhere) {
    // Replaces the fixture's routine for 34, so it has to record the position itself. The label is
    // looked up when the routine runs, which is why it can be set afterwards.
    seq.setRoutine(34, [this] {
        entered.push_back(34);
        seq.gotoAndStop("end");
    });
    seq.setLabel(40, "end");
    seq.gotoAndPlay(31);
    EXPECT_EQ(entered, (std::vector<int>{31}));
    rt.advance(Runtime::FrameMs);
    EXPECT_EQ(seq.current(), 32);
    // Of these ten frames the first enters 33 and the second enters 34, which jumps to 40 and
    // stops. The other eight change nothing.
    rt.advance(10 * Runtime::FrameMs);
    EXPECT_EQ(entered, (std::vector<int>{31, 32, 33, 34, 40}));
    EXPECT_EQ(seq.current(), 40);
    EXPECT_FALSE(seq.playing());
}

TEST_F(PlayingSequence, GotoAndStopHoldsThePosition) {
    seq.gotoAndStop(12);
    rt.advance(10 * Runtime::FrameMs);
    EXPECT_EQ(entered, (std::vector<int>{12}));
}

TEST_F(PlayingSequence, PlayingStopsAtTheLastPosition) {
    seq.gotoAndPlay(69);
    // 69 was entered at once and the first frame enters 70. The remaining four must neither wrap
    // around nor run routine 70 again.
    rt.advance(5 * Runtime::FrameMs);
    EXPECT_EQ(entered, (std::vector<int>{69, 70}));
    EXPECT_EQ(seq.current(), 70);
    EXPECT_FALSE(seq.playing());
}

TEST_F(PlayingSequence, ARoutineThatStopsHoldsTheSequenceOnItsPosition) {
    seq.setRoutine(3, [this] {
        entered.push_back(3);
        seq.stop();
    });
    seq.play();
    // The third frame runs the routine that stops, so the other seven move nothing.
    rt.advance(10 * Runtime::FrameMs);
    EXPECT_EQ(entered, (std::vector<int>{1, 2, 3}));
}

} // namespace
} // namespace plectaro::runtime
