#pragma once

#include <cstdint>

namespace plectaro::audio {

// Everything the mixer is built with. Callers copy the defaults and change what they need.
struct MixerSettings {
    int sampleRate = 48000;
    // Notes that ring at once; the next one steals a voice.
    int voiceLimit = 64;
    // Extra voices that only carry the short fade of a stolen note, so a new note never waits.
    int stealFadeSlots = 16;
    std::uint32_t noiseSeed = 0x2545F491u;
    // Long enough that stopping never clicks, short enough to feel instant.
    double stopFadeSeconds = 0.015;
    // A stolen note is already quiet, so a very short fade hides its end.
    double stealFadeSeconds = 0.003;
    double volumeRampSeconds = 0.010;
    // The lowest note a voice has room for; the neck's lowest is B0 (30.87 Hz).
    double lowestFrequencyHz = 20.0;
};

} // namespace plectaro::audio
