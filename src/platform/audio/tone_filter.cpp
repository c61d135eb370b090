/*
 * Turns a tone filter design into the five coefficients of a biquad. The corner frequency becomes
 * an angle per sample, the peaking or lowpass formula gives six raw coefficients from it, and
 * division by a0 brings them to the form the mixer's filters take.
 */
#include "platform/audio/tone_filter.hpp"

#include <cmath>
#include <numbers>

namespace plectaro::audio {

namespace {

struct Unnormalised {
    double b0, b1, b2, a0, a1, a2;
};

Unnormalised peaking(double cosine, double alpha, double gainDb) {
    // Half the gain in decibels, as a linear factor: at the centre the numerator and denominator
    // each contribute it once. 6 dB gives 1.413 here and 1.413 squared, about 2.0, at the peak.
    const double amplitude = std::pow(10.0, gainDb / 40.0);
    return {1.0 + alpha * amplitude, -2.0 * cosine, 1.0 - alpha * amplitude,
            1.0 + alpha / amplitude, -2.0 * cosine, 1.0 - alpha / amplitude};
}

Unnormalised lowpass(double cosine, double alpha) {
    const double side = (1.0 - cosine) / 2.0;
    return {side, 1.0 - cosine, side, 1.0 + alpha, -2.0 * cosine, 1.0 - alpha};
}

} // namespace

BiquadCoefficients designToneFilter(const ToneFilterDesign& design, double sampleRate) {
    if (design.frequencyHz >= sampleRate / 2.0) {
        return {};
    }
    const double omega = 2.0 * std::numbers::pi * design.frequencyHz / sampleRate;
    const double cosine = std::cos(omega);
    const double alpha = std::sin(omega) / (2.0 * design.q);
    const Unnormalised c = design.kind == ToneFilterKind::Peaking
                               ? peaking(cosine, alpha, design.gainDb)
                               : lowpass(cosine, alpha);
    // The division is done in double and narrowed last, so each coefficient is rounded to float
    // only once.
    return {static_cast<float>(c.b0 / c.a0), static_cast<float>(c.b1 / c.a0),
            static_cast<float>(c.b2 / c.a0), static_cast<float>(c.a1 / c.a0),
            static_cast<float>(c.a2 / c.a0)};
}

} // namespace plectaro::audio
