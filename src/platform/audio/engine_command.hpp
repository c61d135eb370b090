#pragma once

#include "platform/services/tone.hpp"

#include <variant>

namespace plectaro::audio {

// What the app thread asks of the audio thread; plain values, copied through the queue.
struct PlayCommand {
    services::Tone tone;
};

struct StopAllCommand {};

struct VolumeCommand {
    double volume;
    double pan;
};

using EngineCommand = std::variant<PlayCommand, StopAllCommand, VolumeCommand>;

} // namespace plectaro::audio
