/*
 * Tests the pitch meter on signals whose frequency is known beforehand. synthesise turns a
 * TestTone into samples, measureFrequencyNear reads them back from a guess that is off, and
 * centsBetween gives the error. Further tests check componentAmplitude and the cents scale itself.
 */
#include "platform/audio/pitch_meter.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace plectaro::audio::testing {
namespace {

constexpr double kRate = 48000.0;

// A test signal: a fundamental, optionally a louder second and a third harmonic (a plucked
// string's loudest harmonic is often not the fundamental), optionally decaying.
struct TestTone {
    double frequencyHz;
    double phase;
    // Both harmonics are relative to the fundamental, whose amplitude is 0.5: 3.0 here means 1.5.
    double secondHarmonic;
    double thirdHarmonic;
    double decaySeconds; // 0 = steady
    int frames;
};

std::vector<float> synthesise(const TestTone& tone) {
    std::vector<float> samples(static_cast<std::size_t>(tone.frames));
    const double omega = 2.0 * std::numbers::pi * tone.frequencyHz / kRate;
    // Over decaySeconds the level falls to a thousandth, since exp(-log(1000)) = 1/1000. The check
    // keeps a steady tone from dividing by zero.
    const double decayPerSample =
        tone.decaySeconds > 0.0 ? std::log(1000.0) / (tone.decaySeconds * kRate) : 0.0;
    for (std::size_t n = 0; n < samples.size(); ++n) {
        const double t = static_cast<double>(n);
        // Fixed offsets of 1 and 2 radians keep the harmonics from starting at zero together. The
        // sum may pass 1.0, which float samples hold without clipping.
        const double wave = 0.5 * std::sin(omega * t + tone.phase) +
                            0.5 * tone.secondHarmonic * std::sin(2.0 * omega * t + 1.0) +
                            0.5 * tone.thirdHarmonic * std::sin(3.0 * omega * t + 2.0);
        samples[n] = static_cast<float>(wave * std::exp(-decayPerSample * t));
    }
    return samples;
}

class PitchMeterOnKnownTones : public ::testing::TestWithParam<TestTone> {};

TEST_P(PitchMeterOnKnownTones, ReadsTheFundamentalToAFiftiethOfACent) {
    const TestTone tone = GetParam();
    const std::vector<float> samples = synthesise(tone);
    // A guess 30 cents off shows that the answer comes from the signal, not from the guess.
    const double guess = tone.frequencyHz * std::pow(2.0, 30.0 / 1200.0);
    const double measured = measureFrequencyNear(samples, kRate, guess);
    EXPECT_NEAR(centsBetween(measured, tone.frequencyHz), 0.0, 0.02);
}

// Low tones get more frames: 30.8677 Hz has only about 21 periods in 32768.
INSTANTIATE_TEST_SUITE_P(
    Sines, PitchMeterOnKnownTones,
    ::testing::Values(TestTone{30.8677, 0.3, 0, 0, 0, 32768},
                      TestTone{61.7354, 2.0, 0, 0, 0, 16384}, TestTone{220.0, 1.1, 0, 0, 0, 8192},
                      TestTone{440.0, 0.0, 0, 0, 0, 8192}, TestTone{1003.7, 4.0, 0, 0, 0, 8192},
                      TestTone{1479.98, 5.5, 0, 0, 0, 8192}, TestTone{3000.3, 0.7, 0, 0, 0, 4096}));

// In the first row the second harmonic has three times the fundamental's amplitude, so a meter
// that took the loudest peak would read an octave too high.
INSTANTIATE_TEST_SUITE_P(StringLike, PitchMeterOnKnownTones,
                         ::testing::Values(TestTone{30.8677, 0.3, 3.0, 2.0, 6.0, 32768},
                                           TestTone{82.4069, 1.0, 2.0, 1.0, 4.0, 16384},
                                           TestTone{329.628, 2.5, 1.5, 0.5, 2.0, 8192},
                                           TestTone{1479.98, 0.2, 1.0, 0.0, 1.0, 8192}));

TEST(PitchMeter, ReadsTheAmplitudeOfEachComponent) {
    const std::vector<float> samples = synthesise({196.0, 0.4, 0.6, 0.2, 0.0, 16384});
    EXPECT_NEAR(componentAmplitude(samples, kRate, 196.0), 0.5, 0.005);
    EXPECT_NEAR(componentAmplitude(samples, kRate, 392.0), 0.3, 0.003);
    EXPECT_NEAR(componentAmplitude(samples, kRate, 588.0), 0.1, 0.001);
    // 294 Hz lies midway between the first two components, where the signal has none.
    EXPECT_LT(componentAmplitude(samples, kRate, 294.0), 1e-4);
}

TEST(PitchMeter, CentsAreLogarithmic) {
    EXPECT_NEAR(centsBetween(880.0, 440.0), 1200.0, 1e-9);
    EXPECT_NEAR(centsBetween(440.0 * std::pow(2.0, 1.0 / 12.0), 440.0), 100.0, 1e-9);
    // The sign follows the first argument: below the second it is negative.
    EXPECT_NEAR(centsBetween(220.0, 440.0), -1200.0, 1e-9);
}

} // namespace
} // namespace plectaro::audio::testing
