#pragma once

#include <cstdint>

namespace plectaro::runtime {

// A seedable uniform source in [0, 1); the same seed gives the same run.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : state_(seed) {}
    void seed(std::uint64_t s) { state_ = s; }
    double next() {
        // splitmix64: small, fast and good enough for picking house ads.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    std::uint64_t state_;
};

} // namespace plectaro::runtime
