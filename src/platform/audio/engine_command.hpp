#pragma once

#include "platform/services/tone.hpp"

#include <cstdint>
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

using EngineAction = std::variant<PlayCommand, StopAllCommand, VolumeCommand>;

// An action and the moment of the input event that caused it (nanoseconds on the clock the
// device callback also reads; 0 when no input event did, such as a timer's note).
struct EngineCommand {
    EngineAction action;
    std::int64_t inputNs = 0;
};

} // namespace plectaro::audio
