#include "platform/web/web_audio.hpp"

#include <algorithm>
#include <emscripten.h>

namespace {
plectaro::web::WebAudioOutput* gOutput = nullptr;
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE float* plectaro_audio_render(int frames) {
    return gOutput != nullptr ? gOutput->render(frames) : nullptr;
}

// clang-format off
EM_JS(int, plectaro_audio_create, (), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  const ctx = new Context({latencyHint: "interactive"});
  const pa = {ctx: ctx, node: null, firstSoundMs: 0, capture: null};
  Module.plectaroAudio = pa;
  const resume = function() {
    if (ctx.state !== "running") ctx.resume();
  };
  // Only the end of a touch (or a click or key) carries the activation a page needs to
  // start sound; a touchstart alone leaves the context suspended.
  for (const type of ["pointerup", "touchend", "mouseup", "click", "keydown"]) {
    document.addEventListener(type, resume, {capture: true, passive: true});
  }
  return ctx.sampleRate;
});

EM_JS(void, plectaro_audio_start, (int frames), {
  const pa = Module.plectaroAudio;
  if (!pa || pa.node) return;
  const node = pa.ctx.createScriptProcessor(frames, 0, 2);
  node.onaudioprocess = function(e) {
    const out = e.outputBuffer;
    const n = out.length;
    const left = out.getChannelData(0);
    const right = out.getChannelData(1);
    const at = Module._plectaro_audio_render(n) >> 2;
    if (!at) { left.fill(0); right.fill(0); return; }
    let loud = false;
    for (let i = 0; i < n; ++i) {
      left[i] = HEAPF32[at + 2 * i];
      right[i] = HEAPF32[at + 2 * i + 1];
      loud = loud || left[i] > 1e-4 || left[i] < -1e-4;
    }
    if (loud && !pa.firstSoundMs) pa.firstSoundMs = performance.now();
    // The page"s tests copy what was played out of here.
    if (pa.capture) pa.capture.push(Float32Array.from(left));
  };
  node.connect(pa.ctx.destination);
  pa.node = node;
});

EM_JS(void, plectaro_audio_stop, (), {
  const pa = Module.plectaroAudio;
  if (!pa || !pa.node) return;
  pa.node.onaudioprocess = null;
  pa.node.disconnect();
  pa.node = null;
});
// clang-format on

namespace plectaro::web {

int WebAudioOutput::createContext() {
    return plectaro_audio_create();
}

WebAudioOutput::WebAudioOutput(audio::AudioEngine& engine) : engine_(engine) {
    gOutput = this;
    plectaro_audio_start(kBufferFrames);
}

WebAudioOutput::~WebAudioOutput() {
    plectaro_audio_stop();
    gOutput = nullptr;
}

float* WebAudioOutput::render(int frames) {
    // A browser may ask for more than it was offered; the rest of its buffer stays silent.
    const int capacity = static_cast<int>(std::size(buffer_) / 2);
    engine_.render(buffer_, std::clamp(frames, 0, capacity));
    return buffer_;
}

} // namespace plectaro::web
