/*
 * Carries sound commands from the thread that issues them to the audio callback and turns them
 * into sample-exact output. The Sound functions only queue; render drains the queue, schedule
 * gives each command a frame of the output stream and parks it in a ring, and apply hands it to
 * the mixer once rendering reaches that frame. The ring and the frame counters belong to the
 * rendering side alone, while the queues and relaxed atomics are what both sides touch.
 */
#include "platform/audio/audio_engine.hpp"

#include "platform/audio/denormal_guard.hpp"

#include <algorithm>

namespace plectaro::audio {

namespace {

// Joins the lambdas into one visitor, so std::visit picks a handler by the type the variant holds,
// and a command type without a handler does not compile.
template <typename... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };

// Rendering without a buffer time: everything applies at the buffer's first frame.
constexpr std::int64_t kNoClock = 0;

} // namespace

AudioEngine::AudioEngine(const MixerSettings& settings, const StartTiming& timing)
    : mixer_(settings), timing_(timing) {}

void AudioEngine::play(const services::Tone& tone) {
    push(PlayCommand{tone});
}

void AudioEngine::stopAll() {
    push(StopAllCommand{});
}

void AudioEngine::setVolume(double volume, double pan) {
    push(VolumeCommand{volume, pan});
}

void AudioEngine::setAmbient(bool ambient) {
    ambient_.store(ambient, std::memory_order_relaxed);
}

// Stamps the action with the current input time. When the queue is full the new command is the one
// lost, and it is counted rather than waited for.
void AudioEngine::push(const EngineAction& action) {
    if (!commands_.tryPush({action, inputNs_})) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
    }
}

std::int64_t AudioEngine::framesFromNs(std::int64_t ns) const {
    // Rounded to the nearest frame; ns is within the longest wait here, so no overflow.
    const std::int64_t rate = sampleRate();
    const std::int64_t scaled = ns * rate;
    // Division truncates towards zero, so half a frame is added away from zero first: 6,083,333 ns
    // at 48,000 Hz is 291.99998 frames and becomes 292, not 291.
    return (scaled >= 0 ? scaled + 500'000'000 : scaled - 500'000'000) / 1'000'000'000;
}

void AudioEngine::schedule(const EngineCommand& command, std::int64_t bufferStartNs) {
    std::int64_t frame = streamFrame_;
    if (command.inputNs != 0 && bufferStartNs != kNoClock) {
        // An event read 2 ms before the buffer begins, with the default delay of 6.083333 ms, has
        // 4.083333 ms to go and lands on frame 196 at 48 kHz.
        const std::int64_t wanted = command.inputNs + timing_.delayNs - bufferStartNs;
        const std::int64_t ahead =
            std::clamp(wanted, -timing_.longestWaitNs, timing_.longestWaitNs);
        if (ahead < 0 && std::holds_alternative<PlayCommand>(command.action)) {
            late_.fetch_add(1, std::memory_order_relaxed);
        }
        frame += std::max<std::int64_t>(0, framesFromNs(ahead));
    }
    // Order is kept: nothing starts before a command queued ahead of it.
    frame = std::max(frame, lastScheduledFrame_);
    lastScheduledFrame_ = frame;
    // Taken from the final frame, after the ordering rule may have moved it, so the log reports
    // where the note really begins.
    const std::int64_t startNs =
        bufferStartNs == kNoClock
            ? 0
            : bufferStartNs + (frame - streamFrame_) * 1'000'000'000 / sampleRate();
    const Scheduled scheduled{command, frame, startNs};
    if (waitingCount_ == waiting_.size()) {
        // Cannot happen with the queue no larger than the ring; never lose a command.
        apply(scheduled);
        return;
    }
    waiting_[(waitingHead_ + waitingCount_) % waiting_.size()] = scheduled;
    ++waitingCount_;
}

void AudioEngine::apply(const Scheduled& scheduled) {
    const EngineCommand& command = scheduled.command;
    std::visit(Overloaded{[&](const PlayCommand& play) {
                              mixer_.start(play.tone);
                              if (command.inputNs != 0 && scheduled.startNs != 0) {
                                  starts_.tryPush({command.inputNs, scheduled.startNs});
                              }
                          },
                          [this](const StopAllCommand&) { mixer_.stopAll(); },
                          [this](const VolumeCommand& volume) {
                              mixer_.setVolume(volume.volume, volume.pan);
                          }},
               command.action);
}

void AudioEngine::render(float* interleavedStereo, int frames) {
    render(interleavedStereo, frames, kNoClock);
}

void AudioEngine::render(float* interleavedStereo, int frames, std::int64_t bufferStartNs) {
    const ScopedFlushDenormals flushDenormals;
    EngineCommand command;
    while (commands_.tryPop(command)) {
        schedule(command, bufferStartNs);
    }
    int done = 0;
    while (true) {
        // Due commands run before the exit test, so they take effect even when no frames are asked
        // for.
        while (waitingCount_ > 0 && waiting_[waitingHead_].frame <= streamFrame_ + done) {
            apply(waiting_[waitingHead_]);
            waitingHead_ = (waitingHead_ + 1) % waiting_.size();
            --waitingCount_;
        }
        if (done >= frames) {
            break;
        }
        // Mix only up to the next waiting command: with 256 frames and a command at 196, this
        // renders 0 to 195, applies it, then renders the rest. Whatever was due is already gone,
        // so until always moves past done.
        int until = frames;
        if (waitingCount_ > 0) {
            const std::int64_t next = waiting_[waitingHead_].frame - streamFrame_;
            until = static_cast<int>(std::min<std::int64_t>(frames, next));
        }
        mixer_.render(interleavedStereo + 2 * done, until - done);
        done = until;
    }
    streamFrame_ += std::max(frames, 0);
    sounding_.store(mixer_.soundingVoices(), std::memory_order_relaxed);
}

} // namespace plectaro::audio
