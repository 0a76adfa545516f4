// The program in Debian's Chromium, headless, played as a player would: the menu and its
// previews held against the Linux drawing, each game opened by a click and closed by its
// close box, the egg game with the arrow keys and its end-of-round question answered by
// Enter and then by a click on "Nie", the hat game's five picks, a slot spin by clicks
// and one by Alt+S and Alt+P, and "Koniec", which ends the program and leaves the page's
// way back. At device pixel ratio 1 all of it; at 2 the windows and their drawing. No
// error may reach the page's console. It prints the time from loading to the menu and
// the ticks a second that the page counts over the egg game's first round.
//
//   node play.js URL REFERENCE SHOTS
'use strict';
const { chromium } = require('playwright-core');
const { controlPoints, waitForWindow, waitUntilGone, launchChromium } = require('./qt-page');
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');

const [url, reference, shots] = process.argv.slice(2);
const EggsTitle = 'Vajíčka';
const HatsTitle = 'Klobúky';
const SlotsTitle = 'Automat';
const MenuTitle = 'Vendrily';
const QuestionTitle = 'Hra už skončila chceš hrať znova?';
// The egg game's two 10 ms timers (the fall and the catch) and its 1 s clock.
const EggTimers = { 10: 2, 1000: 1 };

let failures = 0;
function fail(what) {
  console.log(`FAILED: ${what}`);
  failures++;
}

// The click points of the controls, from the layout itself (web_reference points).
const at = controlPoints(reference);

// The program's windows in the page, by caption (qt-page.js).
const window = waitForWindow;
const gone = waitUntilGone;

// The window's drawing, at the page's device pixel ratio.
async function shoot(page, win, name, folder) {
  const file = `${folder}/${name}.png`;
  await page.screenshot({ path: file, clip: win.area });
  return file;
}

// The screenshot against the Linux drawing of that state at the same ratio: pictures
// pixel for pixel, text's differing pixels counted (web_reference prints one line). At
// ratio 2 the menu's previews, photographs smoothly scaled, come out a level apart here
// and there, as Qt scales with x86's vector instructions on Linux and without them in
// WebAssembly: there no more pixels may differ by over 1% than text's do.
function compare(state, file, folder, ratio) {
  let line, same;
  try {
    line = execFileSync(reference, ['compare', state, file, folder], {
      encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'],
      env: { ...process.env, QT_SCALE_FACTOR: String(ratio) },
    });
    same = true;
  } catch (e) {
    line = e.stdout ?? '';
    same = false;
  }
  process.stdout.write(`x${ratio} ${line}`);
  const text = Number(/text (\d+) of/.exec(line)?.[1]);
  if (!same && ratio !== 1 && !Number.isNaN(text)) {
    const apart = spawnSync('compare', ['-metric', 'AE', '-fuzz', '1%', file, `${folder}/${state}-linux.png`, 'null:'],
                            { encoding: 'utf8' });
    const count = Number(/^\d+/.exec(apart.stderr)?.[0]);
    console.log(`x${ratio} ${state}: pixels more than 1% apart: ${count}`);
    same = count <= text;
  }
  return same;
}

// The egg game's drawing against Linux's, where its eggs are found, one moment and the
// next few: reported, not held, as the score and the time it shows change as eggs fall
// past the basket, while the Linux drawing shows a round's start.
async function compareEggs(page, eggs) {
  for (let attempt = 0; attempt < 3; attempt++) {
    if (compare('eggs', await shoot(page, eggs, 'eggs', shots), shots, 1))
      return;
    await page.waitForTimeout(200);
  }
}

function compareOrFail(state, file, folder, ratio) {
  if (!compare(state, file, folder, ratio))
    fail(`${state} at ratio ${ratio} differs from the Linux drawing`);
}

async function click(page, win, control) {
  const point = at[control];
  await page.mouse.click(win.area.x + point.x, win.area.y + point.y);
}

async function closeBox(page, win) {
  if (!win.close)
    return fail(`${win.title} has no close box`);
  await page.mouse.click(win.close.x, win.close.y);
}

const ticks = page => page.evaluate(() => ({ now: performance.now(), ...(globalThis.vendrilyTicks ?? {}) }));

async function eggGame(page, menu) {
  await click(page, menu, 'Form1.Command1');
  const start = await ticks(page);
  const eggs = await window(page, EggsTitle);
  if (!eggs)
    return fail('the egg game did not open');
  if (!(await gone(page, MenuTitle)))
    fail('the menu stayed open beside the egg game');
  await compareEggs(page, eggs);

  // The arrow keys, with no click in the game's window first: the basket, which starts
  // at the left edge, goes right and back, and the page does not scroll.
  const basket = at['vendrila1.Image1'];
  if (!basket) {
    fail('the layout names no basket (vendrila1.Image1)');
  } else {
    // The band of the window the basket moves in.
    const band = { x: eggs.area.x, y: eggs.area.y + basket.y - 16, width: eggs.area.width, height: 32 };
    const bands = [await page.screenshot({ clip: band })];
    for (const key of ['ArrowRight', 'ArrowLeft']) {
      await page.keyboard.down(key);
      await page.waitForTimeout(1500);
      await page.keyboard.up(key);
      bands.push(await page.screenshot({ clip: band }));
      if (bands.at(-1).equals(bands.at(-2)))
        fail(`${key} did not move the basket`);
    }
    await shoot(page, eggs, 'eggs-played', shots);
  }
  const scroll = await page.evaluate(() => [window.scrollX, window.scrollY, document.scrollingElement.scrollTop]);
  if (scroll.some(s => s !== 0))
    fail(`the arrow keys scrolled the page: ${scroll}`);

  // The first round's question, a minute after the opening: the ticks the page counted.
  let box = await window(page, QuestionTitle, 90);
  const end = await ticks(page);
  if (!box)
    return fail('no question at the end of the round');
  const seconds = (end.now - start.now) / 1000;
  for (const [interval, timers] of Object.entries(EggTimers)) {
    const counted = (end[interval] ?? 0) - (start[interval] ?? 0);
    const perTimer = counted / timers / seconds;
    const owed = 1000 / interval;
    console.log(`ticks of the ${interval} ms timers: ${counted} in ${seconds.toFixed(2)} s from the opening to` +
                ` the question, ${perTimer.toFixed(2)} a second each (owed ${owed}), ` +
                `${(perTimer * 60).toFixed(0)} each a minute`);
    // A generous bound: the browser's 10 ms timeout alone gives a seventh fewer.
    if (Math.abs(perTimer - owed) > owed * 0.03)
      fail(`the ${interval} ms timers ticked ${perTimer.toFixed(2)} times a second, not ${owed}`);
  }
  // The clock ticks on while its question waits.
  const asked = await ticks(page);
  await page.waitForTimeout(2500);
  const waited = await ticks(page);
  console.log(`while the question waits: ${(waited[1000] ?? 0) - (asked[1000] ?? 0)} clock ticks in 2.5 s`);
  if ((waited[1000] ?? 0) - (asked[1000] ?? 0) < 2)
    fail('the clock stopped while its question waited');
  await shoot(page, box, 'eggs-question', shots);

  // Enter answers "Áno": a new round in the same window.
  await page.keyboard.press('Enter');
  if (!(await gone(page, QuestionTitle)))
    fail('Enter left the question open');
  await page.waitForTimeout(1000);
  if (!(await window(page, EggsTitle, 1)))
    fail('Enter (Áno) closed the egg game');

  // A click on "Nie" at the end of the second round: back to the menu.
  box = await window(page, QuestionTitle, 90);
  if (!box)
    return fail('no question at the end of the second round');
  const file = await shoot(page, box, 'eggs-question-again', shots);
  const no = answerPoints(file).no;
  if (!no)
    return fail('no answer buttons found in the question');
  await page.mouse.click(box.area.x + no.x, box.area.y + no.y);
  if (!(await gone(page, QuestionTitle)))
    fail('a click on Nie left the question open');
  if (!(await gone(page, EggsTitle)))
    fail('Nie left the egg game open');
}

// The answers' click points in a question's screenshot (web_reference finds them).
function answerPoints(file) {
  const points = {};
  try {
    for (const line of execFileSync(reference, ['answers', file], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] })
      .split('\n')) {
      const [name, x, y] = line.split(' ');
      if (name)
        points[name] = { x: Number(x), y: Number(y) };
    }
  } catch {
    // none found
  }
  return points;
}

async function hatGame(page, menu, folder, ratio, picks) {
  await click(page, menu, 'Form1.Command2');
  const hats = await window(page, HatsTitle);
  if (!hats)
    return fail('the hat game did not open');
  await page.waitForTimeout(500);
  compareOrFail('hats', await shoot(page, hats, 'hats', folder), folder, ratio);
  const before = fs.readFileSync(await shoot(page, hats, 'hats-start', folder));
  for (const [n, pick] of picks.entries()) {
    await click(page, hats, 'vendrila2.Command1');
    await page.waitForTimeout(300);
    if (n === 0)
      compareOrFail('hats-guess', await shoot(page, hats, 'hats-guess', folder), folder, ratio);
    await click(page, hats, `vendrila2.klobuk${pick}`);
    await page.waitForTimeout(300);
  }
  if (picks.length) {
    const after = fs.readFileSync(await shoot(page, hats, 'hats-picked', folder));
    if (before.equals(after))
      fail('five picks changed nothing in the hat game');
  }
  await closeBox(page, hats);
  if (!(await gone(page, HatsTitle)))
    fail('the close box left the hat game open');
}

async function slotMachine(page, menu, folder, ratio, spins) {
  await click(page, menu, 'Form1.Command3');
  const slots = await window(page, SlotsTitle);
  if (!slots)
    return fail('the slot machine did not open');
  await page.waitForTimeout(500);
  compareOrFail('slots', await shoot(page, slots, 'slots', folder), folder, ratio);
  if (spins) {
    let last = fs.readFileSync(`${folder}/slots.png`);
    // By clicks on Spustiť and Stop, then by their access keys.
    for (const [how, spin, stop] of [['clicks', null, null], ['Alt+S and Alt+P', 'Alt+KeyS', 'Alt+KeyP']]) {
      if (spin)
        await page.keyboard.press(spin);
      else
        await click(page, slots, 'vendrila3.Command1');
      await page.waitForTimeout(1000);
      const spinning = fs.readFileSync(await shoot(page, slots, `slots-spinning-${spin ? 'keys' : 'clicks'}`, folder));
      if (stop)
        await page.keyboard.press(stop);
      else
        await click(page, slots, 'vendrila3.Command1');
      await page.waitForTimeout(500);
      const stopped = fs.readFileSync(await shoot(page, slots, `slots-stopped-${spin ? 'keys' : 'clicks'}`, folder));
      if (spinning.equals(last) || stopped.equals(spinning))
        fail(`a spin by ${how} changed nothing in the slot machine`);
      last = stopped;
    }
    console.log(`tones of the bell so far: ${await page.evaluate(() => globalThis.vendrilyBeeps ?? 0)}`);
  }
  await closeBox(page, slots);
  if (!(await gone(page, SlotsTitle)))
    fail('the close box left the slot machine open');
}

// One visit of the page at a device pixel ratio; `whole` plays everything.
async function visit(browser, ratio, whole) {
  const folder = ratio === 1 ? shots : `${shots}/x${ratio}`;
  fs.mkdirSync(folder, { recursive: true });
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: ratio });
  const page = await context.newPage();
  const errors = [];
  page.on('console', m => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });
  page.on('pageerror', e => errors.push(`uncaught: ${e.message}`));
  const wasm = page.waitForResponse(r => r.url().endsWith('.wasm'));
  const loading = Date.now();
  await page.goto(url);
  const type = (await wasm).headers()['content-type'];
  if (type !== 'application/wasm')
    fail(`the server sent vendrily.wasm as ${type}`);
  let menu = await window(page, MenuTitle, 60);
  if (!menu)
    return fail(`no menu at ratio ${ratio}`);
  // Drawn: its first paint has reached the canvas.
  await page.waitForFunction(() => {
    const c = document.querySelector('#qt-shadow-container').shadowRoot.querySelector('canvas.qt-window-content');
    return c && c.width > 0;
  });
  console.log(`x${ratio}: from loading the page to the menu ${Date.now() - loading} ms`);
  await page.waitForTimeout(500);
  if (whole) {
    // Keys reach the program as soon as it is loaded, with no click first: Tab takes the
    // menu's focus on to its next button, and Shift+Tab brings it back.
    const before = await page.screenshot({ clip: menu.area });
    await page.keyboard.press('Tab');
    await page.waitForTimeout(300);
    if ((await page.screenshot({ clip: menu.area })).equals(before))
      fail('Tab right after loading, with no click first, did not reach the menu');
    await page.keyboard.press('Shift+Tab');
    await page.waitForTimeout(300);
    if (!(await page.screenshot({ clip: menu.area })).equals(before))
      fail('Shift+Tab did not bring the menu\'s focus back');
  }
  for (const preview of [1, 2, 3]) {
    if (preview > 1)
      await click(page, menu, `Form1.Label${preview}`);
    await page.waitForTimeout(300);
    compareOrFail(`menu-${preview}`, await shoot(page, menu, `menu-${preview}`, folder), folder, ratio);
  }
  await page.screenshot({ path: `${folder}/page.png` });

  if (whole)
    await eggGame(page, menu);
  if (!(menu = await window(page, MenuTitle)))
    return fail('the menu did not come back after the egg game');
  await hatGame(page, menu, folder, ratio, whole ? [1, 2, 3, 1, 2] : []);
  if (!(menu = await window(page, MenuTitle)))
    return fail('the menu did not come back after the hat game');
  await slotMachine(page, menu, folder, ratio, whole);
  if (!(menu = await window(page, MenuTitle)))
    return fail('the menu did not come back after the slot machine');

  // "Koniec" ends the program: the page offers its way back, which starts it again.
  await click(page, menu, 'Form1.Command4');
  if (!(await gone(page, MenuTitle)))
    fail('Koniec left the menu open');
  try {
    await page.waitForSelector('#again', { state: 'visible', timeout: 10000 });
    await page.screenshot({ path: `${folder}/ended.png` });
    await page.click('#again');
    if (!(await window(page, MenuTitle, 60)))
      fail('the way back did not start the program again');
  } catch {
    fail('after Koniec the page offers no way back');
  }
  for (const error of errors)
    fail(`the page's console at ratio ${ratio}: ${error}`);
  await context.close();
}

(async () => {
  const browser = await launchChromium(chromium);
  try {
    await visit(browser, 2, false);
    await visit(browser, 1, true);
  } finally {
    await browser.close();
  }
  if (failures) {
    console.log(`${failures} failed.`);
    process.exit(1);
  }
  console.log('The program played in Chromium as on Linux.');
})().catch(e => {
  console.log(`FAILED: ${e.stack ?? e}`);
  process.exit(1);
});
