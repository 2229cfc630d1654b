// The browser build's start on a phone, in headless chromium, each load a first visit (a fresh
// browser context, nothing cached): the time from navigation to the game's first frame, plain
// and on a throttled phone profile (9 Mbit/s, 40 ms latency, the CPU 4× slower; goal: at most
// 1.0 s), the longest main-thread task once the game's code has arrived (goal: under 200 ms,
// throttled), and the bytes the browser reports moved over the wire by the page and by the
// service worker's caching together (goal: the site's own size once, at most 600 KB). Build the `web` preset first; run:
// node bench/web_site.mjs [RUNS]
import fs from 'node:fs';
import path from 'node:path';
import { firstFrame, launchPhone, phoneContext, serveSite, siteFolder, wireBytes } from '../web/phone.mjs';

const runs = Number(process.argv[2] ?? 5);
// Work the game puts off until after its first frame counts too.
const kSettle = 3000;

async function load(browser, url, throttled, shown = true) {
  const context = await phoneContext(browser);
  await context.addInitScript(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map(
      (e) => ({ start: e.startTime, duration: e.duration })))).observe({ type: 'longtask', buffered: true });
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (throttled) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 40, downloadThroughput: (9e6 / 8), uploadThroughput: (9e6 / 8),
    });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  }
  await page.goto(url);
  const ms = await firstFrame(page, 60000);
  await page.waitForTimeout(kSettle);
  const bytes = await wireBytes(page);
  const found = await page.evaluate(() => {
    const wasm = performance.getEntriesByType('resource').find((r) => r.name.includes('.wasm'));
    const arrived = wasm ? wasm.responseEnd : 0;
    const after = window.longTasks.filter((t) => t.start + t.duration > arrived);
    return {
      marks: Object.fromEntries(performance.getEntriesByType('mark').map((m) => [m.name, Math.round(m.startTime)])),
      arrived: Math.round(arrived),
      longest: Math.round(Math.max(0, ...after.map((t) => t.duration))),
    };
  });
  if (shown) console.log('   ', JSON.stringify(found.marks), `code arrived ${found.arrived}`,
                          `longest task after it ${found.longest} ms`, `${(bytes / 1024).toFixed(0)} KB over the wire`);
  await context.close();
  return { ms, longest: found.longest, bytes };
}

// The site's own files as the server sends them to a browser that takes Brotli.
function siteBytes() {
  return fs.readdirSync(siteFolder).filter((name) => !/\.(br|gz)$/.test(name)).reduce((total, name) => {
    const file = path.join(siteFolder, name);
    return total + fs.statSync(fs.existsSync(file + '.br') ? file + '.br' : file).size;
  }, 0);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The host's speed at the time: a fixed piece of work in a page of the same browser, unthrottled,
// the fastest of five. The start's figures scale with it, and a shared host's speed moves from
// one minute to the next, so each set of loads is shown with the reference taken beside it.
async function hostReference(browser) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const ms = await page.evaluate(() => {
    let best = Infinity;
    for (let round = 0; round < 5; ++round) {
      const start = performance.now();
      const words = [];
      let sum = 0;
      for (let i = 0; i < 200000; ++i) {
        words.push(String(i * 7));
        if (words.length === 64) sum += JSON.parse(JSON.stringify(words)).join('').length, words.length = 0;
      }
      best = Math.min(best, performance.now() - start + (sum < 0 ? 1 : 0));
    }
    return best;
  });
  await context.close();
  return `host reference ${ms.toFixed(1)} ms`;
}

const server = await serveSite();
const { browser } = await launchPhone();
try {
  // A browser's first page starts its GPU process, which a phone's browser has running: one
  // load, not counted, before the measured ones.
  await load(browser, server.url, false, false);
  for (const throttled of [false, true]) {
    const before = await hostReference(browser);
    const loads = [];
    for (let i = 0; i < runs; ++i) loads.push(await load(browser, server.url, throttled));
    console.log(`${before} before these loads, ${await hostReference(browser)} after`);
    const label = throttled ? 'throttled (9 Mbit/s, 40 ms, CPU 4x)' : 'plain';
    const times = loads.map((l) => l.ms);
    console.log(`first frame, ${label}: median ${median(times).toFixed(0)} ms over ${runs} loads ` +
                `(${times.map((t) => t.toFixed(0)).join(', ')})${throttled ? '; goal <= 1000 ms' : ''}`);
    console.log(`longest main-thread task after the code arrived, ${label}: ` +
                `${Math.max(...loads.map((l) => l.longest))} ms (tasks under 50 ms are not seen)` +
                `${throttled ? '; goal < 200 ms' : ''}`);
    if (!throttled)
      console.log(`first visit over the wire, the worker's caching included: ` +
                  `${(median(loads.map((l) => l.bytes)) / 1024).toFixed(0)} KB, the site being ` +
                  `${(siteBytes() / 1024).toFixed(0)} KB; goal: the site once, <= 600 KB`);
  }
} finally {
  await browser.close();
  server.stop();
}
