/*
 * Plays a string from a circular delay line holding one period. pluck loads the burst and clears
 * the filter memory; render then reads each cell, sends it through the allpass and the loss filter
 * and writes it back for the next trip, keeping its state between calls. The tone filters sit
 * outside that loop, so they colour the output without changing pitch or decay.
 */
#include "platform/audio/plucked_string.hpp"

#include <algorithm>
#include <cassert>

namespace plectaro::audio {

namespace {

// Transposed direct form II: two states, and the fewest dependent steps per sample.
struct Biquad {
    BiquadCoefficients c;
    float s1;
    float s2;

    float step(float x) {
        const float y = c.b0 * x + s1;
        // Takes s2 from the previous sample, so it must run before the next line overwrites it.
        s1 = c.b1 * x - c.a1 * y + s2;
        s2 = c.b2 * x - c.a2 * y;
        return y;
    }
};

} // namespace

void PluckedString::pluck(const LoopTuning& tuning, const ToneFilters& toneFilters,
                          std::span<const float> burst) {
    assert(tuning.delayLength >= 1 &&
           static_cast<std::size_t>(tuning.delayLength) <= line_.size() &&
           burst.size() == static_cast<std::size_t>(tuning.delayLength));
    std::copy(burst.begin(), burst.end(), line_.begin());
    length_ = tuning.delayLength;
    position_ = 0;
    allpassCoefficient_ = static_cast<float>(tuning.allpassCoefficient);
    // The one-pole's input factor is folded into the gain to save a multiplication per sample:
    // gain 0.999 and pole 0.2 give 0.7992.
    lossGain_ = static_cast<float>(tuning.loopGain * (1.0 - tuning.loopPole));
    lossPole_ = static_cast<float>(tuning.loopPole);
    allpassState_ = 0.0f;
    lossState_ = 0.0f;
    toneFilters_ = toneFilters;
    toneStates_ = {};
}

void PluckedString::render(float* out, int frames) {
    // Everything lives in locals so the compiler keeps it in registers across the loop.
    float* const line = line_.data();
    const float allpass = allpassCoefficient_;
    const float lossGain = lossGain_;
    const float lossPole = lossPole_;
    float allpassState = allpassState_;
    float lossState = lossState_;
    Biquad first{toneFilters_[0], toneStates_[0].s1, toneStates_[0].s2};
    Biquad second{toneFilters_[1], toneStates_[1].s1, toneStates_[1].s2};

    int position = position_;
    // Needs a plucked string: with length_ at 0 each run would be empty and the loop would not
    // end.
    for (int done = 0; done < frames;) {
        // Run up to the end of the line without a wrap test per sample.
        const int run = std::min(frames - done, length_ - position);
        float* const cell = line + position;
        float* const target = out + done;
        for (int i = 0; i < run; ++i) {
            const float delayed = cell[i];
            const float fraction = allpass * delayed + allpassState;
            allpassState = delayed - allpass * fraction;
            lossState = lossGain * fraction + lossPole * lossState;
            cell[i] = lossState;
            // The output is the cell's value from before this trip's loop filters, so the first
            // period heard is the burst itself through the tone filters.
            target[i] = second.step(first.step(delayed));
        }
        done += run;
        position += run;
        if (position == length_) {
            position = 0;
        }
    }

    position_ = position;
    allpassState_ = allpassState;
    lossState_ = lossState;
    toneStates_ = {{{first.s1, first.s2}, {second.s1, second.s2}}};
}

} // namespace plectaro::audio
