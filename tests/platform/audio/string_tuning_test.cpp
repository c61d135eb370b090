/*
 * Verifies the mathematics behind the string loop without rendering sound. tuneLoop turns a pitch
 * and a voicing into delay, allpass and loss settings, and loopResponse rebuilds the loop's
 * complex gain from them, so phase shows the pitch and magnitude the decay. The remaining tests
 * check the helper formulas for the allpass and the one-pole lowpass against responses written out
 * in place.
 */
#include "platform/audio/offline_render.hpp"
#include "platform/audio/string_tuning.hpp"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <numbers>

namespace plectaro::audio::testing {
namespace {

using Complex = std::complex<double>;

constexpr double kRate = 48000.0;

// A point e^(i*omega) stands for a frequency of omega radians per sample; dividing by it delays by
// one sample.
Complex onUnitCircle(double omega) {
    return std::polar(1.0, omega);
}

// The loop's transfer z^-N A(z) H(z), evaluated directly from the filter definitions.
Complex loopResponse(const LoopTuning& tuning, double omega) {
    const Complex z = onUnitCircle(omega);
    const Complex delay = std::pow(z, -tuning.delayLength);
    const double c = tuning.allpassCoefficient;
    const Complex allpass = (c + 1.0 / z) / (1.0 + c / z);
    const double p = tuning.loopPole;
    // The factor 1 - p gives the lowpass unit gain at zero frequency, so loopGain alone sets the
    // gain there.
    const Complex loss = tuning.loopGain * (1.0 - p) / (1.0 - p / z);
    return delay * allpass * loss;
}

struct LoopCase {
    double frequencyHz;
    StringVoicing voicing;
};

class LoopTuningAt : public ::testing::TestWithParam<LoopCase> {};

// Going once round the loop at the fundamental must come back in phase: that is the pitch.
TEST_P(LoopTuningAt, PutsTheFundamentalExactlyOnePeriodRoundTheLoop) {
    const LoopCase c = GetParam();
    const LoopTuning tuning = tuneLoop(c.frequencyHz, kRate, c.voicing);
    const double omega = 2.0 * std::numbers::pi * c.frequencyHz / kRate;
    // std::arg folds whole turns away, so a trip of one full period reads as 0. At 5000 Hz the
    // period is 9.6 samples, which the whole-sample delay must share with the delays of the two
    // filters.
    EXPECT_NEAR(std::arg(loopResponse(tuning, omega)), 0.0, 1e-9);
    EXPECT_GE(tuning.delayLength, 1);
    // A small coefficient keeps the allpass pole far from the unit circle.
    EXPECT_LT(std::abs(tuning.allpassCoefficient), 0.5);
}

// The fundamental loses exactly 60 dB over the decay time.
TEST_P(LoopTuningAt, LosesSixtyDecibelsOverTheDecayTime) {
    const LoopCase c = GetParam();
    const LoopTuning tuning = tuneLoop(c.frequencyHz, kRate, c.voicing);
    const double omega = 2.0 * std::numbers::pi * c.frequencyHz / kRate;
    // The signal goes round once per period. At 5000 Hz with a decay of 0.05 s that is 250 trips,
    // so each may lose only 60 / 250 = 0.24 dB.
    const double periods = c.voicing.decaySeconds * c.frequencyHz;
    const double lossDb = -20.0 * periods * std::log10(std::abs(loopResponse(tuning, omega)));
    EXPECT_NEAR(lossDb, 60.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    AcrossTheNeck, LoopTuningAt,
    ::testing::Values(LoopCase{neckPitchHz(0), {7.0, 0.55}}, LoopCase{neckPitchHz(0), {10.0, 0.0}},
                      LoopCase{neckPitchHz(17), {5.0, 0.4}}, LoopCase{neckPitchHz(34), {4.0, 0.3}},
                      LoopCase{neckPitchHz(46), {3.0, 0.2}}, LoopCase{neckPitchHz(60), {2.0, 0.1}},
                      LoopCase{neckPitchHz(67), {2.0, 0.06}}, LoopCase{neckPitchHz(67), {3.5, 0.0}},
                      LoopCase{5000.0, {0.05, 0.05}}));

// Asked for more ring than the loss filter alone leaves, the loop still loses a little each
// trip rather than growing.
TEST(LoopTuning, StaysStableWhenTheDecayIsOutOfReach) {
    for (const double pole : {0.0, 0.6}) {
        // A decay of 1000 s at 440 Hz allows about 0.00014 dB per trip. With a pole of 0.6 the
        // lowpass alone loses more than that, and making up for it would take a gain above 1.
        const LoopTuning tuning = tuneLoop(440.0, kRate, {1000.0, pole});
        const double omega = 2.0 * std::numbers::pi * 440.0 / kRate;
        EXPECT_LT(tuning.loopGain, 1.0);
        EXPECT_LT(std::abs(loopResponse(tuning, omega)), 1.0);
        // A lowpass weakens the lowest frequencies least, so the loop is closest to growing near
        // zero frequency.
        EXPECT_LT(std::abs(loopResponse(tuning, 1e-6)), 1.0);
    }
}

struct AllpassCase {
    double delay;
    double frequencyHz;
};

class AllpassAt : public ::testing::TestWithParam<AllpassCase> {};

TEST_P(AllpassAt, HasTheRequestedPhaseDelayAtThatFrequency) {
    const AllpassCase c = GetParam();
    const double omega = 2.0 * std::numbers::pi * c.frequencyHz / kRate;
    const double coefficient = allpassCoefficientFor(c.delay, omega);
    const Complex z = onUnitCircle(omega);
    const Complex response = (coefficient + 1.0 / z) / (1.0 + coefficient / z);
    // Phase delay in samples is the negative phase over omega. The phases here stay well within
    // half a turn, so std::arg does not wrap.
    EXPECT_NEAR(-std::arg(response) / omega, c.delay, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Fractions, AllpassAt,
                         ::testing::Values(AllpassCase{0.5, 30.87}, AllpassCase{1.0, 440.0},
                                           AllpassCase{1.49, 440.0}, AllpassCase{0.5, 1480.0},
                                           AllpassCase{0.9, 1480.0}, AllpassCase{1.3, 4000.0}));

TEST(AllpassCoefficient, TendsToTheLowFrequencyRuleNearDc) {
    for (const double delay : {0.5, 0.8, 1.2}) {
        // A delay of 0.5 gives 0.5 / 1.5 = 1/3, and 1.2 gives -0.2 / 2.2, about -0.09; the sign
        // changes at one sample.
        EXPECT_NEAR(allpassCoefficientFor(delay, 1e-5), (1.0 - delay) / (1.0 + delay), 1e-9);
    }
}

TEST(OnePoleLowpass, PhaseDelayAndMagnitudeMatchItsResponse) {
    // With a pole of 0 the filter passes everything unchanged, so its delay must be 0 and its
    // magnitude 1.
    for (const double pole : {0.0, 0.3, 0.6}) {
        for (const double omega : {0.004, 0.1, 0.5}) {
            const Complex response = (1.0 - pole) / (1.0 - pole / onUnitCircle(omega));
            EXPECT_NEAR(onePolePhaseDelay(pole, omega), -std::arg(response) / omega, 1e-12);
            EXPECT_NEAR(onePoleMagnitude(pole, omega), std::abs(response), 1e-12);
        }
    }
}

} // namespace
} // namespace plectaro::audio::testing
