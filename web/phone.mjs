// The browser build on a phone, for the browser test and the benchmark: the site served on
// 127.0.0.1 by web/serve.py, Debian's chromium (the one on PATH) as a 390 × 844 point touch
// screen at 3 pixels a point, and what a player's finger and eye do there.
import { spawn, execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
export const siteFolder = process.env.CC_WEB_SITE ?? path.join(root, 'build/web/site');
export const kDataFolder = '/libsdl/CastleClimb/CastleClimb';

// Starts the server on a free port; resolves to its address and a stop function.
export function serveSite(folder = siteFolder) {
  const server = spawn('python3', [path.join(root, 'web/serve.py'), folder, '--port', '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    let out = '';
    server.on('exit', (code) => reject(new Error(`web/serve.py ended with ${code}: ${out}`)));
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const match = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (!match) return;
      server.removeAllListeners('exit');
      resolve({ url: match[0], stop: () => server.kill() });
    });
  });
}

function chromiumPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no chromium on PATH (Debian package chromium; scripts/web-deps.sh installs it)');
  }
}

// A phone as a browser sees one. WebGL runs on SwiftShader, the CPU renderer, as no GPU is
// assumed; sound waits for a gesture as on a phone.
export async function launchPhone() {
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=user-gesture-required'],
  });
  return { browser, context: await phoneContext(browser) };
}

export const kPortrait = { width: 390, height: 844 };

// A fresh visitor's phone: nothing stored, nothing cached.
export function phoneContext(browser, viewport = kPortrait) {
  return browser.newContext({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
}

// The bytes the browser reports it moved over the network for the page and its service worker
// together, once the worker has its copy of the site: each response's transfer size (headers
// and compressed body; nothing for what came from a cache), as the page's and the worker's
// resource timings give it.
export async function wireBytes(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  const context = page.context();
  const worker = context.serviceWorkers()[0] ?? await context.waitForEvent('serviceworker');
  const sum = () => performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
    .reduce((total, entry) => total + entry.transferSize, 0);
  return (await page.evaluate(sum)) + (await worker.evaluate(sum));
}

// The time from the start of the navigation to the game's first frame, in milliseconds. Asked
// over the DevTools protocol: a wait run inside the page would put the test tool's own script
// on the page's main thread in the middle of the start it measures.
export async function firstFrame(page, timeout = 30000) {
  const cdp = await page.context().newCDPSession(page);
  const expression = "performance.getEntriesByName('first-frame')[0]?.startTime ?? -1";
  try {
    for (const end = Date.now() + timeout; Date.now() < end;) {
      const { result } = await cdp.send('Runtime.evaluate', { expression, returnByValue: true });
      if (result.value >= 0) return result.value;
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  } finally {
    await cdp.detach();
  }
  throw new Error(`the game drew no first frame within ${timeout} ms`);
}

export class Finger {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  static async on(page) {
    return new Finger(page, await page.context().newCDPSession(page));
  }

  tap([x, y]) {
    return this.page.touchscreen.tap(x, y);
  }

  // A stroke across the screen at height y, as a finger moves: down, a dozen moves, up.
  async swipe(fromX, toX, y, seconds = 0.2) {
    const steps = 12;
    const touch = (type, x) => this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: x === undefined ? [] : [{ x, y, id: 1 }],
    });
    await touch('touchStart', fromX);
    for (let i = 1; i <= steps; ++i) {
      await this.page.waitForTimeout((seconds * 1000) / steps);
      await touch('touchMove', fromX + ((toX - fromX) * i) / steps);
    }
    await touch('touchEnd');
  }
}

// What the screen shows, in points: the screenshot is decoded by the browser itself.
export class Screen {
  constructor(png, page) {
    this.png = png;
    this.page = page;
  }

  static async of(page) {
    return new Screen(await page.screenshot({ scale: 'css' }), page);
  }

  // For each rectangle [left, top, width, height]: its mean colour as [r, g, b] from 0 to 255,
  // and the share of its pixels dark enough to be text.
  measure(rects) {
    return this.page.evaluate(async ({ png, rects }) => {
      const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return rects.map(([left, top, width, height]) => {
        const data = context.getImageData(left, top, width, height).data;
        const sum = [0, 0, 0];
        let dark = 0;
        for (let i = 0; i < data.length; i += 4) {
          for (let c = 0; c < 3; ++c) sum[c] += data[i + c];
          if (data[i] + data[i + 1] + data[i + 2] < 3 * 90) ++dark;
        }
        const pixels = data.length / 4;
        return { colour: sum.map((s) => s / pixels), dark: dark / pixels };
      });
    }, { png: this.png.toString('base64'), rects });
  }

  async colour(rect) {
    return (await this.measure([rect]))[0].colour;
  }
}

export const brightness = ([r, g, b]) => (r + g + b) / 3;
