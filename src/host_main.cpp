// The host app: a screen of its own that keeps the shared ad and reward state, and opens
// the embedded Plectaro in the same window; the sub-app's DestroySub brings the host back.
#include "host/hosted_session.hpp"
#include "platform/audio/audio_engine.hpp"
#include "platform/desktop/desktop_app.hpp"
#include "platform/desktop/device_profile.hpp"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace plectaro;
    desktop::ProfileOutcome parsed = desktop::parseDeviceProfile(argc, argv);
    if (auto status = desktop::reportOutcome(parsed)) {
        return *status;
    }
    runtime::Runtime hostRuntime{1};
    audio::AudioEngine engine;
    try {
        desktop::DesktopApp desktop(parsed.profile, hostRuntime, engine);
        host::HostedSession session(hostRuntime, desktop.platform(), BuildSettings::fromBuild(),
                                    [&desktop](runtime::Runtime& r) { desktop.show(r); });
        return desktop.run();
    } catch (const desktop::DesktopError& e) {
        std::fprintf(stderr, "plectaro-host: %s\n", e.what());
        return 2;
    }
}
