// The desktop app: reads the device profile that the desktop stands in for, builds the
// platform on SDL2, and runs the app on it.
#include "app/plectaro_app.hpp"
#include "model/screen_positions.hpp"
#include "platform/audio/audio_engine.hpp"
#include "platform/desktop/desktop_app.hpp"
#include "platform/desktop/device_profile.hpp"
#include "platform/desktop/relaunch.hpp"

#include <cstdio>
#include <optional>

int main(int argc, char** argv) {
    using namespace plectaro;
    desktop::ProfileOutcome parsed = desktop::parseDeviceProfile(argc, argv);
    if (parsed.kind != desktop::ProfileOutcome::Kind::Run) {
        std::fputs(parsed.message.c_str(),
                   parsed.kind == desktop::ProfileOutcome::Kind::Help ? stdout : stderr);
        std::fputc('\n', parsed.kind == desktop::ProfileOutcome::Kind::Help ? stdout : stderr);
        return parsed.exitStatus();
    }
    BuildSettings settings = BuildSettings::fromBuild();
    if (parsed.profile.embedded) {
        settings.INDEPENDANT = 0;
    }
    if (!parsed.profile.probeUrl.empty()) {
        settings.probeUrl = parsed.profile.probeUrl;
    }
    const desktop::LaunchCommand launch = desktop::currentLaunchCommand(argc, argv);
    runtime::Runtime runtime{kPositionCount};
    audio::AudioEngine engine;
    int status = 0;
    bool relaunch = false;
    try {
        desktop::DesktopApp desktop(parsed.profile, runtime, engine, PlectaroApp::openingFonts());
        PlectaroApp app(runtime, desktop.platform(), settings);
        // A choice for this run only, like the toggle on the fretboard screens.
        app.state.leftHanded = parsed.profile.leftHanded ? 1 : 0;
        app.start();
        status = desktop.run();
        relaunch = desktop.relaunchRequested();
    } catch (const desktop::DesktopError& e) {
        std::fprintf(stderr, "plectaro: %s\n", e.what());
        return 2;
    }
    // The window, the audio device and the workers are gone now, so the new run opens its
    // own and this one ends as the relaunch notice said it would.
    if (relaunch && !desktop::startAgain(launch)) {
        std::fprintf(stderr, "plectaro: could not start again\n");
    }
    return status;
}
