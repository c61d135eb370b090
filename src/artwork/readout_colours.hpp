#pragma once

#include "platform/runtime/node.hpp"

#include <cstdint>

namespace plectaro::artwork {

// The colours of a fretboard screen's readouts: bright on the electric's dark body,
// dark on the acoustic's light top.
struct ReadoutColours {
    std::uint32_t note;     // HertzDisplay, noteDisplay, noteDisplay2, octaveDisplay
    std::uint32_t hertz;    // HertzDisplay2
    std::uint32_t landmark; // HertzDisplay3
    std::uint32_t name;     // guitarName
};

inline constexpr ReadoutColours kElectricReadouts{
    .note = 0x00FF33, .hertz = 0xFFFFFF, .landmark = 0xFFEE00, .name = 0xFFFFFF};
inline constexpr ReadoutColours kAcousticReadouts{
    .note = 0xFFFF00, .hertz = 0x000000, .landmark = 0x000000, .name = 0x000000};

// Colours the readouts of a fretboard screen's layer.
void colourReadouts(runtime::Node& layer, const ReadoutColours& colours);

} // namespace plectaro::artwork
