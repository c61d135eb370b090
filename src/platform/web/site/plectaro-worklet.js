// The audio thread's side of the page's sound: runs the synth's own wasm (plectaro-synth.wasm,
// handed over as bytes, since a worklet cannot fetch) and plays what it renders. Notes and
// volume arrive as port messages from the page.
class PlectaroSynth extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.ready = false;
    this.loud = false;
    this.capture = false;
    try {
      const module = new WebAssembly.Module(options.processorOptions.wasm);
      const imports = {};
      let memory = null;
      // The synth calls nothing outside itself; whatever its C library names is stubbed.
      for (const wanted of WebAssembly.Module.imports(module)) {
        imports[wanted.module] = imports[wanted.module] || {};
        if (wanted.kind === 'function') {
          imports[wanted.module][wanted.name] = () => 0;
        } else if (wanted.kind === 'memory') {
          memory = memory || new WebAssembly.Memory({initial: 256});
          imports[wanted.module][wanted.name] = memory;
        }
      }
      const instance = new WebAssembly.Instance(module, imports);
      this.synth = instance.exports;
      this.memory = memory || instance.exports.memory;
      if (this.synth._initialize) this.synth._initialize();
      this.ready = this.synth.synth_start(sampleRate) === 1;
    } catch (error) {
      this.port.postMessage(['failed', String(error)]);
      return;
    }
    this.port.onmessage = (event) => {
      const m = event.data;
      if (m[0] === 'play') this.synth.synth_play(m[1], m[2]);
      else if (m[0] === 'stop') this.synth.synth_stop_all();
      else if (m[0] === 'volume') this.synth.synth_volume(m[1], m[2]);
      else if (m[0] === 'capture') this.capture = m[1];
    };
    this.port.postMessage([this.ready ? 'ready' : 'failed', sampleRate]);
  }

  process(inputs, outputs) {
    const out = outputs[0];
    if (!this.ready || out.length < 2) return true;
    const left = out[0];
    const right = out[1];
    const n = left.length;
    const at = this.synth.synth_render(n) >> 2;
    const heap = new Float32Array(this.memory.buffer);
    let loud = false;
    for (let i = 0; i < n; ++i) {
      left[i] = heap[at + 2 * i];
      right[i] = heap[at + 2 * i + 1];
      loud = loud || left[i] > 1e-4 || left[i] < -1e-4;
    }
    if (loud && !this.loud) {
      this.loud = true;
      this.port.postMessage(['sound']);
    }
    if (this.capture) this.port.postMessage(['block', Float32Array.from(left)]);
    return true;
  }
}

registerProcessor('plectaro-synth', PlectaroSynth);
