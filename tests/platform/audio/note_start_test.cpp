#include "platform/audio/audio_engine.hpp"
#include "platform/audio/offline_render.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

namespace plectaro::audio::testing {
namespace {

using services::Timbre;

constexpr int kRate = 48000;
constexpr int kBuffer = 256;
// The clock of these tests: buffer n begins at kT0 + n buffers, to the nanosecond.
constexpr std::int64_t kT0 = 1'000'000'000;
constexpr std::int64_t kDelayNs = 6'000'000; // 288 frames at 48 kHz

std::int64_t bufferStartNs(int n) {
    return kT0 + static_cast<std::int64_t>(n) * kBuffer * 1'000'000'000 / kRate;
}

std::int64_t framesAfterT0(std::int64_t ns) {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(ns - kT0) * kRate / 1e9));
}

// A device loop rendered offline: buffers of 256 frames, each told when it begins, and the
// app's commands queued before the buffer the test names.
class DeviceLoop {
public:
    explicit DeviceLoop(std::int64_t delayNs = kDelayNs)
        : engine_(MixerSettings{}, StartTiming{delayNs, 50'000'000}) {}

    AudioEngine& engine() { return engine_; }

    // A touch read at eventNs that plays a note, seen by the callback of buffer `buffer`.
    void touch(std::int64_t eventNs, int buffer, double hz = 220.0) {
        renderUntil(buffer);
        engine_.setInputTime(eventNs);
        engine_.play({hz, Timbre::Acoustic});
        engine_.setInputTime(0);
    }
    // Renders every buffer before `buffer`.
    void renderUntil(int buffer) {
        while (rendered_ < buffer) {
            const std::size_t at = output_.size();
            output_.resize(at + 2 * kBuffer);
            engine_.render(output_.data() + at, kBuffer, bufferStartNs(rendered_));
            ++rendered_;
        }
    }
    // The first frame of the output that is not silence; nullopt when all of it is.
    std::optional<std::int64_t> firstSound() const {
        for (std::size_t i = 0; i < output_.size(); ++i) {
            if (output_[i] != 0.0f) {
                return static_cast<std::int64_t>(i / 2);
            }
        }
        return std::nullopt;
    }
    float peakBetween(std::int64_t from, std::int64_t to) const {
        float peak = 0;
        for (std::int64_t f = from; f < to && 2 * f < static_cast<std::int64_t>(output_.size());
             ++f) {
            peak = std::max(peak, std::fabs(output_[static_cast<std::size_t>(2 * f)]));
        }
        return peak;
    }

private:
    AudioEngine engine_;
    std::vector<float> output_;
    int rendered_ = 0;
};

struct StartCase {
    const char* name;
    // When the touch is read, in buffers after kT0 (2.5 = halfway through buffer 2).
    double eventBuffers;
    // The buffer whose callback first sees the command.
    int seenBy;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class NoteStarts : public ::testing::TestWithParam<StartCase> {};

// Whatever the phase of the touch within the device's buffers, and whether the next
// callback or the one after picks its command up, the note begins on the frame that lies
// the start delay after the touch.
TEST_P(NoteStarts, BeginOnTheFrameTheDelayAfterTheTouch) {
    const StartCase& c = GetParam();
    DeviceLoop loop;
    const auto eventNs =
        kT0 + static_cast<std::int64_t>(std::llround(c.eventBuffers * kBuffer * 1e9 / kRate));
    loop.touch(eventNs, c.seenBy);
    loop.renderUntil(c.seenBy + 4);
    ASSERT_TRUE(loop.firstSound().has_value());
    EXPECT_EQ(*loop.firstSound(), framesAfterT0(eventNs + kDelayNs));
    EXPECT_EQ(loop.engine().lateStarts(), 0u);
    NoteStart logged;
    ASSERT_TRUE(loop.engine().nextNoteStart(logged));
    EXPECT_EQ(logged.inputNs, eventNs);
    EXPECT_NEAR(static_cast<double>(logged.startNs - logged.inputNs), kDelayNs, 1e9 / kRate);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoteStarts,
    ::testing::Values(StartCase{"JustAfterABufferBegan", 2.001, 3}, StartCase{"MidBuffer", 2.5, 3},
                      StartCase{"JustBeforeTheNextBuffer", 2.99, 3},
                      StartCase{"OnABuffersFirstFrame", 3.0, 3},
                      // Handling took long enough that the next callback missed it.
                      StartCase{"SeenOneCallbackLate", 2.95, 4},
                      // Queued ahead of its buffer: it waits there for its frame.
                      StartCase{"SeenEarly", 2.2, 1}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST(NoteStartTiming, TouchesAtAnyPhaseAllSoundAfterTheSameDelay) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> phase(0.0, 1.0);
    for (int i = 0; i < 40; ++i) {
        DeviceLoop loop;
        const double at = 1.0 + phase(random);
        const auto eventNs =
            kT0 + static_cast<std::int64_t>(std::llround(at * kBuffer * 1e9 / kRate));
        loop.touch(eventNs, 2);
        loop.renderUntil(6);
        ASSERT_TRUE(loop.firstSound().has_value()) << "touch " << i;
        const double heardAfterMs =
            (static_cast<double>(*loop.firstSound()) * 1e9 / kRate - (eventNs - kT0)) / 1e6;
        // One frame is the whole spread a sample grid allows: 0.02 ms.
        EXPECT_NEAR(heardAfterMs, kDelayNs / 1e6, 1000.0 / kRate) << "touch " << i;
    }
}

TEST(NoteStartTiming, ATouchTooLateForItsFrameStartsAtOnceAndIsCounted) {
    DeviceLoop loop;
    // Read in buffer 1, but its command reaches only the callback of buffer 4, after its frame.
    const std::int64_t eventNs = bufferStartNs(1) + 1000;
    loop.touch(eventNs, 4);
    loop.renderUntil(6);
    ASSERT_TRUE(loop.firstSound().has_value());
    EXPECT_EQ(*loop.firstSound(), 4 * kBuffer);
    EXPECT_EQ(loop.engine().lateStarts(), 1u);
}

TEST(NoteStartTiming, ANoteWithoutATouchStartsAtTheBuffersFirstFrame) {
    DeviceLoop loop;
    loop.renderUntil(2);
    loop.engine().play({220.0, Timbre::Electric}); // a timer's or a frame action's note
    loop.renderUntil(4);
    ASSERT_TRUE(loop.firstSound().has_value());
    EXPECT_EQ(*loop.firstSound(), 2 * kBuffer);
    NoteStart logged;
    EXPECT_FALSE(loop.engine().nextNoteStart(logged)); // only touches are logged
}

TEST(NoteStartTiming, ACommandQueuedAfterATouchedNoteNeverOvertakesIt) {
    // The app stops all sound right after the touch: the stop lands on the note's frame, so
    // the note is cut as soon as it begins instead of ringing on past the stop.
    DeviceLoop loop;
    const std::int64_t eventNs = bufferStartNs(1) + 2'000'000;
    loop.touch(eventNs, 2);
    loop.engine().stopAll();
    loop.renderUntil(12);
    const std::int64_t start = framesAfterT0(eventNs + kDelayNs);
    ASSERT_TRUE(loop.firstSound().has_value());
    EXPECT_EQ(*loop.firstSound(), start);
    // The stop fades over 15 ms; after it, silence.
    EXPECT_EQ(loop.peakBetween(start + framesIn(0.016), start + framesIn(0.03)), 0.0f);
}

TEST(NoteStartTiming, AStopQueuedBeforeATouchLeavesTheTouchedNoteRinging) {
    DeviceLoop loop;
    const std::int64_t eventNs = bufferStartNs(1) + 2'000'000;
    loop.renderUntil(2);
    loop.engine().stopAll();
    loop.touch(eventNs, 2);
    loop.renderUntil(12);
    const std::int64_t start = framesAfterT0(eventNs + kDelayNs);
    EXPECT_GT(loop.peakBetween(start + framesIn(0.016), start + framesIn(0.03)), 0.01f);
}

TEST(NoteStartTiming, RenderingWithoutAClockStartsEveryNoteAtOnce) {
    AudioEngine engine(MixerSettings{}, StartTiming{kDelayNs, 50'000'000});
    engine.setInputTime(kT0);
    engine.play({220.0, Timbre::Acoustic});
    engine.setInputTime(0);
    const StereoRender block = renderFrames(engine, kBuffer);
    EXPECT_NE(block.interleaved[0], 0.0f);
}

} // namespace
} // namespace plectaro::audio::testing
