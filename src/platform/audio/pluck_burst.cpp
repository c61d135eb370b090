/*
 * Builds the one-period excitation that sets a string ringing. Raw noise goes into the scratch
 * span, is combed into the period, low-passed and finally scaled; the level comes last because
 * both filters change it. Each call advances the caller's noise source by one period, so a burst
 * depends on those drawn before it.
 */
#include "platform/audio/pluck_burst.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

namespace plectaro::audio {

namespace {

// The burst is one period of a periodic wave, so both filters wrap around its end.
void notchPickPosition(std::span<const float> noise, std::span<float> period, double pickPosition) {
    const std::size_t length = period.size();
    // A length of 100 and a pick position of 0.13 give an offset of 13. An offset of 0 or the full
    // length would subtract each sample from itself and leave silence, so both are clamped away.
    const auto offset = static_cast<std::size_t>(
        std::clamp<double>(std::round(pickPosition * static_cast<double>(length)), 1.0,
                           static_cast<double>(length - 1)));
    for (std::size_t n = 0; n < length; ++n) {
        // Adding length first keeps the unsigned index from going below zero. The input must be a
        // separate buffer, since samples from elsewhere in the period are still needed.
        period[n] = noise[n] - noise[(n + length - offset) % length];
    }
}

void soften(std::span<float> period, double softness) {
    const auto pole = static_cast<float>(softness);
    float state = 0.0f;
    // A first lap only warms the filter up, so the wrap-around is seamless in the second.
    for (const float sample : period) {
        state = (1.0f - pole) * sample + pole * state;
    }
    for (float& sample : period) {
        state = (1.0f - pole) * sample + pole * state;
        sample = state;
    }
}

void normalise(std::span<float> period, double level) {
    double sum = 0.0;
    for (const float sample : period) {
        sum += sample;
    }
    const double mean = sum / static_cast<double>(period.size());
    double energy = 0.0;
    for (float& sample : period) {
        sample = static_cast<float>(sample - mean);
        energy += static_cast<double>(sample) * sample;
    }
    const double rms = std::sqrt(energy / static_cast<double>(period.size()));
    // A burst with no energy stays silent instead of dividing by zero.
    const auto scale = static_cast<float>(rms > 0.0 ? level / rms : 0.0);
    for (float& sample : period) {
        sample *= scale;
    }
}

} // namespace

void writePluckBurst(std::span<float> period, std::span<float> scratch,
                     const TimbreVoicing& voicing, NoiseSource& noise) {
    assert(period.size() >= 2 && scratch.size() >= period.size());
    const std::span<float> raw = scratch.first(period.size());
    for (float& sample : raw) {
        sample = noise.next();
    }
    notchPickPosition(raw, period, voicing.pickPosition);
    soften(period, voicing.pluckSoftness);
    normalise(period, voicing.pluckLevel);
}

} // namespace plectaro::audio
