// The page in a real browser: the program's window as a user meets it, driven by key presses
// and mouse clicks in Debian's Chromium. SCOREHELPER_WEB_ROOT is the built page (dist/web).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launchChromium } from './browser.mjs';
import { serveFolder } from './static_server.mjs';

const root = path.resolve(process.env.SCOREHELPER_WEB_ROOT ?? 'dist/web');
const artifacts = process.env.SCOREHELPER_WEB_ARTIFACTS;
const CAPTION = 'Duzevu成绩统计_辅助工具';

let server;
let browser;
const foreignRequests = [];

before(async () => {
  assert.ok(fs.existsSync(path.join(root, 'index.html')), `no page at ${root}: run scripts/build-web`);
  server = await serveFolder(root);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// A fresh profile and tab with the form ready: the first control focused once the module ran.
async function openPage(options = {}) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  page.on('request', (request) => {
    if (new URL(request.url()).origin !== server.origin) foreignRequests.push(request.url());
  });
  await page.addInitScript(() => {
    window.policyViolations = [];
    document.addEventListener('securitypolicyviolation', (event) => window.policyViolations.push(event.violatedDirective));
  });
  await page.goto(server.origin + '/');
  await waitForForm(page);
  return { context, page, errors };
}

async function waitForForm(page) {
  await page.waitForFunction(() => document.activeElement?.dataset?.name === 'Edit2');
}

const field = (page, name) => page.locator(`[data-name="${name}"]`);
const texts = (page) =>
  page.evaluate(() => Object.fromEntries(['Edit1', 'Edit2', 'Edit3', 'Edit4'].map(
    (name) => [name, document.querySelector(`[data-name="${name}"]`).value])));
const focusState = (page) =>
  page.evaluate(() => {
    const element = document.activeElement;
    const selected = 'selectionStart' in element && element.selectionStart !== null
      ? element.value.slice(element.selectionStart, element.selectionEnd) : '';
    return { name: element.dataset?.name ?? element.tagName, selected };
  });

// Replaces a field's text as a user would: click into it, select everything, type.
async function typeInto(page, name, text) {
  await field(page, name).click();
  await page.keyboard.press('Control+A');
  if (text === '') await page.keyboard.press('Delete');
  else await page.keyboard.type(text);
}

async function calculate(page, exam, target, ratio) {
  await typeInto(page, 'Edit1', exam);
  await typeInto(page, 'Edit3', target);
  await field(page, 'ComboBox1').selectOption({ label: ratio });
  await field(page, 'Button1').click();
}

function boxOf(page, name) {
  return page.evaluate((name) => {
    const element = document.querySelector(`[data-name="${name}"]`);
    const client = element.parentElement.getBoundingClientRect();
    const box = element.getBoundingClientRect();
    return { left: box.left - client.left, top: box.top - client.top, width: box.width, height: box.height };
  }, name);
}

describe('the page at start', () => {
  test('shows the designed window with the focus and selection in the coursework field', async () => {
    const { context, page, errors } = await openPage();
    assert.equal(await page.title(), CAPTION);
    assert.equal(await page.locator('.forms-caption-text').textContent(), CAPTION);
    assert.deepEqual(await texts(page), { Edit1: '60', Edit2: '0', Edit3: '60', Edit4: '100' });
    assert.equal(await field(page, 'ComboBox1').evaluate((select) => select.selectedOptions[0].text), '3:7');
    assert.deepEqual(await field(page, 'ComboBox1').evaluate((select) => [...select.options].map((o) => o.text)),
                     ['2:8', '3:7', '4:6']);
    assert.deepEqual(await focusState(page), { name: 'Edit2', selected: '0' });
    for (const [name, caption] of [['Label1', '卷面成绩'], ['Label2', '平时成绩'], ['Label3', '比例'],
                                   ['Label4', '目标'], ['Label5', '总分'], ['Button1', '计算']]) {
      assert.equal(await field(page, name).textContent(), caption, name);
    }
    // Screen readers name each field by its caption.
    for (const [role, caption, name] of [['textbox', '卷面成绩', 'Edit1'], ['textbox', '平时成绩', 'Edit2'],
                                         ['combobox', '比例', 'ComboBox1'], ['textbox', '目标', 'Edit3'],
                                         ['textbox', '总分', 'Edit4']]) {
      assert.equal(await page.getByRole(role, { name: caption, exact: true }).getAttribute('data-name'), name, caption);
    }
    assert.deepEqual(await boxOf(page, 'Edit1'), { left: 40, top: 56, width: 73, height: 27 });
    assert.deepEqual(await boxOf(page, 'Button1'), { left: 145, top: 96, width: 75, height: 25 });
    // With the page's own Song face (SimSun's metrics: a 19-pixel line) the fields that follow
    // their font are 27 high, as designed.
    if (fs.readdirSync(root).some((file) => file.startsWith('scorehelper-song.'))) {
      for (const name of ['Edit2', 'ComboBox1', 'Edit3', 'Edit4']) assert.equal((await boxOf(page, name)).height, 27, name);
    }
    assert.deepEqual(await page.locator('.forms-client').evaluate((client) => [client.clientWidth, client.clientHeight]),
                     [362, 185]);
    // Phones show a number pad for the two input fields only.
    const modes = await page.evaluate(() => Object.fromEntries(['Edit1', 'Edit2', 'Edit3', 'Edit4'].map(
      (name) => [name, document.querySelector(`[data-name="${name}"]`).inputMode])));
    assert.deepEqual(modes, { Edit1: 'decimal', Edit2: '', Edit3: 'decimal', Edit4: '' });
    if (artifacts) {
      fs.mkdirSync(artifacts, { recursive: true });
      await page.screenshot({ path: path.join(artifacts, 'start.png') });
    }
    assert.deepEqual(errors, []);
    // The module runs under the page's policy: no eval, nothing from elsewhere.
    assert.deepEqual(await page.evaluate(() => window.policyViolations), []);
    await context.close();
  });
});

describe('the calculation through the button', () => {
  const rows = [
    ['60', '60', '3:7', '60', '60.00'],
    ['50', '60', '3:7', '83', '59.90'],
    ['100', '60', '3:7', '-33', '60.10'],
    ['0', '60', '2:8', '300', '60.00'],
    ['60', '61', '4:6', '62', '60.80'],
    ['60', '63', '4:6', '68', '63.20'],
    ['70', '49', '3:7', ' 0', '49.00'],
    ['100', '69.9', '3:7', '-0', '70.00'],
  ];

  test('pressing it at start gives 60 and 60.00', async () => {
    const { context, page } = await openPage();
    await field(page, 'Button1').click();
    assert.deepEqual(await texts(page), { Edit1: '60', Edit2: '60', Edit3: '60', Edit4: '60.00' });
    await context.close();
  });

  test('every row of the table, bit for bit', async () => {
    const { context, page, errors } = await openPage();
    for (const [exam, target, ratio, coursework, total] of rows) {
      await calculate(page, exam, target, ratio);
      const shown = await texts(page);
      assert.deepEqual([shown.Edit2, shown.Edit4], [coursework, total], `${exam}, ${target}, ${ratio}`);
    }
    assert.equal(await page.locator('dialog').count(), 0);
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('the error box', () => {
  const cases = [
    ['Edit1', 'abc', "'abc' is not a valid floating point value."],
    ['Edit1', '', "'' is not a valid floating point value."],
    ['Edit3', '1e400', 'Floating point overflow.'],
  ];

  for (const [name, text, message] of cases) {
    test(`${JSON.stringify(text)} in ${name}: the message, the program's name, fields untouched`, async () => {
      const { context, page } = await openPage();
      await field(page, 'Button1').click();  // results that differ from the start's
      await typeInto(page, name, text);
      const before = await texts(page);
      await field(page, 'Button1').click();
      const box = page.locator('dialog.forms-error-box');
      await box.waitFor();
      assert.equal(await box.locator('.forms-error-box-text').textContent(), message);
      assert.equal(await box.locator('.forms-error-box-caption').textContent(), 'Scorehelper');
      assert.equal(await box.evaluate((dialog) => dialog.matches(':modal')), true);
      assert.equal(await box.locator('.forms-error-box-icon').count(), 1);
      assert.equal((await focusState(page)).name, 'BUTTON');  // OK has the focus

      // The window behind takes no input: a click on its button goes nowhere.
      const button = await field(page, 'Button1').boundingBox();
      await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
      assert.equal(await page.locator('dialog.forms-error-box').count(), 1);

      await box.locator('.forms-error-box-ok').click();
      await page.locator('dialog').waitFor({ state: 'detached' });
      assert.deepEqual(await texts(page), before);
      assert.equal((await focusState(page)).name, 'Button1');

      // And the window works again.
      await typeInto(page, 'Edit1', '50');
      await typeInto(page, 'Edit3', '60');
      await field(page, 'Button1').click();
      assert.deepEqual([(await texts(page)).Edit2, (await texts(page)).Edit4], ['83', '59.90']);
      await context.close();
    });
  }

  test('Esc closes it as OK does; the focus returns to the button that was pressed', async () => {
    const { context, page } = await openPage();
    await typeInto(page, 'Edit1', 'x');
    await field(page, 'Button1').focus();
    await page.keyboard.press('Enter');
    await page.locator('dialog.forms-error-box').waitFor();
    await page.keyboard.press('Escape');
    // The dialog's close event comes as a task of its own.
    await page.locator('dialog').waitFor({ state: 'detached' });
    assert.equal((await focusState(page)).name, 'Button1');
    assert.deepEqual(await texts(page), { Edit1: 'x', Edit2: '0', Edit3: '60', Edit4: '100' });
    await context.close();
  });
});

describe('keyboard and fields', () => {
  test('Tab visits Edit2, Edit1, Button1, ComboBox1, Edit3, Edit4; only Edit2 selects on entry', async () => {
    const { context, page } = await openPage();
    const visited = [];
    for (let i = 0; i < 5; ++i) {
      await page.keyboard.press('Tab');
      visited.push(await focusState(page));
    }
    assert.deepEqual(visited, [
      { name: 'Edit1', selected: '' },
      { name: 'Button1', selected: '' },
      { name: 'ComboBox1', selected: '' },
      { name: 'Edit3', selected: '' },
      { name: 'Edit4', selected: '' },
    ]);
    for (let i = 0; i < 4; ++i) await page.keyboard.press('Shift+Tab');
    assert.deepEqual(await focusState(page), { name: 'Edit1', selected: '' });
    await page.keyboard.press('Shift+Tab');
    assert.deepEqual(await focusState(page), { name: 'Edit2', selected: '0' });
    // A mouse click enters without selecting, AutoSelect or not.
    await field(page, 'Edit1').click();
    await field(page, 'Edit2').click();
    assert.deepEqual(await focusState(page), { name: 'Edit2', selected: '' });
    await context.close();
  });

  test('the exam field takes at most four characters, typed or pasted', async () => {
    const { context, page } = await openPage();
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await typeInto(page, 'Edit1', '12345');
    assert.equal((await texts(page)).Edit1, '1234');
    await page.evaluate(() => navigator.clipboard.writeText('98765'));
    await field(page, 'Edit1').click();
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Control+V');
    assert.equal((await texts(page)).Edit1, '9876');
    // The other fields have no such limit.
    await typeInto(page, 'Edit3', '123456789');
    assert.equal((await texts(page)).Edit3, '123456789');
    await context.close();
  });

  test('Enter and Esc in a field do not press the button', async () => {
    const { context, page } = await openPage();
    await typeInto(page, 'Edit1', '50');
    for (const key of ['Enter', 'Escape']) {
      for (const name of ['Edit1', 'Edit3', 'Edit2']) {
        await field(page, name).click();
        await page.keyboard.press(key);
      }
    }
    assert.deepEqual(await texts(page), { Edit1: '50', Edit2: '0', Edit3: '60', Edit4: '100' });
    await field(page, 'Button1').focus();
    await page.keyboard.press('Space');  // the focused button itself does press
    assert.deepEqual([(await texts(page)).Edit2, (await texts(page)).Edit4], ['83', '59.90']);
    await context.close();
  });

  test('the combo box is a list: typing picks nothing new and cannot clear it', async () => {
    const { context, page } = await openPage();
    await field(page, 'ComboBox1').focus();
    await page.keyboard.press('Delete');
    await page.keyboard.press('Backspace');
    assert.equal(await field(page, 'ComboBox1').evaluate((select) => select.selectedIndex), 1);
    await context.close();
  });
});

describe('resizing', () => {
  test('dragging the corner 100 wider and 50 higher makes Edit1 173 × 77; nothing else moves', async () => {
    const { context, page } = await openPage();
    const names = ['Label1', 'Label2', 'Label3', 'Label4', 'Label5', 'Edit2', 'ComboBox1', 'Button1', 'Edit3', 'Edit4'];
    const others = {};
    for (const name of names) others[name] = await boxOf(page, name);
    const client = await page.locator('.forms-client').boundingBox();
    await page.mouse.move(client.x + client.width - 3, client.y + client.height - 3);
    await page.mouse.down();
    await page.mouse.move(client.x + client.width + 47, client.y + client.height + 22, { steps: 5 });
    await page.mouse.move(client.x + client.width + 97, client.y + client.height + 47, { steps: 5 });
    await page.mouse.up();
    await page.waitForFunction(() => document.querySelector('.forms-client').clientWidth === 462);
    assert.deepEqual(await page.locator('.forms-client').evaluate((c) => [c.clientWidth, c.clientHeight]), [462, 235]);
    await page.waitForFunction(() => document.querySelector('[data-name="Edit1"]').offsetWidth === 173);
    assert.deepEqual(await boxOf(page, 'Edit1'), { left: 40, top: 56, width: 173, height: 77 });
    for (const name of names) assert.deepEqual(await boxOf(page, name), others[name], name);
    await context.close();
  });
});

describe('the browser language', () => {
  test('German reads a comma as the decimal separator and a point as no number', async () => {
    const { context, page } = await openPage({ locale: 'de-DE' });
    assert.equal(await page.evaluate(() => navigator.language), 'de-DE');
    await calculate(page, '50,0', '60,0', '3:7');
    assert.deepEqual([(await texts(page)).Edit2, (await texts(page)).Edit4], ['83', '59.90']);
    await typeInto(page, 'Edit1', '50.0');
    await field(page, 'Button1').click();
    assert.equal(await page.locator('.forms-error-box-text').textContent(), "'50.0' is not a valid floating point value.");
    await context.close();
  });

  test('a change of the browser language is followed while the page runs', async () => {
    const { context, page } = await openPage({ locale: 'en-US' });
    // What the browser does when the user picks another language: navigator.language changes
    // and languagechange fires.
    await page.evaluate(() => {
      Object.defineProperty(navigator, 'language', { get: () => 'de-DE', configurable: true });
      window.dispatchEvent(new Event('languagechange'));
    });
    await calculate(page, '50,0', '60', '3:7');
    assert.deepEqual([(await texts(page)).Edit2, (await texts(page)).Edit4], ['83', '59.90']);
    await context.close();
  });

  test('English reads a point', async () => {
    const { context, page } = await openPage({ locale: 'en-US' });
    await calculate(page, '50.0', '60.0', '3:7');
    assert.deepEqual([(await texts(page)).Edit2, (await texts(page)).Edit4], ['83', '59.90']);
    await context.close();
  });
});

describe('offline', () => {
  test('the service worker keeps the page: a reload with the network cut still calculates', async () => {
    const { context, page } = await openPage();
    // The worker takes the page over once it has every file (clients.claim).
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await context.setOffline(true);
    const servedBefore = server.requested.length;
    await page.reload();
    await waitForForm(page);
    assert.equal(server.requested.length, servedBefore, 'the reload reached the server');
    await calculate(page, '50', '60', '3:7');
    assert.deepEqual([(await texts(page)).Edit2, (await texts(page)).Edit4], ['83', '59.90']);
    await context.close();
  });

  test('the manifest names the program and an installable icon', async () => {
    const { context, page } = await openPage();
    const href = await page.locator('link[rel="manifest"]').getAttribute('href');
    const manifest = await page.evaluate(async (href) => (await fetch(href)).json(), href);
    assert.equal(manifest.short_name, 'Scorehelper');
    assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512'));
    for (const icon of manifest.icons) {
      assert.equal(await page.evaluate(async (src) => (await fetch(src)).status, icon.src), 200, icon.src);
    }
    await context.close();
  });
});

describe('network', () => {
  test('the page asked for nothing beyond its own files', () => {
    assert.deepEqual(foreignRequests, []);
    const own = new Set(fs.readdirSync(root).map((file) => '/' + file).concat(['/']));
    const unknown = server.requested.filter((requested) => !own.has(requested));
    assert.deepEqual(unknown, []);
  });
});
