// What a fretboard screen costs the runtime: building a neck of 140 named fret clips and
// wiring each, and a finger sliding along a row of buttons.
#include "platform/runtime/asset_library.hpp"
#include "platform/runtime/clip.hpp"
#include "platform/runtime/scroll_pane.hpp"
#include "platform/runtime/stage.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace plectaro::runtime;

constexpr int Strings = 7;
constexpr int FretsPerString = 20;
constexpr int Clips = Strings * FretsPerString; // 140
constexpr int RowButtons = 22;

// Built with snprintf: g++ 12 at -O3 warns falsely (-Wrestrict) about chained string sums.
std::string numbered(const char* pattern, int a, int b = 0) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

std::string fretName(int string, int fret) {
    return numbered("s%df%d", string, fret);
}

// The artwork's table of child names, written once like the app's own tables.
const std::vector<std::string>& fretNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int s = 0; s < Strings; ++s) {
            for (int f = 0; f < FretsPerString; ++f) {
                all.push_back(fretName(s, f));
            }
        }
        return all;
    }();
    return names;
}

const std::vector<std::string>& stringNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int s = 0; s < Strings; ++s) {
            all.push_back(numbered("string%d", s));
        }
        return all;
    }();
    return names;
}

// A neck like the app's: a row node per string holding its fret clips, each with the
// up / touched states a fret button has.
std::unique_ptr<Node> makeNeck() {
    auto neck = std::make_unique<Node>();
    neck->width = 640;
    neck->height = Strings * 90.0;
    for (int s = 0; s < Strings; ++s) {
        Node& row = neck->add<Node>(stringNames()[s]);
        row.y = s * 90.0;
        for (int f = 0; f < FretsPerString; ++f) {
            Clip& fret = row.add<Clip>(fretNames()[s * FretsPerString + f], 2);
            fret.x = f * 32.0;
            fret.width = 32;
            fret.height = 90;
            fret.addLabel("up", 1);
            fret.addLabel("touched", 2);
            fret.stopAt(1);
            fret.stopAt(2);
        }
    }
    return neck;
}

// The wiring code's side: three handlers that every fret gets.
struct FretWiring {
    long presses = 0;
    long releases = 0;
    long overs = 0;
    void onPress(Event&) { ++presses; }
    void onRelease(Event&) { ++releases; }
    void onFingerOver(Event&) { ++overs; }
};

// Persistent controls in the overlay, which a deep find passes over on its way.
void addShell(Stage& stage) {
    for (int i = 0; i < 12; ++i) {
        Node& b = stage.overlay().add<Node>(numbered("shell%d", i));
        b.add<Node>("caption");
    }
}

void BM_InstantiateAndWireNeck(benchmark::State& state) {
    AssetLibrary library;
    library.add("neck", makeNeck);
    const std::vector<std::string>& names = fretNames();
    Stage stage;
    Node& screen = stage.screens().add<Node>("fretboard");
    addShell(stage);
    FretWiring wiring;

    for (auto _ : state) {
        Node& neck = screen.addChild(library.create("neck"));
        for (const std::string& name : names) {
            Node* fret = stage.find(name);
            fret->addListener(EventType::Press, Listener(&wiring, &FretWiring::onPress));
            fret->addListener(EventType::Release, Listener(&wiring, &FretWiring::onRelease));
            fret->addListener(EventType::FingerOver, Listener(&wiring, &FretWiring::onFingerOver));
        }
        benchmark::DoNotOptimize(&neck);
        // Taking the neck down again is not part of the measured work.
        state.PauseTiming();
        screen.removeChild(neck);
        state.ResumeTiming();
    }
    state.counters["per_clip"] = benchmark::Counter(
        Clips, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiateAndWireNeck)->Unit(benchmark::kMicrosecond);

// The same neck loaded into a scroll pane, as the fretboard screens do; the previous neck
// is freed inside the measured work here.
void BM_ReloadPaneAndWireNeck(benchmark::State& state) {
    AssetLibrary library;
    library.add("neck", makeNeck);
    Stage stage;
    auto& pane = stage.screens().add<ScrollPane>("neckPane");
    pane.width = 640;
    pane.height = 400;
    pane.setLibrary(&library);
    addShell(stage);
    FretWiring wiring;

    for (auto _ : state) {
        pane.load("neck");
        for (const std::string& name : fretNames()) {
            Node* fret = stage.find(name);
            fret->addListener(EventType::Press, Listener(&wiring, &FretWiring::onPress));
            fret->addListener(EventType::Release, Listener(&wiring, &FretWiring::onRelease));
            fret->addListener(EventType::FingerOver, Listener(&wiring, &FretWiring::onFingerOver));
        }
        benchmark::DoNotOptimize(pane.content());
    }
    state.counters["per_clip"] = benchmark::Counter(
        Clips, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReloadPaneAndWireNeck)->Unit(benchmark::kMicrosecond);

// A finger goes down on the first of 22 buttons in a row, slides across all of them in
// small steps and lifts on the last one.
void BM_SlideAcrossRow(benchmark::State& state) {
    Stage stage;
    Node& row = stage.screens().add<Node>("row");
    row.y = 500;
    FretWiring wiring;
    constexpr double Width = 28;
    for (int i = 0; i < RowButtons; ++i) {
        Clip& b = row.add<Clip>(numbered("b%d", i), 2);
        b.x = 10 + i * Width;
        b.width = Width;
        b.height = 80;
        b.addListener(EventType::Press, Listener(&wiring, &FretWiring::onPress));
        b.addListener(EventType::Release, Listener(&wiring, &FretWiring::onRelease));
        b.addListener(EventType::FingerOver, Listener(&wiring, &FretWiring::onFingerOver));
    }
    addShell(stage);
    constexpr int StepsPerButton = 4;
    const double y = 540;
    const double startX = 10 + Width / 2;
    const double endX = startX + (RowButtons - 1) * Width;
    const int moves = (RowButtons - 1) * StepsPerButton;
    for (auto _ : state) {
        stage.pointerDown(startX, y);
        for (int m = 1; m <= moves; ++m) {
            stage.pointerMove(startX + (endX - startX) * m / moves, y);
        }
        stage.pointerUp(endX, y);
    }
    if (wiring.overs != static_cast<long>(state.iterations()) * (RowButtons - 1)) {
        state.SkipWithError("the slide did not cross every button");
    }
    state.counters["per_pointer_event"] = benchmark::Counter(
        moves + 2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SlideAcrossRow)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
