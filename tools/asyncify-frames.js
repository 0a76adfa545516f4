// The stacks that wait in the question box, as the page plays them in Debian's Chromium,
// held against dist/web/asyncify-only.txt: each frame of each must match a line there,
// or the page built with that list breaks the first time that stack waits. The page must
// keep its functions' names and instrument every function, so that every stack waits:
//
//   sudo tools/build-web -DVENDRILY_WEB_ASYNCIFY=all -DVENDRILY_WEB_FUNCTION_NAMES=ON
//   NODE_PATH=/var/cache/vendrily/web-test/node_modules \
//       node tools/asyncify-frames.js build-web/site build/tests/web/web_reference
//
// It asks the question by every way the program has: the egg game's clock, the slot
// machine's button by a click, by Alt+S and Alt+P, by Space and by a touch. It prints the
// frames of each stack, innermost first, those no line matches marked, and fails when
// there is one. About three minutes.
'use strict';
const { chromium } = require('playwright-core');
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const { controlPoints, waitForWindow, launchChromium } = require('../tests/web/qt-page');

const [site, reference] = process.argv.slice(2);
const listFile = path.join(__dirname, '..', 'dist', 'web', 'asyncify-only.txt');
const patterns = fs.readFileSync(listFile, 'utf8').split('\n').filter(l => l && !l.startsWith('#'))
  .map(l => new RegExp(`^${l.replace(/[.+?^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '.*')}$`));
const at = controlPoints(reference);
const QuestionTitles = ['Hra už skončila chceš hrať znova?'];

// The page's program, with each suspension's stack kept in the page.
async function open(browser, url, touch) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, serviceWorkers: 'block',
                                             hasTouch: touch });
  await context.addInitScript(() => { Error.stackTraceLimit = 1000; });
  await context.route(/\/vendrily\.[0-9a-f]+\.js$/, async route => {
    const response = await route.fetch();
    const body = (await response.text()).replace(/function qt_asyncify_suspend_js\(\)\s*\{/,
      '$& (globalThis.vendrilyStacks ??= []).push(new Error().stack);');
    await route.fulfill({ response, body });
  });
  const page = await context.newPage();
  await page.goto(url);
  return { context, page, menu: await waitForWindow(page, 'Vendrily', 60) };
}

const stacks = async page => page.evaluate(() => globalThis.vendrilyStacks ?? []);

// A question's window: any window whose caption is not a game's or the menu's.
async function question(page, seconds) {
  for (let i = 0; i < seconds * 10; i++) {
    const found = await page.evaluate(() => [...(document.querySelector('#qt-shadow-container')?.shadowRoot
      ?.querySelectorAll('.qt-window .window-name') ?? [])].map(n => n.textContent));
    const other = found.find(t => !['Vendrily', 'Vajíčka', 'Klobúky', 'Automat'].includes(t));
    if (other)
      return other;
    await page.waitForTimeout(100);
  }
  return null;
}

// The slot machine, spun and stopped by PRESS on its button until its money is gone
// and it asks; the first press may take the focus (FIRST).
async function slotMachine(page, menu, press, first = press) {
  await page.mouse.click(menu.area.x + at['Form1.Command3'].x, menu.area.y + at['Form1.Command3'].y);
  const slots = await waitForWindow(page, 'Automat');
  const button = { x: slots.area.x + at['vendrila3.Command1'].x, y: slots.area.y + at['vendrila3.Command1'].y };
  for (let i = 0; i < 400; i++) {
    await (i === 0 ? first : press)(button);
    await page.waitForTimeout(120);
    if (await question(page, 0.2))
      return true;
  }
  return false;
}

const ways = {
  'the egg game\'s clock': async (page, menu) => {
    await page.mouse.click(menu.area.x + at['Form1.Command1'].x, menu.area.y + at['Form1.Command1'].y);
    return !!(await question(page, 75));
  },
  'a click on the slot machine\'s button': (page, menu) => slotMachine(page, menu, b => page.mouse.click(b.x, b.y)),
  'Alt+S and Alt+P': (page, menu) => {
    let spinning = false;
    return slotMachine(page, menu, () => page.keyboard.press((spinning = !spinning) ? 'Alt+KeyS' : 'Alt+KeyP'));
  },
  'Space on the focused button': (page, menu) =>
    slotMachine(page, menu, () => page.keyboard.press('Space'), b => page.mouse.click(b.x, b.y)),
  'a touch on the slot machine\'s button': (page, menu) => slotMachine(page, menu, b => page.touchscreen.tap(b.x, b.y)),
};

(async () => {
  const server = spawn(path.join(__dirname, 'serve-web'), ['--quiet', '--port', '0', site],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise(resolve => server.stdout.once('data', l => resolve(/http:\/\/\S+/.exec(String(l))[0])));
  const browser = await launchChromium(chromium);
  let unmatched = 0;
  try {
    for (const [way, ask] of Object.entries(ways)) {
      const { context, page, menu } = await open(browser, url, way.includes('touch'));
      const asked = menu && await ask(page, menu);
      const waited = await stacks(page);
      console.log(`== ${way}: ${asked ? 'asked' : 'NOT ASKED'}, ${waited.length} suspensions`);
      const frames = new Set();
      for (const stack of waited)
        for (const line of stack.split('\n'))
          if (/\(wasm:\/\//.test(line))
            frames.add((/at (.*) \(wasm:\/\//.exec(line)?.[1] ?? line.trim()).replace(/^[\w.-]+\.wasm\./, ''));
      for (const frame of frames) {
        const matched = patterns.some(p => p.test(frame));
        unmatched += matched ? 0 : 1;
        console.log(`  ${matched ? '   ' : 'NO '} ${frame}`);
      }
      if (!asked || !waited.length)
        unmatched++;
      await context.close();
    }
  } finally {
    await browser.close();
    server.kill('SIGTERM');
  }
  console.log(unmatched ? `${unmatched} frames or ways not covered by ${listFile}.` : `Every frame matches ${listFile}.`);
  process.exit(unmatched ? 1 : 0);
})().catch(e => {
  console.log(`FAILED: ${e.stack ?? e}`);
  process.exit(1);
});
