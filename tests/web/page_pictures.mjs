// The README's pictures of the page, in Chromium, once in Chinese and once in English: the
// window with exam 50, target 60 and 3:7 computed, and the button below it in the browser's
// language. Usage: node page_pictures.mjs PAGE_FOLDER OUTPUT_FOLDER (scripts/screenshots web).
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { serveFolder } from './static_server.mjs';

const [root, out] = process.argv.slice(2).map((folder) => path.resolve(folder));
const server = await serveFolder(root);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: 'new',
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--lang=en-US'],
});
try {
  for (const [locale, file] of [['zh-CN', 'screenshot-web-zh_CN.png'], ['en-US', 'screenshot-web-en.png']]) {
    const page = await browser.newPage();
    await page.setViewport({ width: 480, height: 320 });
    const session = await page.createCDPSession();
    await session.send('Emulation.setUserAgentOverride', { userAgent: await browser.userAgent(), acceptLanguage: locale });
    await session.send('Emulation.setLocaleOverride', { locale });
    await page.goto(await server.newOrigin() + '/');
    await page.waitForFunction(() => document.activeElement?.dataset?.name === 'Edit2');
    await page.click('[data-name="Edit1"]', { clickCount: 3 });
    await page.keyboard.type('50');
    await page.click('[data-name="Button1"]');
    await page.waitForFunction(() => document.querySelector('[data-name="Edit2"]').value === '83');
    const clip = await page.evaluate(() => {
      const boxes = ['.forms-window', '.forms-open-files'].map((selector) => document.querySelector(selector).getBoundingClientRect());
      const left = Math.min(...boxes.map((box) => box.left)) - 8;
      const top = Math.min(...boxes.map((box) => box.top)) - 8;
      const right = Math.max(...boxes.map((box) => box.right)) + 8;
      const bottom = Math.max(...boxes.map((box) => box.bottom)) + 8;
      return { x: Math.max(left, 0), y: Math.max(top, 0), width: right - Math.max(left, 0), height: bottom - Math.max(top, 0) };
    });
    await page.screenshot({ path: path.join(out, file), clip });
    console.log(`page_pictures: ${path.join(out, file)}`);
    await page.close();
  }
} finally {
  await browser.close();
  await server.close?.();
}
process.exit(0);
