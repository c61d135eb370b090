#pragma once

#include "platform/audio/noise_source.hpp"
#include "platform/audio/timbre_voicing.hpp"

#include <span>

namespace plectaro::audio {

// Fills `period` with the string's shape at the moment of the pluck: seeded noise, notched
// where the pick position cancels harmonics, softened for a rounder pick, without DC, at the
// voicing's level. `scratch` must be at least as long as `period`.
void writePluckBurst(std::span<float> period, std::span<float> scratch,
                     const TimbreVoicing& voicing, NoiseSource& noise);

} // namespace plectaro::audio
