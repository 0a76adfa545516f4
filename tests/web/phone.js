// The program in Chromium's phone emulation (a phone's viewport and device pixel ratio,
// touch alone), played as a player with a phone would, held upright at 390 × 844 and on
// its side at 844 × 390 (ratio 3), and at 360 × 640 (ratio 2): every window, the
// question too, whole in the page and drawn sharp (the menu and the hat and slot games
// held against the Linux drawing at the phone's ratio); the page neither zooms nor
// scrolls; a preview and each game opened by a tap; a whole egg round played by touch
// alone (taps beside the basket, a finger held, a finger dragged, a touch the system
// takes back and the tap after it) to its question, answered by a tap; the hat game and
// the slot machine played by taps, and a touch on a button taken back clicking nothing.
// On a page smaller than the menu (320 × 480) the menu is scaled to fit and a tap still
// opens the game under the finger; a phone turned on its side keeps its windows whole.
// No error and no warning may reach the page's console. It prints the basket's columns
// and the round's score. Only Chromium emulates a phone so, through the DevTools protocol.
//
//   node phone.js chromium URL REFERENCE SHOTS
'use strict';
const { fail, conclude } = require('./verdict');
const { controlPoints, windows, waitForWindow, waitUntilGone, launchChromium } = require('./qt-page');
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');

const [browserName, url, reference, shots] = process.argv.slice(2);
const Titles = { menu: 'Vendrily', eggs: 'Vajíčka', hats: 'Klobúky', slots: 'Automat',
                 question: 'Hra už skončila chceš hrať znova?' };
const Phones = [
  { name: 'upright', width: 390, height: 844, ratio: 3 },
  { name: 'on-its-side', width: 844, height: 390, ratio: 3 },
  { name: 'small', width: 360, height: 640, ratio: 2 },
];
// The egg game's basket: eight columns 32 pixels wide, its top 192 pixels down.
const Column = 32;
const BasketTop = 192;


// The controls' points in window pixels, from the layout (web_reference points).
const at = controlPoints(reference);

// The program's windows in the page (qt-page.js): once shown, or gone.
const shown = waitForWindow;
const closed = waitUntilGone;
// The window if it is shown now.
const shownNow = async (page, title) =>
  (await windows(page).catch(() => [])).find(w => w.title === title && w.area.width > 0) ?? null;

// A point of a window's client area (window pixels) in the page, as the window is shown.
function inPage(win, point) {
  return { x: win.area.x + point.x * win.scale, y: win.area.y + point.y * win.scale };
}

const tap = (page, point) => page.touchscreen.tap(point.x, point.y);
const tapControl = (page, win, form, control) => tap(page, inPage(win, at[`${form}.${control}`]));

// A finger through the DevTools protocol: put down, moved, lifted, or taken back by the
// system (touchCancel, which Chromium hands the page as pointercancel).
const finger = {
  down: (cdp, p) => cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y }] }),
  move: (cdp, p) => cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: p.x, y: p.y }] }),
  up: cdp => cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }),
  cancel: cdp => cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] }),
};

// Whole: the frame inside the page. Sharp: shown at its own size, its canvas holding a
// pixel for each of the page's device pixels.
function expectWhole(win, what, phone) {
  const f = win.frame;
  const inside = f.x >= -0.5 && f.y >= -0.5 && f.x + f.width <= phone.width + 0.5 && f.y + f.height <= phone.height + 0.5;
  // Pixels of the canvas a CSS pixel of the page: the phone's ratio when sharp.
  const density = win.canvas.width / win.area.width;
  console.log(`${phone.name}: ${what}: frame ${f.width.toFixed(1)}x${f.height.toFixed(1)}+${f.x.toFixed(1)}+` +
              `${f.y.toFixed(1)}, canvas ${win.canvas.width}x${win.canvas.height} for ` +
              `${win.area.width.toFixed(1)}x${win.area.height.toFixed(1)} CSS pixels` +
              `${win.scale !== 1 ? `, shown at ${win.scale.toFixed(3)}` : ''}`);
  if (!inside)
    fail(`${phone.name}: ${what} is not whole on the page`);
  return Math.abs(win.scale - 1) < 0.01 && Math.abs(density - phone.ratio) < 0.01;
}

function expectSharp(win, what, phone) {
  if (!expectWhole(win, what, phone))
    fail(`${phone.name}: ${what} is scaled (${win.scale.toFixed(3)}), not drawn at the phone's ratio`);
}

// The window's client area against the Linux drawing of that state at the phone's ratio.
async function compareOrFail(page, win, state, folder, ratio) {
  const file = `${folder}/${state}.png`;
  await page.screenshot({ path: file, clip: win.area });
  let line;
  let same = true;
  try {
    line = execFileSync(reference, ['compare', state, file, folder], {
      encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], env: { ...process.env, QT_SCALE_FACTOR: String(ratio) },
    });
  } catch (e) {
    line = e.stdout ?? '';
    same = false;
  }
  process.stdout.write(`x${ratio} ${line}`);
  // Photographs smoothly scaled come out a level apart here and there (Qt scales with
  // vector instructions on Linux, without in WebAssembly): as play.js allows.
  const text = Number(/text (\d+) of/.exec(line)?.[1]);
  if (!same && !Number.isNaN(text)) {
    const apart = spawnSync('compare', ['-metric', 'AE', '-fuzz', '1%', file, `${folder}/${state}-linux.png`, 'null:'],
                            { encoding: 'utf8' });
    const count = Number(/^\d+/.exec(apart.stderr)?.[0]);
    console.log(`x${ratio} ${state}: pixels more than 1% apart: ${count}`);
    same = count <= text;
  }
  if (!same)
    fail(`${state} at ratio ${ratio} differs from the Linux drawing`);
}

// The basket's band of the egg window, as RGB bytes at the page's device pixels.
async function band(page, eggs) {
  const clip = { x: eggs.area.x, y: eggs.area.y + BasketTop, width: 8 * Column, height: Column };
  const png = await page.screenshot({ clip });
  return execFileSync('convert', ['png:-', 'rgb:-'], { input: png, maxBuffer: 1 << 24 });
}

// The band several times over, each pixel the middle of its values: an egg falling
// through the band is in a few of them at most.
async function steadyBand(page, eggs) {
  const takes = [];
  for (let i = 0; i < 7; i++) {
    takes.push(await band(page, eggs));
    await page.waitForTimeout(40);
  }
  const median = Buffer.alloc(takes[0].length);
  for (let i = 0; i < median.length; i++)
    median[i] = takes.map(t => t[i]).sort((a, b) => a - b)[3];
  return median;
}

// Where the basket stands: the column whose cell differs most from the grass there.
function basketColumn(grass, shot, ratio) {
  const cell = Column * ratio;
  const width = 8 * cell;
  let best = -1;
  let most = -1;
  for (let column = 0; column < 8; column++) {
    let difference = 0;
    for (let y = 0; y < cell; y++)
      for (let x = column * cell; x < (column + 1) * cell; x++)
        for (let c = 0; c < 3; c++) {
          const i = (y * width + x) * 3 + c;
          difference += Math.abs(shot[i] - grass[i]);
        }
    if (difference > most) {
      most = difference;
      best = column;
    }
  }
  return best;
}

// The score as assistive technology reads it: the egg window's first label.
async function score(page) {
  return page.evaluate(() => {
    const root = document.querySelector('#qt-shadow-container')?.shadowRoot;
    const texts = [...(root?.querySelectorAll('.qt-window-a11y-container *') ?? [])].map(e => e.textContent ?? '');
    const label = texts.find(t => /^Skóre: -?\d+$/.test(t.trim()));
    return label ? Number(label.trim().slice('Skóre: '.length)) : null;
  });
}

// The answers' points in a question's screenshot (web_reference finds them).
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

async function eggRound(page, cdp, menu, phone, folder) {
  await tapControl(page, menu, 'Form1', 'Command1');
  const eggs = await shown(page, Titles.eggs);
  if (!eggs)
    return fail(`${phone.name}: a tap on the egg button opened no game`);
  expectSharp(eggs, 'the egg game', phone);
  await page.screenshot({ path: `${folder}/eggs-page.png` });
  const r = phone.ratio;
  const beside = column => ({ x: eggs.area.x + column * Column + Column / 2, y: eggs.area.y + 100 });
  const columns = [];
  let box = null;
  // Judged while the round goes on: once its question is open, the window takes no touch.
  const expectColumn = async (expected, what) => {
    if ((box = await shownNow(page, Titles.question)))
      return false;
    columns.push(`${what}: ${current}`);
    if (current !== expected)
      fail(`${phone.name}: ${what} left the basket in column ${current}, not ${expected}`);
    return true;
  };

  // The grass under the basket's band: the basket at the left (where a round starts),
  // then brought to the right by seven taps, whose cells together show no basket.
  const left = await steadyBand(page, eggs);
  for (let i = 0; i < 7; i++) {
    await tap(page, beside(7));
    await page.waitForTimeout(60);
  }
  const right = await steadyBand(page, eggs);
  const cell = Column * r * 3;
  const grass = Buffer.alloc(left.length);
  for (let y = 0; y < Column * r; y++) {
    const row = y * 8 * cell;
    right.copy(grass, row, row, row + cell);
    left.copy(grass, row + cell, row + cell, row + 8 * cell);
  }
  let current = basketColumn(grass, right, r);
  await expectColumn(7, 'seven taps right of the basket');
  const where = async () => (current = basketColumn(grass, await steadyBand(page, eggs), r));

  // A touch the system takes back: the basket's one step as the finger came down, and
  // none after it however long; then a tap works.
  await finger.down(cdp, beside(0));
  await page.waitForTimeout(100);
  await finger.cancel(cdp);
  await page.waitForTimeout(1500);
  await where();
  await expectColumn(6, 'a finger put down left of it and taken back by the system');
  await tap(page, beside(0));
  await page.waitForTimeout(100);
  await where();
  await expectColumn(5, 'a tap left of it after that');

  // Until the question: a finger held far left, one dragged across to the right, taps
  // on the basket and beside it.
  for (let turn = 0; !box && turn < 40; turn++) {
    await finger.down(cdp, beside(0));
    await page.waitForTimeout(2000);
    await finger.up(cdp);
    await where();
    if (!(await expectColumn(0, 'a finger held at the left edge')))
      break;
    await finger.down(cdp, beside(0));
    for (let x = 0; x <= 7 * Column; x += 4) {
      await finger.move(cdp, { x: eggs.area.x + Column / 2 + x, y: eggs.area.y + 150 });
      await page.waitForTimeout(25);
    }
    await page.waitForTimeout(200);
    await finger.up(cdp);
    await where();
    if (!(await expectColumn(7, 'a finger dragged to the right edge')))
      break;
    await tap(page, beside(7));
    await tap(page, beside(5));
    await tap(page, beside(4));
    await page.waitForTimeout(100);
    await where();
    await expectColumn(5, 'a tap on it and two left of it');
  }
  box = box ?? await shown(page, Titles.question, 90);
  const final = await score(page);
  console.log(`${phone.name}: the basket's columns: ${columns.join(', ')}`);
  console.log(`${phone.name}: the round's score: ${final ?? 'not read'}`);
  if (!box)
    return fail(`${phone.name}: no question at the end of the round`);
  expectSharp(box, 'the question', phone);
  await page.screenshot({ path: `${folder}/question-page.png` });
  await page.screenshot({ path: `${folder}/question.png`, clip: box.area });
  // The answers are found in a picture of the box at one pixel a CSS pixel.
  const file = `${folder}/question-css.png`;
  await page.screenshot({ path: file, clip: box.area, scale: 'css' });
  const no = answerPoints(file).no;
  if (!no)
    return fail(`${phone.name}: no answers found in the question`);
  await tap(page, { x: box.area.x + no.x, y: box.area.y + no.y });
  if (!(await closed(page, Titles.question)) || !(await closed(page, Titles.eggs)))
    fail(`${phone.name}: a tap on Nie did not close the question and the game`);
}

// A game opened by a tap on its button in the menu, whole, sharp and drawn as on Linux.
async function openGame(page, menu, phone, folder, button, title, state) {
  await tapControl(page, menu, 'Form1', button);
  const win = await shown(page, title);
  if (!win)
    return fail(`${phone.name}: a tap on the menu's ${button} opened no ${title}`);
  expectSharp(win, title, phone);
  await page.waitForTimeout(300);
  await compareOrFail(page, win, state, folder, phone.ratio);
  return win;
}

// A tap on the window's close box closes it.
async function closeByTap(page, win, phone) {
  if (win.close)
    await tap(page, win.close);
  if (!(await closed(page, win.title)))
    fail(`${phone.name}: a tap on the close box left ${win.title} open`);
}

async function hatGame(page, menu, phone, folder, cdp) {
  const hats = await openGame(page, menu, phone, folder, 'Command2', Titles.hats, 'hats');
  if (!hats)
    return;
  let last = await page.screenshot({ clip: hats.area });
  // A finger put down on Hádať and taken back by the system clicks nothing; the taps
  // after it work.
  await finger.down(cdp, inPage(hats, at['vendrila2.Command1']));
  await page.waitForTimeout(100);
  await finger.cancel(cdp);
  await page.waitForTimeout(300);
  if (!(await page.screenshot({ clip: hats.area })).equals(last))
    fail(`${phone.name}: a touch on Hádať taken back by the system clicked it`);
  for (const [n, pick] of [1, 2, 3, 1, 2].entries()) {
    await tapControl(page, hats, 'vendrila2', 'Command1');
    await page.waitForTimeout(300);
    if (n === 0)
      await compareOrFail(page, hats, 'hats-guess', folder, phone.ratio);
    await tapControl(page, hats, 'vendrila2', `klobuk${pick}`);
    await page.waitForTimeout(300);
    const now = await page.screenshot({ clip: hats.area });
    if (now.equals(last))
      fail(`${phone.name}: the tap on Hádať and on hat ${pick} changed nothing`);
    last = now;
  }
  await page.screenshot({ path: `${folder}/hats-played.png`, clip: hats.area });
  await closeByTap(page, hats, phone);
}

async function slotMachine(page, menu, phone, folder) {
  const slots = await openGame(page, menu, phone, folder, 'Command3', Titles.slots, 'slots');
  if (!slots)
    return;
  const before = await page.screenshot({ clip: slots.area });
  await tapControl(page, slots, 'vendrila3', 'Command1');
  await page.waitForTimeout(1000);
  const spinning = await page.screenshot({ clip: slots.area });
  await tapControl(page, slots, 'vendrila3', 'Command1');
  await page.waitForTimeout(500);
  const stopped = await page.screenshot({ path: `${folder}/slots-played.png`, clip: slots.area });
  if (spinning.equals(before) || stopped.equals(spinning))
    fail(`${phone.name}: the taps on Spustiť and Stop did not spin the reels`);
  await closeByTap(page, slots, phone);
}

// The page on the phone, its menu drawn; its screenshots go to a folder of the phone's.
async function load(browser, phone) {
  const folder = `${shots}/${phone.name}`;
  fs.mkdirSync(folder, { recursive: true });
  const context = await browser.newContext({ viewport: { width: phone.width, height: phone.height },
                                             deviceScaleFactor: phone.ratio, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  page.on('console', m => { if (['error', 'warning'].includes(m.type())) errors.push(`console ${m.type()}: ${m.text()}`); });
  page.on('pageerror', e => errors.push(`uncaught: ${e.message}`));
  await page.goto(url);
  const menu = await shown(page, Titles.menu, 60);
  if (!menu)
    fail(`${phone.name}: no menu`);
  else
    await page.waitForFunction(() => {
      const c = document.querySelector('#qt-shadow-container').shadowRoot.querySelector('canvas.qt-window-content');
      return c && c.width > 0;
    });
  await page.waitForTimeout(500);
  return { folder, context, page, menu, errors };
}

async function visit(browser, phone) {
  const { folder, context, page, menu, errors } = await load(browser, phone);
  if (!menu)
    return;
  const cdp = await context.newCDPSession(page);
  expectSharp(menu, 'the menu', phone);
  await compareOrFail(page, menu, 'menu-1', folder, phone.ratio);
  await tapControl(page, menu, 'Form1', 'Label2');
  await page.waitForTimeout(300);
  await compareOrFail(page, menu, 'menu-2', folder, phone.ratio);
  await page.screenshot({ path: `${folder}/menu-page.png` });
  await eggRound(page, cdp, menu, phone, folder);
  for (const game of [hatGame, slotMachine]) {
    const back = await shown(page, Titles.menu);
    if (!back)
      return fail(`${phone.name}: the menu did not come back`);
    await game(page, back, phone, folder, cdp);
  }
  const view = await page.evaluate(() => ({ scale: visualViewport.scale, x: scrollX, y: scrollY,
                                            wide: document.scrollingElement.scrollWidth, tall: document.scrollingElement.scrollHeight }));
  console.log(`${phone.name}: after play the page is at zoom ${view.scale}, scrolled ${view.x},${view.y}, ` +
              `${view.wide}x${view.tall}`);
  if (view.scale !== 1 || view.x || view.y || view.wide > phone.width || view.tall > phone.height)
    fail(`${phone.name}: the page zoomed or scrolled during play`);

  // Turned: the menu stays whole.
  await page.setViewportSize({ width: phone.height, height: phone.width });
  await page.waitForTimeout(1000);
  const turned = await shown(page, Titles.menu);
  if (turned)
    expectWhole(turned, 'the menu, the phone turned', { ...phone, name: `${phone.name} turned`, width: phone.height,
                                                       height: phone.width });
  await page.screenshot({ path: `${folder}/turned-page.png` });
  for (const error of errors)
    fail(`${phone.name}: the page's console: ${error}`);
  await context.close();
}

// A page narrower than the menu: the menu is scaled to fit, and a tap opens the game under
// the finger.
async function smallerThanTheMenu(browser) {
  const phone = { name: 'smaller-than-the-menu', width: 320, height: 480, ratio: 2 };
  const { folder, context, page, menu, errors } = await load(browser, phone);
  if (!menu)
    return;
  if (expectWhole(menu, 'the menu', phone))
    fail(`${phone.name}: the menu is not scaled, yet wider than the page`);
  await page.screenshot({ path: `${folder}/menu-page.png` });
  await tapControl(page, menu, 'Form1', 'Command2');
  const hats = await shown(page, Titles.hats);
  if (!hats)
    fail(`${phone.name}: a tap on the scaled menu's hat button opened no game`);
  else
    expectSharp(hats, 'the hat game', phone);
  for (const error of errors)
    fail(`${phone.name}: the page's console: ${error}`);
  await context.close();
}

conclude(async () => {
  if (browserName !== 'chromium')
    throw new Error(`phones are emulated in chromium only, not in ${browserName}`);
  const browser = await launchChromium(require('playwright-core').chromium);
  try {
    for (const phone of Phones)
      await visit(browser, phone);
    await smallerThanTheMenu(browser);
  } finally {
    await browser.close();
  }
  return 'The program played by touch on phones in Chromium.';
});
