// The browser build played by touch in Debian's chromium as a phone: the menu, a tap, a swipe,
// level 1 to its end, the save across a reload, the vibration on the win, sound after the first
// touch, the pause and silence of a hidden tab, a lost and restored WebGL context mid-climb,
// offline play, a rebuilt site reaching a returning player, the phone on its side, the bytes of
// a first visit, the manifest, and the messages of a browser that lacks WebGL 2 or storage or
// that cannot restore its graphics. Screenshots go to build/web/shots. Run by .ci/run.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import { isDeepStrictEqual } from 'node:util';
import {
  Finger, Screen, brightness, firstFrame, kDataFolder, launchPhone, phoneContext, root, serveSite, siteFolder, wireBytes,
} from './phone.mjs';

// Points on the 390 × 844 screen (the UI is laid out on 1080 × 1920 and scaled to the width).
const kPlayButton = [195, 656];
const kJumpButton = [195, 735];
const kPlayButtonArea = [165, 640, 60, 30];
// The face of the section above the climber once the camera rests, beside the wall's slit: a
// light wall until the section turns its window there.
const kNextFace = [170, 212, 14, 40];
// The menu's level label on its plate under the title: the word, and the lower left of the
// number after it, where a 2 has its diagonal stroke and a 1 has nothing.
const kLevelWord = [149, 192, 68, 22];
const kLevelTwoStroke = [229, 206, 6, 5];
const kSwipeHeight = 420;
// The settings screen: its button on the menu, the level field and the pad's 4.
const kSettingsButton = [195, 753];
const kLevelField = [86, 281];
const kPadFour = [228, 286];
const kLevelFieldArea = [20, 264, 130, 36];
const shots = path.join(root, 'build/web/shots');

let server, browser, context, page, finger;
const problems = [];  // console errors and uncaught page errors
const log = [];

const wait = (seconds) => page.waitForTimeout(seconds * 1000);
// The loudest sample reaching the speakers just now.
const loudest = () => page.evaluate(() => Math.max(...window.audioContexts.map((c) => {
  const samples = new Float32Array(c.analyser.fftSize);
  c.analyser.getFloatTimeDomainData(samples);
  return samples.reduce((m, v) => Math.max(m, Math.abs(v)), 0);
})));
// How far the sound's clocks have run, in seconds.
const soundClocks = () => page.evaluate(() => window.audioContexts.map((c) => c.currentTime));
const logged = (text, from = 0) => log.slice(from).some((line) => line.includes(text));
async function waitForLog(text, from, seconds) {
  for (let t = 0; t < seconds * 10 && !logged(text, from); ++t) await wait(0.1);
  assert.ok(logged(text, from), `no log line '${text}' within ${seconds} s`);
}
async function shot(name) {
  const screen = await Screen.of(page);
  fs.writeFileSync(path.join(shots, `${name}.png`), await page.screenshot());
  return screen;
}
function watch(target, into = problems) {
  target.on('console', (m) => {
    log.push(m.text());
    if (m.type() === 'error') into.push(m.text());
  });
  target.on('pageerror', (e) => into.push('page error: ' + e.message));
}

// The save file as IndexedDB holds it, or null.
function storedSave() {
  return page.evaluate((file) => new Promise((resolve) => {
    const open = indexedDB.open('/libsdl');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
      get.onsuccess = () => {
        db.close();
        resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
      };
      get.onerror = () => resolve(null);
    };
  }), `${kDataFolder}/SaveData.json`);
}

function savedLevel(text) {
  if (!text) return null;
  const entry = JSON.parse(text)._savedData.find((e) => e._key === 'Level');
  return entry ? JSON.parse(entry._value).Value[0] : null;
}

// Stands for the page being put out of sight (another tab, the phone locked) and back.
function setHidden(hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  server = await serveSite();
  ({ browser, context } = await launchPhone());
  await context.addInitScript(() => {
    // Headless chromium lets sound start at once; a phone holds it until the player touches.
    window.audioContexts = [];
    const Base = window.AudioContext;
    window.AudioContext = class extends Base {
      constructor(...args) {
        super(...args);
        this.suspend();
        window.audioContexts.push(this);
        // What reaches the speakers also reaches an analyser the test reads.
        const speakers = Object.getOwnPropertyDescriptor(BaseAudioContext.prototype, 'destination').get.call(this);
        const output = this.createGain();
        this.analyser = this.createAnalyser();
        output.connect(speakers);
        output.connect(this.analyser);
        Object.defineProperty(this, 'destination', { value: output });
      }
    };
    window.vibrations = [];
    const vibrate = navigator.vibrate.bind(navigator);
    navigator.vibrate = (pattern) => {
      window.vibrations.push(pattern);
      return vibrate(pattern);
    };
  });
  page = await context.newPage();
  watch(page);
  finger = await Finger.on(page);
});

after(async () => {
  await browser?.close();
  server?.stop();
});

test('the menu renders: the title panel, the level label and a green TAP TO PLAY', async () => {
  await page.goto(server.url);
  await firstFrame(page);
  await wait(1);
  const screen = await shot('menu');
  const [play, word, two] = await screen.measure([kPlayButtonArea, kLevelWord, kLevelTwoStroke]);
  const [r, g, b] = play.colour;
  assert.ok(g > r + 40 && g > b + 20, `TAP TO PLAY is not green: ${play.colour}`);
  assert.ok(word.dark > 0.1, `no level label (${word.dark})`);
  assert.ok(two.dark < 0.03, `the level shown is not 1 (${two.dark})`);
  assert.ok(await page.locator('#loading').isHidden(), 'the loading bar stays over the game');
  assert.ok(logged("Scene 'GameScene' loaded"));
  // The page makes the drawing context before the game asks: with what the game asks for.
  const graphics = await page.evaluate(() => {
    const made = document.getElementById('canvas').getContext('webgl2').getContextAttributes();
    const asked = window.EGL.contextAttributes;
    return ['alpha', 'depth', 'stencil', 'antialias'].map((k) => [k, made[k], asked[k]]);
  });
  for (const [key, made, asked] of graphics) assert.equal(made, asked, `the context's ${key}`);
});

test('sound waits for the first touch, then plays', async () => {
  const states = () => page.evaluate(() => window.audioContexts.map((c) => c.state));
  const waiting = await states();
  await finger.tap(kPlayButton);  // also the tap that plays, for the tests after this one
  // The sound device opens in the first touch, so before it nothing plays or even exists.
  assert.ok(waiting.every((s) => s === 'suspended'), `before a touch: ${waiting}`);
  await page.waitForFunction(() => window.audioContexts.length > 0 &&
    window.audioContexts.every((c) => c.state === 'running'), null, { timeout: 5000 });
  let peak = 0;
  for (let t = 0; t < 20 && peak < 0.01; ++t, await wait(0.1)) peak = await loudest();
  assert.ok(peak >= 0.01, `nothing is heard after the touch (peak ${peak})`);
  // The music, fetched after the first frame, goes on once the tap's click has faded.
  await wait(1.5);
  let music = 0;
  for (let t = 0; t < 20 && music < 0.01; ++t, await wait(0.1)) music = await loudest();
  assert.ok(music >= 0.01, `no music is heard after the touch (peak ${music})`);
});

test('no game time passes and nothing is heard while the tab is hidden', async () => {
  await wait(0.5);  // the camera's run up the tower has begun
  await setHidden(true);
  await wait(0.3);
  const away = await Screen.of(page);
  const clocksAway = await soundClocks();
  await wait(1.5);
  const stillAway = await Screen.of(page);
  // A suspended context renders nothing: its clock stands still.
  assert.deepEqual(await soundClocks(), clocksAway, 'the sound ran on while the tab was hidden');
  assert.ok((await page.evaluate(() => window.audioContexts.map((c) => c.state))).every((s) => s === 'suspended'));
  await setHidden(false);
  await wait(0.5);
  const back = await Screen.of(page);
  const clocksBack = await soundClocks();
  assert.ok(clocksBack.every((t, i) => t > clocksAway[i]), 'the sound did not come back with the tab');
  let peak = 0;
  for (let t = 0; t < 20 && peak < 0.01; ++t, await wait(0.1)) peak = await loudest();
  assert.ok(peak >= 0.01, `nothing is heard after the tab came back (peak ${peak})`);
  const rects = [[0, 0, 390, 280], [0, 280, 390, 280], [0, 560, 390, 284]];
  const [a, b, c] = await Promise.all([away, stillAway, back].map((s) => s.measure(rects)));
  assert.deepEqual(b, a, 'the picture moved while the tab was hidden');
  assert.notDeepEqual(c, b, 'the game did not go on when the tab came back');
});

test('a touch swipe turns the section above so its window faces the climber', async () => {
  await wait(4);  // the rest of the camera's run up the tower and back
  const before = brightness(await (await shot('climb')).colour(kNextFace));
  assert.ok(before > 140, `the section above is not a light wall before the swipe (${before})`);
  await finger.swipe(60, 330, kSwipeHeight);
  await wait(1);
  const after = brightness(await (await Screen.of(page)).colour(kNextFace));
  assert.ok(after < 70, `no dark window on the section above after the swipe (${after})`);
});

// What a phone does to a page in the background or on a GPU reset. The game must go on where it
// was: the turned section still faces the climber and the climb (next test) goes on.
const loseContext = (action) => page.evaluate((action) => {
  const gl = document.getElementById('canvas').getContext('webgl2');
  window.loser = window.loser ?? gl.getExtension('WEBGL_lose_context');
  window.loser[action]();
}, action);

test('a WebGL context lost mid-climb is restored and the climb goes on where it was', async () => {
  const from = log.length;
  await loseContext('loseContext');
  await waitForLog('the WebGL context was lost', from, 2);
  await wait(1);
  await loseContext('restoreContext');
  await waitForLog('the WebGL context was restored', from, 3);
  await wait(1);
  const screen = await shot('restored');
  const face = brightness(await screen.colour(kNextFace));
  assert.ok(face < 70, `the turned section's window is not seen after the restore (${face})`);
  assert.ok(await page.locator('#message').isHidden(), 'a message covers the game');
  assert.ok(!logged('[error]', from), 'the restore logged an error');
});

test('touch alone completes level 1: the save holds level 2 and the phone vibrates on the win', async () => {
  let from = log.length;
  await finger.tap(kJumpButton);
  await waitForLog('Window detected!', from, 4);
  await wait(1.5);
  await finger.swipe(330, 60, kSwipeHeight);
  await wait(1);
  from = log.length;
  await finger.tap(kJumpButton);
  await waitForLog('Window detected!', from, 4);
  await wait(1.5);
  await page.evaluate(() => (window.vibrations.length = 0));
  await finger.tap(kJumpButton);
  await wait(2);
  await shot('win');
  let level = null;
  for (let t = 0; t < 50 && level !== 2; ++t, await wait(0.1)) level = savedLevel(await storedSave());
  assert.equal(level, 2, 'the save in IndexedDB does not hold level 2');
  assert.deepEqual(await page.evaluate(() => window.vibrations), [80]);
  await wait(3);
  await shot('level-complete');
});

test('the save survives a reload and the menu shows Level 2', async () => {
  const from = log.length;
  await page.reload();
  await firstFrame(page);
  await waitForLog('Game Load Successful', from, 5);
  await wait(1);
  const [word, two] = await (await shot('menu-level-2')).measure([kLevelWord, kLevelTwoStroke]);
  assert.ok(word.dark > 0.1, `no level label (${word.dark})`);
  assert.ok(two.dark > 0.07, `the level shown is not 2 (${two.dark})`);
});

test('Escape does not stop the game: a tap still plays', async () => {
  await page.keyboard.press('Escape');
  await wait(0.5);
  await finger.tap(kPlayButton);
  await wait(1);
  const [r, g, b] = await (await Screen.of(page)).colour(kPlayButtonArea);
  assert.ok(!(g > r + 40 && g > b + 20), 'TAP TO PLAY is still shown');
});

test('after the first visit the game plays offline', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await firstFrame(page);
  await context.setOffline(false);
});

test('nothing was written to the console as an error', () => {
  assert.deepEqual(problems, []);
  assert.ok(!logged('Storage:'), 'storage was reported as failing');
});

test('a browser without WebGL 2 gets a message, not a blank canvas', async () => {
  const other = await phoneContext(browser);
  await other.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  const lacking = await other.newPage();
  await lacking.goto(server.url);
  await lacking.locator('#message').waitFor({ state: 'visible', timeout: 5000 });
  assert.match(await lacking.locator('#message').innerText(), /needs WebGL 2/);
  assert.ok(await lacking.locator('#canvas').isHidden());
  await other.close();
});

test('a browser without storage says so and plays on without saving', async () => {
  const other = await phoneContext(browser);
  await other.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  const lacking = await other.newPage();
  const errors = [];
  const lines = [];
  lacking.on('console', (m) => {
    lines.push(m.text());
    if (m.type() === 'error') errors.push(m.text());
  });
  lacking.on('pageerror', (e) => errors.push(e.message));
  await lacking.goto(server.url);
  await firstFrame(lacking);
  assert.match(await lacking.locator('#notice').innerText(), /cannot be saved/);
  assert.ok(lines.some((l) => l.includes('[warning] Storage:')), 'the log does not say why');
  assert.deepEqual(errors, []);
  await other.close();
});

test('a page whose graphics never come back says so', async () => {
  const other = await phoneContext(browser);
  const lacking = await other.newPage();
  await lacking.goto(server.url);
  await firstFrame(lacking);
  await lacking.evaluate(() => document.getElementById('canvas').getContext('webgl2')
    .getExtension('WEBGL_lose_context').loseContext());
  await lacking.locator('#message').waitFor({ state: 'visible', timeout: 10000 });
  assert.match(await lacking.locator('#message').innerText(), /lost its graphics.*Reload/s);
  await other.close();
});

test('a first visit moves the site over the wire once, compressed', async () => {
  const other = await phoneContext(browser);
  const visitor = await other.newPage();
  const encodings = new Set();
  visitor.on('response', (r) => encodings.add(r.headers()['content-encoding']));
  await visitor.goto(server.url);
  await firstFrame(visitor);
  const bytes = await wireBytes(visitor);
  // The worker's copy costs no second download: what the page has loaded comes back as a 304.
  const worker = other.serviceWorkers()[0];
  const copied = await worker.evaluate(() => performance.getEntriesByType('resource')
    .filter((e) => /\/$|castle-climb\./.test(new URL(e.name).pathname))
    .map((e) => [e.name, e.transferSize]));
  assert.ok(copied.length === 4 && copied.every(([, size]) => size < 1024), `the worker downloaded again: ${copied}`);
  // Once: no more than the site's own files in their Brotli copies, and a little for the headers.
  const site = fs.readdirSync(siteFolder).filter((name) => !/\.(br|gz)$/.test(name)).reduce((total, name) => {
    const file = path.join(siteFolder, name);
    return total + fs.statSync(fs.existsSync(file + '.br') ? file + '.br' : file).size;
  }, 0);
  assert.ok(bytes <= site + 16 * 1024,
            `${Math.round(bytes / 1024)} KB over the wire on a first visit, the site being ${Math.round(site / 1024)} KB`);
  assert.ok(encodings.has('br'), `no Brotli: ${[...encodings]}`);
  await other.close();
});

// The field is drawn by the game: tapping it must not raise the phone's keyboard over the
// screen, which the pad beside it makes needless. The pad alone types, on purpose.
test('the level field takes its digits from the pad alone: no phone keyboard comes up', async () => {
  const other = await phoneContext(browser);
  const phone = await other.newPage();
  await phone.goto(server.url);
  await firstFrame(phone);
  await phone.waitForTimeout(1000);
  const menu = await (await Screen.of(phone)).measure([kLevelFieldArea]);
  await phone.touchscreen.tap(...kSettingsButton);
  // The screen is up once the field's place has changed and holds still: a loaded machine takes
  // longer to open it than any fixed wait would allow for.
  let shown = menu;
  for (let t = 0; t < 50; ++t) {
    await phone.waitForTimeout(100);
    const now = await (await Screen.of(phone)).measure([kLevelFieldArea]);
    if (!isDeepStrictEqual(now, menu) && isDeepStrictEqual(now, shown)) break;
    shown = now;
  }
  assert.notDeepEqual(shown, menu, 'the settings screen did not open');
  await phone.touchscreen.tap(...kLevelField);
  await phone.waitForTimeout(300);
  const editable = await phone.evaluate(() => {
    const at = document.activeElement;
    return document.querySelectorAll('input, textarea, [contenteditable]').length +
      (at && (at.isContentEditable || /^(INPUT|TEXTAREA)$/.test(at.tagName)) ? 1 : 0);
  });
  assert.equal(editable, 0, 'a text field for the phone keyboard is on the page');
  const typed = await Screen.of(phone);
  await phone.touchscreen.tap(...kPadFour);
  const before = await typed.measure([kLevelFieldArea]);
  let after = before;
  for (let t = 0; t < 50 && isDeepStrictEqual(after, before); ++t) {
    await phone.waitForTimeout(100);
    after = await (await Screen.of(phone)).measure([kLevelFieldArea]);
  }
  assert.notDeepEqual(after, before, 'the pad typed nothing into the field');
  await other.close();
});

test('the manifest installs a standalone game with an id and a maskable icon', async () => {
  const response = await fetch(new URL('manifest.webmanifest', server.url));
  const manifest = await response.json();
  assert.equal(manifest.display, 'standalone');
  assert.ok(manifest.id);
  const maskable = manifest.icons.find((icon) => icon.purpose === 'maskable');
  assert.ok(maskable, 'no maskable icon');
  assert.equal((await fetch(new URL(maskable.src, server.url))).status, 200);
});

test('on its side the phone asks to be turned upright and the game waits', async () => {
  const other = await phoneContext(browser);
  const phone = await other.newPage();
  const lines = [];
  phone.on('console', (m) => lines.push(m.text()));
  await phone.goto(server.url);
  await firstFrame(phone);
  await phone.waitForTimeout(1000);
  await phone.setViewportSize({ width: 844, height: 390 });
  const upright = phone.locator('#upright');
  await upright.waitFor({ state: 'visible', timeout: 2000 });
  assert.match(await upright.innerText(), /Turn your phone upright/);
  fs.writeFileSync(path.join(shots, 'landscape.png'), await phone.screenshot());
  const held = await phone.evaluate(() => Module.holdsGame());
  assert.ok(held, 'the game runs on behind the screen');
  await phone.setViewportSize({ width: 390, height: 844 });
  await upright.waitFor({ state: 'hidden', timeout: 2000 });
  await phone.waitForTimeout(1000);
  fs.writeFileSync(path.join(shots, 'portrait.png'), await phone.screenshot());
  const [r, g, b] = await (await Screen.of(phone)).colour(kPlayButtonArea);
  assert.ok(g > r + 40 && g > b + 20, 'the menu is not back upright');
  await other.close();
});

// A copy of the site, rebuilt in place as a build would: a new version in the page and the
// worker. A returning player's next launch gets it, all of it, and the old copy goes.
test('a second visit after a rebuild gets the new build', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'castle-climb-site-'));
  for (const name of fs.readdirSync(siteFolder))
    if (!/\.(br|gz)$/.test(name)) fs.copyFileSync(path.join(siteFolder, name), path.join(folder, name));
  const copy = await serveSite(folder);
  const other = await phoneContext(browser);
  try {
    const first = await other.newPage();
    await first.goto(copy.url);
    await firstFrame(first);
    await first.evaluate(() => navigator.serviceWorker.ready);
    const version = (fs.readFileSync(path.join(folder, 'index.html'), 'utf8').match(/kVersion = '([0-9a-f]+)'/))[1];
    await first.close();

    const rebuilt = 'f'.repeat(version.length);
    for (const name of ['index.html', 'sw.js']) {
      const file = path.join(folder, name);
      fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replaceAll(version, rebuilt));
    }
    const again = await other.newPage();
    await again.goto(copy.url);
    await firstFrame(again);
    const asked = await again.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name)
      .filter((name) => /castle-climb\.(js|wasm|data)/.test(name)));
    assert.ok(asked.length === 3 && asked.every((name) => name.endsWith('?v=' + rebuilt)), `the page ran ${asked}`);
    const caches = await again.evaluate(async (wanted) => {
      const settled = async () => (await window.caches.keys()).join() === wanted;
      for (let t = 0; t < 100 && !(await settled()); ++t) await new Promise((r) => setTimeout(r, 100));
      return window.caches.keys();
    }, 'castle-climb-' + rebuilt);
    assert.deepEqual(caches, ['castle-climb-' + rebuilt]);
  } finally {
    await other.close();
    copy.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
