// Measures the real desktop app beside the floor of a trivial SDL2 program, in one run, at
// one window size (run it under Xvfb; `make measure` runs it at three sizes):
//
//     app_measure --window 810x1440 [--lang en] [--reentries 1000] [--fret-taps 120]
//                 [--starts 5] [--shots DIR] [--app PATH] [--floor PATH]
//                 [--compare PATH] [--ahead 0|1] [--cache-windows N]
//
// Cold start spawns the real binary and the floor program (and, with --compare, another
// build, say the one before a change) in turn and times exec to first pixels from this side
// of the exec. --ahead 0 turns off getting the screens one tap away ready while idle;
// --cache-windows N gives the look cache room for N window sizes instead of the app's own.
// Everything else drives the app in this process through SDL's own event queue (the same road a
// click takes): first frames of each screen, steady frames while frets are touched, touch-to-note
// latency, memory after many fretboard re-entries. Each figure is printed beside its floor and as a
// ratio to it.
#include "app/plectaro_app.hpp"
#include "model/screen_positions.hpp"
#include "platform/audio/audio_engine.hpp"
#include "platform/desktop/desktop_app.hpp"
#include "platform/desktop/instrumentation.hpp"
#include "platform/desktop/rasterise_ahead.hpp"
#include "platform/desktop/renderer.hpp"
#include "platform/runtime/clip.hpp"
#include "support/touch.hpp"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Times the floor program and the app as spawned children first, then drives the app inside this
// process and prints the figures side by side. main fills the Driver's queue with steps before the
// app runs; the after-frame hook runs steps from the front until one asks to wait, and an empty
// queue or a failure ends the run. Steps push mouse events into SDL's queue and store snapshots
// under names, which main reads back once run has returned. A mark's spelling must match in both
// places, since looking up a missing name in those maps yields zero.
extern char** environ;

namespace {

using namespace plectaro;

struct Options {
    int width = 810;
    int height = 1440;
    std::string lang = "en";
    int reentries = 1000;
    int fretTaps = 120;
    int starts = 5;
    std::string shots;
    std::string app;
    std::string floor;
    // Another build of the app (say, before a change), started in turn with the two others.
    std::string compare;
    bool smaps = false;
    bool ahead = true;
    // The look cache's room in window sizes; 0 keeps the app's own.
    double cacheWindows = 0;
};

// The kernel gives this figure in kB, and atof skips the blanks before the number and stops at the
// unit, so "VmRSS:   52224 kB" gives 51.0. The result is 0 when no such line can be read.
double rssMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atof(line.c_str() + 6) / 1024.0;
        }
    }
    return 0;
}

// Resident memory by mapping (file name, or [heap], [anon] ...), largest first.
void printResidentByMapping(int top) {
    std::ifstream smaps("/proc/self/smaps");
    std::map<std::string, double> kb;
    std::string line, current;
    while (std::getline(smaps, line)) {
        // A mapping's header starts with an address range such as 7f12a000-7f12b000, so its dash
        // comes before its first space. The hex digit alone would not do, because field names such
        // as AnonHugePages also start with one.
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') < line.find(' ')) {
            std::istringstream fields(line);
            std::string range, perms, offset, dev, inode, path;
            fields >> range >> perms >> offset >> dev >> inode;
            // The path is the rest of the line rather than one more field, so a path with spaces
            // in it stays whole. Where there is no path, erasing up to npos leaves the string
            // empty and the mapping counts as [anon].
            std::getline(fields, path);
            path.erase(0, path.find_first_not_of(' '));
            current = path.empty() ? "[anon]" : path;
        } else if (line.rfind("Rss:", 0) == 0) {
            // A file is usually mapped in several pieces; their sizes add up under the one name
            // that the last header line set.
            kb[current] += std::atof(line.c_str() + 4);
        }
    }
    std::vector<std::pair<double, std::string>> sorted;
    for (const auto& [name, size] : kb) {
        sorted.emplace_back(size, name);
    }
    // Sorting through reverse iterators puts the largest size first, and equal sizes are then
    // ordered by name.
    std::sort(sorted.rbegin(), sorted.rend());
    for (int i = 0; i < top && i < static_cast<int>(sorted.size()); ++i) {
        std::printf("  resident %8.1f MB  %s\n", sorted[i].first / 1024, sorted[i].second.c_str());
    }
}

struct Stats {
    std::size_t n = 0;
    double median = 0, p95 = 0, p99 = 0, sd = 0, max = 0;
};

Stats statsOf(const std::vector<double>& v) {
    Stats s;
    s.n = v.size();
    // An empty list returns zeros with n = 0; going on would dereference the end iterator at
    // max_element and divide by zero for the mean.
    if (v.empty()) {
        return s;
    }
    s.median = desktop::percentile(v, 50);
    s.p95 = desktop::percentile(v, 95);
    s.p99 = desktop::percentile(v, 99);
    s.max = *std::max_element(v.begin(), v.end());
    double mean = 0;
    for (double x : v) {
        mean += x;
    }
    mean /= static_cast<double>(v.size());
    double squares = 0;
    for (double x : v) {
        squares += (x - mean) * (x - mean);
    }
    // This is the sample deviation, divided by n - 1: the values 1, 2, 3 have squares summing to
    // 2, so sd is 1. A single value would divide by zero and gets 0 instead.
    s.sd = v.size() > 1 ? std::sqrt(squares / static_cast<double>(v.size() - 1)) : 0.0;
    return s;
}

// Runs a program and reads its stdout until a line starting with `marker`; the number after
// the marker, and the monotonic time the program was spawned at.
struct ChildRun {
    // Keyed by the first two words of a line, with the rest as the value: "floor: rss 12.5" is
    // stored as 12.5 under "floor: rss". A later line with the same two words replaces the earlier
    // one.
    std::map<std::string, std::string> lines;
    long long spawnedNs = 0;
};

// Blocks until the child has closed its output and been reaped, so one measured run is over before
// the next begins. When the pipe or the spawn fails, the result comes back with no lines. args[0]
// must be a path, because posix_spawn does not search PATH.
ChildRun runChild(const std::vector<std::string>& args, const std::string& stopAt) {
    ChildRun run;
    int fds[2];
    if (pipe(fds) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    // Read directly before the spawn, so that process creation and loading count towards the start
    // time.
    run.spawnedNs = desktop::nowNs();
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its own write end, or the read loop below would never see end of
    // file after the child exits.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return run;
    }
    FILE* out = fdopen(fds[0], "r");
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
        std::string line(buffer);
        // Finds the second space. In a line without spaces, npos + 1 wraps to 0, the search gives
        // npos again and the line is not stored.
        const std::size_t space = line.find(' ', line.find(' ') + 1);
        if (space != std::string::npos) {
            run.lines[line.substr(0, space)] = line.substr(space + 1);
        }
        // The marker line ends the child's work but not the loop: reading goes on to end of file,
        // so whatever was already in the pipe is still collected.
        if (line.rfind(stopAt, 0) == 0) {
            kill(pid, SIGTERM);
        }
    }
    std::fclose(out);
    int status = 0;
    waitpid(pid, &status, 0);
    return run;
}

// Subtracts this process's spawn time from the time the child printed, which needs both to be read
// from the same clock. A child that never printed the key gives -1. The newline left at the end of
// the value does not matter, as atoll stops there.
double firstPixelsMs(const ChildRun& run, const std::string& key) {
    auto it = run.lines.find(key);
    if (it == run.lines.end()) {
        return -1;
    }
    return static_cast<double>(std::atoll(it->second.c_str()) - run.spawnedNs) / 1e6;
}

// Holds the 50th percentile of the floor program's runs, and is what the app's figures are divided
// by.
struct Floor {
    double startMs = 0;
    double presentMs = 0;
    double rssMb = 0;
};

void ratioLine(const char* what, double app, double floor, const char* unit);

struct ColdStarts {
    Floor floor;
    std::vector<double> floorStarts, app, compare;
};

// The floor and the app (and the build compared with) start in turn, so that all see the
// same machine.
ColdStarts coldStarts(const Options& o) {
    const std::string window = std::to_string(o.width) + "x" + std::to_string(o.height);
    ColdStarts c;
    std::vector<double> presents, rss;
    auto start = [&](const std::string& binary) {
        ChildRun run = runChild({binary, "--measure", "--window", window, "--lang", o.lang},
                                "measure: first-pixels-ns");
        return firstPixelsMs(run, "measure: first-pixels-ns");
    };
    for (int i = 0; i < o.starts; ++i) {
        ChildRun floor = runChild({o.floor, "--window", window}, "floor: rss");
        c.floorStarts.push_back(firstPixelsMs(floor, "floor: first-pixels-ns"));
        presents.push_back(std::atof(floor.lines["floor: present"].c_str()));
        rss.push_back(std::atof(floor.lines["floor: rss"].c_str()));
        if (!o.app.empty()) {
            c.app.push_back(start(o.app));
        }
        if (!o.compare.empty()) {
            c.compare.push_back(start(o.compare));
        }
    }
    c.floor = {desktop::percentile(c.floorStarts, 50), desktop::percentile(presents, 50),
               desktop::percentile(rss, 50)};
    return c;
}

// Each start's ratio to the floor started just before it, as a range: the machine's load
// moves both together.
void coldStartLines(const char* what, const std::vector<double>& starts,
                    const std::vector<double>& floors) {
    if (starts.empty()) {
        return;
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < starts.size() && i < floors.size(); ++i) {
        ratios.push_back(floors[i] > 0 ? starts[i] / floors[i] : 0.0);
    }
    ratioLine(what, desktop::percentile(starts, 50), desktop::percentile(floors, 50), "ms");
    std::printf("%-44s median %.2f, range %.2f-%.2f over %zu starts\n",
                "  ratio of each start to its floor", desktop::percentile(ratios, 50),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), ratios.size());
}

// Images made so far; going back and forth between two screens should make none.
std::uint64_t rasterisedSoFar(const desktop::RenderStats& s) {
    return s.looksRasterised + s.tilesRasterised + s.textsRasterised;
}

// The app, driven frame by frame: each step runs after a frame and says when it is done.
class Driver {
public:
    Driver(desktop::DesktopApp& desktop, App& app, const Options& o)
        : desktop_(desktop), app_(app), options_(o) {}

    using Step = std::function<bool()>;
    std::deque<Step> steps;
    std::map<std::string, double> rss;
    std::map<std::string, double> cacheMb;
    std::map<std::string, double> shownMb;
    std::map<std::string, std::size_t> marks;
    std::map<std::string, std::uint64_t> rasterised;
    std::string failure;

    // A step that returns true is popped and the next one runs in the same call, so a row of
    // instant steps takes no frames. A step that returns false stays at the front and is asked
    // again after the next frame. A failure set inside a step ends the loop and leads to quit at
    // once.
    void afterFrame() {
        ++frame_;
        if (frame_ > kGiveUpFrames) {
            failure = "gave up at frame " + std::to_string(frame_);
        }
        while (failure.empty() && !steps.empty() && steps.front()()) {
            steps.pop_front();
        }
        if (steps.empty() || !failure.empty()) {
            desktop_.quit(0);
        }
    }

    Step settledOn(int position) {
        auto waited = std::make_shared<int>(0);
        return [this, position, waited] {
            const auto& seq = app_.sequence();
            if (++*waited > kLongestWaitFrames) {
                failure = "waited for position " + std::to_string(position) + " at " +
                          std::to_string(seq.current());
                shootFailure();
                return false;
            }
            return seq.current() == position && !seq.playing();
        };
    }
    // As long as a slow tap takes, or until the screens one tap away are ready.
    Step aheadDone() {
        auto waited = std::make_shared<int>(0);
        return [this, waited] {
            return !options_.ahead || desktop_.ahead().settled() ||
                   ++*waited >= kLongestAheadWaitFrames;
        };
    }
    Step wait(int frames) {
        auto left = std::make_shared<int>(frames);
        return [left] { return --*left <= 0; };
    }
    Step mark(const std::string& name) {
        return [this, name] {
            rss[name] = rssMegabytes();
            cacheMb[name] = desktop_.renderer().stats().cachedBytes / 1e6;
            shownMb[name] = desktop_.renderer().stats().frameBytes / 1e6;
            marks[name] = desktop_.frames().size();
            rasterised[name] = rasterisedSoFar(desktop_.renderer().stats());
            return true;
        };
    }
    // Taps the control until the app settles on the position, closing the house
    // interstitial the app shows now and then over the screen it goes to.
    Step goTo(const std::string& name, int position) {
        auto frames = std::make_shared<int>(0);
        return [this, name, position, frames] {
            const auto& seq = app_.sequence();
            // A user's tap comes a while after the screen shows, time enough for the app to
            // get the next screens ready; wait for that, as long as a slow tap would.
            if (*frames == 0 && options_.ahead && !desktop_.ahead().settled() &&
                ++aheadWait_ < kLongestAheadWaitFrames) {
                return false;
            }
            aheadWait_ = 0;
            runtime::Node& interstitial = app_.control("houseInterstitials");
            if (interstitial.visible && *frames % kRetryFrames == kRetryFrames / 2) {
                tapNow(app_.control("addExitBtnInstance"));
                ++interstitialsClosed;
            }
            if (seq.current() == position && !seq.playing() && !interstitial.visible) {
                return true;
            }
            if (*frames % kRetryFrames == 0 && seq.current() != position) {
                tapNow(app_.control(name));
            }
            if (++*frames > kLongestWaitFrames) {
                failure = "could not reach position " + std::to_string(position) + " with " + name +
                          " from " + std::to_string(seq.current());
                shootFailure();
            }
            return false;
        };
    }
    int interstitialsClosed = 0;

    // What the window showed when the driver gave up, beside the other screenshots.
    void shootFailure() {
        if (!options_.shots.empty()) {
            desktop_.screenshot(options_.shots + "/failure.png");
        }
    }

    // Down and up in one go, as fast a tap as the window system delivers.
    Step tap(const std::string& name) {
        return [this, name] {
            push(SDL_MOUSEBUTTONDOWN, pixelOf(app_.control(name)));
            push(SDL_MOUSEBUTTONUP, pixelOf(app_.control(name)));
            return true;
        };
    }
    // Takes a function rather than a node because the queue is built before the app starts; the
    // node is looked up when the step runs. A null result pushes nothing and still lets the queue
    // go on.
    Step pressNode(std::function<runtime::Node*()> node) {
        return [this, node] {
            if (runtime::Node* n = node()) {
                held_ = pixelOf(*n);
                push(SDL_MOUSEMOTION, held_);
                push(SDL_MOUSEBUTTONDOWN, held_);
            }
            return true;
        };
    }
    // Releases at the pixel stored by the press, so the release meets the same spot even if the
    // node has moved since.
    Step lift() {
        return [this] {
            push(SDL_MOUSEBUTTONUP, held_);
            return true;
        };
    }
    Step shot(const std::string& name) {
        return [this, name] {
            if (!options_.shots.empty()) {
                desktop_.screenshot(options_.shots + "/" + name + ".png");
            }
            return true;
        };
    }
    Step call(std::function<void()> f) {
        return [f] {
            f();
            return true;
        };
    }

private:
    static constexpr int kGiveUpFrames = 200000;
    static constexpr int kLongestWaitFrames = 600;
    static constexpr int kRetryFrames = 30;
    static constexpr int kLongestAheadWaitFrames = 60;
    int aheadWait_ = 0;

    void tapNow(const runtime::Node& node) {
        push(SDL_MOUSEBUTTONDOWN, pixelOf(node));
        push(SDL_MOUSEBUTTONUP, pixelOf(node));
    }

    // Goes from the node's centre in stage units through the renderer's letterbox to window
    // pixels, the units SDL mouse events use.
    runtime::Point pixelOf(const runtime::Node& node) const {
        const runtime::Point at = touch::centreOf(node);
        return desktop_.renderer().letterbox().toPixels(at.x, at.y);
    }
    // SDL_PushEvent copies the event, so a local one will do. It is handled when the app next
    // reads its queue, not during this call, which is why steps wait some frames after a press.
    void push(Uint32 type, runtime::Point at) {
        SDL_Event e{};
        e.type = type;
        const Uint32 window = SDL_GetWindowID(desktop_.window());
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = window;
            e.motion.x = static_cast<int>(std::lround(at.x));
            e.motion.y = static_cast<int>(std::lround(at.y));
        } else {
            e.button.windowID = window;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(std::lround(at.x));
            e.button.y = static_cast<int>(std::lround(at.y));
        }
        SDL_PushEvent(&e);
    }

    desktop::DesktopApp& desktop_;
    App& app_;
    // Held by reference, as are the app and the desktop, so all three must outlive the driver;
    // main declares them before it.
    const Options& options_;
    int frame_ = 0;
    runtime::Point held_;
};

// Timeline positions, compared with sequence().current() and with the position in the frame
// records.
constexpr int kHome = 53;
constexpr int kMenu1 = 56;
constexpr int kMenu2 = 57;
constexpr int kAbout = 60;
constexpr int kHelp1 = 63;
constexpr int kHelp2 = 64;
constexpr int kElectric = 67;
constexpr int kAcoustic = 69;

// A floor that is not above zero prints a ratio of 0.00 instead of dividing by it.
void ratioLine(const char* what, double app, double floor, const char* unit) {
    std::printf("%-44s %9.2f %-3s floor %9.2f %-3s ratio %6.2f\n", what, app, unit, floor, unit,
                floor > 0 ? app / floor : 0.0);
}

void statsLine(const char* what, const Stats& s, const char* unit) {
    std::printf("%-44s median %.2f p95 %.2f p99 %.2f sd %.2f max %.2f %s (n=%zu)\n", what, s.median,
                s.p95, s.p99, s.sd, s.max, unit, s.n);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--window") {
            std::sscanf(value.c_str(), "%dx%d", &o.width, &o.height);
        } else if (key == "--lang") {
            o.lang = value;
        } else if (key == "--reentries") {
            o.reentries = std::atoi(value.c_str());
        } else if (key == "--fret-taps") {
            o.fretTaps = std::atoi(value.c_str());
        } else if (key == "--starts") {
            o.starts = std::atoi(value.c_str());
        } else if (key == "--shots") {
            o.shots = value;
        } else if (key == "--app") {
            o.app = value;
        } else if (key == "--floor") {
            o.floor = value;
        } else if (key == "--compare") {
            o.compare = value;
        } else if (key == "--smaps") {
            o.smaps = value == "1";
        } else if (key == "--ahead") {
            o.ahead = value != "0";
        } else if (key == "--cache-windows") {
            o.cacheWindows = std::atof(value.c_str());
        }
    }
    return o;
}

// The first changed frame that showed each position, in the order they came.
std::vector<desktop::FrameRecord> firstFrames(const std::vector<desktop::FrameRecord>& frames,
                                              std::size_t from = 0,
                                              std::size_t to = static_cast<std::size_t>(-1)) {
    std::vector<desktop::FrameRecord> out;
    for (std::size_t i = from; i < std::min(to, frames.size()); ++i) {
        const desktop::FrameRecord& f = frames[i];
        if (std::none_of(out.begin(), out.end(),
                         [&](auto& seen) { return seen.position == f.position; })) {
            out.push_back(f);
        }
    }
    return out;
}

// The app's own work before the present (draw + upload), then with the present.
void firstFrameLines(const char* what, const std::vector<desktop::FrameRecord>& first,
                     double presentFloor) {
    for (const desktop::FrameRecord& f : first) {
        char line[96];
        std::snprintf(line, sizeof line, "%s %d (ms)", what, f.position);
        std::printf("%-44s %9.2f ms  floor %9.2f ms  ratio %6.2f  with present %6.2f ms, "
                    "%d images rasterised in it\n",
                    line, f.drawMs, presentFloor, presentFloor > 0 ? f.drawMs / presentFloor : 0.0,
                    f.drawMs + f.presentMs, f.rasterised);
    }
}

} // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    if (o.floor.empty()) {
        std::fprintf(stderr, "app_measure: --floor PATH (the sdl_floor program) is needed\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!o.shots.empty()) {
        std::filesystem::create_directories(o.shots);
    }
    std::printf("== app_measure at %dx%d, language %s\n", o.width, o.height, o.lang.c_str());
    const ColdStarts cold = coldStarts(o);
    const Floor& floor = cold.floor;

    desktop::DeviceProfile profile = desktop::defaultDeviceProfile();
    profile.screen = {1080, 1920};
    profile.window = desktop::PixelSize{o.width, o.height};
    profile.languageCode = o.lang;
    profile.measure = true;
    profile.rasteriseAhead = o.ahead;
    profile.cacheWindowSizes = o.cacheWindows;
    runtime::Runtime runtime{kPositionCount};
    audio::AudioEngine engine;
    desktop::DesktopApp desktop(profile, runtime, engine, PlectaroApp::openingFonts());
    PlectaroApp app(runtime, desktop.platform(), BuildSettings::fromBuild());
    Driver d(desktop, app, o);
    desktop.afterFrame = [&] { d.afterFrame(); };

    // Frets the neck's pane shows, so that every press lands on its fret.
    auto fret = [&app](int i) -> runtime::Node* {
        const runtime::Node& pane = app.control("FRETBOARDSCROLLER_G");
        const runtime::Point top = pane.stagePosition();
        std::vector<runtime::Node*> shown;
        for (runtime::Clip* f : app.state.fretboardArr) {
            const runtime::Point at = touch::centreOf(*f);
            if (at.x > top.x && at.x < top.x + pane.width && at.y > top.y + 10 &&
                at.y < top.y + pane.height - 10) {
                shown.push_back(f);
            }
        }
        return shown.empty() ? nullptr : shown[static_cast<std::size_t>(i) % shown.size()];
    };
    auto& s = d.steps;
    s.push_back(d.settledOn(kHome));
    s.push_back(d.wait(3));
    s.push_back(d.shot("p53-home"));
    s.push_back(d.mark("home"));
    s.push_back(d.goTo("SIXStringGuitar", kMenu1));
    s.push_back(d.wait(3));
    s.push_back(d.shot("p56-menu1"));
    s.push_back(d.mark("menu"));
    s.push_back(d.goTo("GuitarElectric", kAcoustic));
    s.push_back(d.wait(3));
    s.push_back(d.shot("p69-acoustic"));
    s.push_back(d.mark("frets"));
    for (int i = 0; i < o.fretTaps; ++i) {
        s.push_back(d.pressNode([fret, i] { return fret(i); }));
        s.push_back(d.wait(4));
        if (i == 0) {
            s.push_back(d.shot("p69-acoustic-touched"));
        }
        s.push_back(d.lift());
        s.push_back(d.wait(4));
    }
    s.push_back(d.mark("frets-done"));
    for (int i = 0; i < o.reentries; ++i) {
        s.push_back(d.goTo("GUITAR_BACK_ACOUSTIC", kMenu1));
        s.push_back(d.goTo("GuitarElectric", kAcoustic));
        if (i == std::min(9, o.reentries - 1)) {
            s.push_back(d.mark("reentry-10"));
        }
    }
    s.push_back(d.wait(2));
    s.push_back(d.mark("reentries-done"));
    // The other screens, each from a screen one tap or swipe away from it, as a user goes.
    const std::vector<std::pair<int, std::string>> others{
        {kElectric, "p67-electric"}, {kMenu1, "p56-menu1-again"}, {kMenu2, "p57-menu2"},
        {kHome, "p53-home-again"},   {kAbout, "p60-about"},       {kHome, "p53-home-3"},
        {kHelp1, "p63-help1"},       {kHelp2, "p64-help2"},       {kHome, "p53-home-4"}};
    for (const auto& [position, name] : others) {
        s.push_back(d.aheadDone());
        s.push_back(d.call([&app, position] { app.sequence().gotoAndStop(position); }));
        s.push_back(d.settledOn(position));
        s.push_back(d.wait(3));
        s.push_back(d.shot(name));
    }
    s.push_back(d.mark("end"));
    // Home and the menu once more, straight after each other, so that both are cached.
    s.push_back(d.goTo("SIXStringGuitar", kMenu1));
    s.push_back(d.wait(3));
    s.push_back(d.goTo("menubuttonG", kHome));
    s.push_back(d.wait(3));
    s.push_back(d.mark("revisits"));
    s.push_back(d.goTo("SIXStringGuitar", kMenu1));
    s.push_back(d.wait(3));
    s.push_back(d.goTo("menubuttonG", kHome));
    s.push_back(d.wait(3));
    s.push_back(d.mark("revisits-done"));

    app.start();
    desktop.run();
    if (!d.failure.empty()) {
        std::fprintf(stderr, "app_measure: %s\n", d.failure.c_str());
        return 1;
    }

    const auto& frames = desktop.frames();
    coldStartLines("cold start, exec to first pixels (ms)", cold.app, cold.floorStarts);
    coldStartLines("cold start of the compared build (ms)", cold.compare, cold.floorStarts);
    std::printf("%-44s %9d\n", "house interstitials closed on the way", d.interstitialsClosed);
    ratioLine("memory after re-entries, RSS (MB)", d.rss["reentries-done"], floor.rssMb, "MB");
    std::printf("%-44s %9.2f MB (goal: at most 25), of which the look cache %.2f MB\n",
                "  RSS minus floor", d.rss["reentries-done"] - floor.rssMb,
                d.cacheMb["reentries-done"]);
    const double span = std::max(1, o.reentries - 10);
    std::printf("%-44s %9.3f MB per 1000 re-entries\n", "  growth",
                (d.rss["reentries-done"] - d.rss["reentry-10"]) * 1000.0 / span);
    std::printf("%-44s %9.2f MB (home), %.2f MB (home, menu, fretboard)\n",
                "  look cache after the first screens", d.cacheMb["home"], d.cacheMb["frets"]);
    std::printf("%-44s %9.2f MB (home), %.2f MB (menu), %.2f MB (fretboard)\n",
                "  images one frame shows", d.shownMb["home"], d.shownMb["menu"],
                d.shownMb["frets"]);
    std::printf("%-44s %9.2f images per re-entry (after the tenth)\n",
                "  rasterised during re-entries",
                static_cast<double>(d.rasterised["reentries-done"] - d.rasterised["reentry-10"]) /
                    std::max(1, o.reentries - 10));
    std::printf("%-44s %9.2f MB (budget %.2f MB), %llu evictions\n", "  look cache at the end",
                desktop.renderer().stats().cachedBytes / 1e6,
                desktop.renderer().cacheBudget() / 1e6,
                static_cast<unsigned long long>(desktop.renderer().stats().evictions));
    std::printf("%-44s %9llu images got ready ahead, %llu left out for want of room\n",
                "  rasterising ahead",
                static_cast<unsigned long long>(desktop.renderer().stats().imagesPrepared),
                static_cast<unsigned long long>(desktop.renderer().stats().imagesLeftOut));
    if (o.smaps) {
        printResidentByMapping(12);
    }
    std::printf("rasterising ahead %s\n", o.ahead ? "on" : "off");
    firstFrameLines("first frame of position", firstFrames(frames), floor.presentMs);
    // The same screens once more, all their images known: the least a first frame costs.
    firstFrameLines("frame of a screen seen before, position",
                    firstFrames(frames, d.marks["revisits"], d.marks["revisits-done"]),
                    floor.presentMs);
    std::vector<double> steady;
    for (std::size_t i = d.marks["frets"] + 2; i < d.marks["frets-done"]; ++i) {
        steady.push_back(frames[i].drawMs);
    }
    const Stats st = statsOf(steady);
    statsLine("steady frames touching frets, draw+upload", st, "ms");
    ratioLine("  p95 draw+upload beside the present (ms)", st.p95, floor.presentMs, "ms");
    const Stats lat = statsOf(desktop.touchLatenciesMs());
    statsLine("touch to first sample of the note", lat, "ms");
    ratioLine("  p99 beside one 256-frame buffer (ms)", lat.p99, 256.0 / 48.0, "ms");
    std::fflush(stdout);
    return 0;
}
