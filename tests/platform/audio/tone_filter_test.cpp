/*
 * Checks the filters that colour each timbre by evaluating their coefficients as a frequency
 * response. designToneFilter yields a biquad, gainDbAt reads its gain at one frequency, and the
 * tests compare that with the design's own figures, at the band edges and for a corner beyond
 * Nyquist.
 */
#include "platform/audio/tone_filter.hpp"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <numbers>

namespace plectaro::audio {
namespace {

constexpr double kRate = 48000.0;

double gainDbAt(const BiquadCoefficients& c, double hz) {
    using Complex = std::complex<double>;
    const Complex zInv = std::polar(1.0, -2.0 * std::numbers::pi * hz / kRate);
    const Complex numerator = Complex(c.b0) + Complex(c.b1) * zInv + Complex(c.b2) * zInv * zInv;
    // The leading 1.0 means the coefficients are already divided by a0. At 0 Hz zInv is 1, so the
    // gain is (b0 + b1 + b2) / (1 + a1 + a2).
    const Complex denominator = 1.0 + Complex(c.a1) * zInv + Complex(c.a2) * zInv * zInv;
    return 20.0 * std::log10(std::abs(numerator / denominator));
}

class EachToneFilter : public ::testing::TestWithParam<ToneFilterDesign> {};

TEST_P(EachToneFilter, HasItsDesignedGainAtItsFrequencyAndPassesDc) {
    const ToneFilterDesign design = GetParam();
    const BiquadCoefficients c = designToneFilter(design, kRate);
    // A resonant lowpass peaks by its Q at the corner.
    const double expected =
        design.kind == ToneFilterKind::Peaking ? design.gainDb : 20.0 * std::log10(design.q);
    // For a lowpass a Q of 2 means about +6 dB at the corner, and a Q of 0.5 about -6 dB.
    EXPECT_NEAR(gainDbAt(c, design.frequencyHz), expected, 0.01);
    EXPECT_NEAR(gainDbAt(c, 0.0), 0.0, 0.01);
    // A peaking filter must return to unity far from its centre, while a lowpass must have cut
    // deeply by 20 kHz.
    if (design.kind == ToneFilterKind::Peaking) {
        EXPECT_NEAR(gainDbAt(c, 20000.0), 0.0, 0.1);
    } else {
        EXPECT_LT(gainDbAt(c, 20000.0), -30.0);
    }
}

INSTANTIATE_TEST_SUITE_P(BothTimbres, EachToneFilter,
                         ::testing::Values(voicingFor(services::Timbre::Acoustic).toneFilters[0],
                                           voicingFor(services::Timbre::Acoustic).toneFilters[1],
                                           voicingFor(services::Timbre::Electric).toneFilters[0],
                                           voicingFor(services::Timbre::Electric).toneFilters[1]));

// Nyquist is 24000 Hz here. The tight tolerance up to 20 kHz calls for a true pass-through, not a
// lowpass with its corner moved just below Nyquist.
TEST(ToneFilter, ACornerAboveNyquistPassesEverything) {
    const BiquadCoefficients c =
        designToneFilter({ToneFilterKind::Lowpass, 30000.0, 0.7, 0.0}, kRate);
    for (const double hz : {0.0, 1000.0, 20000.0}) {
        EXPECT_NEAR(gainDbAt(c, hz), 0.0, 1e-9);
    }
}

} // namespace
} // namespace plectaro::audio
