/*
 * Checks the noise burst that starts a plucked string, one period at a time. burstOf builds a
 * burst from a timbre, a length and a seed, and harmonic reads single frequencies out of it with a
 * plain Fourier sum. The parameterised tests check mean, level and pick notch for several lengths,
 * and the plain tests compare seeds and timbres.
 */
#include "platform/audio/pluck_burst.hpp"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <numbers>
#include <numeric>
#include <vector>

namespace plectaro::audio {
namespace {

using services::Timbre;

std::vector<float> burstOf(Timbre timbre, std::size_t length, std::uint32_t seed) {
    std::vector<float> period(length);
    std::vector<float> scratch(length);
    // The generator starts afresh from the seed on each call, so equal arguments must give equal
    // bursts.
    NoiseSource noise(seed);
    writePluckBurst(period, scratch, voicingFor(timbre), noise);
    return period;
}

// Magnitude of harmonic k of the burst, taken as one period of a periodic wave.
double harmonic(const std::vector<float>& period, std::size_t k) {
    std::complex<double> sum = 0.0;
    const double n = static_cast<double>(period.size());
    for (std::size_t i = 0; i < period.size(); ++i) {
        sum += static_cast<double>(period[i]) *
               std::polar(1.0, -2.0 * std::numbers::pi * static_cast<double>(k * i) / n);
    }
    // The sum is not divided by the length, so callers compare magnitudes only within one burst or
    // as ratios.
    return std::abs(sum);
}

struct BurstCase {
    Timbre timbre;
    std::size_t length;
};

class PluckBurst : public ::testing::TestWithParam<BurstCase> {};

TEST_P(PluckBurst, HasNoDcAndTheVoicingsLevel) {
    const auto [timbre, length] = GetParam();
    const std::vector<float> burst = burstOf(timbre, length, 1234);
    // The 0.0 start value makes the sum run in double, which keeps rounding well below the 1e-6
    // tolerance.
    const double sum = std::accumulate(burst.begin(), burst.end(), 0.0);
    const double energy = std::inner_product(burst.begin(), burst.end(), burst.begin(), 0.0);
    EXPECT_NEAR(sum / static_cast<double>(length), 0.0, 1e-6);
    EXPECT_NEAR(std::sqrt(energy / static_cast<double>(length)), voicingFor(timbre).pluckLevel,
                1e-5);
}

// Plucking at a fraction m/n of the string cancels every harmonic that has a node there.
TEST_P(PluckBurst, CancelsTheHarmonicsWithANodeAtThePick) {
    const auto [timbre, length] = GetParam();
    const std::vector<float> burst = burstOf(timbre, length, 99);
    const auto offset = static_cast<std::size_t>(
        std::lround(voicingFor(timbre).pickPosition * static_cast<double>(length)));
    // Harmonic k has a node at the pick when k * offset is a multiple of length. An offset of 130
    // in 1000 has gcd 10, so the first such harmonic is 100.
    const std::size_t notched = length / std::gcd(length, offset);
    ASSERT_LT(notched, length / 2) << "choose a length that puts a notch below Nyquist";

    double neighbours = 0.0;
    for (const std::size_t k : {notched - 2, notched - 1, notched + 1, notched + 2}) {
        neighbours += harmonic(burst, k) / 4.0;
    }
    EXPECT_LT(harmonic(burst, notched), 1e-3 * neighbours);
}

INSTANTIATE_TEST_SUITE_P(Lengths, PluckBurst,
                         ::testing::Values(BurstCase{Timbre::Acoustic, 1000},
                                           BurstCase{Timbre::Acoustic, 300},
                                           BurstCase{Timbre::Electric, 1000},
                                           BurstCase{Timbre::Electric, 500}));

TEST(PluckBurst, IsRepeatableForASeedAndDiffersBetweenSeeds) {
    EXPECT_EQ(burstOf(Timbre::Acoustic, 300, 5), burstOf(Timbre::Acoustic, 300, 5));
    EXPECT_NE(burstOf(Timbre::Acoustic, 300, 5), burstOf(Timbre::Acoustic, 300, 6));
}

TEST(PluckBurst, IsSofterForTheElectric) {
    const auto highShare = [](Timbre timbre) {
        const std::vector<float> burst = burstOf(timbre, 1200, 42);
        double low = 0.0;
        double high = 0.0;
        // A length of 1200 puts Nyquist at harmonic 600. Dividing the upper harmonics by the lower
        // ones cancels the timbres' different levels.
        for (std::size_t k = 1; k < 600; ++k) {
            (k < 100 ? low : high) += harmonic(burst, k);
        }
        return high / low;
    };
    EXPECT_LT(highShare(Timbre::Electric), highShare(Timbre::Acoustic));
}

} // namespace
} // namespace plectaro::audio
