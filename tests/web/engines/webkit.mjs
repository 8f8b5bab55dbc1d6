// WebKitGTK's MiniBrowser, driven through webkit2gtk-driver's WebKitWebDriver (classic WebDriver,
// with selenium-webdriver as the client) on a private Xvfb display. WebKitGTK takes its language
// from the process's locale, so each language has a driver and a browser of its own started in that
// locale. A browser serves every page of its language, each in a window of its own.
import { execFile, spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { Builder, Key, Origin } from 'selenium-webdriver';

import { savedDownloads, writeFiles } from './files.mjs';
import { Unsupported } from './unsupported.mjs';

const DRIVER = process.env.WEBKIT_WEBDRIVER ?? '/usr/bin/WebKitWebDriver';
const MINIBROWSER = process.env.WEBKIT_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const XVFB = '/usr/bin/Xvfb';

const KEYS = {
  Tab: Key.TAB, Shift: Key.SHIFT, Control: Key.CONTROL, Enter: Key.ENTER, Escape: Key.ESCAPE,
  Delete: Key.DELETE, Backspace: Key.BACK_SPACE, Space: ' ', ArrowDown: Key.ARROW_DOWN, ArrowUp: Key.ARROW_UP,
};
const keyOf = (name) => KEYS[name] ?? name.toLowerCase();

// What we started ends with us, even when the tests end early.
const children = new Set();
process.on('exit', () => { for (const child of children) child.kill(); });
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.once(signal, () => process.exit(1));
function track(child) {
  children.add(child);
  child.on('exit', () => children.delete(child));
  return child;
}

// A display of our own: Xvfb picks a free number and writes it to the pipe it is given.
function startXvfb() {
  const xvfb = track(spawn(XVFB, ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] }));
  return new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve({ display: ':' + text.trim(), stop: () => xvfb.kill() });
    });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
  });
}

async function freePort() {
  const server = net.createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

async function startDriver(env) {
  const port = await freePort();
  const driver = track(spawn(DRIVER, [`--port=${port}`, '--host=127.0.0.1'], { env, stdio: 'ignore' }));
  const url = `http://127.0.0.1:${port}`;
  for (let tries = 0; tries < 100; ++tries) {
    try {
      if ((await fetch(url + '/status')).ok) return { url, stop: () => driver.kill() };
    } catch {
      // not listening yet
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  driver.kill();
  throw new Error('WebKitWebDriver did not start');
}

// The process locale for a browser language: de-DE runs under de_DE.UTF-8. A locale the system
// lacks is compiled into a folder of our own (LOCPATH); glibc falls back to C for a missing one,
// and WebKit would then not speak the language.
async function localeEnvironment(locale, folder) {
  const name = locale.replace('-', '_') + '.UTF-8';
  const { stdout } = await promisify(execFile)('locale', ['-a']);
  if (stdout.split('\n').includes(name.replace('UTF-8', 'utf8'))) return { LC_ALL: name };
  const sources = `/usr/share/i18n/locales/${locale.replace('-', '_')}`;
  if (!fs.existsSync(sources)) throw new Unsupported(`${name} is not installed and ${sources} is missing`);
  await promisify(execFile)('localedef', ['-i', locale.replace('-', '_'), '-f', 'UTF-8', path.join(folder, name)]);
  return { LOCPATH: folder, LC_ALL: name };
}

class WebDriverPage {
  constructor(driver, home, downloadFolder, folder) {
    this.driver = driver;
    this.home = home;
    this.downloadFolder = downloadFolder;
    this.folder = folder;
  }

  async goto(url) { await this.driver.get(url); }
  async reload() { await this.driver.navigate().refresh(); }
  evaluate(fn, ...args) { return this.driver.executeScript(`return (${fn}).apply(null, arguments)`, ...args); }

  async press(chord) {
    const keys = chord.split('+').map(keyOf);
    const key = keys.pop();
    let actions = this.driver.actions();
    for (const modifier of keys) actions = actions.keyDown(modifier);
    actions = actions.keyDown(key).keyUp(key);
    for (const modifier of keys.reverse()) actions = actions.keyUp(modifier);
    await actions.perform();
  }

  async type(text) { await this.driver.actions().sendKeys(text).perform(); }

  async click(x, y) {
    await this.driver.actions().move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT })
      .press().release().perform();
  }

  async drag(points) {
    const [first, ...rest] = points;
    let actions = this.driver.actions().move({ x: Math.round(first.x), y: Math.round(first.y), origin: Origin.VIEWPORT }).press();
    for (const point of rest) {
      actions = actions.move({ x: Math.round(point.x), y: Math.round(point.y), origin: Origin.VIEWPORT, duration: 100 });
    }
    await actions.release().perform();
  }

  async screenshot(file) { fs.writeFileSync(file, Buffer.from(await this.driver.takeScreenshot(), 'base64')); }

  // WebDriver's computed role and label, as the browser gives them to screen readers. WebKit
  // computes a one-choice <select> as the pop-up button it draws: 'button' where others say
  // 'combobox'.
  async findByRole(role, name) {
    for (const element of await this.driver.findElements({ css: '[data-name]' })) {
      let computed = await element.getAriaRole();
      if (computed === 'button' && await element.getTagName() === 'select') computed = 'combobox';
      if (computed === role && await element.getAccessibleName() === name) {
        return element.getAttribute('data-name');
      }
    }
    return null;
  }

  // The files as the user picks them: WebDriver types their paths into the file input.
  async setFiles(selector, files) {
    const paths = writeFiles(fs.mkdtempSync(path.join(this.folder, 'picked-')), files);
    await (await this.driver.findElement({ css: selector })).sendKeys(paths.join('\n'));
  }

  // WebKit's automation answers a file chooser the page opens by cancelling it at once, and
  // classic WebDriver has no way to intercept it. So the chooser `open` makes the page open is
  // seen cancelled (the input's cancel event), and the files, if any, are then typed into the
  // input at `selector`, as the button gets them. How: 'typed into the input after the key'.
  async chooseFiles(open, files, selector) {
    await this.evaluate((selector) => {
      window.testChooserCancelled = false;
      document.querySelector(selector).addEventListener('cancel', () => { window.testChooserCancelled = true; }, { once: true });
    }, selector);
    await open();
    const deadline = Date.now() + 5000;
    while (!await this.evaluate(() => window.testChooserCancelled) && Date.now() < deadline) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    if (files) await this.setFiles(selector, files);
    return 'typed into the input after the key';
  }

  downloads() { return savedDownloads(this.downloadFolder); }

  // Classic WebDriver reports neither; the probe script and the server's log stand in.
  errors() { return []; }
  requests() { return null; }

  async close() {
    await this.driver.close();
    await this.driver.switchTo().window(this.home);
    fs.rmSync(this.folder, { recursive: true, force: true });
  }
}

// MiniBrowser saves a download into the user's download folder (GLib's, from user-dirs.dirs) with
// its suggested name: a folder of our own, given to the browser as XDG_CONFIG_HOME says.
function downloadEnvironment(folder) {
  const config = path.join(folder, 'config');
  const downloads = path.join(folder, 'downloads');
  fs.mkdirSync(config, { recursive: true });
  fs.mkdirSync(downloads, { recursive: true });
  fs.writeFileSync(path.join(config, 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${downloads}"\n`);
  return { environment: { XDG_CONFIG_HOME: config }, downloads };
}

export async function launch() {
  for (const file of [DRIVER, MINIBROWSER, XVFB]) {
    if (!fs.existsSync(file)) return { unavailable: `no ${file}` };
  }
  const xvfb = await startXvfb();
  const locales = fs.mkdtempSync(path.join(os.tmpdir(), 'scorehelper-webkit-locales-'));
  const downloading = downloadEnvironment(fs.mkdtempSync(path.join(os.tmpdir(), 'scorehelper-webkit-downloads-')));
  const drivers = new Map();
  const driverFor = (locale) => {
    if (!drivers.has(locale)) {
      drivers.set(locale, (async () => startDriver({
        ...process.env, DISPLAY: xvfb.display, GDK_BACKEND: 'x11', NO_AT_BRIDGE: '1', ...downloading.environment,
        ...(locale ? await localeEnvironment(locale, locales) : {}),
      }))());
    }
    return drivers.get(locale);
  };
  const capabilities = {
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
  };
  // The browser's first window stays open on its blank page: closing a session's last window
  // would end the session.
  const sessions = new Map();
  const sessionFor = (locale) => {
    if (!sessions.has(locale)) {
      sessions.set(locale, (async () => {
        const driver = await new Builder().usingServer((await driverFor(locale)).url).withCapabilities(capabilities).build();
        return { driver, home: await driver.getWindowHandle() };
      })());
    }
    return sessions.get(locale);
  };
  const { driver } = await sessionFor(undefined);
  const version = `WebKitGTK ${(await driver.getCapabilities()).get('browserVersion')} (MiniBrowser)`;
  return {
    version,
    async openPage({ locale } = {}) {
      const { driver, home } = await sessionFor(locale);
      await driver.switchTo().newWindow('window');
      // Every browser saves into the one folder, which the tests' pages, one at a time, each
      // find empty: a name saved before would make the browser pick another.
      for (const name of fs.readdirSync(downloading.downloads)) fs.rmSync(path.join(downloading.downloads, name));
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'scorehelper-webkit-page-'));
      return new WebDriverPage(driver, home, downloading.downloads, folder);
    },
    async close() {
      for (const session of sessions.values()) await (await session.catch(() => null))?.driver.quit().catch(() => {});
      for (const driver of drivers.values()) (await driver.catch(() => null))?.stop();
      xvfb.stop();
      fs.rmSync(locales, { recursive: true, force: true });
      fs.rmSync(path.dirname(downloading.downloads), { recursive: true, force: true });
    },
  };
}
