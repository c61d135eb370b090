#include "platform/audio/audio_engine.hpp"

#include "platform/audio/denormal_guard.hpp"

namespace plectaro::audio {

namespace {

template <typename... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// Clang 14 cannot deduce an aggregate's template arguments by itself.
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

AudioEngine::AudioEngine(const MixerSettings& settings) : mixer_(settings) {}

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

void AudioEngine::push(const EngineCommand& command) {
    if (!commands_.tryPush(command)) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
    }
}

void AudioEngine::apply(const EngineCommand& command) {
    std::visit(Overloaded{[this](const PlayCommand& play) { mixer_.start(play.tone); },
                          [this](const StopAllCommand&) { mixer_.stopAll(); },
                          [this](const VolumeCommand& volume) {
                              mixer_.setVolume(volume.volume, volume.pan);
                          }},
               command);
}

void AudioEngine::render(float* interleavedStereo, int frames) {
    const ScopedFlushDenormals flushDenormals;
    EngineCommand command;
    while (commands_.tryPop(command)) {
        apply(command);
    }
    if (frames > 0) {
        mixer_.render(interleavedStereo, frames);
    }
    sounding_.store(mixer_.soundingVoices(), std::memory_order_relaxed);
}

} // namespace plectaro::audio
