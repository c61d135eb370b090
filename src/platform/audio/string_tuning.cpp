#include "platform/audio/string_tuning.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plectaro::audio {

namespace {

// The allpass keeps a fraction in [0.5, 1.5): its coefficient stays within about +-1/3, far
// from the pole at -1 whose slow transient would smear the attack.
constexpr double kLowestAllpassDelay = 0.5;

// Even a note asked to ring for ever must lose something per trip, or it never ends.
constexpr double kHighestLoopGain = 0.99995;

} // namespace

double onePolePhaseDelay(double pole, double omega) {
    return std::atan2(pole * std::sin(omega), 1.0 - pole * std::cos(omega)) / omega;
}

double onePoleMagnitude(double pole, double omega) {
    return (1.0 - pole) / std::sqrt(1.0 - 2.0 * pole * std::cos(omega) + pole * pole);
}

double allpassCoefficientFor(double delay, double omega) {
    // arg A = -omega + 2 atan(c sin(omega) / (1 + c cos(omega))); setting it to -delay * omega
    // and solving for c gives this closed form.
    return std::sin(omega * (1.0 - delay) / 2.0) / std::sin(omega * (1.0 + delay) / 2.0);
}

LoopTuning tuneLoop(double frequencyHz, double sampleRate, const StringVoicing& voicing) {
    const double omega = 2.0 * std::numbers::pi * frequencyHz / sampleRate;
    const double period = sampleRate / frequencyHz;
    const double pole = voicing.loopPole;

    const double delayAfterFilter = period - onePolePhaseDelay(pole, omega);
    const double whole = std::floor(delayAfterFilter - kLowestAllpassDelay);

    // The whole loop must lose 60 dB in decaySeconds, that is this much per period.
    const double gainPerPeriod = std::pow(10.0, -3.0 / (voicing.decaySeconds * frequencyHz));
    const double loopGain =
        std::min(gainPerPeriod / onePoleMagnitude(pole, omega), kHighestLoopGain);

    return {.delayLength = static_cast<int>(whole),
            .allpassCoefficient = allpassCoefficientFor(delayAfterFilter - whole, omega),
            .loopGain = loopGain,
            .loopPole = pole};
}

} // namespace plectaro::audio
