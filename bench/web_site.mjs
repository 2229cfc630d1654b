// The browser build's size and start: the bytes the server sends for the whole site (gzip where
// it keeps a copy; goal: at most 600 KB) and the time from navigation to the game's first frame
// in headless chromium as a phone, plain and on a throttled phone profile (9 Mbit/s, 40 ms
// latency, the CPU 4× slower; goal: at most 1.5 s). Each load is a first visit: a fresh browser
// context, no cache. Build the `web` preset first; run: node bench/web_site.mjs [RUNS]
import fs from 'node:fs';
import path from 'node:path';
import { firstFrame, launchPhone, serveSite, siteFolder } from '../web/phone.mjs';

const runs = Number(process.argv[2] ?? 5);

function siteBytes() {
  let sent = 0;
  let plain = 0;
  for (const name of fs.readdirSync(siteFolder)) {
    if (name.endsWith('.gz')) continue;
    const file = path.join(siteFolder, name);
    const size = fs.statSync(file).size;
    plain += size;
    sent += fs.existsSync(file + '.gz') ? fs.statSync(file + '.gz').size : size;
  }
  return { sent, plain };
}

async function load(browser, url, throttled) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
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
  const marks = await page.evaluate(() => Object.fromEntries(
    performance.getEntriesByType('mark').map((m) => [m.name, Math.round(m.startTime)])));
  const wasm = await page.evaluate(() => performance.getEntriesByType('resource')
    .filter((r) => r.name.endsWith('.wasm')).map((r) => [Math.round(r.startTime), Math.round(r.responseEnd)])[0]);
  console.log('   ', JSON.stringify(marks), 'wasm download', JSON.stringify(wasm));
  await context.close();
  return ms;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const { sent, plain } = siteBytes();
console.log(`site: ${(sent / 1024).toFixed(0)} KB sent compressed (${(plain / 1024).toFixed(0)} KB plain); goal <= 600 KB`);
const server = await serveSite();
const { browser } = await launchPhone();
try {
  for (const throttled of [false, true]) {
    const times = [];
    for (let i = 0; i < runs; ++i) times.push(await load(browser, server.url, throttled));
    const label = throttled ? 'throttled (9 Mbit/s, 40 ms, CPU 4x)' : 'plain';
    console.log(`first frame, ${label}: median ${median(times).toFixed(0)} ms over ${runs} loads ` +
                `(${times.map((t) => t.toFixed(0)).join(', ')})${throttled ? '; goal <= 1500 ms' : ''}`);
  }
} finally {
  await browser.close();
  server.stop();
}
