#include "platform/headless/headless_platform.hpp"
#include "platform/runtime/clip.hpp"
#include "platform/runtime/runtime.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plectaro::runtime {
namespace {

using services::Timbre;
using services::Tone;

class Clips : public ::testing::Test {
protected:
    Clips() { stage.setSound(&sound); }

    Clip& clip(int frames) { return stage.screens().add<Clip>("clip", frames); }
    // Runs runtime frames until the clip stops (at most `limit`); returns how many ran.
    int framesUntilStopped(Clip& c, int limit = 500) {
        int ran = 0;
        while (c.isPlaying() && ran < limit) {
            rt.frame();
            ++ran;
        }
        return ran;
    }

    Runtime rt{70};
    Stage& stage = rt.stage();
    headless::RecordingSound sound;
};

TEST_F(Clips, StartOnFrameOneAndStill) {
    Clip& c = clip(5);
    EXPECT_EQ(c.currentFrame(), 1);
    EXPECT_FALSE(c.isPlaying());
    rt.advance(10 * Runtime::FrameMs);
    EXPECT_EQ(c.currentFrame(), 1);
}

TEST_F(Clips, ThePlayHeadGoesByNumberOrLabel) {
    struct Case {
        const char* what;
        std::function<void(Clip&)> go;
        int frame;
        bool playing;
    };
    const std::vector<Case> cases = {
        {"gotoAndStop 7", [](Clip& c) { c.gotoAndStop(7); }, 7, false},
        {"gotoAndStop down", [](Clip& c) { c.gotoAndStop("down"); }, 10, false},
        {"gotoAndPlay 3", [](Clip& c) { c.gotoAndPlay(3); }, 3, true},
        {"gotoAndPlay over", [](Clip& c) { c.gotoAndPlay("over"); }, 5, true},
        {"stop after play",
         [](Clip& c) {
             c.play();
             c.stop();
         },
         1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Clip c("c", 12);
        c.addLabel("up", 1);
        c.addLabel("over", 5);
        c.addLabel("down", 10);
        k.go(c);
        EXPECT_EQ(c.currentFrame(), k.frame);
        EXPECT_EQ(c.isPlaying(), k.playing);
    }
}

TEST_F(Clips, TheCurrentLabelIsTheNearestOneAtOrBefore) {
    Clip c("c", 12);
    c.addLabel("over", 5);
    c.addLabel("down", 10);
    EXPECT_EQ(c.frameOf("over"), 5);
    EXPECT_TRUE(c.hasLabel("down"));
    EXPECT_FALSE(c.hasLabel("up"));
    struct Case {
        int frame;
        const char* label;
    };
    for (Case k : {Case{1, ""}, Case{4, ""}, Case{5, "over"}, Case{9, "over"}, Case{10, "down"},
                   Case{12, "down"}}) {
        SCOPED_TRACE(k.frame);
        c.gotoAndStop(k.frame);
        EXPECT_EQ(c.currentLabel(), k.label);
    }
}

TEST_F(Clips, APlayingClipMovesOneFramePerRuntimeFrameAndWraps) {
    Clip& c = clip(4);
    c.play();
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        rt.advance(Runtime::FrameMs);
        seen.push_back(c.currentFrame());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1, 2, 3}));
    EXPECT_EQ(rt.framesRun(), 6);
}

TEST_F(Clips, StopsAtEachStopFrameAndRunsAFrameActionOnEveryPass) {
    Clip& c = clip(50);
    int passes = 0;
    for (int f : {1, 20, 40, 50}) {
        c.stopAt(f);
    }
    c.addFrameAction(10, [&](Clip&) { ++passes; });

    struct Leg {
        int framesTaken;
        int stoppedAt;
        int passesSoFar;
    };
    // Each leg is one play(); from 50 the play head wraps to 1, which stops again.
    const Leg legs[] = {
        {19, 20, 1}, // from 1, past the action at 10
        {20, 40, 1}, // on to the stop at 40
        {10, 50, 1}, // on to the last frame
        {1, 1, 1},   // wraps round onto the stop at 1
        {19, 20, 2}, // past 10 again: a second pass
        {20, 40, 2}, // and on as before
    };
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.stoppedAt);
        c.play();
        EXPECT_EQ(framesUntilStopped(c), leg.framesTaken);
        EXPECT_EQ(c.currentFrame(), leg.stoppedAt);
        EXPECT_EQ(passes, leg.passesSoFar);
    }
}

TEST_F(Clips, GoingToAFrameRunsItsActionsToo) {
    Clip& c = clip(12);
    std::vector<std::string> ran;
    c.addFrameAction(
        6, [&](Clip& self) { ran.push_back("a@" + std::to_string(self.currentFrame())); });
    c.addFrameAction(6, [&](Clip&) { ran.push_back("b"); });
    c.gotoAndStop(6);
    c.gotoAndPlay(6);
    EXPECT_EQ(ran, (std::vector<std::string>{"a@6", "b", "a@6", "b"}));
}

TEST_F(Clips, EveryActionOfAnEnteredFrameRunsEvenWhenOneMovesThePlayHead) {
    Clip& c = clip(12);
    std::vector<std::string> ran;
    c.addFrameAction(3, [&](Clip& self) {
        ran.push_back("jump");
        self.gotoAndStop(8);
    });
    c.addFrameAction(3, [&](Clip&) { ran.push_back("second"); });
    c.addFrameAction(8, [&](Clip&) { ran.push_back("at 8"); });
    c.gotoAndPlay(2);
    rt.frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"jump", "at 8", "second"}));
    EXPECT_EQ(c.currentFrame(), 8);
    EXPECT_FALSE(c.isPlaying());
}

TEST_F(Clips, AFrameToneSoundsEachTimeItsFrameIsEntered) {
    Clip& c = clip(6);
    c.setFrameTone(2, Tone{220.0, Timbre::Electric});
    c.setFrameTone(5, Tone{329.63, Timbre::Acoustic});
    ASSERT_TRUE(c.frameTone(2));
    EXPECT_FALSE(c.frameTone(3));
    c.gotoAndStop(2);
    c.gotoAndStop(3);
    c.gotoAndStop(2);
    ASSERT_EQ(sound.tones.size(), 2u);
    c.gotoAndPlay(1);
    for (int i = 0; i < 12; ++i) {
        rt.frame(); // two laps: 2 3 4 5 6 1 2 3 4 5 6 1
    }
    std::vector<double> heard;
    for (const Tone& t : sound.tones) {
        heard.push_back(t.frequencyHz);
    }
    EXPECT_EQ(heard, (std::vector<double>{220.0, 220.0, 220.0, 329.63, 220.0, 329.63}));
    EXPECT_EQ(sound.tones.front().timbre, Timbre::Electric);
    EXPECT_EQ(sound.tones.back().timbre, Timbre::Acoustic);
}

TEST_F(Clips, AClipOffTheStageOrWithoutSoundStaysSilent) {
    Clip loose("loose", 3);
    loose.setFrameTone(2, Tone{110.0, Timbre::Acoustic});
    loose.gotoAndStop(2);
    stage.setSound(nullptr);
    Clip& c = clip(3);
    c.setFrameTone(2, Tone{110.0, Timbre::Acoustic});
    c.gotoAndStop(2);
    EXPECT_TRUE(sound.tones.empty());
    EXPECT_EQ(c.currentFrame(), 2);
}

TEST_F(Clips, FrameLooksVaryTheCurrentLook) {
    auto base = std::make_shared<Look>();
    auto lit = std::make_shared<Look>();
    auto pressed = std::make_shared<Look>();
    Clip& c = clip(10);
    c.look = base;
    c.setFrameLook(2, 4, lit);
    c.setFrameLook(5, 5, pressed);
    struct Case {
        int frame;
        const Look* look;
    };
    for (Case k : {Case{1, base.get()}, Case{2, lit.get()}, Case{4, lit.get()},
                   Case{5, pressed.get()}, Case{6, base.get()}, Case{10, base.get()}}) {
        SCOPED_TRACE(k.frame);
        c.gotoAndStop(k.frame);
        EXPECT_EQ(c.currentLook(), k.look);
    }
}

TEST_F(Clips, ShorteningTheTimelineKeepsThePlayHeadOnIt) {
    Clip& c = clip(10);
    c.gotoAndStop(8);
    c.setTotalFrames(5);
    EXPECT_EQ(c.currentFrame(), 5);
    c.setTotalFrames(20);
    EXPECT_EQ(c.currentFrame(), 5);
}

TEST_F(Clips, ClipsInsideOtherNodesAdvanceToo) {
    Node& layer = stage.screens().add<Node>("layer");
    layer.visible = false; // hidden clips keep time
    Clip& deep = layer.add<Node>("group").add<Clip>("deep", 3);
    deep.play();
    rt.frame();
    EXPECT_EQ(deep.currentFrame(), 2);
}

TEST_F(Clips, AFrameActionMayTakeItsClipOffTheStage) {
    Node& layer = stage.screens().add<Node>("layer");
    Clip& c = layer.add<Clip>("popup", 4);
    int after = 0;
    c.addFrameAction(3, [&](Clip& self) { stage.retire(layer.removeChild(self)); });
    c.addFrameAction(3, [&](Clip& self) { after += self.currentFrame(); });
    c.play();
    rt.frame();
    rt.frame();
    EXPECT_EQ(layer.child("popup"), nullptr);
    EXPECT_EQ(after, 3);
}

TEST_F(Clips, AFrameActionMayRetireItsClipOutsideAnyDispatch) {
    Node& layer = stage.screens().add<Node>("layer");
    Clip& c = layer.add<Clip>("popup", 4);
    int after = 0;
    c.addFrameAction(3, [&](Clip& self) { stage.retire(layer.removeChild(self)); });
    c.addFrameAction(3, [&](Clip& self) { after += self.currentFrame(); });
    c.gotoAndStop(3); // straight from code, not from an event or a frame
    EXPECT_EQ(layer.child("popup"), nullptr);
    EXPECT_EQ(after, 3);
}

TEST_F(Clips, AClipRemovedByAnotherDuringAFrameIsNotTicked) {
    Node& layer = stage.screens().add<Node>("layer");
    Clip& first = layer.add<Clip>("first", 4);
    Clip& second = layer.add<Clip>("second", 4);
    int secondEntered = 0;
    second.addFrameAction(2, [&](Clip&) { ++secondEntered; });
    first.addFrameAction(2, [&](Clip&) { stage.retire(layer.removeChild(second)); });
    first.play();
    second.play();
    rt.frame();
    EXPECT_EQ(secondEntered, 0);
}

} // namespace
} // namespace plectaro::runtime
