#pragma once

#include "platform/audio/audio_engine.hpp"

#include <cmath>
#include <span>
#include <vector>

namespace plectaro::audio::testing {

// The neck's pitch numbers: 0 is B0, 46 is A4.
inline double neckPitchHz(int pitch) {
    return 440.0 * std::pow(2.0, (pitch - 46) / 12.0);
}

inline constexpr int kNeckPitches = 68;

inline int framesIn(double seconds, int sampleRate = 48000) {
    return static_cast<int>(std::lround(seconds * sampleRate));
}

// Interleaved stereo as the device gets it.
struct StereoRender {
    std::vector<float> interleaved;

    int frames() const { return static_cast<int>(interleaved.size() / 2); }
    std::vector<float> channel(int index) const;
    std::vector<float> left() const { return channel(0); }
    std::vector<float> right() const { return channel(1); }
};

// Renders through `engine` in device-sized blocks, as the audio callback would.
StereoRender renderFrames(AudioEngine& engine, int frames, int blockFrames = 256);

// Largest jump between neighbouring samples: a click shows up as one big step.
float largestStep(std::span<const float> samples);

float peakOf(std::span<const float> samples);

} // namespace plectaro::audio::testing
