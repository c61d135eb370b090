/*
 * Provides device facts, display, lifecycle, browser, memory, reachability and analytics services
 * by calling JavaScript in the page. Text comes from the page as malloc'ed UTF-8, which the C++
 * side copies and frees. Reachability also runs the other way: a timer in the page fetches the
 * target, the result returns through an exported C function to the one registered object, and the
 * callback then runs from a task posted to the runtime. Analytics hits gather in a queue until
 * dispatchDue() finds that the period has passed.
 */
#include "platform/web/page_services.hpp"

#include "platform/web/canvas_renderer.hpp"
#include "platform/web/device_text.hpp"

#include <algorithm>
#include <cstdlib>
#include <emscripten.h>
#include <emscripten/heap.h>
#include <malloc.h>

namespace {
// The exported C functions carry no object pointer, so they reach the object through this. The
// constructor sets it and the destructor clears it, which allows for one live instance at a time.
plectaro::web::FetchReachability* gReachability = nullptr;
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void plectaro_reachability_answer(int generation, int status) {
    if (gReachability != nullptr) {
        gReachability->answered(generation, status);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void plectaro_network_changed() {
    if (gReachability != nullptr) {
        gReachability->networkChanged();
    }
}

// clang-format off
EM_JS(char*, plectaro_page_text, (int which), {
  // 0 language, 1 user agent, 2 platform, 3 CPU.
  let text = "";
  const nav = window.navigator || {};
  if (which === 0) text = nav.language || (nav.languages && nav.languages[0]) || "";
  else if (which === 1) text = nav.userAgent || "";
  else if (which === 2) {
    text = (nav.userAgentData && nav.userAgentData.platform) || nav.platform || "";
  } else if (which === 3) {
    // find() returns the first entry of this list that occurs in the text, so longer names must
    // come before the shorter ones they contain: "linux armv7l" gives armv7, where "arm" placed
    // earlier would win.
    const known = ["x86_64", "aarch64", "arm64", "armv8", "armv7", "arm", "i686", "x86"];
    const said = ((nav.platform || "") + " " + (nav.userAgent || "")).toLowerCase();
    text = known.find(function(cpu) { return said.indexOf(cpu) >= 0; }) || "unknown";
  }
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

// Writes two doubles at out, width then height, in device pixels: 390 CSS pixels at a ratio of 3
// give 1170. The shift by 3 turns the byte address into an index of 8-byte elements.
EM_JS(void, plectaro_page_screen, (double* out), {
  const ratio = window.devicePixelRatio || 1;
  HEAPF64[(out >> 3) + 0] = Math.round(window.innerWidth * ratio);
  HEAPF64[(out >> 3) + 1] = Math.round(window.innerHeight * ratio);
});

EM_JS(void, plectaro_page_full_screen_on_touch, (), {
  const go = function() {
    // Browsers grant full screen only during a user gesture, hence the wait for a pointerup. The
    // listener removes itself first, so each call makes one attempt.
    document.removeEventListener("pointerup", go, true);
    const el = document.documentElement;
    if (el.requestFullscreen && !document.fullscreenElement) {
      el.requestFullscreen({navigationUI: "hide"}).catch(function() {});
    }
  };
  document.addEventListener("pointerup", go, true);
});

EM_JS(void, plectaro_page_show_closed, (), {
  document.title = "Plectaro: closed";
  document.body.innerHTML = "";
  const p = document.createElement("p");
  p.id = "closed";
  p.textContent = "closed";
  p.style.cssText = "font: 24px sans-serif; color: #888; text-align: center; margin-top: 40vh";
  document.body.appendChild(p);
  if (Module.plectaroAudio && Module.plectaroAudio.ctx) Module.plectaroAudio.ctx.close();
});

EM_JS(int, plectaro_page_open, (const char* url), {
  // With noopener the browser hands back no window, so success cannot be seen from here.
  window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  if (Module.plectaroOpened) Module.plectaroOpened.push(UTF8ToString(url));
  return 1;
});

// Probes at once, then on a timer, after clearing the timer of an earlier start. The generation is
// handed back with each answer so that late ones can be told apart. Intervals under a second are
// raised to 1000 ms.
EM_JS(void, plectaro_page_probe_start, (const char* url, int generation, double intervalMs), {
  const target = UTF8ToString(url);
  const probe = function() {
    const abort = new AbortController();
    // A fetch still pending after three seconds is aborted, which rejects it and so reports -1
    // like a network failure.
    const timer = setTimeout(function() { abort.abort(); }, 3000);
    // A probe of another site without CORS answers opaquely: it got through, but its status
    // is hidden from the page and reads as 0.
    fetch(target, {method: "HEAD", mode: "no-cors", cache: "no-store", signal: abort.signal})
      .then(function(r) { clearTimeout(timer); Module._plectaro_reachability_answer(generation, r.type === "opaque" ? 0 : r.status); })
      .catch(function() { clearTimeout(timer); Module._plectaro_reachability_answer(generation, -1); });
  };
  if (Module.plectaroProbe) clearInterval(Module.plectaroProbe);
  probe();
  Module.plectaroProbe = setInterval(probe, Math.max(intervalMs, 1000));
});

EM_JS(void, plectaro_page_probe_stop, (), {
  if (Module.plectaroProbe) clearInterval(Module.plectaroProbe);
  Module.plectaroProbe = 0;
});

EM_JS(void, plectaro_page_watch_network, (), {
  const changed = function() { Module._plectaro_network_changed(); };
  window.addEventListener("online", changed);
  window.addEventListener("offline", changed);
});

// sendBeacon returns false when the browser will not queue the data; the keepalive fetch then
// takes over, as it too can outlive the page.
EM_JS(void, plectaro_page_beacon, (const char* endpoint, const char* body), {
  const url = UTF8ToString(endpoint);
  const data = UTF8ToString(body);
  if (navigator.sendBeacon && navigator.sendBeacon(url, data)) return;
  fetch(url, {method: "POST", body: data, keepalive: true, mode: "no-cors"}).catch(function() {});
});

EM_JS(char*, plectaro_page_referrer, (), {
  const text = document.referrer || "";
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
// clang-format on

namespace plectaro::web {

namespace {

std::string pageText(int which) {
    char* text = plectaro_page_text(which);
    std::string out = text != nullptr ? text : "";
    std::free(text);
    return out;
}

// Percent-encodes all but unreserved characters, for a form-encoded hit.
std::string formEncoded(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The unsigned char keeps both indexes within 0 to 15. A space (0x20) becomes %20, and
            // a two-byte UTF-8 letter such as C3 A9 becomes %C3%A9.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

} // namespace

services::DeviceFacts readDeviceFacts() {
    services::DeviceFacts f;
    f.languageCode = languageFromTag(pageText(0));
    const std::string agent = pageText(1);
    f.versionS = versionTextFor(agent);
    const std::string platform = pageText(2);
    f.os = platform.empty() ? "browser" : platform + " browser";
    f.cpu = pageText(3);
    double screen[2] = {640, 1136};
    plectaro_page_screen(screen);
    // A window with no width or height is reported as 1, so the resolution is never zero.
    f.resX = std::max(1, static_cast<int>(screen[0]));
    f.resY = std::max(1, static_cast<int>(screen[1]));
    return f;
}

void PageDisplay::setScaleMode(services::ScaleMode mode) {
    renderer_.setScaleMode(mode);
}

void PageDisplay::setInteractiveFullScreen() {
    plectaro_page_full_screen_on_touch();
}

void PageLifecycle::exit() {
    plectaro_page_show_closed();
    endRun_();
}

bool PageBrowser::open(const std::string& url) {
    if (!services::isWebAddress(url)) {
        return false;
    }
    return plectaro_page_open(url.c_str()) != 0;
}

std::uint64_t HeapMemory::totalBytes() const {
    return emscripten_get_heap_size();
}

std::uint64_t HeapMemory::freeBytes() const {
    const struct mallinfo info = mallinfo();
    const std::uint64_t used = static_cast<std::uint64_t>(info.uordblks);
    const std::uint64_t total = totalBytes();
    // Counts only the room left in the heap at its present size. The comparison keeps the unsigned
    // subtraction from wrapping round to a huge number.
    return used < total ? total - used : 0;
}

FetchReachability::FetchReachability(runtime::Runtime& runtime) : runtime_(runtime) {
    gReachability = this;
    plectaro_page_watch_network();
}

FetchReachability::~FetchReachability() {
    stop();
    gReachability = nullptr;
}

void FetchReachability::start(const std::string& url, std::vector<int> acceptedStatusCodes,
                              double pollIntervalMs) {
    accepted_ = std::move(acceptedStatusCodes);
    running_ = true;
    // The new generation makes answers to an earlier start() outdated, so they are not judged by
    // the new status codes.
    plectaro_page_probe_start(url.c_str(), ++generation_, pollIntervalMs);
}

void FetchReachability::stop() {
    running_ = false;
    // Fetches already under way still answer after the timer is gone; moving the generation on
    // makes answered() drop them.
    ++generation_;
    plectaro_page_probe_stop();
}

void FetchReachability::answered(int generation, int status) {
    // status 0: an opaque answer from another site, which got through; -1: no answer.
    const bool available =
        status == 0 || std::find(accepted_.begin(), accepted_.end(), status) != accepted_.end();
    runtime_.post([this, generation, available, status] {
        // Checked when the task runs, not when the answer arrives, so a stop() or start() in
        // between still silences it. The test for status >= 0 below keeps -1 unavailable even if
        // the accepted codes contain it.
        if (generation == generation_ && running_ && onStatus) {
            onStatus(status >= 0 && available);
        }
    });
}

void FetchReachability::networkChanged() {
    runtime_.post([this] {
        if (onNetworkChange) {
            onNetworkChange();
        }
    });
}

// Turns screen views into form-encoded hits on the queue owned by BeaconAnalytics, which it holds
// by reference and so must not outlive. The screen name is remembered between hits, so
// setScreenName() has to come before sendScreenView().
class BeaconAnalytics::BeaconTracker : public services::Tracker {
public:
    BeaconTracker(std::string propertyId, std::vector<std::string>& queue)
        : propertyId_(std::move(propertyId)), queue_(queue) {}
    void enableAdvertisingIdCollection(bool) override {}
    void enableExceptionReporting(bool) override {}
    void setScreenName(const std::string& name) override { screen_ = name; }
    void sendScreenView() override {
        queue_.push_back("v=1&t=screenview&tid=" + formEncoded(propertyId_) +
                         "&cd=" + formEncoded(screen_));
    }

private:
    std::string propertyId_;
    std::string screen_;
    std::vector<std::string>& queue_;
};

BeaconAnalytics::BeaconAnalytics(std::string endpoint) : endpoint_(std::move(endpoint)) {}

std::shared_ptr<services::Tracker> BeaconAnalytics::tracker(const std::string& propertyId) {
    auto made = std::make_shared<BeaconTracker>(propertyId, queued_);
    trackers_.push_back(made);
    return made;
}

std::string BeaconAnalytics::installReferrer() {
    char* text = plectaro_page_referrer();
    std::string out = text != nullptr ? text : "";
    std::free(text);
    return out;
}

void BeaconAnalytics::dispatchDue(double nowMs) {
    // The last dispatch time moves only when something is sent, so after a quiet spell longer than
    // the period the next hit goes out on the next call.
    if (!supported() || queued_.empty() || nowMs - lastDispatchMs_ < periodMs_) {
        return;
    }
    lastDispatchMs_ = nowMs;
    std::string body;
    for (const std::string& hit : queued_) {
        // One hit per line. Encoding turns a line break inside a name into %0A, so it cannot split
        // a hit.
        body += hit + "\n";
    }
    queued_.clear();
    plectaro_page_beacon(endpoint_.c_str(), body.c_str());
}

} // namespace plectaro::web
