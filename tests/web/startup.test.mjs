// The page before the module runs: the form the program drew at build time shows and takes
// typing at once, and the module takes those same elements over, keeping what the user did.
// The module's arrival is held back by the test to open that window as wide as it likes.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launchChromium } from './browser.mjs';
import { serveFolder } from './static_server.mjs';

const root = path.resolve(process.env.SCOREHELPER_WEB_ROOT ?? 'dist/web');
const NAMES = ['Label1', 'Edit1', 'Label2', 'Edit2', 'Label3', 'ComboBox1', 'Label4', 'Edit3', 'Label5', 'Edit4', 'Button1'];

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

// A tab whose modules (their WebAssembly, or with held: SCRIPT_TOO also their scripts; with
// PROGRAM_ONLY the program's alone, the first module that answers 计算 meanwhile comes) wait
// until running() releases them; the drawn form is up when it returns. beforeLoad(page) may add
// routes of its own before the page is asked for.
const WASM_ONLY = /\/ScoreHelper(Answer)?\.wasm$/;
const SCRIPT_TOO = /\/ScoreHelper(Answer)?\.(js|wasm)$/;
const PROGRAM_ONLY = /\/ScoreHelper\.(js|wasm)$/;
async function openHeldPage({ held = WASM_ONLY, locale, beforeLoad } = {}) {
  const context = await browser.newContext(locale ? { locale } : {});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  await page.route(held, async (route) => {
    await released;
    await route.continue();
  });
  await beforeLoad?.(page);
  await page.goto(origin + '/', { waitUntil: 'domcontentloaded' });
  await page.locator('[data-name="Edit1"]').waitFor();
  const running = async () => {
    release();
    await page.waitForFunction(() => window.Module?.calledRun === true);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
  };
  return { context, page, errors, running };
}

const field = (page, name) => page.locator(`[data-name="${name}"]`);
const value = (page, name) => field(page, name).inputValue();
const activeName = (page) => page.evaluate(() => document.activeElement?.dataset?.name ?? document.activeElement?.tagName);
// Every control's box (in the page, or in the client area), caption and font, and the window's size.
const layout = (page, { inClientArea = false } = {}) => page.evaluate(({ names, inClientArea }) => {
  const client = document.querySelector('.forms-client').getBoundingClientRect();
  const origin = inClientArea ? client : { left: 0, top: 0 };
  const window = document.querySelector('.forms-window').getBoundingClientRect();
  return Object.fromEntries(names.map((name) => {
    const element = document.querySelector(`[data-name="${name}"]`);
    const box = element.getBoundingClientRect();
    return [name, [box.left - origin.left, box.top - origin.top, box.width, box.height, element.textContent,
                   getComputedStyle(element).font]];
  }).concat([['window', [window.width, window.height]]]));
}, { names: NAMES, inClientArea });

describe('the form drawn into the page', () => {
  test('shows without JavaScript as the running program shows it; nothing moves when it takes over', async () => {
    const still = await browser.newContext({ javaScriptEnabled: false });
    const stillPage = await still.newPage();
    await stillPage.goto(origin + '/');
    await stillPage.evaluate(() => document.fonts.ready);
    // Placed in the client area: without JavaScript the page's notice stands beside the window.
    const withoutScript = await layout(stillPage, { inClientArea: true });
    assert.deepEqual(await stillPage.evaluate(() => document.querySelectorAll('.forms-window').length), 1);
    assert.equal(await stillPage.title(), 'Duzevu成绩统计_辅助工具');
    assert.deepEqual(await Promise.all(['Edit1', 'Edit2', 'Edit3', 'Edit4'].map((name) => value(stillPage, name))),
                     ['60', '0', '60', '100']);
    assert.equal(await field(stillPage, 'ComboBox1').evaluate((select) => select.selectedOptions[0].text), '3:7');
    await still.close();

    const { context, page, errors, running } = await openHeldPage();
    await page.evaluate(() => document.fonts.ready);
    const drawn = await layout(page);
    await running();
    assert.deepEqual(await layout(page), drawn, 'something moved or changed when the program took over');
    assert.deepEqual(await layout(page, { inClientArea: true }), withoutScript);
    assert.deepEqual(await page.evaluate(() => document.querySelectorAll('.forms-window, .forms-edit').length), 5,
                     'the program made a second window or field instead of taking the drawn ones');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('asks for the page\'s own face at once, and the face never swaps in late', async () => {
    const html = fs.readFileSync(path.join(root, 'index.html'), 'utf8');
    const css = fs.readFileSync(path.join(root, 'page.css'), 'utf8');
    const face = fs.readdirSync(root).find((file) => file.startsWith('scorehelper-song.') && !file.endsWith('.txt'));
    if (!face) return;  // no built-in face in this tree: the page uses the system's
    assert.match(html, new RegExp(`<link rel="preload" href="${face}" as="font"[^>]* crossorigin>`));
    assert.match(css, /font-display: block/);
  });
});

describe('before the module runs', () => {
  test('typed text, a picked ratio and the focus stay when the program takes over', async () => {
    const { context, page, errors, running } = await openHeldPage();
    await field(page, 'Edit1').click();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('55');
    await field(page, 'ComboBox1').selectOption({ label: '4:6' });
    await field(page, 'Edit3').click();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('70');
    await running();
    assert.equal(await activeName(page), 'Edit3', 'the program moved the focus the user had placed');
    assert.deepEqual([await value(page, 'Edit1'), await value(page, 'Edit3')], ['55', '70']);
    assert.equal(await field(page, 'ComboBox1').evaluate((select) => select.selectedOptions[0].text), '4:6');
    // Typing goes on in the same field, and the button now computes with what was typed.
    await page.keyboard.type('.5');
    await field(page, 'Button1').click();
    assert.deepEqual(await Promise.all(['Edit1', 'Edit2', 'Edit3', 'Edit4'].map((name) => value(page, name))),
                     ['55', '94', '70.5', '70.60']);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the drawn form has the program\'s focus before the program runs: Edit2, selected, taking typing', async () => {
    const { context, page, running } = await openHeldPage({ held: SCRIPT_TOO });
    // From the frame after the form's first on: the focus follows that frame's paint.
    const first = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
      const active = document.activeElement;
      resolve([active?.dataset?.name, active?.selectionStart, active?.selectionEnd]);
    }))));
    assert.deepEqual(first, ['Edit2', 0, 1]);
    await page.keyboard.type('7');
    assert.equal(await value(page, 'Edit2'), '7');
    assert.equal(await page.evaluate(() => window.Module?.calledRun ?? false), false, 'the program ran already');
    await running();
    assert.equal(await activeName(page), 'Edit2');
    await context.close();
  });

  test('without anything typed, the program starts as it always has: Edit2 focused and selected', async () => {
    const { context, page, running } = await openHeldPage();
    await running();
    assert.equal(await activeName(page), 'Edit2');
    assert.deepEqual(await page.evaluate(() => [document.activeElement.selectionStart, document.activeElement.selectionEnd]), [0, 1]);
    await context.close();
  });

  for (const [when, held] of [['before the module\'s script', SCRIPT_TOO], ['after its script', WASM_ONLY]]) {
    test(`a press of 计算 ${when} is kept and computes once the module runs`, async () => {
      const { context, page, running } = await openHeldPage({ held });
      await field(page, 'Edit1').click();
      await page.keyboard.press('Control+A');
      await page.keyboard.type('50');
      await field(page, 'Button1').click();
      assert.equal(await value(page, 'Edit2'), '0', 'computed before the program ran');
      await running();
      await page.waitForFunction(() => document.querySelector('[data-name="Edit4"]').value !== '100');
      assert.deepEqual([await value(page, 'Edit2'), await value(page, 'Edit4')], ['83', '59.90']);
      await context.close();
    });
  }

  test('with the first module there, a press is answered at once, and the program keeps the answer', async () => {
    const { context, page, errors, running } = await openHeldPage({ held: PROGRAM_ONLY });
    await page.waitForFunction(() => window.formsAnswerEarly);
    for (const [exam, ratio, coursework, total] of [['50', '3:7', '83', '59.90'], ['55', '4:6', '68', '60.20'], ['x', '3:7', '68', '60.20']]) {
      await field(page, 'Edit1').fill(exam);
      await field(page, 'ComboBox1').selectOption({ label: ratio });
      await field(page, 'Button1').click();
      assert.deepEqual([await value(page, 'Edit2'), await value(page, 'Edit4')], [coursework, total], `exam ${exam}, ${ratio}`);
      // Said in the window's live region, as the program says its results.
      if (exam !== 'x') {
        await page.waitForFunction((text) => document.querySelector('[data-forms-drawn] .forms-announcement').textContent === text,
                                   `平时成绩 ${coursework}, 总分 ${total}`);
      }
    }
    // The text that is no number was left to the program: its error box, once it runs.
    assert.equal(await page.evaluate(() => window.formsEarlyPresses.length), 1);
    await running();
    await page.locator('dialog.forms-error-box[open]').waitFor();
    assert.equal(await page.locator('dialog.forms-error-box').count(), 1);
    assert.equal(await page.locator('.forms-error-box-text').textContent(), "'x' is not a valid floating point value.");
    assert.deepEqual([await value(page, 'Edit2'), await value(page, 'Edit4')], ['68', '60.20']);
    assert.deepEqual(errors, []);
    await context.close();
  });

  // The separator is read only for a text that could hold one; the answer is the program's
  // either way, and a text that is no number in the browser's language is the program's to refuse.
  test('the first module reads the exam score in the browser\'s language, as the program does', async () => {
    for (const [locale, answered, refused] of [['de-DE', ['50,5', '50', '5e1'], '50.5'], ['en-US', ['50.5'], '50,5']]) {
      const { context, page, errors, running } = await openHeldPage({ held: PROGRAM_ONLY, locale });
      await page.waitForFunction(() => window.formsAnswerEarly);
      // Before the program runs the first module answers within the click; the program may take a turn.
      const press = async (exam, { wait = false } = {}) => {
        await field(page, 'Edit1').click();
        await page.keyboard.press('Control+A');
        await page.keyboard.type(exam);
        await field(page, 'Edit2').fill('');
        await field(page, 'Button1').click();
        if (wait) await page.waitForFunction(() => document.querySelector('[data-name="Edit2"]').value !== '');
        return [await value(page, 'Edit2'), await value(page, 'Edit4')];
      };
      const early = [];
      for (const exam of answered) early.push(await press(exam));
      assert.equal(await page.evaluate(() => window.formsEarlyPresses.length), 0, `${locale}: not all answered early`);
      assert.equal(await page.evaluate(() => window.Module?.calledRun ?? false), false, 'the program ran already');
      // The press the first module can't answer, and every later one, wait for the program.
      await press(refused);
      assert.equal(await page.evaluate(() => window.formsEarlyPresses.length), 1, `${locale}, exam ${refused}: answered early`);
      await running();
      await page.locator('dialog.forms-error-box[open]').waitFor();
      assert.equal(await page.locator('.forms-error-box-text').textContent(), `'${refused}' is not a valid floating point value.`);
      await page.locator('.forms-error-box-ok').click();
      await page.locator('dialog.forms-error-box[open]').waitFor({ state: 'detached' });
      for (const [i, exam] of answered.entries()) {
        assert.deepEqual(await press(exam, { wait: true }), early[i], `${locale}, exam ${exam}: the program answers otherwise`);
      }
      assert.deepEqual(errors, [], locale);
      await context.close();
    }
  });

  // A file that is no WebAssembly stands for a browser that can't compile the first module (one
  // without WebAssembly's exceptions, which it uses).
  for (const [what, fulfilment] of [['its file missing', { status: 404 }],
                                    ['its file not compiled', { contentType: 'application/wasm', body: Buffer.from('\0asm no module') }]]) {
    test(`without the first module (${what}), the program still comes and answers the press`, async () => {
      const context = await browser.newContext();
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error));
      await page.route(/\/ScoreHelperAnswer\.wasm$/, (route) => route.fulfill(fulfilment));
      await page.route(PROGRAM_ONLY, async (route) => {
        await page.waitForFunction(() => window.formsEarlyPresses?.length > 0).catch(() => {});
        await route.continue();
      });
      await page.goto(origin + '/', { waitUntil: 'domcontentloaded' });
      await field(page, 'Button1').click();
      await page.waitForFunction(() => document.querySelector('[data-name="Edit4"]').value !== '100');
      assert.deepEqual([await value(page, 'Edit2'), await value(page, 'Edit4')], ['60', '60.00']);
      assert.equal(await page.evaluate(() => window.formsAnswerEarly ?? null), null);
      assert.deepEqual(errors, []);
      await context.close();
    });
  }

  // The first module compiles its WebAssembly as the response is read, which needs its type named.
  test('the first module served without its type still answers before the program runs', async () => {
    const untyped = (page) => page.route(/\/ScoreHelperAnswer\.wasm$/, async (route) => {
      const response = await route.fetch();
      await route.fulfill({ response, headers: { ...response.headers(), 'content-type': 'application/octet-stream' } });
    });
    const { context, page } = await openHeldPage({ held: PROGRAM_ONLY, beforeLoad: untyped });
    await page.waitForFunction(() => window.formsAnswerEarly);
    await field(page, 'Button1').click();
    assert.deepEqual([await value(page, 'Edit2'), await value(page, 'Edit4')], ['60', '60.00']);
    assert.equal(await page.evaluate(() => window.Module?.calledRun ?? false), false, 'the program ran already');
    await context.close();
  });

  test('an early press with a bad exam score opens the error box once the module runs', async () => {
    const { context, page, running } = await openHeldPage({ held: SCRIPT_TOO });
    await field(page, 'Edit1').click();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('abc');
    await field(page, 'Button1').click();
    await running();
    await page.locator('dialog.forms-error-box[open]').waitFor();
    assert.equal(await page.locator('.forms-error-box-text').textContent(), "'abc' is not a valid floating point value.");
    assert.equal(await page.locator('dialog.forms-error-box').count(), 1);
    await context.close();
  });
});
