#pragma once

#include "platform/runtime/tone.hpp"

#include <variant>

namespace plectaro::audio {

// What the app thread asks of the audio thread; plain values, copied through the queue.
struct PlayCommand {
    runtime::Tone tone;
};

struct StopAllCommand {};

struct VolumeCommand {
    double volume;
    double pan;
};

using EngineCommand = std::variant<PlayCommand, StopAllCommand, VolumeCommand>;

} // namespace plectaro::audio
