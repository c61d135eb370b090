// The browser app: builds the platform on the page (Canvas 2D, pointer events, Web Audio)
// and runs the app on it. main() returns at once; the page then calls back on every frame.
#include "app/plectaro_app.hpp"
#include "model/screen_positions.hpp"
#include "platform/audio/audio_engine.hpp"
#include "platform/web/web_app.hpp"
#include "platform/web/web_audio.hpp"

namespace {

plectaro::audio::MixerSettings mixerForPage() {
    plectaro::audio::MixerSettings mixer;
    // The context runs at the device's rate (44.1 kHz in many browsers); the strings are
    // tuned for whatever it is.
    if (const int rate = plectaro::web::WebAudioOutput::createContext(); rate > 0) {
        mixer.sampleRate = rate;
    }
    return mixer;
}

} // namespace

int main() {
    using namespace plectaro;
    // Everything lives as long as the page: main returns while the page keeps running.
    static runtime::Runtime runtime{kPositionCount};
    static audio::AudioEngine engine(mixerForPage());
    static web::WebApp page(runtime, engine, {PLECTARO_WEB_ANALYTICS_ENDPOINT});
    static PlectaroApp app(runtime, page.platform(), BuildSettings::fromBuild());
    app.start();
    page.run();
    return 0;
}
