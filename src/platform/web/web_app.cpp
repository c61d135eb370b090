#include "platform/web/web_app.hpp"

#include "platform/runtime/text_field.hpp"
#include "platform/simulated/simulated_ads.hpp"
#include "platform/web/canvas_bridge.hpp"
#include "platform/web/canvas_renderer.hpp"
#include "platform/web/key_map.hpp"
#include "platform/web/page_services.hpp"
#include "platform/web/pointer_input.hpp"
#include "platform/web/web_audio.hpp"

#include <algorithm>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>
#include <string>
#include <vector>

namespace plectaro::web {

namespace {

// The longest step the runtime takes in one frame: after a stall (a tab in the background)
// the app resumes where it was instead of racing through the missed time.
constexpr double kLongestStepMs = 100;
// A hidden tab gets no animation frames; a timer keeps posted answers and the reward clock
// going. Browsers slow a hidden tab's timers to one a second, so its steps may be longer.
constexpr double kBackgroundTickMs = 100;
constexpr double kLongestBackgroundStepMs = 1000;

WebApp::Impl* gPage = nullptr;

// clang-format off
EM_JS(int, plectaro_page_online, (), {
  return navigator.onLine === false ? 0 : 1;
});
// clang-format on

// The simulated network fails with the network error while the browser says it is offline.
bool pageOnline() {
    return plectaro_page_online() != 0;
}

simulated::SimulatedAdSettings adSettingsFor(const services::DeviceFacts& facts) {
    simulated::SimulatedAdSettings settings;
    settings.implementation = facts.versionS.find("IOS") != std::string::npos ? "iOS" : "Android";
    return settings;
}

} // namespace

struct WebApp::Impl {
    Impl(runtime::Runtime& rt, audio::AudioEngine& eng, Options options)
        : runtime(rt), engine(eng), device(readDeviceFacts()), display(renderer),
          lifecycle([this] { quit(); }), reachability(rt),
          analytics(std::move(options.analyticsEndpoint)), sound(eng),
          ads(rt, adSettingsFor(device.facts()), [] { return pageOnline(); }),
          playServices(rt, services::PlayServices::Success) {
        input.stage = &runtime.stage();
        ios = device.facts().versionS.find("IOS") != std::string::npos;
        layout();
        runtime.stage().setTextMetrics(&renderer.textMetrics());
    }
    ~Impl() { runtime.stage().setTextMetrics(nullptr); }

    runtime::Runtime& runtime;
    audio::AudioEngine& engine;
    CanvasRenderer renderer;
    PageDevice device;
    PageDisplay display;
    PageLifecycle lifecycle;
    HeapMemory memory;
    PageBrowser browser;
    FetchReachability reachability;
    // The app makes a new monitor at each network change; they all share the one prober.
    services::SharedProbeReachability monitors{reachability};
    BeaconAnalytics analytics;
    WebSound sound;
    simulated::SimulatedAdNetwork ads;
    simulated::SimulatedPlayServices playServices;
    std::unique_ptr<WebAudioOutput> audio;
    PointerState input;
    bool ios = false;
    bool active = true;
    bool running = false;
    bool relayout = false;
    double lastFrameMs = -1;
    long backgroundTimer = 0;

    void layout() {
        const canvas::CanvasSize size = canvas::fitToPage();
        renderer.resize(size.width, size.height);
        input.devicePixelRatio = size.devicePixelRatio;
        input.fit = renderer.fit();
        renderer.invalidate();
        // The canvas is the phone's screen: what the stage shows of itself follows its shape.
        runtime.stage().showWholeStageOn(size.width, size.height);
    }

    void quit() {
        running = false;
        if (backgroundTimer != 0) {
            emscripten_clear_interval(backgroundTimer);
            backgroundTimer = 0;
        }
        audio.reset();
        reachability.stop();
    }

    bool frame(double nowMs) {
        if (!running) {
            return false;
        }
        if (!active) {
            // The timer moves the runtime on while the tab is hidden.
            return true;
        }
        if (relayout) {
            relayout = false;
            layout();
        }
        step(nowMs, kLongestStepMs);
        if (!running) {
            return false;
        }
        // The display service may have changed the scale mode since the last frame.
        input.fit = renderer.fit();
        renderer.render(runtime.stage());
        return true;
    }

    void step(double nowMs, double longestMs) {
        const double ms = lastFrameMs < 0 ? 0 : std::clamp(nowMs - lastFrameMs, 0.0, longestMs);
        lastFrameMs = nowMs;
        runtime.advance(ms);
        if (running) {
            analytics.dispatchDue(runtime.nowMs());
        }
    }

    void backgroundTick() {
        if (running && !active) {
            step(emscripten_get_now(), kLongestBackgroundStepMs);
        }
    }

    void pointer(const PointerSample& sample) {
        if (!running) {
            return;
        }
        input.fit = renderer.fit();
        translatePointer(sample, input);
    }

    // Returns whether the browser's own action for the key is to be prevented.
    bool key(const char* browserKey, bool down) {
        const std::optional<int> phoneKey = phoneKeyFor(browserKey, ios);
        if (!running || !phoneKey) {
            return false;
        }
        runtime.stage().key(down ? runtime::EventType::KeyDown : runtime::EventType::KeyUp,
                            *phoneKey);
        return true;
    }

    // The browser's back gesture or button; true when the app took it.
    bool back() {
        if (!running || ios) {
            return false;
        }
        const bool prevented =
            runtime.stage().key(runtime::EventType::KeyDown, runtime::keys::Back);
        runtime.stage().key(runtime::EventType::KeyUp, runtime::keys::Back);
        return prevented;
    }

    void setActive(bool nowActive) {
        if (active == nowActive || !running) {
            return;
        }
        active = nowActive;
        if (!active) {
            // The fingers' lifting may happen where the page never hears of it.
            releaseAllPointers(input);
        }
        runtime.stage().lifecycle(active ? runtime::EventType::Activate
                                         : runtime::EventType::Deactivate);
        if (active) {
            emscripten_clear_interval(backgroundTimer);
            backgroundTimer = 0;
        } else {
            backgroundTimer = emscripten_set_interval(
                [](void* self) { static_cast<Impl*>(self)->backgroundTick(); }, kBackgroundTickMs,
                this);
        }
    }
};

} // namespace plectaro::web

using plectaro::web::gPage;
using plectaro::web::PointerSample;

extern "C" {

EMSCRIPTEN_KEEPALIVE void plectaro_pointer(int phase, int browserId, int touch, double cssX,
                                           double cssY) {
    if (gPage != nullptr && phase >= 0 && phase <= 3) {
        gPage->pointer(
            {static_cast<PointerSample::Phase>(phase), browserId, touch != 0, cssX, cssY});
    }
}

EMSCRIPTEN_KEEPALIVE void plectaro_wheel(double cssX, double cssY, double cssDx, double cssDy) {
    if (gPage != nullptr && gPage->running) {
        gPage->input.fit = gPage->renderer.fit();
        plectaro::web::scrollUnder(gPage->input, cssX, cssY, cssDx, cssDy);
    }
}

EMSCRIPTEN_KEEPALIVE int plectaro_back() {
    return gPage != nullptr && gPage->back() ? 1 : 0;
}

// Test hooks, read-only: where a visible control sits in CSS pixels, and what the visible
// text fields of a name say. The page's tests reach them through Module.plectaroTest.
EMSCRIPTEN_KEEPALIVE int plectaro_test_control(const char* name, double* out) {
    if (gPage == nullptr) {
        return 0;
    }
    std::vector<const plectaro::runtime::Node*> stack{&gPage->runtime.stage()};
    while (!stack.empty()) {
        const plectaro::runtime::Node* node = stack.back();
        stack.pop_back();
        if (!node->visible) {
            continue;
        }
        if (node->name == name && node->visibleOnStage()) {
            const plectaro::runtime::Point at = node->stagePosition();
            const plectaro::web::StageFit& fit = gPage->renderer.fit();
            const double css = gPage->input.devicePixelRatio;
            const plectaro::runtime::Point a = fit.toPixels(at.x, at.y);
            const plectaro::runtime::Point b =
                fit.toPixels(at.x + node->width, at.y + node->height);
            out[0] = a.x / css;
            out[1] = a.y / css;
            out[2] = (b.x - a.x) / css;
            out[3] = (b.y - a.y) / css;
            return 1;
        }
        for (auto it = node->children().rbegin(); it != node->children().rend(); ++it) {
            stack.push_back(it->get());
        }
    }
    return 0;
}

EMSCRIPTEN_KEEPALIVE char* plectaro_test_text(const char* name) {
    static std::string text;
    text.clear();
    if (gPage == nullptr) {
        return text.data();
    }
    std::vector<const plectaro::runtime::Node*> stack{&gPage->runtime.stage()};
    while (!stack.empty()) {
        const plectaro::runtime::Node* node = stack.back();
        stack.pop_back();
        if (!node->visible) {
            continue;
        }
        if (const auto* field = dynamic_cast<const plectaro::runtime::TextField*>(node);
            field != nullptr && node->name == name && node->visibleOnStage()) {
            text = field->text();
            return text.data();
        }
        for (auto it = node->children().rbegin(); it != node->children().rend(); ++it) {
            stack.push_back(it->get());
        }
    }
    return text.data();
}

// The next frame is drawn whole, to compare with one drawn only where it changed.
EMSCRIPTEN_KEEPALIVE void plectaro_test_redraw_all() {
    if (gPage != nullptr) {
        gPage->renderer.invalidate();
    }
}

// Opens an address through the page's browser service, as the app's store links do.
EMSCRIPTEN_KEEPALIVE int plectaro_test_open(const char* url) {
    return gPage != nullptr && gPage->browser.open(url) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int plectaro_test_paused() {
    return gPage != nullptr && gPage->runtime.paused() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double plectaro_test_clock() {
    return gPage != nullptr ? gPage->runtime.nowMs() : 0;
}

EMSCRIPTEN_KEEPALIVE int plectaro_test_position() {
    return gPage != nullptr ? gPage->runtime.sequence().current() : 0;
}

} // extern "C"

// clang-format off
EM_JS(void, plectaro_page_listen, (), {
  const canvas = Module.plectaroCanvas.canvas;
  const at = function(x, y) {
    const box = canvas.getBoundingClientRect();
    return [x - box.left, y - box.top];
  };
  const send = function(phase, id, touch, x, y) {
    const p = at(x, y);
    Module._plectaro_pointer(phase, id, touch ? 1 : 0, p[0], p[1]);
  };
  if (window.PointerEvent) {
    const phases = {pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3};
    for (const type in phases) {
      canvas.addEventListener(type, function(e) {
        if (type === "pointerdown" && canvas.setPointerCapture) {
          try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
        }
        e.preventDefault();
        send(phases[type], e.pointerId, e.pointerType !== "mouse", e.clientX, e.clientY);
      }, {passive: false});
    }
  } else {
    // Older browsers: touches first; the mouse events a browser makes up from a tap are
    // cancelled by preventDefault, so real mouse events are the only ones left.
    const touchPhases = {touchstart: 0, touchmove: 1, touchend: 2, touchcancel: 3};
    for (const type in touchPhases) {
      canvas.addEventListener(type, function(e) {
        e.preventDefault();
        for (const t of e.changedTouches) send(touchPhases[type], t.identifier, true, t.clientX, t.clientY);
      }, {passive: false});
    }
    const mousePhases = {mousedown: 0, mousemove: 1, mouseup: 2};
    for (const type in mousePhases) {
      (type === "mousedown" ? canvas : window).addEventListener(type, function(e) {
        if (e.button === 0 || type === "mousemove") send(mousePhases[type], 1, false, e.clientX, e.clientY);
      });
    }
  }
  canvas.addEventListener("contextmenu", function(e) { e.preventDefault(); });
  // A wheel reports pixels, lines or pages; the pane scrolls by pixels.
  canvas.addEventListener("wheel", function(e) {
    e.preventDefault();
    const unit = e.deltaMode === 1 ? 16 : e.deltaMode === 2 ? canvas.clientHeight : 1;
    const p = at(e.clientX, e.clientY);
    Module._plectaro_wheel(p[0], p[1], e.deltaX * unit, e.deltaY * unit);
  }, {passive: false});
  // The back gesture walks the page"s history: one entry of our own stands in front of
  // the page, and each back that the app takes puts it back.
  history.pushState({plectaro: true}, "");
  window.addEventListener("popstate", function() {
    if (Module._plectaro_back()) history.pushState({plectaro: true}, "");
    else history.back();
  });
  Module.plectaroTest = {
    control: function(name) {
      const out = _malloc(32);
      const ok = Module.ccall("plectaro_test_control", "number", ["string", "number"], [name, out]);
      const r = ok ? {x: HEAPF64[out >> 3], y: HEAPF64[(out >> 3) + 1],
                      width: HEAPF64[(out >> 3) + 2], height: HEAPF64[(out >> 3) + 3]} : null;
      _free(out);
      return r;
    },
    text: function(name) {
      return UTF8ToString(Module.ccall("plectaro_test_text", "number", ["string"], [name]));
    },
    readout: function() {
      const t = Module.plectaroTest.text;
      return [t("noteDisplay"), t("noteDisplay2"), t("HertzDisplay"), t("HertzDisplay3")];
    },
    position: function() { return Module._plectaro_test_position(); },
    redrawAll: function() { Module._plectaro_test_redraw_all(); },
    paused: function() { return Module._plectaro_test_paused() === 1; },
    open: function(url) {
      return Module.ccall("plectaro_test_open", "number", ["string"], [url]) === 1;
    },
    clock: function() { return Module._plectaro_test_clock(); },
    // A digest of the canvas's pixels, to tell two frames apart.
    digest: function() {
      const c = Module.plectaroCanvas.canvas;
      const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let h = 2166136261;
      for (let i = 0; i < data.length; i += 1) h = Math.imul(h ^ data[i], 16777619);
      return h >>> 0;
    }
  };
});
// clang-format on

namespace plectaro::web {

namespace {

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    if (gPage == nullptr || e->repeat) {
        return EM_FALSE;
    }
    return gPage->key(e->key, type == EMSCRIPTEN_EVENT_KEYDOWN) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (gPage != nullptr) {
        gPage->setActive(!e->hidden);
    }
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    if (gPage != nullptr) {
        gPage->relayout = true;
    }
    return EM_FALSE;
}

EM_BOOL onFrame(double nowMs, void*) {
    return gPage != nullptr && gPage->frame(nowMs) ? EM_TRUE : EM_FALSE;
}

} // namespace

WebApp::WebApp(runtime::Runtime& runtime, audio::AudioEngine& engine, Options options)
    : impl_(std::make_unique<Impl>(runtime, engine, std::move(options))) {
    gPage = impl_.get();
}

WebApp::~WebApp() {
    impl_->quit();
    gPage = nullptr;
}

services::Platform WebApp::platform() {
    Impl& m = *impl_;
    services::Platform p;
    p.sound = &m.sound;
    p.device = &m.device;
    p.display = &m.display;
    p.lifecycle = &m.lifecycle;
    p.memory = &m.memory;
    p.browser = &m.browser;
    p.reachability = &m.monitors;
    p.analytics = &m.analytics;
    p.ads = &m.ads;
    p.playServices = &m.playServices;
    return p;
}

void WebApp::run() {
    Impl& m = *impl_;
    m.running = true;
    m.audio = std::make_unique<WebAudioOutput>(m.engine, m.sound);
    plectaro_page_listen();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
    emscripten_request_animation_frame_loop(onFrame, nullptr);
}

void WebApp::quit() {
    impl_->quit();
}

} // namespace plectaro::web
