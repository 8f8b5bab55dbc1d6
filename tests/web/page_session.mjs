// What every test file that drives the page in one engine shares: the engine named by
// SCOREHELPER_WEB_ENGINE (engines/index.mjs), the tests' server of the built page
// (SCOREHELPER_WEB_ROOT, dist/web) with the probe script, fresh pages, and the little steps a
// user takes in them.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test as nodeTest } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchEngine, Unsupported } from './engines/index.mjs';
import { serveFolder } from './static_server.mjs';

export const root = path.resolve(process.env.SCOREHELPER_WEB_ROOT ?? 'dist/web');
export const artifacts = process.env.SCOREHELPER_WEB_ARTIFACTS;
export const engineName = process.env.SCOREHELPER_WEB_ENGINE ?? 'chromium';

export let server;
export const engine = await launchEngine(engineName);
// What pages fetched from elsewhere than the tests' server.
export const foreignRequests = [];
const openPages = new Set();

// Every test of an engine this machine lacks is reported skipped with the reason, and so is a
// test that needs what the engine cannot do here.
export const test = (name, fn) =>
  nodeTest(name, { skip: engine.unavailable ?? false }, async (t) => {
    try {
      await fn(t);
    } catch (error) {
      if (!(error instanceof Unsupported)) throw error;
      t.skip(error.message);
    } finally {
      // A failed test leaves its page open; the next test gets a browser of its own all the same.
      for (const page of openPages) await page.close().catch(() => {});
      openPages.clear();
    }
  });

before(async () => {
  assert.ok(fs.existsSync(path.join(root, 'index.html')), `no page at ${root}: run scripts/build-web`);
  server = await serveFolder(root, { probe: fileURLToPath(new URL('probe.js', import.meta.url)) });
  // scripts/test-web prints which browser ran the tests.
  if (artifacts && engine.version) {
    fs.mkdirSync(artifacts, { recursive: true });
    fs.writeFileSync(path.join(artifacts, `${engineName}.version`), engine.version + '\n');
  }
});

after(async () => {
  await engine.close?.();
  await server?.close();
});

// A fresh tab on an origin of its own with the form ready: the first control focused once the
// module ran.
export async function openPage(options = {}) {
  const page = await engine.openPage(options);
  openPages.add(page);
  await page.goto(await server.newOrigin() + '/');
  await waitForForm(page);
  return page;
}

// What the page has asked for so far, by log: the engine's own where it has one (else empty), the
// page's resource timing in any engine, and the tests' server's, as addresses.
export async function requestLogs(page) {
  const timed = await page.evaluate(() => performance.getEntriesByType('resource').map((entry) => entry.name));
  const origin = await page.evaluate(() => location.origin);
  return { engine: page.requests() ?? [], timed, served: server.requested.map((file) => origin + file) };
}

// Notes what the page fetched from elsewhere, then closes it.
export async function closePage(page) {
  const { engine, timed } = await requestLogs(page);
  for (const url of [...engine, ...timed]) {
    if (/^https?:/.test(url) && !server.isOwn(url)) foreignRequests.push(url);
  }
  openPages.delete(page);
  await page.close();
}

// The page's uncaught errors, as the engine and the probe saw them.
export const pageErrors = async (page) => [...page.errors(), ...await page.evaluate(() => window.testProbe.errors)];

export async function waitFor(page, fn, arg, what = String(fn)) {
  const deadline = Date.now() + 15000;
  while (!await page.evaluate(fn, arg)) {
    if (Date.now() > deadline) assert.fail(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The drawn page focuses Edit2 before the module runs: the program's own mark says it does.
export const waitForForm = (page) => waitFor(page, () => document.documentElement.hasAttribute('data-forms-started')
  && document.activeElement?.dataset?.name === 'Edit2');
export const exists = (page, selector) => page.evaluate((selector) => document.querySelector(selector) !== null, selector);
export const textOf = (page, selector) => page.evaluate((selector) => document.querySelector(selector).textContent, selector);
export const byName = (name) => `[data-name="${name}"]`;

export const texts = (page) =>
  page.evaluate(() => Object.fromEntries(['Edit1', 'Edit2', 'Edit3', 'Edit4'].map(
    (name) => [name, document.querySelector(`[data-name="${name}"]`).value])));

// The middle of an element in the viewport's coordinates, as the mouse reaches it.
export const centreOf = (page, selector) =>
  page.evaluate((selector) => {
    const box = document.querySelector(selector).getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  }, selector);

export async function clickOn(page, selector) {
  const { x, y } = await centreOf(page, selector);
  await page.click(x, y);
}

export const focus = (page, name) => page.evaluate((selector) => document.querySelector(selector).focus(), byName(name));

// Picks an entry of the list as the browser's own list does, which no driver reaches: the
// value set and the change reported.
export const selectRatio = (page, label) =>
  page.evaluate(([selector, label]) => {
    const select = document.querySelector(selector);
    select.selectedIndex = [...select.options].findIndex((option) => option.text === label);
    select.dispatchEvent(new Event('input', { bubbles: true }));
    select.dispatchEvent(new Event('change', { bubbles: true }));
  }, [byName('ComboBox1'), label]);

// Replaces a field's text as a user would: click into it, select everything, type.
export async function typeInto(page, name, text) {
  await clickOn(page, byName(name));
  await page.press('Control+A');
  if (text === '') await page.press('Delete');
  else await page.type(text);
}

// The form's "open a class table" file input, which the program's open dialog opens too.
export const OPEN_FILES = '.forms-open-files input[type=file]';
export const CLASS_TABLE_ACCEPT = '.csv,.txt,.tsv,.xlsx,.xls,text/csv,text/tab-separated-values,text/plain,' +
  'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet,application/vnd.ms-excel';

// Notes from now on what the page sees of Ctrl+O: whether the key's own action was held back, and
// each opening of the file input, with whether it ran within the key's user activation and the
// files it offered. ctrlOSeen reads the notes.
export const watchCtrlO = (page) =>
  page.evaluate((selector) => {
    window.testCtrlO = { prevented: [], opened: [] };
    if (window.testCtrlOListening) return;
    window.testCtrlOListening = true;
    window.addEventListener('keydown', (event) => {
      if (event.key.toLowerCase() === 'o') window.testCtrlO.prevented.push(event.defaultPrevented);
    });
    const input = document.querySelector(selector);
    input.addEventListener('click', () => {
      window.testCtrlO.opened.push({ active: navigator.userActivation?.isActive ?? null, accept: input.accept });
    });
  }, OPEN_FILES);
export const ctrlOSeen = (page) => page.evaluate(() => window.testCtrlO);

// Presses Ctrl+O and answers the file chooser it opens (engine.chooseFiles): `files` picked, or
// cancelled when there are none. What the page saw (watchCtrlO), and how the chooser was answered.
export async function openWithCtrlO(page, files) {
  await watchCtrlO(page);
  const how = await page.chooseFiles(() => page.press('Control+O'), files, OPEN_FILES);
  return { how, ...await ctrlOSeen(page) };
}

// The open choice dialog as the user meets it: its name (the caption it is labelled by), the prompt
// labelling its list, the items, the one picked and whether the list has the focus.
export const choiceDialog = (page) =>
  page.evaluate(() => {
    const box = document.querySelector('dialog.forms-choice-dialog[open]');
    if (!box) return null;
    const list = box.querySelector('select');
    return {
      name: document.getElementById(box.getAttribute('aria-labelledby'))?.textContent,
      modal: box.matches(':modal'),
      prompt: [...list.labels].map((label) => label.textContent).join(' '),
      items: [...list.options].map((option) => option.text),
      picked: list.selectedIndex,
      focused: document.activeElement === list,
    };
  });

// Answers the open choice dialog as a user does: 'keys' moves down the list to `item` with the arrow
// keys and presses Enter, 'mouse' clicks the item and OK; 'Escape' and 'Cancel' cancel it.
export async function answerChoice(page, how, item) {
  const box = 'dialog.forms-choice-dialog[open]';
  if (how === 'keys') {
    const { items, picked } = await choiceDialog(page);
    for (let i = picked; i < items.indexOf(item); ++i) await page.press('ArrowDown');
    await page.press('Enter');
  } else if (how === 'mouse') {
    const index = (await choiceDialog(page)).items.indexOf(item);
    await clickOn(page, `${box} option:nth-child(${index + 1})`);
    await clickOn(page, `${box} .forms-choice-dialog-ok`);
  } else if (how === 'Escape') {
    await page.press('Escape');
  } else {
    await clickOn(page, `${box} .forms-choice-dialog-cancel`);
  }
}
