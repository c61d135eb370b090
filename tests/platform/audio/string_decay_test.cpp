/*
 * Measures how long rendered notes ring and what is left when they end. The wanted decay time
 * comes from voicingAt for the note's timbre and pitch, and the engine's output is held against
 * it. One group derives the decay from two spectral readings, another renders to the end and looks
 * for freed voices and exact zeros, and a plain loop compares the two timbres over the neck.
 */
#include "platform/audio/audio_engine.hpp"
#include "platform/audio/offline_render.hpp"
#include "platform/audio/pitch_meter.hpp"
#include "platform/audio/timbre_voicing.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <span>

namespace plectaro::audio::testing {
namespace {

using services::Timbre;
using services::Tone;

constexpr double kRate = 48000.0;

class ARingingNote : public ::testing::TestWithParam<Tone> {};

// Read off the fundamental's level in two windows a second apart; the tone filters and the
// pluck shape are linear and fixed, so only the loop sets how fast it falls.
TEST_P(ARingingNote, DecaysAtItsVoicingsRate) {
    const Tone tone = GetParam();
    const double wanted = voicingAt(voicingFor(tone.timbre), tone.frequencyHz).decaySeconds;
    AudioEngine engine;
    engine.play(tone);
    renderFrames(engine, framesIn(0.3));
    const std::vector<float> early = renderFrames(engine, 8192).left();
    // Subtracting the early window's length puts the starts of the two windows exactly one second
    // apart.
    renderFrames(engine, framesIn(1.0) - 8192);
    const std::vector<float> late = renderFrames(engine, 8192).left();

    // Both windows have the same length and frequency, so their common scaling cancels in the
    // ratio.
    const double dropDb = 20.0 * std::log10(componentAmplitude(early, kRate, tone.frequencyHz) /
                                            componentAmplitude(late, kRate, tone.frequencyHz));
    // The drop is in dB per second and the decay time is the time to fall 60 dB. A note that loses
    // 15 dB in the second has a decay of 60 / 15 = 4 s.
    EXPECT_NEAR(60.0 / dropDb, wanted, 0.03 * wanted);
}

INSTANTIATE_TEST_SUITE_P(AcrossTheNeck, ARingingNote,
                         ::testing::Values(Tone{neckPitchHz(8), Timbre::Acoustic},
                                           Tone{neckPitchHz(30), Timbre::Acoustic},
                                           Tone{neckPitchHz(63), Timbre::Acoustic},
                                           Tone{neckPitchHz(8), Timbre::Electric},
                                           Tone{neckPitchHz(30), Timbre::Electric},
                                           Tone{neckPitchHz(63), Timbre::Electric}));

TEST(Voicing, TheElectricRingsLongerThanTheAcousticEverywhere) {
    for (int pitch = 0; pitch < kNeckPitches; ++pitch) {
        const double hz = neckPitchHz(pitch);
        EXPECT_GT(voicingAt(voicingFor(Timbre::Electric), hz).decaySeconds,
                  voicingAt(voicingFor(Timbre::Acoustic), hz).decaySeconds)
            << pitch;
    }
}

class AFinishedNote : public ::testing::TestWithParam<Tone> {};

// A voice that has died away is freed, its output is exactly silent, and nothing on the way
// down was left subnormal.
TEST_P(AFinishedNote, FreesItsVoiceAndFallsToTrueSilence) {
    const Tone tone = GetParam();
    const double decay = voicingAt(voicingFor(tone.timbre), tone.frequencyHz).decaySeconds;
    AudioEngine engine;
    engine.play(tone);
    // Twice the decay time is a fall of about 120 dB, by which point the voice must have been
    // given up.
    const StereoRender out = renderFrames(engine, framesIn(2.0 * decay));
    EXPECT_EQ(engine.soundingVoices(), 0);
    // Samples are interleaved in pairs, so this covers the last 256 frames of both channels.
    EXPECT_EQ(peakOf(std::span(out.interleaved).last(2 * 256)), 0.0f);
    for (const float sample : out.interleaved) {
        // Arithmetic on subnormal floats can be many times slower on common processors; exact
        // zeros are fine here.
        ASSERT_NE(std::fpclassify(sample), FP_SUBNORMAL);
    }
}

INSTANTIATE_TEST_SUITE_P(Extremes, AFinishedNote,
                         ::testing::Values(Tone{neckPitchHz(0), Timbre::Electric},
                                           Tone{neckPitchHz(0), Timbre::Acoustic},
                                           Tone{neckPitchHz(67), Timbre::Electric},
                                           Tone{neckPitchHz(67), Timbre::Acoustic}));

} // namespace
} // namespace plectaro::audio::testing
