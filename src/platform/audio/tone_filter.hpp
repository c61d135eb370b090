#pragma once

#include "platform/audio/timbre_voicing.hpp"

namespace plectaro::audio {

// A normalised biquad, y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2.
struct BiquadCoefficients {
    float b0 = 1.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
};

// The usual audio-cookbook designs. A corner at or above Nyquist passes the signal unchanged.
BiquadCoefficients designToneFilter(const ToneFilterDesign& design, double sampleRate);

} // namespace plectaro::audio
