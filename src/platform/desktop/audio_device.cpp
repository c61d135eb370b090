#include "platform/desktop/audio_device.hpp"

#include "platform/desktop/instrumentation.hpp"

#include <SDL.h>
#include <cstdio>

namespace plectaro::desktop {

AudioDevice::AudioDevice(audio::AudioEngine& engine, LatencyProbe* probe)
    : engine_(engine), probe_(probe) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = SDL_GetError();
    } else {
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kBufferFrames;
        want.callback = &AudioDevice::callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No changes allowed: the engine renders exactly this, and SDL converts for a card
        // that wants something else.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            failure_ = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            bufferFrames_ = have.samples;
            SDL_PauseAudioDevice(device_, 0);
        }
    }
    if (device_ == 0) {
        std::fprintf(stderr, "no audio device: %s; running silent\n", failure_.c_str());
    }
}

AudioDevice::~AudioDevice() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    auto* samples = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    // The buffer's first frame is taken to be rendered now; touched notes are placed on
    // that clock, at their own frame inside it.
    const std::int64_t now = nowNs();
    if (device->probe_ == nullptr) {
        device->engine_.render(samples, frames, now);
        return;
    }
    const std::int64_t armed = device->probe_->before();
    device->engine_.render(samples, frames, now);
    device->probe_->after(armed, samples, frames, kSampleRate);
}

} // namespace plectaro::desktop
