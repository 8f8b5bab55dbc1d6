// A large class table in the page: opened through the "open a class table" button in Chromium
// and Firefox (tests/web/engines), timed from the file input's change to the information box,
// with the longest pause of the page's main thread and the peak memory it took.
//
// Usage: node bench/web_class_table.mjs [--rows=N,...] [--runs=R] [--engines=chromium,firefox]
//          [--encodings=utf-8,utf-8-bom,gb18030,utf-16] [--kinds=csv,xlsx] [--verbose]
// (after scripts/build-web and tests/web's npm packages; as root, to reset the peaks below).
// The tables are bench/csv_scale.py's, the same rows in each encoding asked for (UTF-8 by
// default), and with --kinds=csv,xlsx the same rows as bench/xlsx_scale.py's workbook too (a
// title row above them); times are also given against UTF-8 CSV's for the same rows and engine.
//
// Time: the change event to the information box, read in the page (performance.now()). Pauses:
// a timer every 10 ms in the page; the longest gap between two of its ticks, less 10 ms, is the
// longest the page could not answer (Chromium's long tasks too). Memory: the browser's processes
// are read from /proc: peak resident set (VmHWM, reset through clear_refs before the table) less
// the resident set before, for the page's process (the renderer or Firefox's content process
// with the most growth, of those there before) and for the browser's own; and the page's
// WebAssembly memory. Each run is a fresh page, in the browser's own profile as a user's
// page is (a private context keeps the page's storage in Chromium's memory); the table shows the
// median time and the largest pause and memory of the runs.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchEngine } from '../tests/web/engines/index.mjs';
import { serveFolder } from '../tests/web/static_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(process.env.SCOREHELPER_WEB_ROOT ?? path.join(here, '..', 'dist', 'web'));
const options = Object.fromEntries(process.argv.slice(2).map((arg) => {
  const [key, value = 'true'] = arg.replace(/^--/, '').split('=');  // --verbose: 'true'
  return [key, value];
}));
const rowCounts = (options.rows ?? '100000,1000000').split(',').map(Number);
const runs = Number(options.runs ?? 3);
const engines = (options.engines ?? 'chromium,firefox').split(',');
const encodings = ['utf-8', ...(options.encodings ?? 'utf-8').split(',').filter((e) => e !== 'utf-8')];
const kinds = (options.kinds ?? 'csv').split(',');
const MiB = 1 << 20;

// The bytes a bench script writes with `--write FILE ...arguments`.
function written(script, args) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'class-table-'));
  const file = path.join(folder, 'table');
  try {
    execFileSync('python3', [path.join(here, script), '--write', file, ...args]);
    return fs.readFileSync(file);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The tables of `rows` rows, UTF-8 CSV first, as each is opened: csv_scale.py's in each encoding
// (Chinese names, about 25 bytes a row in UTF-8, one row in 1000 with a bad exam and one in 5000
// without a target; UTF-16 as tab-separated text) and xlsx_scale.py's workbook of those rows.
function tables(rows) {
  const list = [];
  if (kinds.includes('csv')) {
    for (const encoding of encodings) {
      list.push({
        name: encoding, fileName: encoding === 'utf-16' ? 'class.txt' : 'class.csv',
        bytes: written('csv_scale.py', ['--rows', String(rows), '--encoding', encoding]),
      });
    }
  }
  if (kinds.includes('xlsx')) {
    list.push({ name: 'xlsx', fileName: 'class.xlsx', bytes: written('xlsx_scale.py', ['--rows', String(rows)]) });
  }
  return list;
}

// /proc's view of a process: its parent, command line and memory (kB).
function processInfo(pid) {
  try {
    const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
    const field = (name) => Number(new RegExp(`^${name}:\\s+(\\d+)`, 'm').exec(status)?.[1] ?? 0);
    return {
      pid, parent: field('PPid'), rss: field('VmRSS') * 1024, peak: field('VmHWM') * 1024,
      command: fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').replace(/\0/g, ' '),
    };
  } catch {
    return null;  // gone meanwhile
  }
}

// The browser process and every process under it.
function processTree(browserPid) {
  const all = fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name)).map(Number).map(processInfo).filter(Boolean);
  const tree = [all.find((p) => p.pid === browserPid)];
  for (let i = 0; i < tree.length; ++i) tree.push(...all.filter((p) => p.parent === tree[i].pid));
  return tree.filter(Boolean);
}

function resetPeaks(processes) {
  for (const { pid } of processes) {
    try { fs.writeFileSync(`/proc/${pid}/clear_refs`, '5'); } catch { /* not ours to reset */ }
  }
}

// In the page: the moments of the input's change and of the information box, and a timer's gaps.
function watchPage() {
  const watch = { gaps: [], longTasks: [] };
  window.benchWatch = watch;
  document.querySelector('.forms-open-files input').addEventListener('change', () => { watch.changed = performance.now(); }, true);
  new MutationObserver(() => {
    if (watch.boxed === undefined && document.querySelector('dialog.forms-information-box[open]')) watch.boxed = performance.now();
  }).observe(document.body, { subtree: true, childList: true, attributes: true });
  let last = performance.now();
  const tick = () => {
    const now = performance.now();
    if (watch.changed !== undefined && watch.boxed === undefined) watch.gaps.push(now - last);
    last = now;
    if (watch.boxed === undefined) setTimeout(tick, 10);
  };
  setTimeout(tick, 10);
  if (PerformanceObserver.supportedEntryTypes?.includes('longtask')) {
    new PerformanceObserver((list) => { for (const entry of list.getEntries()) watch.longTasks.push(entry.duration); })
      .observe({ type: 'longtask' });
  }
}

const wasmBytes = () => Object.values(window.Module.asm).find((value) => value instanceof WebAssembly.Memory).buffer.byteLength;

async function waitFor(page, fn, timeout = 600000) {
  const deadline = Date.now() + timeout;
  while (!await page.evaluate(fn)) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${fn}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function run(engine, browserPid, origin, bytes, fileName) {
  const page = await engine.openPage({ userProfile: true });
  await page.goto(origin + '/');
  // The drawn page focuses Edit2 before the module runs; the module marks the page once it has.
  await waitFor(page, () => document.documentElement.hasAttribute('data-forms-started')
    && document.activeElement?.dataset?.name === 'Edit2');
  await waitFor(page, () => navigator.serviceWorker?.controller != null);
  await page.evaluate(watchPage);
  const wasmBefore = await page.evaluate(wasmBytes);
  await new Promise((resolve) => setTimeout(resolve, 500));
  const before = processTree(browserPid);
  resetPeaks(before);
  await page.setFiles('.forms-open-files input[type=file]', [{ name: fileName, bytes }]);
  await waitFor(page, () => window.benchWatch.boxed !== undefined);
  const after = processTree(browserPid);
  const watch = await page.evaluate(() => window.benchWatch);
  const wasmAfter = await page.evaluate(wasmBytes);
  let saved = page.downloads();
  for (let tries = 0; saved.length === 0 && tries < 100; ++tries) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    saved = page.downloads();
  }
  await page.close();
  // The page was loaded before the table: a process started meanwhile is not the page's (Firefox
  // starts a spare content process now and then, whose whole size would count as growth).
  const growth = after.filter((p) => before.some((b) => b.pid === p.pid))
    .map((p) => ({ ...p, growth: p.peak - before.find((b) => b.pid === p.pid).rss }));
  const pageProcess = growth.filter((p) => p.pid !== browserPid).sort((a, b) => b.growth - a.growth)[0];
  return {
    ms: watch.boxed - watch.changed,
    pause: Math.max(0, ...watch.gaps) - 10,
    longTask: Math.max(0, ...watch.longTasks),
    pageGrowth: pageProcess.growth,
    browserGrowth: growth.find((p) => p.pid === browserPid).growth,
    wasm: wasmAfter,
    wasmGrowth: wasmAfter - wasmBefore,
    saved: saved[0]?.bytes.length,
  };
}

const server = await serveFolder(root);
const origin = await server.newOrigin();
console.log(`| engine | rows | kind | table | time | / UTF-8 CSV | longest pause | page process peak growth | browser process | wasm memory (growth) |`);
console.log('|---|---|---|---|---|---|---|---|---|---|');
for (const name of engines) {
  const engine = await launchEngine(name);
  if (engine.unavailable) {
    console.log(`| ${name} | skipped: ${engine.unavailable} |`);
    continue;
  }
  const browserPid = engine.browserPid();
  for (const rows of rowCounts) {
    const inputs = tables(rows);
    const results = inputs.map(() => []);
    // The tables take turns, so that other programs' load falls on all of them alike.
    for (let i = 0; i < runs; ++i) {
      for (const [index, { bytes, fileName }] of inputs.entries()) {
        results[index].push(await run(engine, browserPid, origin, bytes, fileName));
      }
    }
    const median = (index) => [...results[index].map((r) => r.ms)].sort((a, b) => a - b)[Math.floor(runs / 2)];
    for (const [index, { name, bytes }] of inputs.entries()) {
      const most = (key) => Math.max(...results[index].map((r) => r[key]));
      const mib = (value) => (value / MiB).toFixed(1);
      const longTask = most('longTask') > 0 ? ` (long task ${most('longTask').toFixed(0)} ms)` : '';
      console.log(`| ${engine.version} | ${rows} | ${name} | ${mib(bytes.length)} MiB | ${(median(index) / 1000).toFixed(2)} s | ` +
        `${inputs[0].name === 'utf-8' ? `${(median(index) / median(0)).toFixed(2)}×` : '—'} | ` +
        `${most('pause').toFixed(0)} ms${longTask} | ${mib(most('pageGrowth'))} MiB (${(most('pageGrowth') / bytes.length).toFixed(2)}×) | ` +
        `${mib(most('browserGrowth'))} MiB | ${mib(most('wasm'))} MiB (${mib(most('wasmGrowth'))}) |`);
      if (results[index].some((r) => !(r.saved > bytes.length))) {
        console.log(`  (a run saved ${results[index].map((r) => r.saved)} bytes)`);
      }
      if (options.verbose) {
        console.log(`  (page process peaks of the runs: ${results[index].map((r) => mib(r.pageGrowth)).join(', ')} MiB)`);
      }
    }
  }
  await engine.close();
}
await server.close();
