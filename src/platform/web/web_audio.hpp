#pragma once

#include "platform/audio/audio_engine.hpp"

namespace plectaro::web {

// The page's sound: one AudioContext whose ScriptProcessorNode asks the engine for each
// buffer, on the page's own thread (the build is single-threaded, so the engine's queue
// sees one producer and one consumer at different times). Browsers start a context
// suspended; it resumes on the first touch's end, click or key, which is when a page gets
// the user activation it needs.
class WebAudioOutput {
public:
    // Frames per buffer: the smallest that keeps a busy phone from dropping out.
    static constexpr int kBufferFrames = 1024;

    // Creates the page's context (suspended until a touch) and returns its sample rate:
    // the engine must be built for it, so that its tuning is exact at that rate.
    static int createContext();

    // Starts feeding the context from the engine, which must outlive this object.
    explicit WebAudioOutput(audio::AudioEngine& engine);
    ~WebAudioOutput();
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    // The engine's buffer for the page to read after a render: frames stereo frames.
    float* render(int frames);

private:
    audio::AudioEngine& engine_;
    float buffer_[2 * kBufferFrames * 4] = {};
};

} // namespace plectaro::web
