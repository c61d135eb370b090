#pragma once

#include "platform/audio/master_gain.hpp"
#include "platform/audio/mixer_settings.hpp"
#include "platform/audio/noise_source.hpp"
#include "platform/audio/plucked_string.hpp"
#include "platform/services/tone.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace plectaro::audio {

// Plucked strings ringing over each other, summed to interleaved stereo floats. Everything a
// note needs is allocated in the constructor; the other functions belong to one thread (the
// audio callback, or a test rendering offline) and never allocate or block.
class VoiceMixer {
public:
    static constexpr int kChunkFrames = 256;

    explicit VoiceMixer(const MixerSettings& settings = {});

    // Starts a note; when the voice limit is reached it steals one (see stealVictim). A
    // frequency the delay lines have no room for, or a non-finite one, is ignored.
    void start(const services::Tone& tone);
    // Fades every note out over the stop fade.
    void stopAll();
    void setVolume(double volume, double pan);
    void render(float* interleavedStereo, int frames);

    // Voices still making sound, including those fading out.
    int soundingVoices() const;
    bool isPlayable(double frequencyHz) const;
    const MixerSettings& settings() const { return settings_; }

private:
    enum class VoiceState { Idle, Ringing, Releasing };

    struct Voice {
        PluckedString string;
        VoiceState state = VoiceState::Idle;
        std::uint64_t serial = 0;
        float fadeGain = 1.0f;
        float fadeStep = 0.0f;
        // While releasing: samples until the fade reaches zero.
        int fadeFramesLeft = 0;
        // Recent peak after the fade, held across the period of a low note.
        float level = 0.0f;
        int quietFrames = 0;
    };

    struct StealCandidate {
        std::uint64_t serial;
        Voice* voice;
    };

    Voice& claimVoice();
    Voice* stealVictim();
    void release(Voice& voice, int fadeFrames);
    void mixVoice(Voice& voice, int frames);
    void renderChunk(float* interleavedStereo, int frames);

    MixerSettings settings_;
    int stopFadeFrames_;
    int stealFadeFrames_;
    std::vector<float> lines_;
    std::vector<Voice> voices_;
    std::vector<StealCandidate> candidates_;
    std::vector<float> burst_;
    std::vector<float> burstScratch_;
    std::array<PluckedString::ToneFilters, 2> toneFilters_{};
    NoiseSource noise_;
    MasterGain master_;
    std::uint64_t nextSerial_ = 0;
    std::array<float, kChunkFrames> bus_{};
    std::array<float, kChunkFrames> voiceSamples_{};
};

} // namespace plectaro::audio
