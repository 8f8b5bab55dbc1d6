// Time from navigation to a usable form, and to the first answer (计算 pressed as soon as it
// shows, until the coursework field shows the result), the page against a plain HTML page of the
// same form with a few lines of script (the reference), in the same run, cold loads, in each engine.
// Usage: node bench/web_startup.mjs [--runs=N] [--engines=chromium,phone,firefox,webkit] [--verbose] [PAGE...]
// PAGE: built pages (default dist/web); the last holds the drawn form the reference is made of.
// The pages and the reference load in turn, each run starting with the next, each load from a
// new origin (no cache, no service worker). Medians in ms; the ratios to the reference are what
// counts on a shared machine, and for a change, each page's load-by-load difference from the
// first page (the page before it).
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { ENGINES } from './web_engines.mjs';

const options = { runs: 15, engines: 'chromium,phone,firefox,webkit' };
const pages = [];
for (const arg of process.argv.slice(2)) {
  const option = /^--(runs|engines)=(.*)$/.exec(arg);
  if (option) options[option[1]] = option[2];
  else if (arg === '--verbose') options.verbose = true;
  else pages.push(path.resolve(arg));
}
if (pages.length === 0) pages.push(path.resolve('dist/web'));
const runs = Number(options.runs);
const here = path.dirname(new URL(import.meta.url).pathname);
const probe = fs.readFileSync(path.join(here, 'web_probe.js'));

// The reference: the drawn form of the last page, its style sheets and face, and a script that
// focuses the first field and computes on a press, as the plain score pages do.
function makeReference(page) {
  const html = fs.readFileSync(path.join(page, 'index.html'), 'utf8');
  const form = /<div class="forms-window"[^>]*data-forms-drawn[\s\S]*?<\/div>(?=\n(?:<script|<\/body>))/.exec(html);
  if (!form) throw new Error(`${page}/index.html holds no drawn form (scripts/build-web draws it)`);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'plain-page-'));
  for (const file of fs.readdirSync(page)) {
    if (/\.(css|woff2|otf)$/.test(file)) fs.copyFileSync(path.join(page, file), path.join(folder, file));
  }
  const preloads = html.split('\n').filter((line) => /rel="preload"[^>]*as="font"/.test(line)).join('\n');
  // In the page itself, so that it runs before the form's first frame: a press as soon as the
  // form shows is never lost to a script still on its way.
  const script = `var field = function (name) { return document.querySelector('[data-name="' + name + '"]'); };
field('Edit2').focus();
field('Edit2').select();
field('Button1').addEventListener('click', function () {
  var share = [0.2, 0.3, 0.4][field('ComboBox1').selectedIndex];
  var exam = parseFloat(field('Edit1').value);
  var target = parseFloat(field('Edit3').value);
  if (isNaN(exam) || isNaN(target)) return alert('not a valid floating point value');
  var coursework = Math.round((target - exam * (1 - share)) / share);
  field('Edit2').value = coursework;
  field('Edit4').value = (coursework * share + exam * (1 - share)).toFixed(2);
});
`;
  fs.writeFileSync(path.join(folder, 'index.html'), `<!doctype html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>plain</title>
${preloads}
<link rel="stylesheet" href="forms.css">
<link rel="stylesheet" href="page.css">
</head>
<body>
${form[0]}
<script>
${script}</script>
</body>
</html>
`);
  return folder;
}

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.png': 'image/png', '.woff2': 'font/woff2', '.otf': 'font/otf',
  '.webmanifest': 'application/manifest+json',
};

// The probe in the page itself, right after the charset (which must come first) and before any
// policy, so that it runs first without a request of its own: a script to fetch there would hold
// the parser, and the preloads of a page with a policy in a meta element wait for the parser.
function withProbe(html) {
  const charset = '<meta charset="utf-8">';
  if (!html.includes(charset)) throw new Error(`bench: the page has no ${charset}`);
  return html.replace(charset, () => `${charset}\n<script>${probe}</script>`);
}

// Serves a folder once, on a new port, with the probe as the first script of index.html.
async function serveOnce(root) {
  const server = http.createServer((request, response) => {
    const pathname = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, pathname.endsWith('/') ? pathname + 'index.html' : pathname);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    let body = fs.readFileSync(file);
    if (file.endsWith('index.html')) body = Buffer.from(withProbe(body.toString()));
    const headers = { 'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache' };
    // Compressed as static hosts serve text and WebAssembly (fonts and pictures are already).
    if (/\.(html|js|css|wasm|webmanifest)$/.test(file) && /gzip/.test(request.headers['accept-encoding'] ?? '')) {
      body = zlib.gzipSync(body);
      headers['Content-Encoding'] = 'gzip';
    }
    response.writeHead(200, headers);
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((resolve) => server.close(resolve)) };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The median of the differences of paired loads (the same run's loads of two pages), and a 95%
// interval for it from resampling: a shared machine's drift moves both loads of a pair alike.
// Over the loads where both have the moment (a lost press has no answer, and not every load has
// the browser's paint entry); values[i] and base[i] are of the same run.
function pairedDifference(values, base) {
  const differences = values.map((value, i) => value - base[i]).filter((difference) => !Number.isNaN(difference));
  if (differences.length === 0) return 'none paired';
  const medians = [];
  for (let i = 0; i < 2000; ++i) medians.push(median(differences.map(() => differences[Math.floor(Math.random() * differences.length)])));
  medians.sort((a, b) => a - b);
  const signed = (ms) => `${ms >= 0 ? '+' : '−'}${Math.abs(ms).toFixed(1)}`;
  return `${signed(median(differences))} ms (95% ${signed(medians[50])} to ${signed(medians[1949])})`;
}

function transfer(root) {
  let raw = 0;
  let gzipped = 0;
  for (const file of fs.readdirSync(root)) {
    const bytes = fs.readFileSync(path.join(root, file));
    raw += bytes.length;
    gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return `${raw} bytes, ${gzipped} gzipped`;
}

// The medians of the moments each load went through, in their order (bench/web_probe.js).
function phases(probes) {
  const moments = [
    ['page.js', (p) => p.fetched['page.js']], ['ScoreHelper.js', (p) => p.fetched['ScoreHelper.js']],
    ['font', (p) => p.fetched['scorehelper-song.woff2'] ?? p.fetched['scorehelper-song.otf']],
    ['compile start', (p) => p.compileStart], ['wasm', (p) => p.fetched['ScoreHelper.wasm']],
    ['compiled', (p) => p.compiled], ['runtime start', (p) => p.preRun], ['main start', (p) => p.runtimeReady],
    ['main done', (p) => p.mainDone], ['usable', (p) => p.usable], ['painted', (p) => p.painted],
    ['contentful', (p) => p.contentful],
    ['first answer', (p) => p.answered],
  ];
  const parts = [];
  for (const [name, read] of moments) {
    const values = probes.map(read).filter((value) => value !== undefined);
    if (values.length === probes.length) parts.push(`${name} ${median(values).toFixed(0)}`);
  }
  const streaming = probes.filter((p) => p.streaming).length;
  return parts.join(', ') + (probes.some((p) => p.compileStart !== undefined) ? `; streaming compile in ${streaming}/${probes.length}` : '');
}

const reference = makeReference(pages[pages.length - 1]);
const sites = [...pages.map((page) => ({ name: page, root: page })), { name: 'plain page (reference)', root: reference }];
console.log(`${runs} cold loads of each page per engine, in turn; load average ${os.loadavg().map((l) => l.toFixed(2)).join(' ')}`);
for (const page of pages) console.log(`${page}: ${transfer(page)} (every file, as the service worker fetches them)`);
try {
  for (const engineName of options.engines.split(',')) {
    let engine;
    try {
      engine = await ENGINES[engineName]();
    } catch (error) {
      console.log(`\n${engineName}: SKIPPED: ${error.message}`);
      continue;
    }
    const times = sites.map(() => ({ usable: [], painted: [], started: [], answered: [], probes: [] }));
    try {
      for (let run = 0; run < runs; ++run) {
        // Each run starts with the next page, so that no page always loads first or last.
        for (let k = 0; k < sites.length; ++k) {
          const i = (run + k) % sites.length;
          const site = sites[i];
          const server = await serveOnce(site.root);
          try {
            const probeTimes = await engine.load(server.url);
            times[i].usable.push(probeTimes.usable);
            times[i].painted.push(probeTimes.painted);
            times[i].started.push(probeTimes.started);
            if (probeTimes.answered !== undefined) times[i].answered.push(probeTimes.answered);
            else times[i].lost = (times[i].lost ?? 0) + 1;
            times[i].probes.push(probeTimes);
            if (options.verbose) {
              const moments = Object.entries({ ...probeTimes, ...probeTimes.fetched }).filter(([, ms]) => typeof ms === 'number');
              console.log(`  ${site.name}: ${moments.sort((a, b) => a[1] - b[1]).map(([name, ms]) => `${name} ${ms.toFixed(0)}`).join(', ')}`);
            }
          } finally {
            await server.close();
          }
        }
      }
    } finally {
      await engine.close();
    }
    const base = times[times.length - 1];
    console.log(`\n${engine.name}: median ms (usable form; its frame painted; the browser's first contentful paint; first answer; program running), ratio to the plain page; load average ${os.loadavg()[0].toFixed(2)}`);
    // From the probes, one per run: a moment one load lacks leaves out only that pair.
    const paired = (i, moment) => pairedDifference(times[i].probes.map((p) => p[moment] ?? NaN), times[0].probes.map((p) => p[moment] ?? NaN));
    // Not every load has the browser's paint entry (Chromium's phone profile often reads before it comes).
    const contentfuls = (i) => times[i].probes.map((p) => p.contentful).filter((ms) => ms !== undefined);
    const baseContentful = contentfuls(sites.length - 1);
    const range = (values) => `range ${Math.min(...values).toFixed(0)}–${Math.max(...values).toFixed(0)}`;
    for (const [i, site] of sites.entries()) {
      const usable = median(times[i].usable);
      const answered = median(times[i].answered);
      const started = median(times[i].started);
      const painted = median(times[i].painted);
      const painting = contentfuls(i);
      const contentfulRatio = baseContentful.length > 0 ? ` (×${(median(painting) / median(baseContentful)).toFixed(2)})` : '';
      const contentful = painting.length > 0
        ? `contentful ${median(painting).toFixed(0)}${contentfulRatio} in ${painting.length}/${runs}; ` : '';
      console.log(`  ${site.name}: usable ${usable.toFixed(0)} (×${(usable / median(base.usable)).toFixed(2)}, `
        + `${range(times[i].usable)}); painted ${painted.toFixed(0)} (×${(painted / median(base.painted)).toFixed(2)}); ${contentful}`
        + `first answer ${answered.toFixed(0)} (×${(answered / median(base.answered)).toFixed(2)}, `
        + `${range(times[i].answered)}${times[i].lost ? `; the press lost in ${times[i].lost} of ${runs}` : ''}); `
        + `running ${started.toFixed(0)} (×${(started / median(base.started)).toFixed(2)})`);
      console.log(`    ${phases(times[i].probes)}`);
      if (i > 0) {
        console.log(`    against the first page, load by load: usable ${paired(i, 'usable')}, painted ${paired(i, 'painted')}`
          + (painting.length > 0 ? `, contentful ${paired(i, 'contentful')}` : '')
          + `, first answer ${paired(i, 'answered')}`);
      }
    }
  }
} finally {
  fs.rmSync(reference, { recursive: true, force: true });
}
