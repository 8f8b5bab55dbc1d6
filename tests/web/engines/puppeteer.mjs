// Debian's Chromium (over the DevTools protocol) and Firefox ESR (over WebDriver BiDi, no
// geckodriver), both headless and driven by puppeteer-core: never a browser of Puppeteer's own.
// One browser per language; each page gets a fresh, empty profile of its own.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { savedDownloads, writeFiles } from './files.mjs';

// Each browser starts in American English. Chromium takes another language page by page, as its
// DevTools protocol lets it; Firefox reads it from its preferences, so it needs a browser of its own.
const BROWSERS = {
  chromium: {
    label: 'Chromium',
    executable: process.env.CHROMIUM ?? '/usr/bin/chromium',
    options: () => ({
      browser: 'chrome',
      args: [
        '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--lang=en-US',
      ],
    }),
    languagePerPage: true,
    async setLanguage(page, locale) {
      const session = await page.createCDPSession();
      await session.send('Emulation.setUserAgentOverride', { userAgent: await page.browser().userAgent(), acceptLanguage: locale });
      await session.send('Emulation.setLocaleOverride', { locale });
    },
  },
  firefox: {
    label: 'Firefox ESR',
    executable: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
    options: (locale) => ({
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      extraPrefsFirefox: {
        'intl.accept_languages': locale ?? 'en-US, en',
        'intl.locale.requested': locale ?? 'en-US',
        'network.captive-portal-service.enabled': false,
        'browser.safebrowsing.update.enabled': false,
      },
    }),
  },
};
const DEFAULT_LANGUAGE = 'en-US';

const KEYS = { Space: ' ' };

class PuppeteerPage {
  constructor(context, page, folder) {
    this.context = context;
    this.page = page;
    this.folder = folder;
    this.nativeErrors = [];
    this.nativeRequests = [];
    page.on('pageerror', (error) => this.nativeErrors.push(String(error?.message ?? error)));
    page.on('request', (request) => this.nativeRequests.push(request.url()));
  }

  async goto(url) { await this.page.goto(url, { waitUntil: 'load' }); }
  async reload() { await this.page.reload({ waitUntil: 'load' }); }
  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }

  // 'Shift+Tab', 'Control+A': the modifiers held around the last key.
  async press(chord) {
    const keys = chord.split('+').map((key) => KEYS[key] ?? key);
    const key = keys.pop();
    for (const modifier of keys) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(key);
    for (const modifier of keys.reverse()) await this.page.keyboard.up(modifier);
  }

  async type(text) { await this.page.keyboard.type(text); }
  async click(x, y) { await this.page.mouse.click(x, y); }

  async drag(points) {
    const [first, ...rest] = points;
    await this.page.mouse.move(first.x, first.y);
    await this.page.mouse.down();
    for (const point of rest) await this.page.mouse.move(point.x, point.y, { steps: 5 });
    await this.page.mouse.up();
  }

  async screenshot(file) { fs.writeFileSync(file, await this.page.screenshot()); }

  // The element a screen reader would find by this role and name: its data-name.
  async findByRole(role, name) {
    const element = await this.page.$(`::-p-aria([name="${name}"][role="${role}"])`);
    return element && element.evaluate((node) => node.dataset.name);
  }

  // The files as the user picks them in the file dialog: saved under their names first.
  async setFiles(selector, files) {
    const input = await this.page.$(selector);
    await input.uploadFile(...writeFiles(fs.mkdtempSync(path.join(this.folder, 'picked-')), files));
  }

  // The file chooser `open` makes the page open, intercepted as the browser raises it: the files
  // picked in it, or cancelled for none. How: 'intercepted'.
  async chooseFiles(open, files) {
    const [chooser] = await Promise.all([this.page.waitForFileChooser({ timeout: 10000 }), open()]);
    if (files) await chooser.accept(writeFiles(fs.mkdtempSync(path.join(this.folder, 'picked-')), files));
    else await chooser.cancel();
    return 'intercepted';
  }

  downloads() { return savedDownloads(path.join(this.folder, 'downloads')); }

  errors() { return this.nativeErrors; }
  requests() { return this.nativeRequests; }

  async close() {
    await (this.context ? this.context.close() : this.page.close());
    fs.rmSync(this.folder, { recursive: true, force: true });
  }
}

export async function launch(name) {
  const { label, executable, options, languagePerPage, setLanguage } = BROWSERS[name];
  if (!fs.existsSync(executable)) return { unavailable: `no ${executable}` };
  const browsers = new Map();
  const browserFor = (locale) => {
    if (!browsers.has(locale)) {
      browsers.set(locale, puppeteer.launch({ executablePath: executable, headless: true, ...options(locale) }));
    }
    return browsers.get(locale);
  };
  // 'Chrome/156.0.8078.149', 'firefox/153.9.0': the number after the browser's own name.
  const first = await browserFor(undefined);
  const version = `${label} ${(await first.version()).split('/').pop()}`;
  return {
    version,
    // The first browser's process, for a benchmark's look at its memory.
    browserPid: () => first.process()?.pid,
    // `userProfile`: in Chromium's own profile, as a user's page is, rather than a context of its
    // own, which Chromium keeps off the record (the page's storage then lives in its memory).
    // Firefox's contexts are not private: there it changes nothing.
    async openPage({ locale, userProfile = false } = {}) {
      const own = locale && locale !== DEFAULT_LANGUAGE && !languagePerPage ? locale : undefined;
      // Downloads are saved, each page's into a folder of its own.
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), `scorehelper-${name}-page-`));
      const downloadPath = path.join(folder, 'downloads');
      fs.mkdirSync(downloadPath);
      const browser = await browserFor(own);
      let context = null;
      let page;
      if (userProfile && browser.protocol === 'cdp') {
        page = await browser.defaultBrowserContext().newPage();
        const session = await page.createCDPSession();
        await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath });
      } else {
        context = await browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath } });
        page = await context.newPage();
      }
      if (locale && languagePerPage) await setLanguage(page, locale);
      return new PuppeteerPage(context, page, folder);
    },
    async close() {
      for (const browser of browsers.values()) await (await browser).close();
    },
  };
}
