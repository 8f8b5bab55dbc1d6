// The page in a real browser: the program's window as a user meets it, driven by key presses
// and mouse clicks. SCOREHELPER_WEB_ENGINE picks the browser (engines/index.mjs);
// SCOREHELPER_WEB_ROOT is the built page (dist/web).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe } from 'node:test';

import {
  artifacts, byName, clickOn, closePage, engine, engineName, exists, focus, foreignRequests, openPage, pageErrors, root,
  selectRatio, server, test, textOf, texts, typeInto, waitFor, waitForForm,
} from './page_session.mjs';
import { serveFolder } from './static_server.mjs';

const CAPTION = 'Duzevu成绩统计_辅助工具';

const results = async (page) => {
  const shown = await texts(page);
  return [shown.Edit2, shown.Edit4];
};
const focusState = (page) =>
  page.evaluate(() => {
    const element = document.activeElement;
    const selected = 'selectionStart' in element && element.selectionStart !== null
      ? element.value.slice(element.selectionStart, element.selectionEnd) : '';
    return { name: element.dataset?.name ?? element.tagName, selected };
  });

async function calculate(page, exam, target, ratio) {
  await typeInto(page, 'Edit1', exam);
  await typeInto(page, 'Edit3', target);
  await selectRatio(page, ratio);
  await clickOn(page, byName('Button1'));
}

function boxOf(page, name) {
  return page.evaluate((name) => {
    const element = document.querySelector(`[data-name="${name}"]`);
    const client = element.parentElement.getBoundingClientRect();
    const box = element.getBoundingClientRect();
    return { left: box.left - client.left, top: box.top - client.top, width: box.width, height: box.height };
  }, name);
}

const clientSize = (page) =>
  page.evaluate(() => {
    const client = document.querySelector('.forms-client');
    return [client.clientWidth, client.clientHeight];
  });

describe('the page at start', () => {
  test('shows the designed window with the focus and selection in the coursework field', async () => {
    const page = await openPage();
    assert.equal(await page.evaluate(() => document.title), CAPTION);
    assert.equal(await textOf(page, '.forms-caption-text'), CAPTION);
    assert.deepEqual(await texts(page), { Edit1: '60', Edit2: '0', Edit3: '60', Edit4: '100' });
    assert.deepEqual(await page.evaluate((selector) => {
      const select = document.querySelector(selector);
      return [select.selectedOptions[0].text, [...select.options].map((option) => option.text)];
    }, byName('ComboBox1')), ['3:7', ['2:8', '3:7', '4:6']]);
    assert.deepEqual(await focusState(page), { name: 'Edit2', selected: '0' });
    for (const [name, caption] of [['Label1', '卷面成绩'], ['Label2', '平时成绩'], ['Label3', '比例'],
                                   ['Label4', '目标'], ['Label5', '总分'], ['Button1', '计算']]) {
      assert.equal(await textOf(page, byName(name)), caption, name);
    }
    // Screen readers name each field by its caption.
    for (const [role, caption, name] of [['textbox', '卷面成绩', 'Edit1'], ['textbox', '平时成绩', 'Edit2'],
                                         ['combobox', '比例', 'ComboBox1'], ['textbox', '目标', 'Edit3'],
                                         ['textbox', '总分', 'Edit4']]) {
      assert.equal(await page.findByRole(role, caption), name, caption);
    }
    assert.deepEqual(await boxOf(page, 'Edit1'), { left: 40, top: 56, width: 73, height: 27 });
    assert.deepEqual(await boxOf(page, 'Button1'), { left: 145, top: 96, width: 75, height: 25 });
    // With the page's own Song face (SimSun's metrics: a 19-pixel line) the fields that follow
    // their font are 27 high, as designed.
    if (fs.readdirSync(root).some((file) => file.startsWith('scorehelper-song.'))) {
      for (const name of ['Edit2', 'ComboBox1', 'Edit3', 'Edit4']) assert.equal((await boxOf(page, name)).height, 27, name);
    }
    assert.deepEqual(await clientSize(page), [362, 185]);
    // Phones show a number pad for the two input fields only.
    const modes = await page.evaluate(() => Object.fromEntries(['Edit1', 'Edit2', 'Edit3', 'Edit4'].map(
      (name) => [name, document.querySelector(`[data-name="${name}"]`).inputMode])));
    assert.deepEqual(modes, { Edit1: 'decimal', Edit2: '', Edit3: 'decimal', Edit4: '' });
    if (artifacts) {
      fs.mkdirSync(artifacts, { recursive: true });
      await page.screenshot(path.join(artifacts, `start-${engineName}.png`));
    }
    assert.deepEqual(await pageErrors(page), []);
    // The module runs under the page's policy: no eval, nothing from elsewhere.
    assert.deepEqual(await page.evaluate(() => window.testProbe.policyViolations), []);
    await closePage(page);
  });
});

describe('the window for screen readers', () => {
  // What has no control of its own, Ctrl+O, is told beside the window's name, and never shown.
  test('is a region named by its caption and described by how to open a class table', async () => {
    const page = await openPage();
    const window = await page.evaluate(() => {
      const window = document.querySelector('.forms-window');
      const byId = (attribute) => document.getElementById(window.getAttribute(attribute) ?? '');
      const description = byId('aria-describedby');
      const box = description?.getBoundingClientRect();
      return {
        role: window.getAttribute('role'),
        name: byId('aria-labelledby')?.textContent,
        description: description?.textContent,
        shown: !box || box.width > 1 || box.height > 1,
      };
    });
    assert.equal(window.role, 'region');
    assert.equal(window.name, CAPTION);
    assert.match(window.description ?? '', /Ctrl\+O/);
    assert.equal(window.shown, false);
    await closePage(page);
  });

  // Browse mode reads the document in order: caption, then its field, row by row; the positions
  // stay as designed. The results say they are results.
  test('reads caption then field, row by row, and the results say what they are', async () => {
    const page = await openPage();
    const order = await page.evaluate(() =>
      Array.from(document.querySelectorAll('.forms-client > [data-name]'), (element) => element.dataset.name));
    assert.deepEqual(order, ['Label1', 'Edit1', 'Label2', 'Edit2', 'Label3', 'ComboBox1', 'Label4', 'Edit3', 'Button1',
                             'Label5', 'Edit4']);
    const described = await page.evaluate(() => ['Edit1', 'Edit2', 'Edit3', 'Edit4'].map((name) =>
      document.querySelector(`[data-name="${name}"]`).getAttribute('aria-description') ?? ''));
    assert.deepEqual(described.map((text) => text.startsWith('Result:')), [false, true, false, true]);
    await closePage(page);
  });

  // 计算's results in a polite live region of the window: said once, emptied afterwards.
  test('announces the results of 计算 politely', async () => {
    const page = await openPage();
    await clickOn(page, byName('Button1'));
    const region = '.forms-window [role=status][aria-live=polite]';
    await waitFor(page, (region) => document.querySelector(region)?.textContent === '平时成绩 60, 总分 60.00', region,
                  'the results in the live region');
    await waitFor(page, (region) => document.querySelector(region).textContent === '', region, 'the region emptied');
    await closePage(page);
  });

  // After the form's own cycle, Tab reaches the class-table button, a real one.
  test('reaches the class-table button by Tab after the last field', async () => {
    const page = await openPage();
    await focus(page, 'Edit4');
    await page.press('Tab');
    const focused = await page.evaluate(() => ({
      tag: document.activeElement?.tagName, text: document.activeElement?.textContent,
      inArea: document.activeElement?.closest('.forms-open-files') !== null,
    }));
    assert.deepEqual(focused, { tag: 'BUTTON', text: 'open a class table', inArea: true });
    await closePage(page);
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
    const page = await openPage();
    await clickOn(page, byName('Button1'));
    assert.deepEqual(await texts(page), { Edit1: '60', Edit2: '60', Edit3: '60', Edit4: '60.00' });
    await closePage(page);
  });

  test('every row of the table, bit for bit', async () => {
    const page = await openPage();
    for (const [exam, target, ratio, coursework, total] of rows) {
      await calculate(page, exam, target, ratio);
      assert.deepEqual(await results(page), [coursework, total], `${exam}, ${target}, ${ratio}`);
    }
    assert.equal(await exists(page, 'dialog'), false);
    assert.deepEqual(await pageErrors(page), []);
    await closePage(page);
  });

  // The first module, which answers until the program runs, is built apart from it: the same
  // digits, and what it can't answer (here a text that is no number) left to the program.
  test('the first module answers every row, and the far ones, as the program does', async () => {
    const page = await openPage();
    const far = [['1e3', '60', '2:8'], ['-5', '85.5', '4:6'], ['.5', '0.005', '2:8'], ['5e-9', '1e-30', '3:7'],
                 ['60', '1e25', '3:7'], ['1', '3e300', '4:6'], ['abc', '60', '3:7']];
    for (const [exam, target, ratio] of rows.map((row) => row.slice(0, 3)).concat(far)) {
      await typeInto(page, 'Edit1', exam);
      await typeInto(page, 'Edit3', target);
      await selectRatio(page, ratio);
      const early = await page.evaluate(() => {
        const control = (name) => document.querySelector(`[data-name="${name}"]`);
        control('Edit2').value = '';
        control('Edit4').value = '';
        return window.testProbe.answerEarly(control('Button1')) ? [control('Edit2').value, control('Edit4').value] : null;
      });
      await clickOn(page, byName('Button1'));
      const what = `${exam}, ${target}, ${ratio}`;
      if (exam === 'abc') {
        assert.equal(early, null, what);
        await waitFor(page, () => document.querySelector('dialog.forms-error-box[open]') !== null);
      } else {
        assert.deepEqual(early, await results(page), what);
      }
    }
    assert.deepEqual(await pageErrors(page), []);
    await closePage(page);
  });
});

describe('the error box', () => {
  // A dialog named by its caption, described by its message; Tab stays on its OK.
  test('is a dialog named and described by its texts, keeping the focus inside', async () => {
    const page = await openPage();
    await typeInto(page, 'Edit1', 'abc');
    await clickOn(page, byName('Button1'));
    await waitFor(page, () => document.querySelector('dialog.forms-error-box[open]') !== null);
    const box = await page.evaluate(() => {
      const box = document.querySelector('dialog.forms-error-box[open]');
      const byId = (attribute) => document.getElementById(box.getAttribute(attribute) ?? '')?.textContent;
      return { role: box.getAttribute('role'), name: byId('aria-labelledby'), description: byId('aria-describedby') };
    });
    assert.deepEqual(box, { role: 'dialog', name: 'Scorehelper', description: "'abc' is not a valid floating point value." });
    // Round the box more than once: WebKit's own Shift+Tab rests on the box itself, then on OK.
    for (const key of ['Tab', 'Shift+Tab', 'Tab', 'Shift+Tab', 'Shift+Tab']) {
      await page.press(key);
      assert.equal(await page.evaluate(() => document.activeElement?.classList.contains('forms-error-box-ok')), true, key);
    }
    await page.press('Enter');
    await waitFor(page, () => document.activeElement?.dataset?.name === 'Button1', undefined, 'the focus back on 计算');
    await closePage(page);
  });

  const cases = [
    ['Edit1', 'abc', "'abc' is not a valid floating point value."],
    ['Edit1', '', "'' is not a valid floating point value."],
    ['Edit3', '1e400', 'Floating point overflow.'],
  ];

  for (const [name, text, message] of cases) {
    test(`${JSON.stringify(text)} in ${name}: the message, the program's name, fields untouched`, async () => {
      const page = await openPage();
      await clickOn(page, byName('Button1'));  // results that differ from the start's
      await typeInto(page, name, text);
      const before = await texts(page);
      await clickOn(page, byName('Button1'));
      await waitFor(page, () => document.querySelector('dialog.forms-error-box') !== null);
      assert.equal(await textOf(page, '.forms-error-box-text'), message);
      assert.equal(await textOf(page, '.forms-error-box-caption'), 'Scorehelper');
      assert.equal(await page.evaluate(() => document.querySelector('dialog.forms-error-box').matches(':modal')), true);
      assert.equal(await page.evaluate(() => document.querySelectorAll('.forms-error-box-icon').length), 1);
      assert.equal((await focusState(page)).name, 'BUTTON');  // OK has the focus

      // The window behind takes no input: a click on its button goes nowhere.
      await clickOn(page, byName('Button1'));
      assert.equal(await page.evaluate(() => document.querySelectorAll('dialog.forms-error-box').length), 1);

      await clickOn(page, '.forms-error-box-ok');
      await waitFor(page, () => document.querySelector('dialog') === null);
      assert.deepEqual(await texts(page), before);
      assert.equal((await focusState(page)).name, 'Button1');

      // And the window works again.
      await typeInto(page, 'Edit1', '50');
      await typeInto(page, 'Edit3', '60');
      await clickOn(page, byName('Button1'));
      assert.deepEqual(await results(page), ['83', '59.90']);
      await closePage(page);
    });
  }

  test('Esc closes it as OK does; the focus returns to the button that was pressed', async () => {
    const page = await openPage();
    await typeInto(page, 'Edit1', 'x');
    await focus(page, 'Button1');
    await page.press('Enter');
    await waitFor(page, () => document.querySelector('dialog.forms-error-box') !== null);
    await page.press('Escape');
    // The dialog's close event comes as a task of its own.
    await waitFor(page, () => document.querySelector('dialog') === null);
    assert.equal((await focusState(page)).name, 'Button1');
    assert.deepEqual(await texts(page), { Edit1: 'x', Edit2: '0', Edit3: '60', Edit4: '100' });
    await closePage(page);
  });
});

describe('keyboard and fields', () => {
  test('Tab visits Edit2, Edit1, Button1, ComboBox1, Edit3, Edit4; only Edit2 selects on entry', async () => {
    const page = await openPage();
    // Where each press of the key leaves the focus, and what it selected there.
    const visit = async (key) => {
      const visited = [];
      for (let i = 0; i < 5; ++i) {
        await page.press(key);
        visited.push(await focusState(page));
      }
      return visited;
    };
    const caret = (name) => ({ name, selected: '' });
    assert.deepEqual(await visit('Tab'), ['Edit1', 'Button1', 'ComboBox1', 'Edit3', 'Edit4'].map(caret));
    assert.deepEqual(await visit('Shift+Tab'),
                     [...['Edit3', 'ComboBox1', 'Button1', 'Edit1'].map(caret), { name: 'Edit2', selected: '0' }]);
    // A mouse click enters without selecting, AutoSelect or not.
    await clickOn(page, byName('Edit1'));
    await clickOn(page, byName('Edit2'));
    assert.deepEqual(await focusState(page), { name: 'Edit2', selected: '' });
    await closePage(page);
  });

  test('the exam field takes at most four characters, typed or pasted', async () => {
    const page = await openPage();
    await typeInto(page, 'Edit1', '12345');
    assert.equal((await texts(page)).Edit1, '1234');
    // The other fields have no such limit.
    await typeInto(page, 'Edit3', '123456789');
    assert.equal((await texts(page)).Edit3, '123456789');
    // Copied from there with the keyboard, pasted into the exam field.
    await typeInto(page, 'Edit3', '98765');
    await page.press('Control+A');
    await page.press('Control+C');
    await clickOn(page, byName('Edit1'));
    await page.press('Control+A');
    await page.press('Control+V');
    assert.equal((await texts(page)).Edit1, '9876');
    await closePage(page);
  });

  test('Enter and Esc in a field do not press the button', async () => {
    const page = await openPage();
    await typeInto(page, 'Edit1', '50');
    for (const key of ['Enter', 'Escape']) {
      for (const name of ['Edit1', 'Edit3', 'Edit2']) {
        await clickOn(page, byName(name));
        await page.press(key);
      }
    }
    assert.deepEqual(await texts(page), { Edit1: '50', Edit2: '0', Edit3: '60', Edit4: '100' });
    await focus(page, 'Button1');
    await page.press('Space');  // the focused button itself does press
    assert.deepEqual(await results(page), ['83', '59.90']);
    await closePage(page);
  });

  test('the combo box is a list: typing picks nothing new and cannot clear it', async () => {
    const page = await openPage();
    await focus(page, 'ComboBox1');
    await page.press('Delete');
    await page.press('Backspace');
    assert.equal(await page.evaluate((selector) => document.querySelector(selector).selectedIndex, byName('ComboBox1')), 1);
    await closePage(page);
  });
});

describe('resizing', () => {
  // Browsers map the drag differently (WebKit keeps the corner under the pointer while the
  // centred window grows on both sides): the layout is checked for the size the drag gave.
  test('dragging the corner: Edit1 grows with the client area, nothing else moves', async (t) => {
    const page = await openPage();
    const names = ['Label1', 'Label2', 'Label3', 'Label4', 'Label5', 'Edit2', 'ComboBox1', 'Button1', 'Edit3', 'Edit4'];
    const others = {};
    for (const name of names) others[name] = await boxOf(page, name);
    const corner = await page.evaluate(() => {
      const box = document.querySelector('.forms-client').getBoundingClientRect();
      return { x: box.right - 3, y: box.bottom - 3 };
    });
    await page.drag([corner, { x: corner.x + 50, y: corner.y + 25 }, { x: corner.x + 100, y: corner.y + 50 }]);
    const [width, height] = await clientSize(page);
    t.diagnostic(`a drag by 100, 50 gave a client area of ${width} × ${height}`);
    assert.ok(width > 362 && height > 185, `the client area grew: ${width} × ${height}`);
    await waitFor(page, (width) => document.querySelector('[data-name="Edit1"]').offsetWidth === width, 73 + width - 362);
    assert.deepEqual(await boxOf(page, 'Edit1'), { left: 40, top: 56, width: 73 + width - 362, height: 27 + height - 185 });
    for (const name of names) assert.deepEqual(await boxOf(page, name), others[name], name);
    await closePage(page);
  });
});

describe('the browser language', () => {
  test('German reads a comma as the decimal separator and a point as no number', async () => {
    const page = await openPage({ locale: 'de-DE' });
    assert.equal(await page.evaluate(() => navigator.language), 'de-DE');
    await calculate(page, '50,0', '60,0', '3:7');
    assert.deepEqual(await results(page), ['83', '59.90']);
    await typeInto(page, 'Edit1', '50.0');
    await clickOn(page, byName('Button1'));
    await waitFor(page, () => document.querySelector('.forms-error-box-text') !== null);
    assert.equal(await textOf(page, '.forms-error-box-text'), "'50.0' is not a valid floating point value.");
    await closePage(page);
  });

  test('English reads a point', async () => {
    const page = await openPage({ locale: 'en-US' });
    await calculate(page, '50.0', '60.0', '3:7');
    assert.deepEqual(await results(page), ['83', '59.90']);
    await closePage(page);
  });

  // What the browser does when the user picks other languages: navigator.language(s) change and
  // languagechange fires. A browser started in the C locale calls its language "C", which no
  // number format knows: the next language decides, and a point only when none is known.
  const changes = [
    [['de-DE'], '50,0', ['83', '59.90']],
    [['C', 'de-DE', 'en-US'], '50,0', ['83', '59.90']],
    [['C', 'en-US'], '50.0', ['83', '59.90']],
    [['C'], '50.0', ['83', '59.90']],
  ];
  for (const [languages, exam, expected] of changes) {
    test(`languages ${languages.join(', ')} while the page runs: ${exam} is read`, async () => {
      const page = await openPage({ locale: 'en-US' });
      await page.evaluate((languages) => {
        Object.defineProperty(navigator, 'language', { get: () => languages[0], configurable: true });
        Object.defineProperty(navigator, 'languages', { get: () => languages, configurable: true });
        window.dispatchEvent(new Event('languagechange'));
      }, languages);
      await calculate(page, exam, '60', '3:7');
      assert.deepEqual(await results(page), expected);
      await closePage(page);
    });
  }
});

// The words the program adds follow the browser's language, and the page says which it is in;
// the window's own (its caption, the error box of the original messages) are the design's.
describe('the program\'s own words', () => {
  const languages = [
    ['zh-CN', 'zh-CN', '打开班级成绩表', '按 Ctrl+O 打开要计算的班级成绩表；也可以把成绩表拖放到窗口上。'],
    ['en-US', 'en', 'open a class table',
      'Ctrl+O opens a class table to compute; tables can also be dropped on the window.'],
  ];
  const words = (page) =>
    page.evaluate(() => {
      const window = document.querySelector('.forms-window');
      return {
        lang: document.documentElement.lang,
        button: document.querySelector('.forms-open-files')?.textContent.trim(),
        description: document.getElementById(window.getAttribute('aria-describedby') ?? '')?.textContent,
        formLang: document.querySelector('.forms-client').closest('[lang]')?.getAttribute('lang'),
      };
    });
  for (const [locale, lang, button, description] of languages) {
    test(`in ${locale}: <html lang>, the button and the description; the original error box as designed`, async () => {
      const page = await openPage({ locale });
      assert.deepEqual(await words(page), { lang, button, description, formLang: 'zh-CN' });
      assert.equal(await page.evaluate(() => document.title), CAPTION);
      await calculate(page, 'abc', '60', '3:7');
      await waitFor(page, () => document.querySelector('.forms-error-box-text') !== null);
      assert.equal(await textOf(page, '.forms-error-box-text'), "'abc' is not a valid floating point value.");
      assert.equal(await textOf(page, '.forms-error-box-caption'), 'Scorehelper');
      await closePage(page);
    });
  }

  test('follow a change of language while the page runs', async () => {
    const page = await openPage({ locale: 'en-US' });
    const change = (list) => page.evaluate((list) => {
      Object.defineProperty(navigator, 'language', { get: () => list[0], configurable: true });
      Object.defineProperty(navigator, 'languages', { get: () => list, configurable: true });
      window.dispatchEvent(new Event('languagechange'));
    }, list);
    await change(['zh-TW', 'en-US']);  // Traditional Chinese reads the Simplified catalog until it has its own
    assert.deepEqual(await words(page), { lang: 'zh-CN', button: languages[0][2], description: languages[0][3], formLang: 'zh-CN' });
    await change(['de-DE']);
    assert.deepEqual(await words(page), { lang: 'en', button: languages[1][2], description: languages[1][3], formLang: 'zh-CN' });
    await closePage(page);
  });
});

describe('offline', () => {
  test('the service worker keeps the page: a reload with the network cut still calculates', async () => {
    const page = await openPage();
    // The worker takes the page over once it has every file (clients.claim).
    await waitFor(page, () => navigator.serviceWorker?.controller != null);
    // The network is cut at the server, the one way every engine's driver allows. The browser
    // still asks for the worker's script to look for an update; it gets nothing.
    const servedBefore = server.requested.length;
    server.setOffline(true);
    try {
      await page.reload();
      await waitForForm(page);
      const reached = server.requested.slice(servedBefore).filter((file) => file !== '/service-worker.js');
      assert.deepEqual(reached, [], 'the reload reached the server');
    } finally {
      server.setOffline(false);
    }
    await calculate(page, '50', '60', '3:7');
    assert.deepEqual(await results(page), ['83', '59.90']);
    await closePage(page);
  });

  test('the manifest names the program and an installable icon', async () => {
    const page = await openPage();
    const manifest = await page.evaluate(async () =>
      (await fetch(document.querySelector('link[rel="manifest"]').getAttribute('href'))).json());
    assert.equal(manifest.short_name, 'Scorehelper');
    assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512'));
    for (const icon of manifest.icons) {
      assert.equal(await page.evaluate(async (src) => (await fetch(src)).status, icon.src), 200, icon.src);
    }
    await closePage(page);
  });
});

describe('a program that cannot start', () => {
  // As in a browser without WebAssembly's exceptions, whose compile of the module fails.
  test('says so in both languages, in place of a form that would never answer', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'page-not-compiling-'));
    fs.cpSync(root, folder, { recursive: true });
    fs.truncateSync(path.join(folder, 'ScoreHelper.wasm'), 1000);
    const broken = await serveFolder(folder);
    const page = await engine.openPage();
    try {
      await page.goto(await broken.newOrigin() + '/');
      await waitFor(page, () => document.getElementById('page-not-started') !== null);
      const shown = await page.evaluate(() => {
        const notice = document.getElementById('page-not-started');
        return {
          role: notice.getAttribute('role'),
          texts: [...notice.querySelectorAll('p')].map((p) => [p.lang, p.textContent]),
          form: [...document.querySelectorAll('[data-forms-drawn]')].map((form) => getComputedStyle(form).display),
          started: document.documentElement.hasAttribute('data-forms-started'),
        };
      });
      assert.equal(shown.role, 'alert');
      assert.equal(shown.texts.length, 2);
      assert.match(shown.texts[0][1], /成绩统计辅助工具.*Chrome 95、Firefox 100、Safari 15\.2/);
      assert.deepEqual([shown.texts[1][0], /^Score Helper could not start in this browser/.test(shown.texts[1][1])], ['en', true]);
      assert.deepEqual(shown.form, ['none']);
      assert.equal(shown.started, false);
    } finally {
      await page.close();
      await broken.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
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
