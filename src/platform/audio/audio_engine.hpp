#pragma once

#include "platform/audio/engine_command.hpp"
#include "platform/audio/mixer_settings.hpp"
#include "platform/audio/spsc_queue.hpp"
#include "platform/audio/voice_mixer.hpp"
#include "platform/services/sound.hpp"

#include <atomic>
#include <cstdint>

namespace plectaro::audio {

// The app's Sound. The runtime's thread calls the Sound functions, which only queue commands;
// the device callback (or a test, offline) calls render, which applies them and mixes. One
// thread on each side: the queue between them is single-producer, single-consumer.
class AudioEngine final : public services::Sound {
public:
    static constexpr std::size_t kQueueCapacity = 1024;

    explicit AudioEngine(const MixerSettings& settings = {});

    void play(const services::Tone& tone) override;
    void stopAll() override;
    void setVolume(double volume, double pan) override;
    // A desktop has no silent switch and no other apps to mix with, so this is only kept.
    void setAmbient(bool ambient) override;
    bool ambient() const { return ambient_.load(std::memory_order_relaxed); }

    // Applies everything queued so far, then writes `frames` stereo frames. Takes no lock,
    // allocates nothing, never waits.
    void render(float* interleavedStereo, int frames);

    int sampleRate() const { return mixer_.settings().sampleRate; }
    // As of the end of the last render; readable from any thread.
    int soundingVoices() const { return sounding_.load(std::memory_order_relaxed); }
    // Commands lost because the queue was full (the audio thread had stopped taking them).
    std::uint64_t droppedCommands() const { return dropped_.load(std::memory_order_relaxed); }

private:
    void push(const EngineCommand& command);
    void apply(const EngineCommand& command);

    SpscQueue<EngineCommand, kQueueCapacity> commands_;
    VoiceMixer mixer_;
    std::atomic<bool> ambient_{false};
    std::atomic<int> sounding_{0};
    std::atomic<std::uint64_t> dropped_{0};
};

} // namespace plectaro::audio
