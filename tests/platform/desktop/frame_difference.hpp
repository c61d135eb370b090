#pragma once

#include "platform/desktop/renderer.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace plectaro::desktop::testing {

// How two renderers' frames differ in their top-left w x h pixels: how many pixels differ
// at all, and the largest difference of any one channel.
struct FrameDifference {
    int pixels = 0;
    int largest = 0;
};

inline FrameDifference frameDifference(const Renderer& a, const Renderer& b, int w, int h) {
    FrameDifference d;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t pa = a.pixel(x, y), pb = b.pixel(x, y);
            d.pixels += pa != pb;
            for (int shift = 0; shift < 32; shift += 8) {
                d.largest = std::max(
                    d.largest, std::abs(int((pa >> shift) & 0xFF) - int((pb >> shift) & 0xFF)));
            }
        }
    }
    return d;
}

} // namespace plectaro::desktop::testing
