/*
 * Measures how strong one frequency is in a block of samples, and where a peak near a guess lies.
 * The samples are windowed once, and the transform is then evaluated directly at whatever
 * frequency is asked for, so results are not tied to FFT bins, but each frequency costs a full
 * pass over the samples.
 */
#include "platform/audio/pitch_meter.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace plectaro::audio {

namespace {

class WindowedSignal {
public:
    // Needs at least three samples: the window is zero at both ends, so fewer leave no window sum
    // to divide by.
    explicit WindowedSignal(std::span<const float> samples) : values_(samples.size()) {
        const double last = static_cast<double>(samples.size() - 1);
        for (std::size_t n = 0; n < samples.size(); ++n) {
            const double window =
                0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(n) / last);
            values_[n] = window * samples[n];
            windowSum_ += window;
        }
    }

    // |DTFT| at omega, as a sine amplitude.
    double amplitudeAt(double omega) const {
        // One complex multiplication per sample turns the phasor, instead of a sine and cosine
        // each time.
        const std::complex<double> rotation = std::polar(1.0, -omega);
        std::complex<double> phasor = 1.0;
        std::complex<double> sum = 0.0;
        for (const double value : values_) {
            sum += value * phasor;
            phasor *= rotation;
        }
        // A real sine splits its amplitude between positive and negative frequency, hence the 2;
        // the window sum undoes the window's own attenuation.
        return 2.0 * std::abs(sum) / windowSum_;
    }

    std::size_t size() const { return values_.size(); }

private:
    std::vector<double> values_;
    double windowSum_ = 0.0;
};

double toOmega(double hz, double sampleRate) {
    return 2.0 * std::numbers::pi * hz / sampleRate;
}

} // namespace

double componentAmplitude(std::span<const float> samples, double sampleRate, double frequencyHz) {
    return WindowedSignal(samples).amplitudeAt(toOmega(frequencyHz, sampleRate));
}

double measureFrequencyNear(std::span<const float> samples, double sampleRate, double guessHz) {
    const WindowedSignal signal(samples);
    const auto amplitude = [&](double hz) { return signal.amplitudeAt(toOmega(hz, sampleRate)); };

    const double semitone = std::pow(2.0, 1.0 / 12.0);
    const double low = guessHz / semitone;
    const double high = guessHz * semitone;
    // One bin, such as 10 Hz for 4800 samples at 48 kHz. A Hann peak is four bins wide, so the
    // scan cannot step over it.
    const double step = sampleRate / static_cast<double>(signal.size());
    double best = low;
    double bestAmplitude = -1.0;
    for (double hz = low; hz <= high; hz += step) {
        const double a = amplitude(hz);
        if (a > bestAmplitude) {
            best = hz;
            bestAmplitude = a;
        }
    }

    // Each round fits a parabola through three points around the best guess and moves to its
    // vertex, then closes the points in; near the top the peak is a parabola to rounding.
    double spacing = step;
    for (int round = 0; round < 8; ++round) {
        const double below = amplitude(best - spacing);
        const double centre = amplitude(best);
        const double above = amplitude(best + spacing);
        const double curvature = below - 2.0 * centre + above;
        // Only a downward curve has its vertex at a maximum; on a flat or upward one the guess
        // stays put and just the spacing shrinks.
        if (curvature < 0.0) {
            const double offset = 0.5 * spacing * (below - above) / curvature;
            best += std::clamp(offset, -spacing, spacing);
        }
        spacing /= 4.0;
    }
    return best;
}

double centsBetween(double measuredHz, double referenceHz) {
    return 1200.0 * std::log2(measuredHz / referenceHz);
}

} // namespace plectaro::audio
