#pragma once

#include <cstdint>

namespace plectaro::audio {

// When a touched note starts: a fixed delay after its input event, so that every touch
// sounds after the same time whatever the phase of the device's buffers. The delay is one
// 256-frame buffer at 48 kHz (the longest an event can wait for the next callback) plus a
// margin for handling the touch and for the callback waking late.
struct StartTiming {
    std::int64_t delayNs = 5'333'333 + 750'000;
    // A start further ahead than this is a clock gone wrong; it is started this far ahead.
    std::int64_t longestWaitNs = 50'000'000;
};

// One note that an input event started: when the event was read, and the time of the
// sample the note begins on, on the same clock.
struct NoteStart {
    std::int64_t inputNs = 0;
    std::int64_t startNs = 0;
};

} // namespace plectaro::audio
