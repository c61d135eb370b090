#pragma once

#include <cstdint>

namespace plectaro::audio {

// Seeded white noise for the pluck, so that the same notes always render the same samples.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 0x6D2B79F5u) {}

    // Uniform in [-1, 1). Xorshift is plenty for an excitation and costs three shifts.
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<std::int32_t>(state_)) * (1.0f / 2147483648.0f);
    }

private:
    std::uint32_t state_;
};

} // namespace plectaro::audio
