#include "platform/web/web_audio.hpp"

#include <algorithm>
#include <emscripten.h>

namespace {
plectaro::web::WebAudioOutput* gOutput = nullptr;
} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE float* plectaro_audio_render(int frames) {
    return gOutput != nullptr ? gOutput->render(frames) : nullptr;
}

EMSCRIPTEN_KEEPALIVE int plectaro_audio_sounding() {
    return gOutput != nullptr ? gOutput->soundingVoices() : 0;
}

EMSCRIPTEN_KEEPALIVE void plectaro_audio_worklet_ready() {
    if (gOutput != nullptr) {
        gOutput->sound().useWorklet();
    }
}

} // extern "C"

// clang-format off
EM_JS(int, plectaro_audio_create, (), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  const ctx = new Context({latencyHint: "interactive"});
  const pa = {ctx: ctx, script: null, worklet: null, mode: "script", firstSoundMs: 0, capture: null};
  // The page's tests copy what was played out of here.
  pa.startCapture = function() {
    pa.capture = [];
    if (pa.worklet) pa.worklet.port.postMessage(["capture", true]);
  };
  pa.capturedFrames = function() {
    return pa.capture ? pa.capture.reduce(function(n, b) { return n + b.length; }, 0) : 0;
  };
  // When the first sound was heard, after navigation and after the touch that started it.
  pa.heard = function() {
    if (pa.firstSoundMs) return;
    pa.firstSoundMs = performance.now();
    pa.touchToSoundMs = pa.firstSoundMs - pa.pressMs;
  };
  pa.pressMs = 0;
  document.addEventListener("pointerdown", function() { pa.pressMs = performance.now(); },
                            {capture: true, passive: true});
  Module.plectaroAudio = pa;
  const resume = function() {
    if (ctx.state !== "running") ctx.resume();
  };
  // Only the end of a touch (or a click or key) carries the activation a page needs to
  // start sound; a touchstart alone leaves the context suspended.
  for (const type of ["pointerup", "touchend", "mouseup", "click", "keydown"]) {
    document.addEventListener(type, resume, {capture: true, passive: true});
  }
  // A hidden page plays nothing (the app stops its notes); the device's audio sleeps.
  document.addEventListener("visibilitychange", function() {
    if (document.hidden && ctx.state === "running") {
      pa.hiddenWhileRunning = true;
      ctx.suspend();
    } else if (!document.hidden && pa.hiddenWhileRunning) {
      pa.hiddenWhileRunning = false;
      ctx.resume();
    }
  });
  return ctx.sampleRate;
});

EM_JS(void, plectaro_audio_start, (int frames), {
  const pa = Module.plectaroAudio;
  if (!pa || pa.script) return;
  const script = pa.ctx.createScriptProcessor(frames, 0, 2);
  script.onaudioprocess = function(e) {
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
    if (loud) pa.heard();
    if (pa.mode === "worklet") {
      // Notes still ringing here finish before this path goes quiet for good.
      if (!Module._plectaro_audio_sounding()) {
        script.onaudioprocess = null;
        script.disconnect();
      }
    } else if (pa.capture) {
      pa.capture.push(Float32Array.from(left));
    }
  };
  script.connect(pa.ctx.destination);
  pa.script = script;
  if (!pa.ctx.audioWorklet || !window.AudioWorkletNode) return;
  Promise.all([fetch("plectaro-synth.wasm").then(function(r) {
                 if (!r.ok) throw new Error("no synth");
                 return r.arrayBuffer();
               }),
               pa.ctx.audioWorklet.addModule("plectaro-worklet.js")])
    .then(function(loaded) {
      const node = new AudioWorkletNode(pa.ctx, "plectaro-synth", {
        numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2],
        processorOptions: {wasm: loaded[0]}});
      node.port.onmessage = function(e) {
        const m = e.data;
        if (m[0] === "ready") {
          node.connect(pa.ctx.destination);
          pa.worklet = node;
          pa.mode = "worklet";
          if (pa.capture) node.port.postMessage(["capture", true]);
          Module._plectaro_audio_worklet_ready();
        } else if (m[0] === "sound") {
          pa.heard();
        } else if (m[0] === "block" && pa.capture) {
          pa.capture.push(m[1]);
        }
      };
    })
    .catch(function() {});
});

EM_JS(void, plectaro_audio_post, (int kind, double a, double b), {
  const pa = Module.plectaroAudio;
  if (!pa || !pa.worklet) return;
  // Kinds: 0 play (frequency, electric), 1 stop all, 2 volume (volume, pan).
  const names = ["play", "stop", "volume"];
  pa.worklet.port.postMessage([names[kind], a, b]);
});

EM_JS(void, plectaro_audio_stop, (), {
  const pa = Module.plectaroAudio;
  if (!pa) return;
  if (pa.script) { pa.script.onaudioprocess = null; pa.script.disconnect(); pa.script = null; }
  if (pa.worklet) { pa.worklet.disconnect(); pa.worklet = null; }
});
// clang-format on

namespace plectaro::web {

namespace {
enum class WorkletMessage { Play = 0, StopAll = 1, Volume = 2 };
void post(WorkletMessage kind, double a = 0, double b = 0) {
    plectaro_audio_post(static_cast<int>(kind), a, b);
}
} // namespace

void WebSound::play(const services::Tone& tone) {
    if (worklet_) {
        post(WorkletMessage::Play, tone.frequencyHz,
             tone.timbre == services::Timbre::Electric ? 1.0 : 0.0);
    } else {
        engine_.play(tone);
    }
}

void WebSound::stopAll() {
    // Notes from before the switch may still ring on the first path.
    engine_.stopAll();
    if (worklet_) {
        post(WorkletMessage::StopAll);
    }
}

void WebSound::setVolume(double volume, double pan) {
    volume_ = volume;
    pan_ = pan;
    engine_.setVolume(volume, pan);
    if (worklet_) {
        post(WorkletMessage::Volume, volume, pan);
    }
}

void WebSound::useWorklet() {
    worklet_ = true;
    post(WorkletMessage::Volume, volume_, pan_);
}

int WebAudioOutput::createContext() {
    return plectaro_audio_create();
}

WebAudioOutput::WebAudioOutput(audio::AudioEngine& engine, WebSound& sound)
    : engine_(engine), sound_(sound) {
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
