#pragma once

#include "platform/audio/audio_engine.hpp"
#include "platform/desktop/device_profile.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/text_field.hpp"
#include "platform/services/in_process_host.hpp"
#include "platform/services/platform.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct SDL_Window;

namespace plectaro::desktop {

class Renderer;
class RasteriseAhead;
class CurlReachabilityMonitor;

// One frame that changed, as --measure keeps it: which screen it showed and what it cost.
struct FrameRecord {
    int position = 0;
    double drawMs = 0;    // composing the frame and uploading what changed
    double composeMs = 0; // of which composing
    double presentMs = 0;
    int rasterised = 0; // looks, tiles and texts the frame rasterised itself
};

// The window system could not give us a window.
struct DesktopError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The desktop stand-in for a phone: owns SDL, the window, the renderer, the audio device and
// the desktop services, and drives the runtime it is given. main() is then only:
//
//     auto parsed = desktop::parseDeviceProfile(argc, argv);
//     if (auto status = desktop::reportOutcome(parsed)) return *status;  // --help, bad option
//     runtime::Runtime runtime{kPositionCount};
//     audio::AudioEngine engine;
//     desktop::DesktopApp desktop(parsed.profile, runtime, engine,    // throws DesktopError
//                                 PlectaroApp::openingFonts());
//     PlectaroApp app(runtime, desktop.platform(), settings);     // registers its routines
//     app.start();
//     return desktop.run();
//
// Declare the runtime and the engine before this object and the app after it: the app holds
// pointers into the services, and the audio thread reads the engine until this object is
// gone.
class DesktopApp {
public:
    // Throws DesktopError when there is no display to open a window on. The opening fonts
    // load while the window opens, so that the first frame finds them loaded.
    DesktopApp(const DeviceProfile& profile, runtime::Runtime& runtime, audio::AudioEngine& engine,
               runtime::OpeningFonts openingFonts = {});
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Every service this desktop offers, valid while this object lives. The ad network is
    // the simulated one, answering as the profile says; analytics reports itself
    // unsupported unless the profile names an endpoint; the host is set only for an
    // embedded run.
    services::Platform platform();

    // Pumps events, advances the runtime by the real time passed (at most 100 ms a frame),
    // draws and presents, until the window closes or the app exits; returns the exit status.
    int run();
    // Ends run() once the current event or frame is done; called before run(), run() returns
    // at once (the app may exit while it starts up).
    void quit(int status);

    // Puts another runtime on screen: the window draws its stage and feeds it input, and
    // run() advances it beside the first one, whose clock the desktop services keep (their
    // answers are posted there). Showing the first runtime again puts it back alone. The
    // host app uses it to open its sub-app in the same window; the runtime shown must stay
    // alive until another is shown.
    void show(runtime::Runtime& runtime);

    // Writes what the window shows now as a PNG.
    bool screenshot(const std::string& path);

    // Called after every frame drawn; tests use it to act between frames.
    std::function<void()> afterFrame;

    const DeviceProfile& profile() const;
    Renderer& renderer();
    RasteriseAhead& ahead();
    CurlReachabilityMonitor& reachability();
    // The host of an embedded run; its DestroySub ends the run.
    services::InProcessHost& host();
    // The sound the app must use: the engine, measured when --measure is on.
    services::Sound& sound();
    bool audioOpen() const;
    // The run ended by a relaunch that the profile allows: main() starts the binary again
    // (see relaunch.hpp) after this object is gone.
    bool relaunchRequested() const;
    SDL_Window* window() const;

    // What --measure collected so far: every changed frame, and each measured touch's
    // milliseconds from reading its input event to the first sample of its note.
    const std::vector<FrameRecord>& frames() const;
    std::vector<double> touchLatenciesMs() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace plectaro::desktop
