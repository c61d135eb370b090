/*
 * Plays several notes through one AudioEngine and checks that they neither mask nor replace each
 * other. Each test queues notes, renders past the attack, then measures a window of the left
 * channel at the notes' own frequencies or counts the sounding voices. Where a level needs a
 * reference, a second engine renders the same timeline without the extra note.
 */
#include "platform/audio/audio_engine.hpp"
#include "platform/audio/offline_render.hpp"
#include "platform/audio/pitch_meter.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace plectaro::audio::testing {
namespace {

using services::Timbre;
using services::Tone;

constexpr double kRate = 48000.0;

TEST(Polyphony, TwoNotesSoundTogether) {
    const Tone low{110.0, Timbre::Acoustic};
    const Tone high{164.814, Timbre::Electric};
    AudioEngine engine;
    engine.play(low);
    engine.play(high);
    // This render is thrown away so that the measured window starts after the pluck's onset.
    renderFrames(engine, framesIn(0.2));
    const std::vector<float> mix = renderFrames(engine, 16384).left();

    // Between the two notes and off every harmonic of both: only leakage lives here.
    const double floor = componentAmplitude(mix, kRate, 137.0);
    for (const Tone& tone : {low, high}) {
        SCOPED_TRACE(tone.frequencyHz);
        // A factor of 100 is 40 dB above the leakage floor.
        EXPECT_GT(componentAmplitude(mix, kRate, tone.frequencyHz), 100.0 * floor);
        EXPECT_NEAR(
            centsBetween(measureFrequencyNear(mix, kRate, tone.frequencyHz), tone.frequencyHz), 0.0,
            0.5);
    }
}

struct LaterNote {
    const char* name;
    Tone first;
    Tone second;
};

class ALaterNote : public ::testing::TestWithParam<LaterNote> {};

// The first note must ring on exactly as it would alone, so its fundamental keeps its level.
TEST_P(ALaterNote, LeavesTheEarlierOneRinging) {
    const LaterNote& c = GetParam();
    AudioEngine both;
    AudioEngine alone;
    both.play(c.first);
    alone.play(c.first);
    // Both engines must advance by the same amount before the second pluck, or the two windows
    // would catch the first note at different points of its decay.
    renderFrames(both, framesIn(0.3));
    renderFrames(alone, framesIn(0.3));
    both.play(c.second);
    const std::vector<float> withSecond = renderFrames(both, 16384).left();
    const std::vector<float> withoutSecond = renderFrames(alone, 16384).left();

    const double ringing = componentAmplitude(withSecond, kRate, c.first.frequencyHz);
    const double reference = componentAmplitude(withoutSecond, kRate, c.first.frequencyHz);
    EXPECT_NEAR(ringing / reference, 1.0, 0.02);
    EXPECT_EQ(both.soundingVoices(), 2);
}

// The closest pair, 246.94 and 261.63 Hz, is about 14.7 Hz apart, or five bins of 48000 / 16384 =
// 2.93 Hz, so the fundamentals can still be told apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, ALaterNote,
    ::testing::Values(
        LaterNote{"HigherSameTimbre", {196.0, Timbre::Acoustic}, {261.63, Timbre::Acoustic}},
        LaterNote{"LowerOtherTimbre", {329.63, Timbre::Electric}, {123.47, Timbre::Acoustic}},
        LaterNote{"NeighbourFret", {246.94, Timbre::Electric}, {261.63, Timbre::Electric}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Polyphony, TheSameToneTwiceTakesTwoVoices) {
    AudioEngine engine;
    const Tone tone{220.0, Timbre::Acoustic};
    engine.play(tone);
    renderFrames(engine, framesIn(0.1));
    engine.play(tone);
    // No frames are rendered between these two plucks, so even simultaneous equal tones must each
    // get a voice.
    engine.play(tone);
    renderFrames(engine, framesIn(0.1));
    EXPECT_EQ(engine.soundingVoices(), 3);
}

} // namespace
} // namespace plectaro::audio::testing
