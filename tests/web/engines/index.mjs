// The browser engines the page's tests run in, each behind the same small page-driving interface
// (goto, reload, evaluate, press, type, click, drag, screenshot, findByRole, setFiles, chooseFiles,
// downloads, errors, requests, close). SCOREHELPER_WEB_ENGINE picks one: chromium, firefox or webkit.
import * as puppeteerEngines from './puppeteer.mjs';
import * as webkit from './webkit.mjs';

export { Unsupported } from './unsupported.mjs';

export const ENGINES = {
  chromium: () => puppeteerEngines.launch('chromium'),
  firefox: () => puppeteerEngines.launch('firefox'),
  webkit: () => webkit.launch(),
};

// The engine, started, or { unavailable: why } when this machine lacks its programs. One that is
// installed but does not start is a failure, not a skip.
export function launchEngine(name) {
  if (!ENGINES[name]) throw new Error(`unknown engine '${name}' (known: ${Object.keys(ENGINES).join(', ')})`);
  return ENGINES[name]();
}
