#include "platform/desktop/desktop_app.hpp"

#include "platform/desktop/audio_device.hpp"
#include "platform/desktop/curl_reachability.hpp"
#include "platform/desktop/desktop_display.hpp"
#include "platform/desktop/desktop_lifecycle.hpp"
#include "platform/desktop/font_warm_up.hpp"
#include "platform/desktop/http_analytics.hpp"
#include "platform/desktop/input.hpp"
#include "platform/desktop/instrumentation.hpp"
#include "platform/desktop/proc_memory.hpp"
#include "platform/desktop/profile_device.hpp"
#include "platform/desktop/rasterise_ahead.hpp"
#include "platform/desktop/reachability_tap.hpp"
#include "platform/desktop/renderer.hpp"
#include "platform/desktop/sanitizer_support.hpp"
#include "platform/desktop/text_layout.hpp"
#include "platform/desktop/xdg_browser.hpp"
#include "platform/simulated/simulated_ads.hpp"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <thread>
#include <vector>

namespace plectaro::desktop {

namespace {

// The longest step the runtime takes in one frame: after a stall (a debugger, a suspended
// laptop) the app resumes where it was instead of racing through the missed time.
constexpr double kLongestStepMs = 100;
constexpr double kFrameMs = 1000.0 / 60;
// In the background nothing needs drawing; only posted answers and the reward clock.
constexpr double kBackgroundFrameMs = 100;
constexpr int kOwnMappingBytes = 128 * 1024;

struct SdlSession {
    SdlSession() {
        // A phone has no focus click: the first touch on the window already counts.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_APP_NAME, "Plectaro");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            throw DesktopError(std::string("cannot open a window: ") + SDL_GetError());
        }
        // Without a display SDL falls back to drivers that draw nowhere, and the app would
        // run unseen; those serve only when asked for by name (the tests do).
        const std::string driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
            (asked == nullptr || driver != asked)) {
            SDL_Quit();
            throw DesktopError(
                noDisplayMessage(SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY")));
        }
    }
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

template <class T, void (*Destroy)(T*)> struct SdlDeleter {
    void operator()(T* p) const {
        if (p != nullptr) {
            Destroy(p);
        }
    }
};
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter<SDL_Window, SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter<SDL_Renderer, SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter<SDL_Texture, SDL_DestroyTexture>>;
using CursorPtr = std::unique_ptr<SDL_Cursor, SdlDeleter<SDL_Cursor, SDL_FreeCursor>>;

double msBetween(std::int64_t fromNs, std::int64_t toNs) {
    return static_cast<double>(toNs - fromNs) / 1e6;
}

std::string safeLabel(const std::string& label) {
    std::string out;
    for (char c : label) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        out += plain ? c : '_';
    }
    return out;
}

// The stage's scale in a window of this size, as the first layout will place it.
std::optional<double> stageScaleIn(std::optional<PixelSize> window) {
    if (!window) {
        return std::nullopt;
    }
    return fitStage(window->width, window->height).scale;
}

RendererSettings rendererSettingsFor(const DeviceProfile& profile) {
    RendererSettings settings;
    if (profile.cacheWindowSizes > 0) {
        settings.cacheWindowSizes = profile.cacheWindowSizes;
    }
    return settings;
}

} // namespace

struct DesktopApp::Impl {
    Impl(DesktopApp& owner, const DeviceProfile& p, runtime::Runtime& rt, audio::AudioEngine& eng,
         runtime::OpeningFonts openingFonts);
    ~Impl();

    DesktopApp& owner;
    DeviceProfile profile;
    runtime::Runtime& runtime;
    // The runtime on screen: the one above, or another that show() put there.
    runtime::Runtime* shown;
    audio::AudioEngine& engine;

    // Before SDL: fonts load on a worker while the window opens.
    FontWarmUp fonts;
    SdlSession sdl;
    WindowPtr window;
    RendererPtr sdlRenderer;
    TexturePtr texture;
    CursorPtr arrow;
    CursorPtr hand;
    Renderer renderer{rendererSettingsFor(profile)};
    RasteriseAhead ahead{runtime, renderer};

    LatencyProbe probe;
    MeasuredSound measuredSound{engine, probe};
    std::unique_ptr<AudioDevice> audio;

    DesktopDisplay display;
    DesktopLifecycle lifecycle;
    ProcMemory memory;
    XdgBrowser browser;
    ProfileDevice device;
    CurlReachabilityMonitor reachability;
    ReachabilityTap probeAnswers{reachability};
    // The app makes a new monitor at each network change; they all share the one prober.
    services::SharedProbeReachability monitors{probeAnswers};
    HttpAnalytics analytics;
    simulated::SimulatedAdNetwork ads;
    simulated::SimulatedPlayServices playServices;
    services::InProcessHost host;

    InputState input;
    bool quitting = false;
    int status = 0;
    bool needPresent = true;
    int lastShotPosition = -1;
    int shots = 0;
    bool screenshotsOn = false;
    int pendingInputClear = 0;

    bool firstFrameDone = false;
    std::uint64_t rasterisedBefore = 0;
    double startupMs = 0;
    double processAgeAtFirstFrame = -1;
    std::vector<FrameRecord> frames;
    std::vector<double> noteStartMs;

    void openRenderer();
    // Before the loop: the first frame, drawn while the window's renderer is made.
    void showFirstFrame();
    void createTexture();
    void layout();
    // readNs: when the event was taken from SDL's queue, on the audio callback's clock.
    void handle(const SDL_Event& event, std::int64_t readNs);
    void frame();
    // Presents a frame rendered from `start` to `composed` and uploaded since, and keeps
    // what --measure and the screenshots want of it.
    void present(bool changed, std::int64_t start, std::int64_t composed);
    void shoot(const std::string& name);
    void report() const;
};

DesktopApp::Impl::Impl(DesktopApp& o, const DeviceProfile& p, runtime::Runtime& rt,
                       audio::AudioEngine& eng, runtime::OpeningFonts openingFonts)
    : owner(o), profile(p), runtime(rt), shown(&rt), engine(eng),
      fonts(p.languageCode, std::move(openingFonts), stageScaleIn(p.window)),
      display(renderer, p.fullscreen,
              [this] { SDL_SetWindowFullscreen(window.get(), SDL_WINDOW_FULLSCREEN_DESKTOP); }),
      lifecycle([this](int s) { owner.quit(s); }, p.relaunch), device(p.facts()), reachability(rt),
      analytics(rt, AnalyticsSettings{.endpoint = p.analyticsEndpoint}),
      ads(rt,
          simulated::SimulatedAdSettings{
              .fill = p.ads,
              .latencyMs = p.adLatencyMs,
              .implementation = p.platform == PhonePlatform::Android ? "Android" : "iOS"},
          [this] { return probeAnswers.lastAnswerAvailable(); }),
      playServices(rt, p.playServicesError ? simulated::SimulatedPlayServices::kUpdateRequired
                                           : services::PlayServices::Success) {
    // Images come and go in blocks of a megabyte or so; a fixed threshold keeps each in its
    // own mapping, given back to the system the moment it is freed, instead of letting
    // glibc raise the threshold and keep freed images in the heap.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    PixelSize size = profile.window.value_or(PixelSize{});
    if (SDL_Rect bounds{0, 0, 0, 0}; profile.window && SDL_GetDisplayBounds(0, &bounds) == 0) {
        // A window the display cannot show would only cost memory and time to draw.
        if (std::optional<std::string> tooLarge = windowTooLarge(size, {bounds.w, bounds.h})) {
            throw DesktopError(*tooLarge);
        }
    }
    if (!profile.window) {
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
            usable = {0, 0, 1280, 1024};
        }
        size = fitWindow(profile.screen, {usable.w, usable.h});
        fonts.atScale(fitStage(size.width, size.height).scale);
    }
    window.reset(SDL_CreateWindow(
        "Plectaro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN));
    if (!window) {
        throw DesktopError(std::string("cannot open a window: ") + SDL_GetError());
    }
    // Nothing here takes typed text, and an input method left on could swallow keys.
    SDL_StopTextInput();
    arrow.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    hand.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));

    input.stage = &runtime.stage();
    input.platform = profile.platform;
    layout();

    audio = std::make_unique<AudioDevice>(engine, profile.measure ? &probe : nullptr);
    keepLoadedLibrariesForLeakCheck();
    reachability.hold();
    memory.onCollect = [this] { renderer.dropUnseen(); };
    if (profile.rasteriseAhead) {
        display.onScreensAhead = [this](const std::vector<services::ScreenAhead>& screens) {
            ahead.want(screens);
        };
    }
    host.onDestroySub = [this] { owner.quit(0); };
    if (PangoFontMap* warm = fonts.take()) {
        useFontMap(warm);
        g_object_unref(warm);
    }
    runtime.stage().setTextMetrics(&renderer.textMetrics());

    if (!profile.screenshotDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(profile.screenshotDir, error);
        screenshotsOn = !error;
        if (error) {
            std::fprintf(stderr, "plectaro: cannot write screenshots to %s: %s\n",
                         profile.screenshotDir.c_str(), error.message().c_str());
        }
    }
    if (profile.measure) {
        frames.reserve(1 << 16);
    }
}

DesktopApp::Impl::~Impl() {
    // The audio thread stops before anything it touches goes; the stage outlives us and
    // must not keep measuring through a renderer that is gone.
    audio.reset();
    reachability.stop();
    shown->stage().setTextMetrics(nullptr);
    runtime.stage().setTextMetrics(nullptr);
    useFontMap(nullptr);
}

void DesktopApp::Impl::openRenderer() {
    sdlRenderer.reset(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!sdlRenderer) {
        sdlRenderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!sdlRenderer) {
        throw DesktopError(std::string("cannot draw into the window: ") + SDL_GetError());
    }
    // The GL driver's libraries load only now.
    keepLoadedLibrariesForLeakCheck();
}

void DesktopApp::Impl::showFirstFrame() {
    // The driver takes about as long to give the window its renderer as the first frame
    // takes to rasterise, so the frame is drawn on a worker meanwhile, with the warm fonts.
    const std::int64_t start = nowNs();
    PangoFontMap* fonts = currentFontMap();
    bool changed = false;
    std::int64_t composed = start;
    std::thread first([&] {
        useFontMap(fonts);
        changed = renderer.render(shown->stage());
        composed = nowNs();
        useFontMap(nullptr);
    });
    try {
        openRenderer();
    } catch (...) {
        first.join();
        throw;
    }
    first.join();
    int pixelW = 0, pixelH = 0;
    SDL_GetRendererOutputSize(sdlRenderer.get(), &pixelW, &pixelH);
    if (pixelW != renderer.width() || pixelH != renderer.height()) {
        // The window's pixels are not what its size said (a scaled display): the loop
        // draws again at the real size.
        layout();
        return;
    }
    createTexture();
    // The frame's own work is its rasterising and its upload, not the wait for the driver.
    const std::int64_t uploading = nowNs();
    if (texture) {
        SDL_UpdateTexture(texture.get(), nullptr, renderer.pixels(), renderer.stride());
    }
    present(changed, uploading - (composed - start), uploading);
}

void DesktopApp::Impl::createTexture() {
    texture.reset(SDL_CreateTexture(sdlRenderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, renderer.width(),
                                    renderer.height()));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    }
}

void DesktopApp::Impl::layout() {
    int pixelW = 0, pixelH = 0;
    if (sdlRenderer) {
        SDL_GetRendererOutputSize(sdlRenderer.get(), &pixelW, &pixelH);
    } else {
        SDL_GetWindowSizeInPixels(window.get(), &pixelW, &pixelH);
    }
    SDL_GetWindowSize(window.get(), &input.windowWidth, &input.windowHeight);
    renderer.resize(pixelW, pixelH);
    if (sdlRenderer) {
        createTexture();
    }
    // A new texture starts out empty, so the next frame uploads all of itself.
    renderer.invalidate();
    input.letterbox = renderer.letterbox();
    // The window is the phone's screen: what the stage shows of itself follows its shape.
    runtime.stage().showWholeStageOn(pixelW, pixelH);
    needPresent = true;
}

void DesktopApp::Impl::handle(const SDL_Event& event, std::int64_t readNs) {
    // The display service may have changed the scale mode since the last event.
    input.letterbox = renderer.letterbox();
    const bool press = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN;
    if (press && profile.measure) {
        probe.beginInput(readNs);
        pendingInputClear = 2;
    }
    // A note this event starts sounds a fixed delay after it was read, whenever the
    // handling gets to it; SDL's own timestamps count whole milliseconds, too coarse.
    engine.setInputTime(readNs);
    const InputOutcome out = translateEvent(event, input);
    engine.setInputTime(0);
    if (out.quit) {
        owner.quit(0);
    }
    if (out.resized) {
        layout();
    }
    if (out.redraw) {
        needPresent = true;
        renderer.invalidate();
    }
    if (out.cursor != InputOutcome::Cursor::Unchanged) {
        SDL_SetCursor(out.cursor == InputOutcome::Cursor::Hand ? hand.get() : arrow.get());
    }
    if (out.screenshot) {
        if (screenshotsOn) {
            shoot("key");
        } else {
            std::fprintf(stderr, "plectaro: F12 needs --screenshot-dir DIR\n");
        }
    }
}

void DesktopApp::Impl::frame() {
    const std::int64_t start = nowNs();
    const bool changed = renderer.render(shown->stage());
    const std::int64_t composed = nowNs();
    if (changed && texture) {
        // Only the parts of the frame that changed travel to the texture.
        for (const PixelRect& area : renderer.changedAreas()) {
            const SDL_Rect rect{area.x0, area.y0, area.width(), area.height()};
            SDL_UpdateTexture(texture.get(), &rect,
                              renderer.pixels() +
                                  static_cast<std::ptrdiff_t>(area.y0) * renderer.stride() +
                                  static_cast<std::ptrdiff_t>(area.x0) * 4,
                              renderer.stride());
        }
    }
    present(changed, start, composed);
}

void DesktopApp::Impl::present(bool changed, std::int64_t start, std::int64_t composed) {
    const std::int64_t drawn = nowNs();
    if (changed || needPresent) {
        SDL_RenderClear(sdlRenderer.get());
        SDL_RenderCopy(sdlRenderer.get(), texture.get(), nullptr, nullptr);
        SDL_RenderPresent(sdlRenderer.get());
        needPresent = false;
    }
    const std::int64_t presented = nowNs();
    if (profile.measure && changed) {
        const RenderStats& now = renderer.stats();
        const std::uint64_t total = now.looksRasterised + now.tilesRasterised + now.textsRasterised;
        frames.push_back({runtime.sequence().current(), msBetween(start, drawn),
                          msBetween(start, composed), msBetween(drawn, presented),
                          static_cast<int>(total - rasterisedBefore)});
    }
    if (!firstFrameDone) {
        firstFrameDone = true;
        // Only now: the first probe starts a helper, which would slow the start-up.
        reachability.release();
        startupMs = msBetween(programStartNs(), presented);
        processAgeAtFirstFrame = processAgeMs();
        if (profile.measure) {
            std::printf("measure: first-pixels-ns %lld\n", static_cast<long long>(presented));
            std::printf("measure: exec to first frame %.1f ms (process age %.0f ms)\n", startupMs,
                        processAgeAtFirstFrame);
            std::fflush(stdout);
        }
    }
    if (profile.measure) {
        audio::NoteStart note;
        while (engine.nextNoteStart(note)) {
            noteStartMs.push_back(msBetween(note.inputNs, note.startNs));
        }
    }
    if (profile.measure) {
        const RenderStats& now = renderer.stats();
        rasterisedBefore = now.looksRasterised + now.tilesRasterised + now.textsRasterised;
    }
    if (shown == &runtime) {
        ahead.afterFrame();
    }
    // A touch's tone may start in the frame after the touch, not during it.
    if (pendingInputClear > 0 && --pendingInputClear == 0) {
        probe.endInput();
    }
    if (screenshotsOn) {
        const runtime::ScreenSequence& sequence = shown->sequence();
        // A screen the sequence settles on, not every intro position it plays through.
        if (sequence.current() >= 1 && sequence.current() != lastShotPosition &&
            !sequence.playing()) {
            lastShotPosition = sequence.current();
            shoot("p" + std::to_string(sequence.current()) + "-" +
                  safeLabel(sequence.currentLabel()));
        }
    }
}

void DesktopApp::Impl::shoot(const std::string& name) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%04d-", ++shots);
    const std::filesystem::path path =
        std::filesystem::path(profile.screenshotDir) / (prefix + name + ".png");
    if (!renderer.writePng(path.string())) {
        std::fprintf(stderr, "plectaro: could not write %s\n", path.c_str());
    }
}

void DesktopApp::Impl::report() const {
    if (!profile.measure) {
        return;
    }
    const RenderStats& s = renderer.stats();
    std::vector<double> renderMs, composeMs, presentMs;
    for (const FrameRecord& f : frames) {
        renderMs.push_back(f.drawMs);
        composeMs.push_back(f.composeMs);
        presentMs.push_back(f.presentMs);
    }
    std::printf("measure: exec to first frame %.1f ms (process age %.0f ms)\n", startupMs,
                processAgeAtFirstFrame);
    std::printf("measure: frame draw+upload at %dx%d: %s; %llu unchanged frames skipped\n",
                renderer.width(), renderer.height(), describe(summarise(renderMs), "ms").c_str(),
                static_cast<unsigned long long>(s.framesUnchanged));
    std::printf("measure:   of which drawing: %s\n", describe(summarise(composeMs), "ms").c_str());
    std::printf("measure: present: %s\n", describe(summarise(presentMs), "ms").c_str());
    const std::vector<double> latencies = probe.latenciesMs();
    if (audio->open()) {
        std::printf("measure: touch to the first sample of its note: %s; %llu started late "
                    "(the device plays it about %.1f ms later)\n",
                    describe(summarise(noteStartMs), "ms").c_str(),
                    static_cast<unsigned long long>(engine.lateStarts()),
                    1000.0 * audio->bufferFrames() / AudioDevice::kSampleRate);
        std::printf("measure:   first audible sample seen in the output: %s\n",
                    describe(summarise(latencies), "ms").c_str());
    } else {
        std::printf("measure: touch to sound: no audio device\n");
    }
    std::printf(
        "measure: cache: %llu looks, %llu tiles and %llu texts rasterised by frames and %llu "
        "ahead of them, %llu hits, %llu evictions, %.1f MB in %zu images (budget %.1f MB)\n",
        static_cast<unsigned long long>(s.looksRasterised),
        static_cast<unsigned long long>(s.tilesRasterised),
        static_cast<unsigned long long>(s.textsRasterised),
        static_cast<unsigned long long>(s.imagesPrepared),
        static_cast<unsigned long long>(s.cacheHits), static_cast<unsigned long long>(s.evictions),
        s.cachedBytes / 1e6, s.cachedImages, renderer.cacheBudget() / 1e6);
    std::fflush(stdout);
}

DesktopApp::DesktopApp(const DeviceProfile& profile, runtime::Runtime& runtime,
                       audio::AudioEngine& engine, runtime::OpeningFonts openingFonts)
    : impl_(std::make_unique<Impl>(*this, profile, runtime, engine, std::move(openingFonts))) {}

DesktopApp::~DesktopApp() = default;

services::Platform DesktopApp::platform() {
    Impl& m = *impl_;
    services::Platform p;
    p.sound = &sound();
    p.device = &m.device;
    p.display = &m.display;
    p.lifecycle = &m.lifecycle;
    p.memory = &m.memory;
    p.browser = &m.browser;
    p.reachability = &m.monitors;
    p.analytics = &m.analytics;
    p.ads = &m.ads;
    p.playServices = &m.playServices;
    p.host = m.profile.embedded ? &m.host : nullptr;
    return p;
}

int DesktopApp::run() {
    Impl& m = *impl_;
    m.needPresent = true;
    m.renderer.invalidate();
    if (!m.sdlRenderer && !m.quitting) {
        m.showFirstFrame();
    }
    std::int64_t last = nowNs();
    while (!m.quitting) {
        const std::int64_t frameStart = nowNs();
        SDL_Event event;
        while (!m.quitting && SDL_PollEvent(&event) != 0) {
            m.handle(event, nowNs());
        }
        if (m.quitting) {
            break;
        }
        const std::int64_t now = nowNs();
        const double step = std::min(kLongestStepMs, msBetween(last, now));
        m.runtime.advance(step);
        // What the first runtime ran may have put another on screen (or taken it away).
        if (m.shown != &m.runtime) {
            m.shown->advance(step);
        }
        last = now;
        if (m.quitting) {
            break;
        }
        m.frame();
        if (afterFrame) {
            afterFrame();
        }
        // Wait for the next frame, taking input as it comes, so a touch is heard at once
        // rather than at the next frame.
        const double interval = m.input.active ? kFrameMs : kBackgroundFrameMs;
        const std::int64_t due = frameStart + static_cast<std::int64_t>(interval * 1e6);
        for (std::int64_t t = nowNs(); !m.quitting && t < due; t = nowNs()) {
            const int waitMs = std::max(1, static_cast<int>((due - t) / 1000000));
            if (SDL_WaitEventTimeout(&event, waitMs) != 0) {
                m.handle(event, nowNs());
            }
        }
    }
    m.report();
    return m.status;
}

void DesktopApp::quit(int status) {
    impl_->quitting = true;
    impl_->status = status;
}

void DesktopApp::show(runtime::Runtime& runtime) {
    Impl& m = *impl_;
    if (m.shown == &runtime) {
        return;
    }
    if (m.shown != &m.runtime) {
        m.shown->stage().setTextMetrics(nullptr);
    }
    m.shown = &runtime;
    m.ads.useRuntime(runtime);
    m.playServices.useRuntime(runtime);
    runtime.stage().setTextMetrics(&m.renderer.textMetrics());
    m.input.stage = &runtime.stage();
    m.lastShotPosition = -1;
    m.renderer.invalidate();
    m.needPresent = true;
}

bool DesktopApp::screenshot(const std::string& path) {
    return impl_->renderer.writePng(path);
}

const DeviceProfile& DesktopApp::profile() const {
    return impl_->profile;
}
Renderer& DesktopApp::renderer() {
    return impl_->renderer;
}
RasteriseAhead& DesktopApp::ahead() {
    return impl_->ahead;
}
CurlReachabilityMonitor& DesktopApp::reachability() {
    return impl_->reachability;
}
services::InProcessHost& DesktopApp::host() {
    return impl_->host;
}
services::Sound& DesktopApp::sound() {
    return impl_->profile.measure ? static_cast<services::Sound&>(impl_->measuredSound)
                                  : static_cast<services::Sound&>(impl_->engine);
}
bool DesktopApp::relaunchRequested() const {
    return impl_->lifecycle.relaunchRequested();
}
bool DesktopApp::audioOpen() const {
    return impl_->audio->open();
}
SDL_Window* DesktopApp::window() const {
    return impl_->window.get();
}
const std::vector<FrameRecord>& DesktopApp::frames() const {
    return impl_->frames;
}
std::vector<double> DesktopApp::touchLatenciesMs() const {
    return impl_->noteStartMs;
}

} // namespace plectaro::desktop
