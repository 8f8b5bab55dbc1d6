// Class tables in the page, in the engine SCOREHELPER_WEB_ENGINE names: a file picked through the
// "open a class table" button or dropped on the window comes back as a download with the bytes
// scorecalc --csv writes for it, the form's ratio and target standing for --ratio and --target;
// a table that can't be used gets the error box with scorecalc --table's reason; nothing leaves the page.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { describe } from 'node:test';

import { classTables, encodedTables, tableWithoutExamColumn, unusableTables } from './class_table_cases.mjs';
import {
  answerChoice, byName, choiceDialog, CLASS_TABLE_ACCEPT, clickOn, closePage, ctrlOSeen, exists, focus, OPEN_FILES, openPage,
  openWithCtrlO, pageErrors, requestLogs, selectRatio, test, textOf, texts, typeInto, waitFor, watchCtrlO,
} from './page_session.mjs';
import { scorecalcRefusal, scorecalcTable } from './scorecalc.mjs';
const bytesOf = (text) => Buffer.from(text, 'binary');

// Once the service worker has every file of the page, the page needs nothing more: from then on
// any request it makes is noted.
async function openQuietPage() {
  const page = await openPage();
  await waitFor(page, () => navigator.serviceWorker?.controller != null);
  return { page, logs: await requestLogs(page) };
}

// What reached any log since then, but for the download's own blob and the page's icon, which a
// browser fetches for its tab when it pleases.
async function requestsSince(page, logs) {
  const icon = await page.evaluate(() => document.querySelector('link[rel=icon]').href);
  const now = await requestLogs(page);
  const since = Object.keys(now).flatMap((log) => now[log].slice(logs[log].length));
  return since.filter((url) => !url.startsWith('blob:') && url !== icon);
}

// The files the browser saved, as { name, bytes }, once there are `count` of them, each as large
// as the blob the page offered under its name.
async function downloads(page, count) {
  const sizes = new Map((await page.evaluate(() => window.testProbe.offered)).map(({ name, size }) => [name, size]));
  const whole = (saved) => saved.length >= count && saved.every(({ name, bytes }) => sizes.get(name) === bytes.length);
  const deadline = Date.now() + 15000;
  let saved = page.downloads();
  while (!whole(saved) && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    saved = page.downloads();
  }
  return saved;
}

const boxText = (page, box) => textOf(page, `dialog.forms-${box}[open] p`);

async function setFields(page, target, ratio) {
  await typeInto(page, 'Edit3', target);
  await selectRatio(page, ratio);
}

// Files dropped on the window as a file manager drops them: dragged over, then dropped.
const drop = (page, files) =>
  page.evaluate((files) => {
    const transfer = new DataTransfer();
    for (const { name, bytes } of files) {
      transfer.items.add(new File([new Uint8Array(bytes)], name, { type: 'text/csv' }));
    }
    const window = document.querySelector('.forms-window');
    for (const type of ['dragenter', 'dragover', 'drop']) {
      window.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: transfer }));
    }
  }, files.map(({ name, bytes }) => ({ name, bytes: Array.from(bytes) })));

describe('a class table', () => {
  test('picked through the button comes back as a download with the bytes scorecalc writes', async () => {
    const { page, logs } = await openQuietPage();
    for (const [i, table] of classTables.entries()) {
      await setFields(page, table.target, table.ratio);
      const before = await texts(page);
      assert.equal(before.Edit3, table.target);
      await page.setFiles(OPEN_FILES, [{ name: table.name, bytes: bytesOf(table.input) }]);
      await waitFor(page, () => document.querySelector('dialog.forms-information-box[open]') !== null);
      assert.equal(await boxText(page, 'information-box'), table.summary);
      await clickOn(page, 'dialog.forms-information-box[open] button');
      const saved = await downloads(page, i + 1);
      assert.equal(saved.length, i + 1, 'one download per table');
      const download = saved.find(({ name }) => name === table.name.replace(/(\.csv)?$/, '-scores.csv'));
      assert.ok(download, `${table.name}: downloads ${saved.map(({ name }) => name)}`);
      assert.deepEqual(download.bytes, bytesOf(table.output), table.name);
      assert.deepEqual(await texts(page), before);
    }
    assert.deepEqual(await requestsSince(page, logs), []);
    assert.deepEqual(await pageErrors(page), []);
    await closePage(page);
  });

  // One row of 17 MiB: more than the module's memory at start, and quick to compute.
  test('larger than the module\'s memory at start comes back whole', async () => {
    const page = await openPage();
    await setFields(page, '60', '3:7');
    const note = 'x'.repeat(17 << 20);
    await page.setFiles(OPEN_FILES, [{ name: 'large.csv', bytes: bytesOf(`exam,note\n50,${note}\n`) }]);
    await waitFor(page, () => document.querySelector('dialog.forms-information-box[open]') !== null);
    assert.equal(await boxText(page, 'information-box'), "1 row computed, 0 with an error, saved to 'large-scores.csv'.");
    const [saved] = await downloads(page, 1);
    assert.equal(saved?.name, 'large-scores.csv');
    assert.ok(saved.bytes.equals(bytesOf(`exam,note,coursework,total,error\n50,${note},83,59.90,\n`)), 'the bytes differ');
    assert.deepEqual(await pageErrors(page), []);
    await closePage(page);
  });

  // Read and written in many pieces, several a slice, through buffers the page reuses: each row
  // names itself, so a piece lost, repeated or overwritten shows.
  test('of many rows comes back whole and in order', async () => {
    const page = await openPage();
    await setFields(page, '60', '3:7');
    const rows = Array.from({ length: 20000 }, (_, i) => `${String(i).padStart(6, '0')} ${'.'.repeat(120)},50`);
    const input = `name,exam\n${rows.join('\n')}\n`;
    const output = `name,exam,coursework,total,error\n${rows.map((row) => `${row},83,59.90,`).join('\n')}\n`;
    await page.setFiles(OPEN_FILES, [{ name: 'long.csv', bytes: bytesOf(input) }]);
    await waitFor(page, () => document.querySelector('dialog.forms-information-box[open]') !== null);
    assert.equal(await boxText(page, 'information-box'), "20000 rows computed, 0 with an error, saved to 'long-scores.csv'.");
    const [saved] = await downloads(page, 1);
    assert.equal(saved?.name, 'long-scores.csv');
    assert.ok(saved.bytes.equals(bytesOf(output)), 'the bytes differ');
    assert.deepEqual(await pageErrors(page), []);
    await closePage(page);
  });

  test('that can\'t be used gets the error box with scorecalc\'s reason, and no download', async () => {
    const { page, logs } = await openQuietPage();
    await clickOn(page, byName('Button1'));  // results that differ from the start's
    const before = await texts(page);
    for (const table of unusableTables) {
      await page.setFiles(OPEN_FILES, [{ name: table.name, bytes: bytesOf(table.input) }]);
      await waitFor(page, () => document.querySelector('dialog.forms-error-box[open]') !== null);
      const reason = scorecalcRefusal({ name: table.name, bytes: bytesOf(table.input) });
      assert.ok(reason.startsWith(`'${table.name}': `), reason);
      assert.equal(await textOf(page, '.forms-error-box-text'), `${reason}.`);
      await page.press('Escape');
      await waitFor(page, () => document.querySelector('dialog') === null);
      assert.deepEqual(await texts(page), before);
    }
    assert.deepEqual(await page.evaluate(() => window.testProbe.offered), []);
    assert.deepEqual(page.downloads(), []);
    assert.deepEqual(await requestsSince(page, logs), []);
    assert.deepEqual(await pageErrors(page), []);
    await closePage(page);
  });

  // The summary and the reasons a table can't be used are in the browser's language; the table
  // itself comes back the same, and the box's button is in the same language.
  test('in Chinese: the summary and an unusable table\'s box say it in Chinese, the download is the same', async () => {
    const page = await openPage({ locale: 'zh-CN' });
    const table = classTables[0];
    await setFields(page, table.target, table.ratio);
    await page.setFiles(OPEN_FILES, [{ name: table.name, bytes: bytesOf(table.input) }]);
    await waitFor(page, () => document.querySelector('dialog.forms-information-box[open]') !== null);
    assert.equal(await boxText(page, 'information-box'), "已计算 2 行，其中 0 行有错误，已保存到 'crlf-scores.csv'。");
    assert.equal(await textOf(page, 'dialog.forms-information-box[open] button'), '确定');
    await clickOn(page, 'dialog.forms-information-box[open] button');
    const [download] = await downloads(page, 1);
    assert.equal(download.bytes.toString('binary'), table.output);
    await page.setFiles(OPEN_FILES, [{ name: 'open.csv', bytes: bytesOf('exam\n"50\n') }]);
    await waitFor(page, () => document.querySelector('dialog.forms-error-box[open]') !== null);
    assert.equal(await textOf(page, '.forms-error-box-text'), "'open.csv': 输入不是有效的 CSV：第 2 行：带引号的字段没有结束引号.");
    assert.equal(await textOf(page, 'dialog.forms-error-box[open] button'), '确定');
    await page.press('Escape');
    await closePage(page);
  });

  test('that can\'t be read gets the error box with the browser\'s reason, and no download', async () => {
    const { page, logs } = await openQuietPage();
    const before = await texts(page);
    // As the browser answers for a file removed since it was picked, however the page reads it.
    await page.evaluate(() => {
      const refusal = () => new DOMException('The requested file could not be read.', 'NotReadableError');
      Blob.prototype.arrayBuffer = () => Promise.reject(refusal());
      Blob.prototype.stream = () => new ReadableStream({ type: 'bytes', pull: (controller) => controller.error(refusal()) });
    });
    await page.setFiles(OPEN_FILES, [{ name: 'gone.csv', bytes: bytesOf('exam\n50\n') }]);
    await waitFor(page, () => document.querySelector('dialog.forms-error-box[open]') !== null);
    assert.equal(await textOf(page, '.forms-error-box-text'), "cannot read 'gone.csv': The requested file could not be read.");
    assert.deepEqual(await texts(page), before);
    assert.deepEqual(await page.evaluate(() => window.testProbe.offered), []);
    assert.deepEqual(await requestsSince(page, logs), []);
    await closePage(page);
  });

  // The result waits for its download in the page's own storage, where the engine has one.
  test('that can\'t be saved gets the error box, no download and nothing left in storage', async (t) => {
    const page = await openPage();
    if (!await page.evaluate(() => typeof FileSystemWritableFileStream !== 'undefined')) {
      t.skip('no page storage in this engine: results wait as blobs, which have no failure to test');
      await closePage(page);
      return;
    }
    const [table] = classTables;
    await setFields(page, table.target, table.ratio);
    await page.evaluate(() => {
      FileSystemWritableFileStream.prototype.write = () => Promise.reject(new DOMException('The disk is full.', 'QuotaExceededError'));
    });
    await page.setFiles(OPEN_FILES, [{ name: table.name, bytes: bytesOf(table.input) }]);
    await waitFor(page, () => document.querySelector('dialog.forms-error-box[open]') !== null);
    assert.equal(await textOf(page, '.forms-error-box-text'), "Cannot save 'crlf-scores.csv': The disk is full.");
    assert.equal(await exists(page, 'dialog.forms-information-box'), false);
    await waitFor(page, async () => {
      const folder = await (await navigator.storage.getDirectory()).getDirectoryHandle('results', { create: true });
      return (await folder.keys().next()).done;
    });
    assert.deepEqual(await page.evaluate(() => window.testProbe.offered), []);
    assert.deepEqual(page.downloads(), []);
    await closePage(page);
  });

  test('dropped on the window is computed too', async () => {
    const { page, logs } = await openQuietPage();
    const [table] = classTables;
    await setFields(page, table.target, table.ratio);
    await drop(page, [{ name: table.name, bytes: bytesOf(table.input) }]);
    await waitFor(page, () => document.querySelector('dialog.forms-information-box[open]') !== null);
    assert.equal(await boxText(page, 'information-box'), table.summary);
    await clickOn(page, 'dialog.forms-information-box[open] button');
    const saved = await downloads(page, 1);
    assert.deepEqual(saved, [{ name: 'crlf-scores.csv', bytes: bytesOf(table.output) }]);
    assert.deepEqual(await requestsSince(page, logs), []);
    await closePage(page);
  });

  // The browser's downloads panel may take the keyboard from the page while the summary is up;
  // a screen reader says nothing of the focus it finds in the page on coming back, so the box
  // says its message through a live region of its own then, and only then.
  test('its summary is said again once the page gets the keyboard back', async () => {
    const page = await openPage();
    const [table] = classTables;
    await drop(page, [{ name: table.name, bytes: bytesOf(table.input) }]);
    await waitFor(page, () => document.querySelector('dialog.forms-information-box[open]') !== null);
    const said = () => page.evaluate(() => Array.from(document.querySelectorAll(
      'dialog.forms-information-box[open] [role=status][aria-live=polite]'), (region) => region.textContent).join('|'));
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.equal(await said(), '', 'nothing said while the page kept the keyboard');
    for (let back = 0; back < 2; ++back) {
      await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
      await waitFor(page, (summary) => Array.from(document.querySelectorAll('dialog.forms-information-box[open] [role=status]'))
        .some((region) => region.textContent === summary), table.summary, `said on coming back (${back + 1})`);
    }
    await clickOn(page, 'dialog.forms-information-box[open] button');
    assert.deepEqual(await pageErrors(page), []);
    await closePage(page);
  });
});

// A table in every encoding it comes in, picked either way, comes back in that encoding and form
// with the bytes scorecalc --table writes for it.
describe('a class table in any encoding', () => {
  const ways = {
    button: (page, files) => page.setFiles(OPEN_FILES, files),
    'Ctrl+O': (page, files) => openWithCtrlO(page, files),
  };
  for (const [way, pick] of Object.entries(ways)) {
    test(`picked through ${way} comes back as scorecalc --table writes it`, async () => {
      const { page, logs } = await openQuietPage();
      for (const [i, table] of encodedTables.entries()) {
        await setFields(page, table.target, table.ratio);
        await pick(page, [{ name: table.name, bytes: table.bytes }]);
        await waitFor(page, () => document.querySelector('dialog.forms-information-box[open]') !== null);
        assert.equal(await boxText(page, 'information-box'), `${table.summary}, saved to '${table.saved}'.`);
        await clickOn(page, 'dialog.forms-information-box[open] button');
        const saved = await downloads(page, i + 1);
        const download = saved.find(({ name }) => name === table.saved);
        assert.ok(download, `${table.name}: downloads ${saved.map(({ name }) => name)}`);
        assert.deepEqual(download.bytes, scorecalcTable(table), table.name);
      }
      assert.deepEqual(await requestsSince(page, logs), []);
      assert.deepEqual(await pageErrors(page), []);
      await closePage(page);
    });
  }
});

// A workbook, LibreOffice's grade book, comes back as a workbook: downloaded as NAME-scores.xlsx
// with the workbook's media type and the bytes scorecalc --table writes for it, picked either way.
const WORKBOOK_TYPE = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

describe('a workbook', () => {
  const bytes = fs.readFileSync(new URL('../table/fixtures/class-workbook.xlsx', import.meta.url));

  test('picked through the button or Ctrl+O comes back as the workbook scorecalc writes', async () => {
    const { page, logs } = await openQuietPage();
    await setFields(page, '60', '3:7');
    const ways = [
      ['button', 'class.xlsx', (files) => page.setFiles(OPEN_FILES, files)],
      ['Ctrl+O', 'class-again.xlsx', (files) => openWithCtrlO(page, files)],
    ];
    for (const [i, [way, name, pick]] of ways.entries()) {
      const savedName = name.replace(/\.xlsx$/, '-scores.xlsx');
      await pick([{ name, bytes }]);
      await waitFor(page, () => document.querySelector('dialog.forms-information-box[open]') !== null);
      assert.equal(await boxText(page, 'information-box'), `8 rows computed, 2 with an error, saved to '${savedName}'.`, way);
      await clickOn(page, 'dialog.forms-information-box[open] button');
      const saved = await downloads(page, i + 1);
      const download = saved.find((file) => file.name === savedName);
      assert.ok(download, `${way}: downloads ${saved.map((file) => file.name)}`);
      assert.ok(download.bytes.equals(scorecalcTable({ name, bytes, target: '60', ratio: '3:7' })), `${way}: the bytes differ`);
      const offered = await page.evaluate(() => window.testProbe.offered);
      assert.equal(offered.find((file) => file.name === savedName)?.type, WORKBOOK_TYPE, way);
    }
    assert.deepEqual(await requestsSince(page, logs), []);
    assert.deepEqual(await pageErrors(page), []);
    await closePage(page);
  });
});

// An Excel 97-2003 workbook, read in the page by the same reader as scorecalc's, comes back as
// an .xlsx named apart from an .xlsx's result, NAME-scores (xls).xlsx, with the bytes scorecalc
// --table writes for it.
describe('an Excel 97-2003 workbook', () => {
  const bytes = fs.readFileSync(new URL('../table/fixtures/class-excel97.xls', import.meta.url));

  test('picked comes back as the .xlsx scorecalc writes', async () => {
    const { page, logs } = await openQuietPage();
    await setFields(page, '60', '3:7');
    await page.setFiles(OPEN_FILES, [{ name: 'class.xls', bytes }]);
    await waitFor(page, () => document.querySelector('dialog.forms-information-box[open]') !== null);
    assert.equal(await boxText(page, 'information-box'), "6 rows computed, 2 with an error, saved to 'class-scores (xls).xlsx'.");
    await clickOn(page, 'dialog.forms-information-box[open] button');
    const saved = await downloads(page, 1);
    const download = saved.find((file) => file.name === 'class-scores (xls).xlsx');
    assert.ok(download, `downloads ${saved.map((file) => file.name)}`);
    assert.ok(download.bytes.equals(scorecalcTable({ name: 'class.xls', bytes, target: '60', ratio: '3:7' })), 'the bytes differ');
    const offered = await page.evaluate(() => window.testProbe.offered);
    assert.equal(offered.find((file) => file.name === 'class-scores (xls).xlsx')?.type, WORKBOOK_TYPE);
    assert.deepEqual(await requestsSince(page, logs), []);
    assert.deepEqual(await pageErrors(page), []);
    await closePage(page);
  });
});

// A table whose exam column the program can't tell asks for it with the header's names; the
// column picked is computed as scorecalc --exam-column computes it, a cancel leaves everything.
describe('a class table without a known exam column', () => {
  const table = tableWithoutExamColumn;

  test('asks for the column, and computes with the one picked by keys or mouse', async () => {
    const { page, logs } = await openQuietPage();
    await setFields(page, table.target, table.ratio);
    for (const [i, how] of ['keys', 'mouse'].entries()) {
      // A name of its own each time: a browser saves a second file of one name under another.
      const name = `final-${how}.csv`;
      await focus(page, 'Edit3');
      await page.setFiles(OPEN_FILES, [{ name, bytes: table.bytes }]);
      await waitFor(page, () => document.querySelector('dialog.forms-choice-dialog[open]') !== null);
      const box = await choiceDialog(page);
      assert.equal(box.name, 'Scorehelper');
      assert.equal(box.modal, true);
      assert.notEqual(box.prompt.trim(), '', 'the list is labelled by the prompt');
      assert.deepEqual(box.items, table.columns);
      assert.equal(box.focused, true, 'the list has the focus');
      assert.equal(box.picked, -1, 'no column is offered as picked');
      await answerChoice(page, how, table.exam);
      await waitFor(page, () => document.querySelector('dialog.forms-information-box[open]') !== null);
      assert.equal(await exists(page, 'dialog.forms-choice-dialog'), false);
      assert.equal(await boxText(page, 'information-box'), `${table.summary}, saved to 'final-${how}-scores.csv'.`);
      await clickOn(page, 'dialog.forms-information-box[open] button');
      await waitFor(page, () => document.activeElement?.dataset?.name === 'Edit3', undefined, 'the focus back on Edit3');
      const saved = await downloads(page, i + 1);
      assert.equal(saved.length, i + 1, 'one download per table');
      assert.deepEqual(saved.find((download) => download.name === `final-${how}-scores.csv`)?.bytes,
        scorecalcTable({ ...table, options: [`--exam-column=${table.exam}`] }), how);
    }
    assert.deepEqual(await requestsSince(page, logs), []);
    assert.deepEqual(await pageErrors(page), []);
    await closePage(page);
  });

  test('cancelled, by Esc or Cancel, computes nothing and puts the focus back', async () => {
    const page = await openPage();
    await setFields(page, table.target, table.ratio);
    const before = await texts(page);
    for (const how of ['Escape', 'Cancel']) {
      await focus(page, 'Edit1');
      await page.setFiles(OPEN_FILES, [{ name: table.name, bytes: table.bytes }]);
      await waitFor(page, () => document.querySelector('dialog.forms-choice-dialog[open]') !== null);
      await answerChoice(page, how);
      await waitFor(page, () => document.querySelector('dialog') === null);
      await waitFor(page, () => document.activeElement?.dataset?.name === 'Edit1', undefined, `the focus back on Edit1 after ${how}`);
      // Anything the page did with a cancelled table would have happened by its next task.
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 200)));
      assert.equal(await exists(page, 'dialog'), false, how);
      assert.deepEqual(await texts(page), before);
    }
    assert.deepEqual(await page.evaluate(() => window.testProbe.offered), []);
    assert.deepEqual(page.downloads(), []);
    assert.deepEqual(await pageErrors(page), []);
    await closePage(page);
  });
});

// Ctrl+O opens the browser's file chooser through the form's file input, wherever the focus is;
// the browser's own "open file" never follows.
describe('a class table opened with Ctrl+O', () => {
  // The chooser opened within the key's user activation, as the only one, offering class tables.
  function assertOpenedOnce(seen) {
    assert.deepEqual(seen.prevented, [true], 'the key\'s own action held back');
    assert.deepEqual(seen.opened, [{ active: true, accept: CLASS_TABLE_ACCEPT }], `chooser ${seen.how}`);
  }

  test('picked in the chooser comes back as a download, the focus anywhere in the window', async () => {
    const { page, logs } = await openQuietPage();
    const [table] = classTables;
    await setFields(page, table.target, table.ratio);
    const before = await texts(page);
    for (const [i, name] of ['Edit1', 'ComboBox1', 'Button1'].entries()) {
      await focus(page, name);
      // A name of its own each time: a browser saves a second file of one name under another.
      const fileName = `${name}.csv`;
      assertOpenedOnce(await openWithCtrlO(page, [{ name: fileName, bytes: bytesOf(table.input) }]));
      await waitFor(page, () => document.querySelector('dialog.forms-information-box[open]') !== null);
      assert.equal(await boxText(page, 'information-box'), table.summary.replace(table.name.replace(/\.csv$/, ''), name));
      // Clicked: Firefox's window may have lost the keyboard to its download by now.
      await clickOn(page, 'dialog.forms-information-box[open] button');
      await waitFor(page, (name) => document.activeElement?.dataset?.name === name, name, `the focus back on ${name}`);
      const saved = await downloads(page, i + 1);
      assert.equal(saved.length, i + 1, 'one download per table');
      assert.deepEqual(saved.find((download) => download.name === `${name}-scores.csv`)?.bytes, bytesOf(table.output), fileName);
      assert.deepEqual(await texts(page), before);
    }
    assert.deepEqual(await requestsSince(page, logs), []);
    assert.deepEqual(await pageErrors(page), []);
    await closePage(page);
  });

  test('cancelled leaves everything as it was, and the button picks as before', async () => {
    const page = await openPage();
    const [table] = classTables;
    await setFields(page, table.target, table.ratio);
    const before = await texts(page);
    assertOpenedOnce(await openWithCtrlO(page, null));
    // Anything the page did with a cancelled chooser would have happened by its next task.
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 200)));
    assert.equal(await exists(page, 'dialog'), false);
    assert.deepEqual(await texts(page), before);
    assert.deepEqual(await page.evaluate(() => window.testProbe.offered), []);
    assert.equal(await page.evaluate((selector) => document.querySelector(selector).accept, OPEN_FILES), CLASS_TABLE_ACCEPT);
    await page.setFiles(OPEN_FILES, [{ name: table.name, bytes: bytesOf(table.input) }]);
    await waitFor(page, () => document.querySelector('dialog.forms-information-box[open]') !== null);
    assert.equal(await boxText(page, 'information-box'), table.summary);
    assert.deepEqual(await pageErrors(page), []);
    await closePage(page);
  });

  // The window behind a modal box takes no input; the key still never reaches the browser.
  test('does nothing while a box is open', async () => {
    const page = await openPage();
    const [unusable] = unusableTables;
    await page.setFiles(OPEN_FILES, [{ name: unusable.name, bytes: bytesOf(unusable.input) }]);
    await waitFor(page, () => document.querySelector('dialog.forms-error-box[open]') !== null);
    await watchCtrlO(page);
    await page.press('Control+O');
    assert.deepEqual(await ctrlOSeen(page), { prevented: [true], opened: [] });
    assert.equal(await exists(page, 'dialog.forms-error-box[open]'), true);
    await page.press('Escape');
    await waitFor(page, () => document.querySelector('dialog') === null);
    assertOpenedOnce(await openWithCtrlO(page, null));
    assert.deepEqual(await pageErrors(page), []);
    await closePage(page);
  });
});
