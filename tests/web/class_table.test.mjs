// A class table opened in the page with its "open a class table" button: the download's bytes
// are scorecalc --csv's for the same table with the form's ratio and target as its defaults,
// and no request leaves the page. SCOREHELPER_WEB_ROOT is the built page (dist/web).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { launchChromium } from './browser.mjs';
import { serveFolder } from './static_server.mjs';

const root = path.resolve(process.env.SCOREHELPER_WEB_ROOT ?? 'dist/web');

let server;
let origin;
let browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(root, 'index.html')), `no page at ${root}: run scripts/build-web`);
  server = await serveFolder(root);
  origin = await server.newOrigin();
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// The page with its form ready, and every request it makes from then on.
async function openPage() {
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.goto(origin + '/');
  await page.waitForFunction(() => document.activeElement?.dataset?.name === 'Edit2');
  await page.waitForLoadState('networkidle');
  const requests = [];
  context.on('request', (request) => requests.push(request.url()));
  return { context, page, errors, requests };
}

const fieldTexts = (page) =>
  page.evaluate(() => ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'ComboBox1'].map(
    (name) => document.querySelector(`[data-name="${name}"]`).value));

// The target typed as a user types it: click into the field, select everything, type.
async function setFields(page, target, ratio) {
  await page.locator('[data-name="Edit3"]').click();
  await page.keyboard.press('Control+A');
  if (target === '') await page.keyboard.press('Delete');
  else await page.keyboard.type(target);
  await page.locator('[data-name="ComboBox1"]').selectOption({ label: ratio });
}

async function openTable(page, name, bytes) {
  await page.locator('.forms-open-files input[type=file]').setInputFiles({ name, mimeType: 'text/csv', buffer: Buffer.from(bytes, 'binary') });
}

const boxText = (page, selector) => page.locator(`${selector}[open] p`).textContent();

// Tables and what scorecalc --csv writes for them (tests/table/class_table_cases.h).
const cases = [
  {
    name: 'crlf.csv', target: '60', ratio: '3:7',
    input: '\xEF\xBB\xBFexam,Target\r\n50,\r\n70,49\r\n',
    output: '\xEF\xBB\xBFexam,Target,coursework,total,error\r\n50,,83,59.90,\r\n70,49, 0,49.00,\r\n',
    summary: "2 rows computed, 0 with an error, saved to 'crlf-scores.csv'.",
  },
  {
    name: 'class 3.csv', target: '', ratio: '2:8',
    input: 'name,exam,ratio,target\nA,50,2:8,60\n"B ""b""",50, 4:6 ,\nD,50,9:1\n',
    output: 'name,exam,ratio,target,coursework,total,error\n' +
      'A,50,2:8,60,100,60.00,\n' +
      '"B ""b""",50, 4:6 ,,,,No target: the target cell is empty and no --target was given.\n' +
      'D,50,9:1,,,,"Bad ratio \'9:1\': expected 2:8, 3:7 or 4:6."\n',
    summary: "3 rows computed, 2 with an error, saved to 'class 3-scores.csv'.",
  },
];

test('an opened table comes back as a download with the bytes scorecalc writes', async () => {
  const { context, page, errors, requests } = await openPage();
  for (const c of cases) {
    await setFields(page, c.target, c.ratio);
    const before = await fieldTexts(page);
    assert.equal(before[2], c.target);
    const downloading = page.waitForEvent('download');
    await openTable(page, c.name, c.input);
    const download = await downloading;
    assert.equal(download.suggestedFilename(), c.name.replace(/\.csv$/, '-scores.csv'));
    const bytes = fs.readFileSync(await download.path());
    assert.deepEqual(bytes, Buffer.from(c.output, 'binary'), c.name);
    assert.equal(await boxText(page, 'dialog.forms-information-box'), c.summary);
    await page.locator('dialog.forms-information-box[open] button').click();
    assert.deepEqual(await fieldTexts(page), before);
  }
  // Only the download's own blob: address; nothing goes to a server.
  assert.deepEqual(requests.filter((url) => !url.startsWith('blob:')), []);
  assert.deepEqual(errors, []);
  await context.close();
});

test('an unusable table gets the error box with scorecalc\'s reason and no download', async () => {
  const { context, page, errors, requests } = await openPage();
  let downloads = 0;
  page.on('download', () => ++downloads);
  const before = await fieldTexts(page);
  await openTable(page, 'names.csv', 'name\nBob\n');
  await page.locator('dialog.forms-error-box[open]').waitFor();
  assert.equal(await page.locator('dialog.forms-error-box[open] .forms-error-box-text').textContent(),
    "'names.csv': the header has no 'exam' column.");
  await page.keyboard.press('Escape');
  assert.equal(downloads, 0);
  assert.deepEqual(await fieldTexts(page), before);
  assert.deepEqual(requests, []);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a file dropped on the window is computed too', async () => {
  const { context, page, requests } = await openPage();
  await setFields(page, '60', '3:7');
  const downloading = page.waitForEvent('download');
  const transfer = await page.evaluateHandle(() => {
    const data = new DataTransfer();
    data.items.add(new File(['exam\n50\n'], 'drop.csv', { type: 'text/csv' }));
    return data;
  });
  await page.locator('.forms-window').dispatchEvent('dragover', { dataTransfer: transfer });
  await page.locator('.forms-window').dispatchEvent('drop', { dataTransfer: transfer });
  const download = await downloading;
  assert.equal(download.suggestedFilename(), 'drop-scores.csv');
  assert.equal(fs.readFileSync(await download.path(), 'latin1'), 'exam,coursework,total,error\n50,83,59.90,\n');
  assert.deepEqual(requests.filter((url) => !url.startsWith('blob:')), []);
  await context.close();
});
