// The frames right after a window resize, beside the floor of a trivial SDL2 program that
// resizes the same way in the same run (run it under Xvfb; `make resize-frames` does):
//
//     resize_frames [--resizes 1200] [--window 540x960] [--frames-between 3]
//
// The floor opens a window with the app's flags and, for each new size, waits for the
// window system's size change, makes a texture of the new size, fills and presents it. The
// app then takes the same sizes in this process, half of them on the home screen and half
// on the acoustic neck: each size is asked for after a frame, and what is timed is the
// wait from that request to the end of the first frame drawn at the new size (the window
// system's reply, the new layout, the frame's drawing and its present), and the drawing and
// present of that frame alone. Each figure is printed beside the floor's and as a ratio.
#include "app/plectaro_app.hpp"
#include "model/screen_positions.hpp"
#include "platform/audio/audio_engine.hpp"
#include "platform/desktop/desktop_app.hpp"
#include "platform/desktop/instrumentation.hpp"
#include "platform/desktop/renderer.hpp"
#include "support/touch.hpp"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace plectaro;
using Clock = std::chrono::steady_clock;

constexpr double kFrameBoundMs = 50;
constexpr int kLongestWaitFrames = 600;

struct Options {
    int resizes = 1200;
    int width = 540;
    int height = 960;
    int framesBetween = 3;
};

struct Size {
    int width, height;
};

// The same walk through sizes as the memory test: each one new, none larger than the
// virtual display.
Size sizeAt(int i) {
    return {360 + (i * 37) % 700, 640 + (i * 53) % 800};
}

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

bool parseSize(const char* text, int& w, int& h) {
    return std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

// The floor: request to the first present at the new size, in a program that draws nothing.
std::vector<double> floorResizes(const Options& o) {
    std::vector<double> ms;
    SDL_Window* window = SDL_CreateWindow(
        "resize floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < o.resizes; ++i) {
        const Size size = sizeAt(i);
        const Clock::time_point asked = Clock::now();
        SDL_SetWindowSize(window, size.width, size.height);
        SDL_Event e;
        for (bool changed = false; !changed && msSince(asked) < 500;) {
            if (SDL_WaitEventTimeout(&e, 5) != 0) {
                changed =
                    e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
            }
        }
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, w, h);
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                      0xFF202830u + static_cast<std::uint32_t>(i));
        SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        ms.push_back(msSince(asked));
        SDL_DestroyTexture(texture);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return ms;
}

// The app, driven after each of its frames.
class ResizeDriver {
public:
    ResizeDriver(desktop::DesktopApp& desktop, PlectaroApp& app, const Options& o)
        : desktop_(desktop), app_(app), options_(o) {}

    struct Phase {
        const char* name;
        std::vector<double> untilDrawnMs; // request to the end of the first new frame
        std::vector<double> frameMs;      // that frame's drawing and present
        int missed = 0;                   // sizes whose frame never came
    };
    Phase home{"home screen", {}, {}, 0};
    Phase neck{"acoustic neck", {}, {}, 0};
    std::string failure;

    void afterFrame() {
        ++frames_;
        if (!failure.empty() || frames_ > 200000) {
            desktop_.quit(0);
            return;
        }
        switch (stage_) {
        case Stage::Home:
            if (settled(kHomePosition)) {
                stage_ = Stage::HomeResizes;
            }
            break;
        case Stage::HomeResizes:
            if (resizeStep(home, options_.resizes / 2)) {
                touch::tap(app_.stage(), app_.control("SIXStringGuitar"));
                stage_ = Stage::Menu;
            }
            break;
        case Stage::Menu:
            if (settled(kMenu1Position)) {
                touch::tap(app_.stage(), app_.control("GuitarElectric"));
                stage_ = Stage::Neck;
            }
            break;
        case Stage::Neck:
            if (settled(kAcousticPosition)) {
                stage_ = Stage::NeckResizes;
            }
            break;
        case Stage::NeckResizes:
            if (resizeStep(neck, options_.resizes)) {
                desktop_.quit(0);
            }
            break;
        }
    }

private:
    enum class Stage { Home, HomeResizes, Menu, Neck, NeckResizes };

    bool settled(int position) {
        const auto& seq = app_.sequence();
        if (seq.current() == position && !seq.playing()) {
            waited_ = 0;
            return true;
        }
        if (++waited_ > kLongestWaitFrames) {
            failure = "waited for position " + std::to_string(position) + " at " +
                      std::to_string(seq.current());
        }
        return false;
    }

    // One size after another; true once `until` sizes have been taken.
    bool resizeStep(Phase& phase, int until) {
        if (waiting_) {
            const bool drawn = desktop_.renderer().width() == expected_.width &&
                               desktop_.renderer().height() == expected_.height &&
                               desktop_.frames().size() > framesBefore_;
            if (drawn) {
                const desktop::FrameRecord& f = desktop_.frames().back();
                phase.untilDrawnMs.push_back(msSince(asked_));
                phase.frameMs.push_back(f.drawMs + f.presentMs);
                waiting_ = false;
                pause_ = options_.framesBetween;
            } else if (msSince(asked_) > 2000) {
                ++phase.missed;
                waiting_ = false;
            }
            return false;
        }
        if (pause_-- > 0) {
            return false;
        }
        if (next_ >= until) {
            return true;
        }
        const Size size = sizeAt(next_++);
        expected_ = size;
        framesBefore_ = desktop_.frames().size();
        asked_ = Clock::now();
        waiting_ = true;
        SDL_SetWindowSize(desktop_.window(), size.width, size.height);
        return false;
    }

    desktop::DesktopApp& desktop_;
    PlectaroApp& app_;
    Options options_;
    Stage stage_ = Stage::Home;
    long frames_ = 0;
    int waited_ = 0;
    int next_ = 0;
    int pause_ = 0;
    bool waiting_ = false;
    Size expected_{0, 0};
    std::size_t framesBefore_ = 0;
    Clock::time_point asked_{};
};

void report(const char* what, const std::vector<double>& app, const std::vector<double>& floor) {
    const desktop::Summary a = desktop::summarise(app);
    const desktop::Summary f = desktop::summarise(floor);
    std::printf("  %s: %s\n", what, desktop::describe(a, "ms").c_str());
    std::printf("    floor: %s\n", desktop::describe(f, "ms").c_str());
    std::printf("    ratio to the floor: median %.2f, p99 %.2f, max %.2f\n",
                f.median > 0 ? a.median / f.median : 0, f.p99 > 0 ? a.p99 / f.p99 : 0,
                f.max > 0 ? a.max / f.max : 0);
    long over = 0;
    for (double ms : app) {
        over += ms > kFrameBoundMs ? 1 : 0;
    }
    std::printf("    over %.0f ms: %ld of %zu\n", kFrameBoundMs, over, app.size());
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool value = i + 1 < argc;
        if (arg == "--resizes" && value) {
            o.resizes = std::atoi(argv[++i]);
        } else if (arg == "--window" && value) {
            if (!parseSize(argv[++i], o.width, o.height)) {
                std::fprintf(stderr, "resize_frames: --window expects WIDTHxHEIGHT\n");
                return 2;
            }
        } else if (arg == "--frames-between" && value) {
            o.framesBetween = std::atoi(argv[++i]);
        } else {
            std::fprintf(
                stderr, "usage: resize_frames [--resizes N] [--window WxH] [--frames-between N]\n");
            return 2;
        }
    }
    if (o.resizes < 2) {
        std::fprintf(stderr, "resize_frames: --resizes needs at least 2\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "resize_frames: no display: %s\n", SDL_GetError());
        return 1;
    }
    const std::vector<double> floor = floorResizes(o);
    SDL_Quit();

    desktop::DeviceProfile profile = desktop::defaultDeviceProfile();
    profile.screen = {1080, 1920};
    profile.window = desktop::PixelSize{o.width, o.height};
    profile.languageCode = "en";
    profile.measure = true;
    // Frames of the app alone: no test ads over them, no probe waiting.
    profile.ads = simulated::AdFill::Unsupported;
    runtime::Runtime runtime{kPositionCount};
    audio::AudioEngine engine;
    ResizeDriver::Phase home{"home", {}, {}, 0}, neck{"neck", {}, {}, 0};
    std::string failure;
    {
        desktop::DesktopApp desktop(profile, runtime, engine, PlectaroApp::openingFonts());
        PlectaroApp app(runtime, desktop.platform(), BuildSettings::fromBuild());
        ResizeDriver d(desktop, app, o);
        desktop.afterFrame = [&] { d.afterFrame(); };
        app.start();
        desktop.run();
        home = d.home;
        neck = d.neck;
        failure = d.failure;
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "resize_frames: %s\n", failure.c_str());
        return 1;
    }
    std::printf("== resize_frames: %d resizes from %dx%d, %d frames between\n", o.resizes, o.width,
                o.height, o.framesBetween);
    for (const ResizeDriver::Phase* phase : {&home, &neck}) {
        std::printf("%s screen, %zu resizes (%d never drawn):\n", phase->name,
                    phase->untilDrawnMs.size(), phase->missed);
        report("asked to first frame at the new size", phase->untilDrawnMs, floor);
        report("that frame's drawing and present", phase->frameMs, floor);
    }
    return 0;
}
