#pragma once

#include "platform/audio/audio_engine.hpp"
#include "platform/services/sound.hpp"

namespace plectaro::web {

// The app's Sound on a page. Notes go to the engine in this module, which a
// ScriptProcessorNode renders on the page's thread, until the AudioWorklet is up: from then
// on they go through the worklet's port to the synth's own copy on the audio thread, which
// keeps a busy page from breaking the sound up. Browsers without AudioWorklet stay on the
// first path.
class WebSound : public services::Sound {
public:
    explicit WebSound(audio::AudioEngine& engine) : engine_(engine) {}

    void play(const services::Tone& tone) override;
    void stopAll() override;
    void setVolume(double volume, double pan) override;
    void setAmbient(bool ambient) override { engine_.setAmbient(ambient); }

    // The worklet is ready: later notes go there, with the volume set so far.
    void useWorklet();
    bool onWorklet() const { return worklet_; }

private:
    audio::AudioEngine& engine_;
    bool worklet_ = false;
    double volume_ = 1.0;
    double pan_ = 0.0;
};

// The page's sound output: one AudioContext, fed first by a ScriptProcessorNode that asks the
// engine for each buffer and then by the worklet. Browsers start a context suspended; it
// resumes on the first touch's end, click or key, which is when a page gets the user
// activation it needs.
class WebAudioOutput {
public:
    // Frames per ScriptProcessorNode buffer: the smallest that keeps a busy phone from
    // dropping out on the page's thread.
    static constexpr int kBufferFrames = 1024;

    // Creates the page's context (suspended until a touch) and returns its sample rate:
    // engines must be built for it, so that their tuning is exact at that rate.
    static int createContext();

    // Starts feeding the context; the engine and the sound must outlive this object.
    WebAudioOutput(audio::AudioEngine& engine, WebSound& sound);
    ~WebAudioOutput();
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    // The engine's buffer for the page to read after a render: frames stereo frames.
    float* render(int frames);
    int soundingVoices() const { return engine_.soundingVoices(); }
    WebSound& sound() { return sound_; }

private:
    audio::AudioEngine& engine_;
    WebSound& sound_;
    float buffer_[2 * kBufferFrames * 4] = {};
};

} // namespace plectaro::web
