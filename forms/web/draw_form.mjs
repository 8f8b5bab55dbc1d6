// Draws the program's first form into its page at build time, so that the page shows the form
// and takes typing before the module has arrived and started: the built page runs once in
// headless Chromium, and the form the program made is written into index.html in place of
// @FORM@ (the title too). The peers take these elements over when the module starts
// (dom_glue.js). Usage: node forms/web/draw_form.mjs DIST_WEB [CHROMIUM]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { serveFolder } from '../../tests/web/static_server.mjs';

const root = path.resolve(process.argv[2] ?? 'dist/web');
const chromium = process.argv[3] ?? '/usr/bin/chromium';
const index = path.join(root, 'index.html');

// Runs in the page: waits for the program to show its form, then copies it with the state the
// DOM keeps only in properties (field texts, the picked item) written as attributes.
async function drawnForm() {
  const shown = () => document.querySelector('.forms-window:not([hidden])');
  while (!shown()) await new Promise((resolve) => setTimeout(resolve, 20));
  const live = shown();
  const copy = live.cloneNode(true);
  const liveFields = live.querySelectorAll('input, select');
  const copiedFields = copy.querySelectorAll('input, select');
  liveFields.forEach((field, i) => {
    // Where the program put the focus at start, and whether it selected the text there: the
    // page's early script does the same before the module arrives.
    if (field === document.activeElement) {
      copiedFields[i].setAttribute('data-forms-focus', '');
      if (field.tagName === 'INPUT' && field.value !== '' && field.selectionStart === 0 && field.selectionEnd === field.value.length) {
        copiedFields[i].setAttribute('data-forms-select', '');
      }
    }
    if (field.tagName === 'INPUT') {
      copiedFields[i].setAttribute('value', field.value);
      return;
    }
    Array.from(field.options).forEach((option, j) => {
      if (option.selected) copiedFields[i].options[j].setAttribute('selected', '');
      else copiedFields[i].options[j].removeAttribute('selected');
    });
  });
  copy.setAttribute('data-forms-drawn', '');
  return { title: document.title, markup: copy.outerHTML };
}

// The DevTools protocol over the pipe Chromium opens on descriptors 3 and 4: JSON messages
// ended by a NUL byte.
function devTools(child) {
  const waiting = new Map();
  let nextId = 0;
  let buffer = '';
  child.stdio[4].on('data', (chunk) => {
    buffer += chunk.toString('utf8');
    let end;
    while ((end = buffer.indexOf('\0')) >= 0) {
      const message = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      const pending = waiting.get(message.id);
      if (!pending) continue;
      waiting.delete(message.id);
      if (message.error) pending.reject(new Error(JSON.stringify(message.error)));
      else pending.resolve(message.result);
    }
  });
  return (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
    const id = ++nextId;
    waiting.set(id, { resolve, reject });
    child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  });
}

const template = fs.readFileSync(index, 'utf8');
if (!template.includes('@FORM@')) throw new Error(`${index} has no @FORM@ to draw the form into`);

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'draw-form-'));
const server = await serveFolder(root);
const origin = await server.newOrigin();
const child = spawn(chromium, [
  '--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--lang=zh-CN', `--user-data-dir=${profile}`,
  '--remote-debugging-pipe', 'about:blank',
], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
const exited = new Promise((resolve) => child.on('exit', resolve));
let log = '';
child.stderr.on('data', (chunk) => { log += chunk; });
const timer = setTimeout(() => {
  console.error(`draw_form: the page showed no form within 120 s\n${log}`);
  process.exit(1);
}, 120000);
try {
  const send = devTools(child);
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  // Drawn as a Chinese browser shows it, the page's language until the module knows the user's.
  const { userAgent } = await send('Browser.getVersion');
  await send('Emulation.setUserAgentOverride', { userAgent, acceptLanguage: 'zh-CN' }, sessionId);
  await send('Page.navigate', { url: origin + '/' }, sessionId);
  // The blank page's context may still be the one evaluated in while the page replaces it.
  let answer;
  for (;;) {
    answer = await send('Runtime.evaluate', {
      expression: `location.origin === ${JSON.stringify(origin)} && (${drawnForm})()`,
      awaitPromise: true, returnByValue: true,
    }, sessionId).catch((error) => (/context was destroyed/.test(error.message) ? null : Promise.reject(error)));
    if (answer && answer.result.value) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const { result, exceptionDetails } = answer;
  if (exceptionDetails) throw new Error(`draw_form: ${JSON.stringify(exceptionDetails)}`);
  const { title, markup } = result.value;
  const escaped = title.replace(/&/g, '&amp;').replace(/</g, '&lt;');
  fs.writeFileSync(index, template.replace('@FORM@', () => markup)
    .replace(/<title>[^<]*<\/title>/, () => `<title>${escaped}</title>`));
  await send('Browser.close').catch(() => {});
} finally {
  clearTimeout(timer);
  // Chromium's helper processes share its process group and may still write to the profile.
  try {
    process.kill(-child.pid, 'SIGKILL');
  } catch {
  }
  await exited;
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
}
