// The browsers bench/web_startup.mjs loads pages in, all Debian's own (never a downloaded one):
// Chromium through playwright-core (tests/web), Firefox through puppeteer-core over WebDriver
// BiDi, WebKitGTK's MiniBrowser through WebKitWebDriver under a private Xvfb. Each engine's
// load(url) navigates one tab and returns what the page's probe recorded (bench/web_probe.js).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';

import { launchChromium } from '../tests/web/browser.mjs';

// Functions, not strings: the page's policy forbids evaluating strings.
// A press lost (made before the page listened) is no answer; the load ends 5 s after it.
const probeDone = () => ['usable', 'painted', 'started'].every((moment) => window.benchProbe?.[moment] !== undefined)
  && (window.benchProbe.answered !== undefined || performance.now() > window.benchProbe.pressed + 5000);
const readProbe = () => Object.assign({}, window.benchProbe, { contentful: window.benchContentful(), fetched: window.benchFetched() });
const TIMEOUT_MS = 60000;

// Chromium; the phone profile is Lighthouse's mobile run: 4× slower CPU, 150 ms round trip,
// 1.6 Mbit/s down, 750 kbit/s up, a 412 × 823 screen at 1.75 device pixels per pixel.
export async function chromium({ phone = false } = {}) {
  const browser = await launchChromium();
  return {
    name: phone ? 'Chromium, phone profile' : 'Chromium',
    async load(url) {
      const context = await browser.newContext(phone
        ? { viewport: { width: 412, height: 823 }, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true }
        : {});
      const page = await context.newPage();
      if (phone) {
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', {
          offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
        });
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      }
      // The probe says when it is done: nothing of the driver's runs in the page before.
      const done = page.waitForEvent('console', { predicate: (message) => message.text() === 'bench-probe: done', timeout: TIMEOUT_MS });
      await page.goto(url, { waitUntil: 'commit' });
      await done.catch(async (error) => {
        throw new Error(`${error.message}; ${url} probe: ${JSON.stringify(await page.evaluate(readProbe))}`);
      });
      const probe = await page.evaluate(readProbe);
      await context.close();
      return probe;
    },
    close: () => browser.close(),
  };
}

export async function firefox() {
  const { default: puppeteer } = await import('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
    headless: true,
  });
  return {
    name: 'Firefox',
    async load(url) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      let timer;
      const done = new Promise((resolve, reject) => {
        page.on('console', (message) => { if (message.text() === 'bench-probe: done') resolve(); });
        timer = setTimeout(() => reject(new Error(`bench: ${url} not done within ${TIMEOUT_MS / 1000} s`)), TIMEOUT_MS);
      });
      await page.goto(url);
      await done.finally(() => clearTimeout(timer));
      const probe = await page.evaluate(readProbe);
      await context.close();
      return probe;
    },
    close: () => browser.close(),
  };
}

function freePort() {
  return new Promise((resolve) => {
    const server = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function waitFor(check, what) {
  const deadline = Date.now() + TIMEOUT_MS;
  for (;;) {
    const value = await check().catch(() => undefined);
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`bench: no ${what} within ${TIMEOUT_MS / 1000} s`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const MINIBROWSER = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser']
  .find((file) => fs.existsSync(file));

// WebKitGTK: MiniBrowser has no headless mode, so it gets a display of its own. WebDriver's
// plain HTTP protocol, a session per load (a fresh, empty profile each time).
export async function webkit() {
  if (!MINIBROWSER) throw new Error('bench: no MiniBrowser (scripts/install-deps web-engines)');
  const display = `:${90 + Math.floor(Math.random() * 400)}`;
  const xvfb = spawn('Xvfb', [display, '-screen', '0', '1280x800x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: 'ignore', env: { ...process.env, DISPLAY: display, WEBKIT_DISABLE_COMPOSITING_MODE: '1' },
  });
  const endpoint = `http://127.0.0.1:${port}`;
  const call = async (method, route, body) => {
    const response = await fetch(endpoint + route, {
      method, headers: { 'Content-Type': 'application/json' }, body: body && JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebKitWebDriver ${route}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  };
  await waitFor(() => call('GET', '/status').then((status) => status.ready), 'WebKitWebDriver');
  return {
    name: 'WebKit',
    async load(url) {
      const { sessionId } = await call('POST', '/session', {
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] } } },
      });
      try {
        await call('POST', `/session/${sessionId}/url`, { url });
        const script = (source) => call('POST', `/session/${sessionId}/execute/sync`, { script: source, args: [] });
        await waitFor(() => script(`return (${probeDone})()`), 'usable form in WebKit');
        return await script(`return (${readProbe})()`);
      } finally {
        await call('DELETE', `/session/${sessionId}`).catch(() => {});
      }
    },
    async close() {
      driver.kill();
      xvfb.kill();
    },
  };
}

export const ENGINES = { chromium: () => chromium(), phone: () => chromium({ phone: true }), firefox, webkit };
