#pragma once

#include "app/plectaro_app.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/runtime/runtime.hpp"

#include <memory>
#include <string_view>

namespace plectaro::testing {

// The whole app on the headless platform, for tests that read like a user's path: set the
// device up, start, let the intro play, press named controls, advance time, look.
class HeadlessApp {
public:
    // Settings of a free stand-alone build by default; change them before start().
    HeadlessApp();

    BuildSettings settings;
    bool hosted = false;
    headless::HeadlessPlatform fakes;
    runtime::Runtime runtime;
    std::unique_ptr<PlectaroApp> app;

    // Builds the app on the fakes and runs position 1.
    void start();
    // start(), then plays the intro until the home screen shows.
    void startToHome();
    void advance(double ms) { runtime.advance(ms); }
    void advanceFrames(int frames);

    AppState& state() { return app->state; }
    int position() { return runtime.sequence().current(); }
    runtime::Stage& stage() { return runtime.stage(); }
    runtime::Node& control(std::string_view name) { return app->control(name); }

    // A finger down and up on the named control's centre (the control must be visible).
    void tap(std::string_view name);
    void press(std::string_view name);
    void press(runtime::Node& node);
    void release(runtime::Node& node);
    void tap(runtime::Node& node);

private:
    // The fixture's presses go where a finger can reach: nothing visible may cover them.
    void expectReachable(runtime::Node& node);
};

} // namespace plectaro::testing
