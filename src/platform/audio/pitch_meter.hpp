#pragma once

#include <span>

namespace plectaro::audio {

// Amplitude of the component at frequencyHz in a Hann-windowed DTFT of the samples, scaled
// so that a steady sine of amplitude A reads A.
double componentAmplitude(std::span<const float> samples, double sampleRate, double frequencyHz);

// Frequency of the strongest peak within a semitone of guessHz: a coarse scan of the
// Hann-windowed DTFT a bin apart, then parabolic refinement on ever closer points.
// The guess only keeps the search off other notes and harmonics; it does not bias the answer.
double measureFrequencyNear(std::span<const float> samples, double sampleRate, double guessHz);

double centsBetween(double measuredHz, double referenceHz);

} // namespace plectaro::audio
