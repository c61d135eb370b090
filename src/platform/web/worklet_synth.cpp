// The synth alone, for the page's AudioWorklet: a wasm of its own with no JavaScript glue,
// which the worklet instantiates from bytes the page hands it. The worklet's thread is then
// the engine's only render thread, and the page's thread the only one that queues notes
// (through the worklet's port), as the engine's queue needs.
#include "platform/audio/audio_engine.hpp"

#include <algorithm>
#include <emscripten.h>
#include <new>

namespace {

constexpr int kMostFrames = 1024;

alignas(
    plectaro::audio::AudioEngine) unsigned char engineStorage[sizeof(plectaro::audio::AudioEngine)];
plectaro::audio::AudioEngine* engine = nullptr;
float buffer[2 * kMostFrames];

} // namespace

extern "C" {

// Builds the engine for the context's rate; true once it is there.
EMSCRIPTEN_KEEPALIVE int synth_start(int sampleRate) {
    if (engine == nullptr && sampleRate > 0) {
        plectaro::audio::MixerSettings settings;
        settings.sampleRate = sampleRate;
        engine = new (engineStorage) plectaro::audio::AudioEngine(settings);
    }
    return engine != nullptr ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void synth_play(double frequencyHz, int electric) {
    if (engine != nullptr) {
        engine->play({frequencyHz, electric != 0 ? plectaro::services::Timbre::Electric
                                                 : plectaro::services::Timbre::Acoustic});
    }
}

EMSCRIPTEN_KEEPALIVE void synth_stop_all() {
    if (engine != nullptr) {
        engine->stopAll();
    }
}

EMSCRIPTEN_KEEPALIVE void synth_volume(double volume, double pan) {
    if (engine != nullptr) {
        engine->setVolume(volume, pan);
    }
}

// Renders frames stereo frames (at most 1024) and returns where they are.
EMSCRIPTEN_KEEPALIVE float* synth_render(int frames) {
    const int n = std::clamp(frames, 0, kMostFrames);
    if (engine == nullptr) {
        std::fill(buffer, buffer + 2 * n, 0.0f);
    } else {
        engine->render(buffer, n);
    }
    return buffer;
}

} // extern "C"
