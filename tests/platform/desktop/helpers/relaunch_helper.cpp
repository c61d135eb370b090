// Stands in for the app's main(): the desktop on SDL's offscreen driver, the same relaunch
// steps as main() around it. The first run ends by a relaunch after a few frames; every run
// appends its pid to the file named by PLECTARO_RELAUNCH_RECORD. Later runs stay until they
// are told to stop (SIGTERM closes the window as the desktop would).
#include "platform/audio/audio_engine.hpp"
#include "platform/desktop/desktop_app.hpp"
#include "platform/desktop/device_profile.hpp"
#include "platform/desktop/relaunch.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    using namespace plectaro;
    const char* record = std::getenv("PLECTARO_RELAUNCH_RECORD");
    if (record == nullptr) {
        return 3;
    }
    int runsBefore = 0;
    {
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);) {
            ++runsBefore;
        }
    }
    std::ofstream(record, std::ios::app) << getpid() << "\n";

    desktop::ProfileOutcome parsed = desktop::parseDeviceProfile(argc, argv);
    if (auto status = desktop::reportOutcome(parsed)) {
        return *status;
    }
    const desktop::LaunchCommand launch = desktop::currentLaunchCommand(argc, argv);
    runtime::Runtime runtime{70};
    audio::AudioEngine engine;
    int status = 0;
    bool relaunch = false;
    {
        desktop::DesktopApp app(parsed.profile, runtime, engine);
        int frames = 0;
        app.afterFrame = [&] {
            if (runsBefore == 0 && ++frames == 3) {
                app.platform().lifecycle->relaunch();
            }
        };
        status = app.run();
        relaunch = app.relaunchRequested();
    }
    if (relaunch && !desktop::startAgain(launch)) {
        std::fputs("relaunch_helper: could not start again\n", stderr);
        return 4;
    }
    return status;
}
