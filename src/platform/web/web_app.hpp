#pragma once

#include "platform/audio/audio_engine.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/services/platform.hpp"

#include <memory>
#include <string>

namespace plectaro::web {

// The browser stand-in for a phone: owns the canvas renderer, the page's input, the sound
// output and the page services, and drives the runtime on the browser's animation frames.
// The entry point is then only:
//
//     runtime::Runtime runtime;
//     audio::AudioEngine engine(mixerFor(WebAudioOutput::createContext()));
//     web::WebApp page(runtime, engine, {});
//     App app(runtime, page.platform(), settings);
//     app.start();
//     page.run();   // returns at once; the page calls back on every frame and event
//
// All of them must live for the page's whole life (the entry point keeps them static).
class WebApp {
public:
    struct Options {
        // Where analytics hits go; empty: analytics is unsupported and nothing is sent.
        std::string analyticsEndpoint;
    };

    WebApp(runtime::Runtime& runtime, audio::AudioEngine& engine, Options options);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Every service this page offers. Ads and play services stay null, as on the desktop.
    services::Platform platform();

    // Starts the frame loop and the page's event listeners.
    void run();
    // Stops the frame loop and the sound; the page stays as it is.
    void quit();

    // The page's callbacks (frames, pointers, keys) reach the one page through it.
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plectaro::web
