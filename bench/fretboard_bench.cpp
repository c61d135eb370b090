// What a learner waits for on the fretboard: a whole screen entry (both assets loaded,
// 138 buttons collected and wired, the panes laid out) and a capo step, which rebuilds the
// screen in the next mode. Headless, so the figure is the app's and the runtime's alone.
#include "app/plectaro_app.hpp"
#include "fretboard/mode_setters.hpp"
#include "guitars/capo.hpp"
#include "model/screen_positions.hpp"
#include "model/tuning_catalogue.hpp"
#include "platform/headless/headless_platform.hpp"
#include "screens/navigation.hpp"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace plectaro;

// The whole app on the fakes, standing on the acoustic screen in `setter`'s tuning.
struct AppOnTheNeck {
    explicit AppOnTheNeck(const char* setter) {
        app = std::make_unique<PlectaroApp>(runtime, fakes.platform(), BuildSettings::fromBuild());
        app->start();
        for (int frames = 0; frames < 200 && runtime.sequence().current() != 53; ++frames) {
            runtime.frame();
        }
        runModeSetter(*app, setter);
        app->state.CapoMode = "off";
        app->navigation->gotoLabel("Acoustic Standard Tuning EADGBE");
    }

    runtime::Runtime runtime{kPositionCount, 7};
    headless::HeadlessPlatform fakes;
    std::unique_ptr<PlectaroApp> app;
};

void BM_FretboardEntry(benchmark::State& state) {
    AppOnTheNeck on("GuitarE");
    for (auto _ : state) {
        // Through the re-entry position: the acoustic screen's entry routine runs whole.
        on.app->navigation->gotoLabel("capoE");
        benchmark::DoNotOptimize(on.app->state.fretboardArr.data());
        if (on.app->state.navStack.size() > 4096) {
            on.app->state.navStack.clear();
        }
    }
}
BENCHMARK(BM_FretboardEntry)->Unit(benchmark::kMicrosecond);

void BM_CapoStep(benchmark::State& state) {
    AppOnTheNeck on("GuitarEDADDAD");
    runtime::Event press;
    on.app->capo->GoCAPO(press); // the capo on at fret 1; from here every press steps it
    for (auto _ : state) {
        on.app->capo->GoCAPO(press);
        benchmark::DoNotOptimize(on.app->state.GuitarFretMode);
        if (on.app->state.navStack.size() > 4096) {
            on.app->state.navStack.clear();
        }
    }
}
BENCHMARK(BM_CapoStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
