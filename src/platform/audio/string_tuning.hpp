#pragma once

#include "platform/audio/timbre_voicing.hpp"

namespace plectaro::audio {

// The loop of one string: a delay line of whole samples, a first-order allpass
//   A(z) = (c + z^-1) / (1 + c z^-1)
// for the fraction, and the loss filter
//   H(z) = g (1 - p) / (1 - p z^-1).
// Around the loop the phase delay at the fundamental is exactly one period.
struct LoopTuning {
    int delayLength = 0;
    double allpassCoefficient = 0.0;
    double loopGain = 0.0;
    double loopPole = 0.0;
};

// Phase delay, in samples, of the unity-DC-gain one-pole lowpass with this pole at omega.
double onePolePhaseDelay(double pole, double omega);

// Magnitude of that lowpass at omega.
double onePoleMagnitude(double pole, double omega);

// The allpass coefficient whose phase delay at omega (radians per sample) is `delay` samples.
// Solved at the fundamental itself rather than with the low-frequency rule (1 - c) / (1 + c),
// which near the top of the neck would spend a third of a cent of the tuning budget.
double allpassCoefficientFor(double delay, double omega);

LoopTuning tuneLoop(double frequencyHz, double sampleRate, const StringVoicing& voicing);

} // namespace plectaro::audio
