#pragma once

#include "platform/audio/string_tuning.hpp"
#include "platform/audio/tone_filter.hpp"

#include <array>
#include <span>

namespace plectaro::audio {

// One Karplus-Strong string with the Jaffe-Smith loop (allpass fraction, one-pole loss) and
// the timbre's two tone filters after it. It works in a delay line that the mixer allocated
// once, so starting a note never allocates.
class PluckedString {
public:
    using ToneFilters = std::array<BiquadCoefficients, 2>;

    PluckedString() = default;
    // `line` must hold the longest period the mixer allows.
    explicit PluckedString(std::span<float> line) : line_(line) {}

    // Starts a note from `burst`, one period long (tuning.delayLength samples).
    void pluck(const LoopTuning& tuning, const ToneFilters& toneFilters,
               std::span<const float> burst);

    // Writes the next `frames` samples to `out`.
    void render(float* out, int frames);

    std::size_t capacity() const { return line_.size(); }

private:
    struct BiquadState {
        float s1 = 0.0f;
        float s2 = 0.0f;
    };

    std::span<float> line_;
    int length_ = 0;
    int position_ = 0;
    float allpassCoefficient_ = 0.0f;
    float lossGain_ = 0.0f;
    float lossPole_ = 0.0f;
    float allpassState_ = 0.0f;
    float lossState_ = 0.0f;
    ToneFilters toneFilters_{};
    std::array<BiquadState, 2> toneStates_{};
};

} // namespace plectaro::audio
