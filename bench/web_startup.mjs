// Time from navigation to a usable form in headless Chromium, against a minimal static page
// (one focused input) loaded the same way in the same run; and the page's transfer size,
// gzipped. Usage: node bench/web_startup.mjs [dist/web] [runs]   (after scripts/test-web)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchChromium } from '../tests/web/browser.mjs';
import { serveFolder } from '../tests/web/static_server.mjs';

const root = path.resolve(process.argv[2] ?? 'dist/web');
const runs = Number(process.argv[3] ?? 15);

// The moment an input first takes the focus: the program focuses its first field once the form
// is up; the minimal page's input has autofocus.
const markUsable = () => document.addEventListener('focusin', (event) => {
  if (event.target.tagName === 'INPUT' && window.usableAt === undefined) window.usableAt = performance.now();
}, true);

async function timeLoads(browser, url) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext();  // cold: no cache, no service worker
    const page = await context.newPage();
    await page.addInitScript(markUsable);
    await page.goto(url);
    await page.waitForFunction(() => window.usableAt !== undefined);
    times.push(await page.evaluate(() => window.usableAt));
    await context.close();
  }
  times.sort((a, b) => a - b);
  return { median: times[Math.floor(times.length / 2)], min: times[0], max: times[times.length - 1] };
}

const minimal = fs.mkdtempSync(path.join(os.tmpdir(), 'minimal-page-'));
fs.writeFileSync(path.join(minimal, 'index.html'),
                 '<!doctype html><meta charset="utf-8"><title>minimal</title><input autofocus value="0">\n');

const page = await serveFolder(root);
const baseline = await serveFolder(minimal);
const browser = await launchChromium();
try {
  const program = await timeLoads(browser, page.origin + '/');
  const reference = await timeLoads(browser, baseline.origin + '/');
  const format = (t) => `median ${t.median.toFixed(1)} ms (min ${t.min.toFixed(1)}, max ${t.max.toFixed(1)})`;
  console.log(`navigation to a usable form, ${runs} cold loads each:`);
  console.log(`  Score Helper page: ${format(program)}`);
  console.log(`  minimal static page: ${format(reference)}`);
  let raw = 0;
  let gzipped = 0;
  for (const file of fs.readdirSync(root)) {
    const bytes = fs.readFileSync(path.join(root, file));
    raw += bytes.length;
    gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`page files: ${raw} bytes, ${gzipped} bytes gzipped (every file, as the service worker fetches them)`);
} finally {
  await browser.close();
  await page.close();
  await baseline.close();
  fs.rmSync(minimal, { recursive: true, force: true });
}
