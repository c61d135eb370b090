/*
 * Plays each neck pitch in both timbres on a new engine, lets the start pass, then measures the
 * left channel and allows half a cent of error.
 */
#include "platform/audio/audio_engine.hpp"
#include "platform/audio/offline_render.hpp"
#include "platform/audio/pitch_meter.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <tuple>

namespace plectaro::audio::testing {
namespace {

using services::Timbre;

// Past the pluck's noise and the tone filters' own ringing.
constexpr double kSkipSeconds = 0.2;

// At least 48 periods, but never so long that the top notes have died away in it.
int measurementFrames(double frequencyHz) {
    // 440 Hz asks for 5236 frames and gets 8192; 220 Hz keeps its 10472. Below about 70 Hz the
    // upper limit wins, so those notes get fewer than 48 periods.
    return std::clamp(static_cast<int>(48.0 * 48000.0 / frequencyHz), 8192, 32768);
}

class EveryNeckPitch : public ::testing::TestWithParam<std::tuple<int, Timbre>> {};

TEST_P(EveryNeckPitch, SoundsWithinHalfACent) {
    const auto [pitch, timbre] = GetParam();
    const double expected = neckPitchHz(pitch);
    AudioEngine engine;
    engine.play({expected, timbre});
    // The samples are not kept: this moves the engine on by 0.2 s, and the next call continues the
    // same note.
    renderFrames(engine, framesIn(kSkipSeconds));
    const std::vector<float> tail = renderFrames(engine, measurementFrames(expected)).left();

    const double measured = measureFrequencyNear(tail, engine.sampleRate(), expected);
    EXPECT_NEAR(centsBetween(measured, expected), 0.0, 0.5)
        << "pitch " << pitch << " at " << expected << " Hz measured " << measured << " Hz";
}

std::string pitchName(const ::testing::TestParamInfo<std::tuple<int, Timbre>>& info) {
    const auto [pitch, timbre] = info.param;
    return (timbre == Timbre::Acoustic ? "Acoustic" : "Electric") + std::to_string(pitch);
}

// 68 pitches times 2 timbres, with names such as Acoustic46.
INSTANTIATE_TEST_SUITE_P(BothTimbres, EveryNeckPitch,
                         ::testing::Combine(::testing::Range(0, kNeckPitches),
                                            ::testing::Values(Timbre::Acoustic, Timbre::Electric)),
                         pitchName);

} // namespace
} // namespace plectaro::audio::testing
