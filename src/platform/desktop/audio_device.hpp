#pragma once

#include "platform/audio/audio_engine.hpp"

#include <SDL_audio.h>
#include <string>

namespace plectaro::desktop {

class LatencyProbe;

// The sound card, pulling 48 kHz float stereo from the engine in 256-frame buffers on SDL's
// audio thread. Without a device the run goes on silent; the engine then only queues.
class AudioDevice {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kBufferFrames = 256;

    // probe may be null; when given, the callback tells it when a touch is first heard.
    AudioDevice(audio::AudioEngine& engine, LatencyProbe* probe);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool open() const { return device_ != 0; }
    // Why there is no device, when there is none.
    const std::string& failure() const { return failure_; }
    // The buffer SDL actually gave us, in frames.
    int bufferFrames() const { return bufferFrames_; }

private:
    static void callback(void* self, Uint8* stream, int bytes);

    audio::AudioEngine& engine_;
    LatencyProbe* probe_;
    SDL_AudioDeviceID device_ = 0;
    std::string failure_;
    int bufferFrames_ = 0;
};

} // namespace plectaro::desktop
