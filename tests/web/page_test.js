// The browser build in Debian's headless Chromium, on a phone's viewport with touch: a user's
// path from the intro to a sounding note, the readout and the measured pitch, other
// languages, a tall iPhone with controls in its margins, the back gesture and Escape, and
// the browsers' rule that sound starts only at the end of a touch.
// Usage: node --test page_test.js  (PLECTARO_WEB_SITE: the build folder; PLECTARO_WEB_ARTIFACTS:
// where screenshots and recordings go)
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');
const {serve} = require('../../scripts/serve-web');

const SITE = process.env.PLECTARO_WEB_SITE || path.join(__dirname, '../../build/web');
const ARTIFACTS = process.env.PLECTARO_WEB_ARTIFACTS || path.join(SITE, 'test-artifacts');
const CHROMIUM = process.env.PLECTARO_CHROMIUM || '/usr/bin/chromium';

const ANDROID_PHONE = {
  viewport: {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true},
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
             'Chrome/120.0 Mobile Safari/537.36',
};
const IPHONE_X = {
  viewport: {width: 375, height: 812, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  userAgent: 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 ' +
             '(KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1',
};

// Positions of the screens on the user's path.
const HOME = 53;
const SIX_STRING_MENU = 56;
const ELECTRIC_NECK = 69;

let server;
let browser;
let siteUrl;

before(async () => {
  fs.mkdirSync(ARTIFACTS, {recursive: true});
  server = await new Promise((resolve) => serve(SITE, 0, resolve));
  siteUrl = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--mute-audio'];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({executablePath: CHROMIUM, headless: true, args});
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// Reads from the page without granting it a user activation (page.evaluate would).
async function read(client, expression) {
  const answer = await client.send('Runtime.evaluate',
                                   {expression, returnByValue: true, awaitPromise: true, userGesture: false});
  if (answer.exceptionDetails) throw new Error(`${expression}: ${answer.exceptionDetails.text}`);
  return answer.result.value;
}

async function waitFor(client, expression, want, ms = 10000) {
  const until = Date.now() + ms;
  let got;
  while (Date.now() < until) {
    got = await read(client, expression);
    if (got === want) return got;
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.equal(got, want, `waiting for ${expression}`);
}

const position = (client) => read(client, 'Module.plectaroTest ? Module.plectaroTest.position() : 0');

async function openPhone(device, language, hideWorklet = false) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.emulate(device);
  if (language) {
    await page.evaluateOnNewDocument((lang) => {
      Object.defineProperty(navigator, 'language', {get: () => lang});
      Object.defineProperty(navigator, 'languages', {get: () => [lang]});
    }, language);
  }
  if (hideWorklet) {
    // A browser without AudioWorklet, as older phones are.
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(BaseAudioContext.prototype, 'audioWorklet', {get: () => undefined});
    });
  }
  const client = await page.createCDPSession();
  await page.goto(siteUrl);
  await waitFor(client, 'Module.plectaroTest ? Module.plectaroTest.position() : 0', HOME, 20000);
  // One more frame, so that what the screen shows is the home screen's.
  await read(client, 'new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
  return {page, client, errors, close: () => context.close()};
}

async function controlCentre(client, name) {
  const r = await read(client, `Module.plectaroTest.control(${JSON.stringify(name)})`);
  assert.ok(r, `no visible control ${name}`);
  return {x: r.x + r.width / 2, y: r.y + r.height / 2, rect: r};
}

// A finger's tap, as the phone sends it: raw touch events, so the page's own rules on user
// activation apply.
async function tap(phone, name, wantPosition) {
  const at = await controlCentre(phone.client, name);
  await phone.page.touchscreen.tap(at.x, at.y);
  if (wantPosition !== undefined) await waitFor(phone.client, 'Module.plectaroTest.position()', wantPosition);
  return at;
}

async function shoot(phone, name) {
  const file = path.join(ARTIFACTS, name);
  await phone.page.screenshot({path: file});
  return file;
}

function writeWav(file, samples, rate) {
  const data = Buffer.alloc(samples.length * 2);
  let peak = 1e-9;
  for (const s of samples) peak = Math.max(peak, Math.abs(s));
  samples.forEach((s, i) => data.writeInt16LE(Math.round((s / peak) * 32000), 2 * i));
  const header = Buffer.alloc(44);
  header.write('RIFF', 0);
  header.writeUInt32LE(36 + data.length, 4);
  header.write('WAVEfmt ', 8);
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20);
  header.writeUInt16LE(1, 22);
  header.writeUInt32LE(rate, 24);
  header.writeUInt32LE(rate * 2, 28);
  header.writeUInt16LE(2, 32);
  header.writeUInt16LE(16, 34);
  header.write('data', 36);
  header.writeUInt32LE(data.length, 40);
  fs.writeFileSync(file, Buffer.concat([header, data]));
}

// The note's fundamental as aubiopitch's plain YIN hears it: one second from a tenth of a
// second after the onset, the median of its frames.
function measuredFundamental(samples, rate, wavFile) {
  let onset = 0;
  while (onset < samples.length && Math.abs(samples[onset]) < 1e-3) ++onset;
  const start = onset + Math.round(rate / 10);
  assert.ok(start + rate <= samples.length, 'less than a second of the note was recorded');
  writeWav(wavFile, samples.subarray(start, start + rate), rate);
  const report = execFileSync('aubiopitch', ['-i', wavFile, '-u', 'Hz', '-p', 'yin', '-B', '4096', '-H', '512'],
                              {encoding: 'utf8'});
  const pitches = report.trim().split('\n').map((l) => Number(l.trim().split(/\s+/)[1])).filter((hz) => hz > 20);
  assert.ok(pitches.length > 0, 'aubiopitch heard no pitch');
  pitches.sort((a, b) => a - b);
  return pitches[Math.floor(pitches.length / 2)];
}

const timings = {};

// The sound takes the AudioWorklet where the browser has one, else a ScriptProcessorNode;
// both must play the note at its exact pitch.
const SOUND_PATHS = [
  {mode: 'worklet', hideWorklet: false, shots: true},
  {mode: 'script', hideWorklet: true, shots: false},
];

for (const path_ of SOUND_PATHS) {
  test(`the intro plays, home shows, and the low E string's first fret sounds F at 87.31 Hz (${path_.mode})`, async () => {
    const phone = await openPhone(ANDROID_PHONE, undefined, path_.hideWorklet);
    try {
      const firstFrameMs = await read(phone.client, 'Module.plectaroFirstFrameMs');
      assert.ok(firstFrameMs > 0, 'no frame was drawn');
      // The home backdrop fills the whole stage: just inside each corner of the stage the
      // canvas shows it, not the black of the margins.
      const corners = await read(phone.client, `(() => {
        const c = Module.plectaroCanvas.canvas;
        const s = Math.min(c.width / 640, c.height / 1136);
        const ox = Math.floor((c.width - 640 * s) / 2), oy = Math.floor((c.height - 1136 * s) / 2);
        const ctx = c.getContext('2d');
        return [[4, 4], [636, 4], [4, 1132], [636, 1132]].map(([x, y]) =>
            Array.from(ctx.getImageData(Math.round(ox + x * s), Math.round(oy + y * s), 1, 1).data.slice(0, 3)));
      })()`);
      for (const rgb of corners) assert.ok(rgb[0] + rgb[1] + rgb[2] > 30, `a stage corner shows ${rgb}`);
      if (path_.shots) {
        timings.firstFrameMs = firstFrameMs;
        await shoot(phone, 'home-en.png');
      }
      // The screen's size in device pixels is what the app was told.
      assert.deepEqual(await read(phone.client, '[Module.plectaroCanvas.canvas.width, Module.plectaroCanvas.canvas.height]'),
                       [Math.round(412 * 2.625), Math.round(915 * 2.625)]);

      await tap(phone, 'SIXStringGuitar', SIX_STRING_MENU);
      await tap(phone, 'GuitarElectric', ELECTRIC_NECK);
      // The worklet is up once the first touch has started the sound.
      await waitFor(phone.client, 'Module.plectaroAudio.mode', path_.mode);
      const rate = await read(phone.client, 'Module.plectaroAudio.ctx.sampleRate');
      await read(phone.client, 'Module.plectaroAudio.startCapture()');
      await tap(phone, 'E1Ffb');
      assert.deepEqual(await read(phone.client, 'Module.plectaroTest.readout()'), ['F', 'Fa', '87.31', '']);
      // Headless Chromium plays in real time: wait for a good second of the note.
      await waitFor(phone.client, `Module.plectaroAudio.capturedFrames() > ${rate} * 1.8`, true, 15000);
      if (path_.shots) {
        // The frames since the neck came up were drawn only where they changed; drawn whole,
        // the same frame must come out pixel for pixel the same.
        const nextFrame = 'new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))';
        await read(phone.client, nextFrame);
        const partial = await read(phone.client, 'Module.plectaroTest.digest()');
        await read(phone.client, 'Module.plectaroTest.redrawAll()');
        await read(phone.client, nextFrame);
        assert.equal(await read(phone.client, 'Module.plectaroTest.digest()'), partial);
        await shoot(phone, 'neck-en-F.png');
        timings.firstSoundMs = await read(phone.client, 'Module.plectaroAudio.firstSoundMs');
        timings.touchToSoundMs = await read(phone.client, 'Module.plectaroAudio.touchToSoundMs');
        console.log(`# first sound ${timings.firstSoundMs.toFixed(0)} ms after navigation, ` +
                    `${timings.touchToSoundMs.toFixed(0)} ms after its touch`);
      }
      const samples = Float32Array.from(await read(phone.client,
          'Array.from(Module.plectaroAudio.capture.flatMap((b) => Array.from(b)))'));
      const hz = measuredFundamental(samples, rate, path.join(ARTIFACTS, `low-e-fret-1-${path_.mode}.wav`));
      const expected = 440 * Math.pow(2, (17 + 1 - 46) / 12);
      const cents = 1200 * Math.log2(hz / expected);
      console.log(`# ${path_.mode}: measured ${hz.toFixed(4)} Hz at ${rate} Hz (${cents.toFixed(3)} cents); ` +
                  `first frame ${firstFrameMs.toFixed(0)} ms after navigation`);
      assert.ok(Math.abs(cents) <= 1, `measured ${hz} Hz, expected ${expected} Hz`);
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });
}

test('a touchstart alone leaves the sound suspended; the touch\'s end starts it', async () => {
  const phone = await openPhone(ANDROID_PHONE);
  try {
    assert.equal(await read(phone.client, 'Module.plectaroAudio.ctx.state'), 'suspended');
    const at = await controlCentre(phone.client, 'SIXStringGuitar');
    const point = [{x: at.x, y: at.y, id: 1}];
    await phone.client.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point});
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(await read(phone.client, 'Module.plectaroAudio.ctx.state'), 'suspended');
    await phone.client.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await waitFor(phone.client, 'Module.plectaroAudio.ctx.state', 'running');
    await waitFor(phone.client, 'Module.plectaroTest.position()', SIX_STRING_MENU);
  } finally {
    await phone.close();
  }
});

test('Japanese and Hindi phones get their own home screens', async () => {
  const ja = await openPhone(ANDROID_PHONE, 'ja-JP');
  try {
    await shoot(ja, 'home-ja.png');
    assert.equal(await read(ja.client, 'Module.plectaroTest.text("fretboardbookTrans")'), '6弦ギター');
    assert.deepEqual(ja.errors, []);
  } finally {
    await ja.close();
  }
  const hi = await openPhone(ANDROID_PHONE, 'hi-IN');
  try {
    await shoot(hi, 'home-hi.png');
    // Hindi captions are pictures of their own in place of the English text.
    assert.ok(await read(hi.client, 'Module.plectaroTest.control("aboutTxtHindi") !== null'));
    assert.equal(await read(hi.client, 'Module.plectaroTest.control("ABOUT")'), null);
    assert.deepEqual(hi.errors, []);
  } finally {
    await hi.close();
  }
});

test('on a tall iPhone the menu button sits in the margin below the stage and a tap there works', async () => {
  const phone = await openPhone(IPHONE_X);
  try {
    await tap(phone, 'SIXStringGuitar', SIX_STRING_MENU);
    const stageBottomCss = await read(phone.client,
        '(() => { const c = Module.plectaroCanvas.canvas; const s = Math.min(c.width / 640, c.height / 1136);' +
        ' return (Math.floor((c.height - 1136 * s) / 2) + 1136 * s) / window.devicePixelRatio; })()');
    const menu = await controlCentre(phone.client, 'menubuttonG');
    assert.ok(menu.rect.y >= stageBottomCss - 0.5,
              `menu button top ${menu.rect.y} is not below the stage's bottom ${stageBottomCss}`);
    await shoot(phone, 'iphonex-menu.png');
    await tap(phone, 'menubuttonG', HOME);
    await shoot(phone, 'iphonex-home.png');
    assert.deepEqual(phone.errors, []);
  } finally {
    await phone.close();
  }
});

test('the back gesture is the back key, as Escape is: back along the screens, and out at home', async () => {
  const walk = async (backs) => {
    const phone = await openPhone(ANDROID_PHONE);
    try {
      await tap(phone, 'SIXStringGuitar', SIX_STRING_MENU);
      await tap(phone, 'GuitarElectric', ELECTRIC_NECK);
      const seen = [];
      for (const back of backs) {
        const before = await position(phone.client);
        if (back === 'escape') await phone.page.keyboard.press('Escape');
        else await phone.page.goBack({waitUntil: []}).catch(() => {});
        const until = Date.now() + 5000;
        while (Date.now() < until && (await position(phone.client)) === before) {
          await new Promise((r) => setTimeout(r, 50));
        }
        seen.push(await position(phone.client));
        // The page is still the app's: the back gesture went to it, not to the page before.
        assert.equal(await read(phone.client, 'location.href'), siteUrl);
      }
      return seen;
    } finally {
      await phone.close();
    }
  };
  const byEscape = await walk(['escape', 'escape']);
  // Off a neck the back key goes to its tuning menu; the next one walks the stack.
  assert.equal(byEscape[0], SIX_STRING_MENU);
  assert.deepEqual(await walk(['escape', 'gesture']), byEscape);

  // At home the back key leaves the app: the page says it is closed.
  const phone = await openPhone(ANDROID_PHONE);
  try {
    await phone.page.goBack({waitUntil: []}).catch(() => {});
    await waitFor(phone.client, 'document.getElementById("closed") ? document.getElementById("closed").textContent : ""', 'closed');
    await shoot(phone, 'closed.png');
  } finally {
    await phone.close();
  }
});

test('store links open in a new tab with no way back to the app; other schemes are refused', async () => {
  const phone = await openPhone(ANDROID_PHONE);
  try {
    await read(phone.client, `(() => {
      window.opened = [];
      window.open = (url, target, features) => { window.opened.push([url, target, features]); return null; };
    })()`);
    const store = 'https://play.google.com/store/apps/details?id=com.orvane.bass';
    assert.equal(await read(phone.client, `Module.plectaroTest.open(${JSON.stringify(store)})`), true);
    for (const refused of ['javascript:alert(1)', 'file:///etc/passwd', 'intent://x#Intent;end', 'https://a b']) {
      assert.equal(await read(phone.client, `Module.plectaroTest.open(${JSON.stringify(refused)})`), false, refused);
    }
    const opened = await read(phone.client, 'window.opened');
    assert.equal(opened.length, 1);
    assert.equal(opened[0][0], store);
    assert.equal(opened[0][1], '_blank');
    assert.match(opened[0][2], /noopener/);
  } finally {
    await phone.close();
  }
});

test('a hidden page is deactivated: the app pauses and the sound sleeps, and both come back', async () => {
  const phone = await openPhone(ANDROID_PHONE);
  const setHidden = (hidden) => `(() => {
    Object.defineProperty(document, 'hidden', {value: ${hidden}, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: '${hidden ? 'hidden' : 'visible'}', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  })()`;
  try {
    await tap(phone, 'SIXStringGuitar', SIX_STRING_MENU);
    await waitFor(phone.client, 'Module.plectaroAudio.ctx.state', 'running');
    assert.equal(await read(phone.client, 'Module.plectaroTest.paused()'), false);
    await read(phone.client, setHidden(true));
    assert.equal(await read(phone.client, 'Module.plectaroTest.paused()'), true);
    await waitFor(phone.client, 'Module.plectaroAudio.ctx.state', 'suspended');
    // Paused, its clock stands still, though the background timer keeps running.
    const stopped = await read(phone.client, 'Module.plectaroTest.clock()');
    await new Promise((r) => setTimeout(r, 400));
    assert.equal(await read(phone.client, 'Module.plectaroTest.clock()'), stopped);
    await read(phone.client, setHidden(false));
    assert.equal(await read(phone.client, 'Module.plectaroTest.paused()'), false);
    await waitFor(phone.client, 'Module.plectaroAudio.ctx.state', 'running');
    await waitFor(phone.client, `Module.plectaroTest.clock() > ${stopped + 200}`, true);
    assert.deepEqual(phone.errors, []);
  } finally {
    await phone.close();
  }
});

test('after the first visit the app opens offline, from its service worker', async () => {
  // A server of its own, which then goes away: the browser's offline switch does not reach
  // a service worker's own requests, a server that is gone does.
  const own = await new Promise((resolve) => serve(SITE, 0, resolve));
  const url = `http://127.0.0.1:${own.address().port}/`;
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate(ANDROID_PHONE);
    const client = await page.createCDPSession();
    await page.goto(url);
    await waitFor(client, 'Module.plectaroTest ? Module.plectaroTest.position() : 0', HOME, 20000);
    await waitFor(client, 'navigator.serviceWorker.ready.then(() => true)', true);
    await waitFor(client, 'caches.open("plectaro-site").then((c) => c.keys()).then((k) => k.length >= 8)', true);
    own.closeAllConnections();
    await new Promise((resolve) => own.close(resolve));
    await page.reload();
    await waitFor(client, 'Module.plectaroTest ? Module.plectaroTest.position() : 0', HOME, 20000);
    await page.screenshot({path: path.join(ARTIFACTS, 'home-offline.png')});
  } finally {
    own.closeAllConnections();
    own.close();
    await context.close();
  }
});

// What a phone downloads on its first visit, compressed as a server would send it.
function transferBytes() {
  const zlib = require('zlib');
  const files = ['index.html', 'plectaro.js', 'plectaro.wasm', 'manifest.webmanifest', 'sw.js', 'icon-192.png',
                 'plectaro-worklet.js', 'plectaro-synth.wasm'];
  const sizes = {};
  for (const f of files) sizes[f] = zlib.gzipSync(fs.readFileSync(path.join(SITE, f)), {level: 9}).length;
  sizes.total = Object.values(sizes).reduce((a, b) => a + b, 0);
  return sizes;
}

test('the whole first download stays under 2 MB compressed', () => {
  timings.gzipBytes = transferBytes();
  console.log(`# transfer size (gzip): ${JSON.stringify(timings.gzipBytes)}`);
  assert.ok(timings.gzipBytes.total < 2e6);
});

after(() => {
  fs.writeFileSync(path.join(ARTIFACTS, 'timings.json'), JSON.stringify(timings, null, 2) + '\n');
});
