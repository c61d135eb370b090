#pragma once

#include "platform/audio/engine_command.hpp"
#include "platform/audio/mixer_settings.hpp"
#include "platform/audio/spsc_queue.hpp"
#include "platform/audio/start_timing.hpp"
#include "platform/audio/voice_mixer.hpp"
#include "platform/services/sound.hpp"

#include <array>
#include <atomic>
#include <cstdint>

namespace plectaro::audio {

// The app's Sound. The runtime's thread calls the Sound functions, which only queue commands;
// the device callback (or a test, offline) calls render, which applies them and mixes. One
// thread on each side: the queue between them is single-producer, single-consumer.
//
// A command queued while an input event is handled carries the event's time. When the
// callback says when its buffer begins, such a command takes effect at the exact sample that
// lies the start delay after the event, in this buffer or a later one; commands keep their
// order, so one queued after it never overtakes it.
class AudioEngine final : public services::Sound {
public:
    static constexpr std::size_t kQueueCapacity = 1024;
    static constexpr std::size_t kStartLogCapacity = 256;

    explicit AudioEngine(const MixerSettings& settings = {}, const StartTiming& timing = {});

    void play(const services::Tone& tone) override;
    void stopAll() override;
    void setVolume(double volume, double pan) override;
    // A desktop has no silent switch and no other apps to mix with, so this is only kept.
    void setAmbient(bool ambient) override;
    bool ambient() const { return ambient_.load(std::memory_order_relaxed); }

    // Runtime thread: commands queued from now on come from the input event read at this
    // time (on the clock the callback passes to render); 0 ends that.
    void setInputTime(std::int64_t eventNs) { inputNs_ = eventNs; }

    // Applies everything queued so far, then writes `frames` stereo frames. Takes no lock,
    // allocates nothing, never waits.
    void render(float* interleavedStereo, int frames);
    // The same for a buffer whose first frame is rendered at bufferStartNs: commands from
    // input events start at their own sample, the start delay after their event.
    void render(float* interleavedStereo, int frames, std::int64_t bufferStartNs);

    int sampleRate() const { return mixer_.settings().sampleRate; }
    const StartTiming& timing() const { return timing_; }
    // As of the end of the last render; readable from any thread.
    int soundingVoices() const { return sounding_.load(std::memory_order_relaxed); }
    // Commands lost because the queue was full (the audio thread had stopped taking them).
    std::uint64_t droppedCommands() const { return dropped_.load(std::memory_order_relaxed); }
    // Notes from input events that came too late for their sample and started at once.
    std::uint64_t lateStarts() const { return late_.load(std::memory_order_relaxed); }
    // One reader thread: the next note an input event started, oldest first; false when
    // there is none (the log keeps the latest kStartLogCapacity for a reader that lags).
    bool nextNoteStart(NoteStart& start) { return starts_.tryPop(start); }

private:
    // A command taken off the queue, waiting for its frame of the output stream.
    struct Scheduled {
        EngineCommand command;
        std::int64_t frame = 0;
        std::int64_t startNs = 0;
    };

    void push(const EngineAction& action);
    void schedule(const EngineCommand& command, std::int64_t bufferStartNs);
    void apply(const Scheduled& scheduled);
    std::int64_t framesFromNs(std::int64_t ns) const;

    SpscQueue<EngineCommand, kQueueCapacity> commands_;
    SpscQueue<NoteStart, kStartLogCapacity> starts_;
    VoiceMixer mixer_;
    StartTiming timing_;
    std::int64_t inputNs_ = 0; // runtime thread only

    // Audio thread only: the frames rendered so far and the commands waiting for theirs,
    // a ring in the order they were queued.
    std::int64_t streamFrame_ = 0;
    std::int64_t lastScheduledFrame_ = 0;
    std::array<Scheduled, kQueueCapacity> waiting_{};
    std::size_t waitingHead_ = 0;
    std::size_t waitingCount_ = 0;

    std::atomic<bool> ambient_{false};
    std::atomic<int> sounding_{0};
    std::atomic<std::uint64_t> dropped_{0};
    std::atomic<std::uint64_t> late_{0};
};

} // namespace plectaro::audio
