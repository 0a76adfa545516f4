// The program in one of Debian's browsers, headless, played as a player would: the menu
// and its previews held against the Linux drawing, each game opened by a click and closed
// by its close box, the egg game with the arrow keys and its end-of-round question
// answered by Enter and then by a click on "Nie", the hat game's five picks, a slot spin
// by clicks and one by Alt+S and Alt+P, and "Koniec", which ends the program and leaves
// the page's way back. At device pixel ratio 1 all of it, with the keys kept by the
// program after clicks beside and on its windows, the windows' captions in the program's
// face, and what a screen reader reads in each window against what it reads on Linux;
// at 2 the windows and their drawing. No error and no warning may reach the page's
// console. It prints the time from loading to the menu and the ticks a second that the
// page counts over the egg game's first round.
//
//   node play.js chromium|firefox URL REFERENCE SHOTS
'use strict';
const { fail, conclude } = require('./verdict');
const { launch } = require('./browsers');
const { controlPoints, windows, waitForWindow, waitUntilGone } = require('./qt-page');
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');

const [browserName, url, reference, shots] = process.argv.slice(2);
const EggsTitle = 'Vajíčka';
const HatsTitle = 'Klobúky';
const SlotsTitle = 'Automat';
const MenuTitle = 'Vendrily';
const QuestionTitle = 'Hra už skončila chceš hrať znova?';
// The egg game's two 10 ms timers (the fall and the catch) and its 1 s clock.
const EggTimers = { 10: 2, 1000: 1 };

const referenceLines = (...args) =>
  execFileSync(reference, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).split('\n').filter(Boolean);

// The click points of the controls, from the layout itself (web_reference points).
const at = controlPoints(reference);

// What a screen reader reads on Linux in each window as it opens, in the hat game after
// its five picks and in the egg game's question: { role, name } by state.
const readOnLinux = {};
for (const line of referenceLines('tree')) {
  const [, state, role, name] = /^(\S+) (\S+) (.*)$/.exec(line);
  (readOnLinux[state] ??= []).push({ role, name });
}
// Numbers written as #: the score, the time and the reels change as the page is played.
function anyNumber(text) {
  return text.replace(/\s+/g, ' ').trim().replace(/-?\d+/g, '#');
}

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
    same = count <= text;
    console.log(`x${ratio} ${state}: pixels more than 1% apart: ${count}, text's differing: ${text}: ` +
                (same ? 'held as the same' : 'differs'));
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
    await page.wait(200);
  }
}

function compareOrFail(state, file, folder, ratio) {
  if (!compare(state, file, folder, ratio))
    fail(`${state} at ratio ${ratio} differs from the Linux drawing`);
}

async function click(page, win, control) {
  const point = at[control];
  await page.click(win.area.x + point.x, win.area.y + point.y);
}

async function closeBox(page, win) {
  if (!win.close)
    return fail(`${win.title} has no close box`);
  await page.click(win.close.x, win.close.y);
}

// Keys as Playwright names them, "Alt+KeyS" held together.
async function press(page, keys) {
  const held = keys.split('+');
  const key = held.pop();
  for (const k of held)
    await page.down(k);
  await page.press(key);
  for (const k of held.reverse())
    await page.up(k);
}

// A point of the page beside every window.
async function background(page) {
  const frames = (await windows(page)).map(w => w.frame);
  const size = await page.evaluate(() => [innerWidth, innerHeight]);
  for (let y = size[1] - 4; y > 0; y -= 24)
    for (let x = 4; x < size[0]; x += 24)
      if (!frames.some(f => x >= f.x - 8 && x <= f.x + f.width + 8 && y >= f.y - 8 && y <= f.y + f.height + 8))
        return { x, y };
  throw new Error('the windows cover the whole page');
}

// What a screen reader reads in a window, as "ROLE NAME" lines with numbers written as #,
// against what it reads there on Linux. Chromium gives the browser's accessibility tree
// (shadow DOM included), which must hold Linux's nodes in Linux's order and no other
// button, text or field; as it gives the text of neighbouring elements as one, Linux's
// neighbouring texts are joined too. Firefox's WebDriver BiDi gives no tree, only the
// elements that match a role and a name, and text has no name there: each of Linux's
// buttons must be found by its name, and no text field at all. Returns Chromium's tree.
async function readsAsOnLinux(page, win, state, when) {
  const nodes = readOnLinux[state] ?? [];
  if (!nodes.length)
    return fail(`the Linux build reads nothing in ${state}`);
  const expected = [];
  for (const { role, name } of nodes) {
    if (role === 'text' && expected.at(-1)?.startsWith('text '))
      expected.push(`${expected.pop()} ${anyNumber(name)}`);
    else
      expected.push(`${role} ${anyNumber(name)}`);
  }
  const scope = `#${win.id} .qt-window-a11y-container`;
  const tree = await page.ariaSnapshot(scope);
  if (tree === null) {
    const buttons = nodes.filter(n => n.role === 'button').map(n => n.name);
    for (const name of buttons)
      if ((await page.ariaFind(scope, 'button', name)) !== 1)
        fail(`${state} ${when}: no button "${name}" for a screen reader`);
    const fields = await page.ariaFind(scope, 'textbox', '');
    console.log(`${state} ${when}: buttons found by name ${JSON.stringify(buttons)}, text fields ${fields}`);
    if (fields)
      fail(`${state} ${when}: a screen reader finds ${fields} text fields`);
    return null;
  }
  const read = [];
  for (const line of tree.split('\n')) {
    const node = /^\s*- (\w+)(?: "((?:[^"\\]|\\.)*)")?(?: \[[^\]]*\])*(?::\s*(.*))?$/.exec(line);
    if (!node) {
      if (line.trim())
        read.push(`unread ${line.trim()}`);
      continue;
    }
    const [, role, name, value] = node;
    const text = name !== undefined ? JSON.parse(`"${name}"`) : (value ?? '').replace(/^"(.*)"$/, '$1');
    if (role !== 'generic')
      read.push(`${role} ${anyNumber(text)}`);
  }
  fs.writeFileSync(`${shots}/tree-${state}-${when.replace(/\W+/g, '-')}.yaml`, tree + '\n');
  console.log(`${state} ${when}: a screen reader reads ${JSON.stringify(read)}`);
  if (JSON.stringify(read) !== JSON.stringify(expected))
    fail(`${state} ${when} reads otherwise than on Linux: ${JSON.stringify(expected)}`);
  return tree;
}

// The basket's column in the egg game (web_reference finds it in the screenshot).
async function basketColumn(page, eggs) {
  const file = await shoot(page, eggs, 'eggs-basket', shots);
  try {
    return Number(/basket column (\d+)/.exec(referenceLines('basket', file)[0])[1]);
  } catch {
    return null;
  }
}

// The arrow keys reach the egg game after a click beside its window, on its grass, its
// basket and its caption, and after Tab, which has no button to go to there.
async function keysKept(page, eggs) {
  const basket = at['vendrila1.Image1'];
  const gestures = [
    ['a click on the page beside the window', async () => { const p = await background(page); await page.click(p.x, p.y); }],
    ['a click on the grass', () => page.click(eggs.area.x + eggs.area.width - 20, eggs.area.y + 150)],
    ['a click on the basket', async () => click(page, eggs, 'vendrila1.Image1')],
    ['a click on the caption', () => page.click(eggs.caption.x + eggs.caption.width / 2, eggs.caption.y + eggs.caption.height / 2)],
    ['Tab', () => page.press('Tab')],
  ];
  let column = await basketColumn(page, eggs);
  for (const [index, [gesture, act]] of gestures.entries()) {
    // Away from the edges: right while the basket is on the left half, else left.
    const key = column < 4 ? 'ArrowRight' : 'ArrowLeft';
    await act();
    await page.wait(300);
    await page.press(key);
    // The basket moves at the key's release; a loaded machine may draw it late.
    let after = column;
    for (let waited = 0; after === column && waited < 5000; waited += 300) {
      await page.wait(300);
      after = await basketColumn(page, eggs);
    }
    console.log(`after ${gesture}, ${key}: the basket's column ${column} -> ${after}`);
    if (after !== column + (key === 'ArrowRight' ? 1 : -1))
      fail(`after ${gesture} ${key} did not move the basket`);
    column = after;
    if (index === 0)
      await page.screenshot({ path: `${shots}/keys-after-click-beside.png` });
  }
  if (!basket)
    fail('the layout names no basket (vendrila1.Image1)');
}

const ticks = page => page.evaluate(() => ({
  now: performance.now(), ...(globalThis.vendrilyTicks ?? {}),
  dropped: { ...(globalThis.vendrilyDroppedTicks ?? {}) },
}));

async function eggGame(page, menu) {
  await click(page, menu, 'Form1.Command1');
  const start = await ticks(page);
  const eggs = await window(page, EggsTitle);
  if (!eggs)
    return fail('the egg game did not open');
  if (!(await gone(page, MenuTitle)))
    fail('the menu stayed open beside the egg game');
  await compareEggs(page, eggs);
  const opening = await readsAsOnLinux(page, eggs, 'eggs', 'as it opens');

  // The arrow keys, with no click in the game's window first: the basket, which starts
  // at the left edge, goes right and back, and the page does not scroll.
  const basket = at['vendrila1.Image1'];
  if (basket) {
    // The band of the window the basket moves in.
    const band = { x: eggs.area.x, y: eggs.area.y + basket.y - 16, width: eggs.area.width, height: 32 };
    let before = await page.screenshot({ clip: band });
    for (const key of ['ArrowRight', 'ArrowLeft']) {
      await page.down(key);
      await page.wait(1500);
      await page.up(key);
      // The basket moves at the key's release, and a loaded machine may draw it late.
      let after = await page.screenshot({ clip: band });
      for (let waited = 0; after.equals(before) && waited < 5000; waited += 300) {
        await page.wait(300);
        after = await page.screenshot({ clip: band });
      }
      if (after.equals(before))
        fail(`${key} did not move the basket`);
      before = after;
    }
    await shoot(page, eggs, 'eggs-played', shots);
  }
  await keysKept(page, eggs);
  const scroll = await page.evaluate(() => [window.scrollX, window.scrollY, document.scrollingElement.scrollTop]);
  if (scroll.some(s => s !== 0))
    fail(`the arrow keys scrolled the page: ${scroll}`);
  // The time a screen reader reads follows the clock.
  const played = await readsAsOnLinux(page, eggs, 'eggs', 'while played');
  if (opening !== null && played === opening)
    fail('the score and the time a screen reader reads stayed as the game opened');

  // The first round's question, a minute after the opening: the ticks the page counted.
  let box = await window(page, QuestionTitle, 90);
  const end = await ticks(page);
  if (!box)
    return fail('no question at the end of the round');
  const seconds = (end.now - start.now) / 1000;
  for (const [interval, timers] of Object.entries(EggTimers)) {
    const counted = (end[interval] ?? 0) - (start[interval] ?? 0);
    // Ticks let go after the page stalled (a loaded machine may stop the browser for a
    // quarter of a second): their schedule is kept, the ticks are not delivered late.
    const dropped = (end.dropped[interval] ?? 0) - (start.dropped[interval] ?? 0);
    const perTimer = counted / timers / seconds;
    const scheduled = (counted + dropped) / timers / seconds;
    const owed = 1000 / interval;
    console.log(`ticks of the ${interval} ms timers: ${counted} in ${seconds.toFixed(2)} s from the opening to` +
                ` the question, ${perTimer.toFixed(2)} a second each (owed ${owed}), ` +
                `${(perTimer * 60).toFixed(0)} each a minute; let go after stalls: ${dropped}`);
    // A generous bound: the browser's 10 ms timeout alone gives a seventh fewer.
    if (Math.abs(scheduled - owed) > owed * 0.03)
      fail(`the ${interval} ms timers ticked ${perTimer.toFixed(2)} times a second` +
           ` (${dropped} let go after stalls), not ${owed}`);
  }
  // The clock ticks on while its question waits.
  const asked = await ticks(page);
  await page.wait(2500);
  const waited = await ticks(page);
  console.log(`while the question waits: ${(waited[1000] ?? 0) - (asked[1000] ?? 0)} clock ticks in 2.5 s`);
  if ((waited[1000] ?? 0) - (asked[1000] ?? 0) < 2)
    fail('the clock stopped while its question waited');
  await shoot(page, box, 'eggs-question', shots);
  await readsAsOnLinux(page, box, 'question', 'as it asks');

  // Enter answers "Áno": a new round in the same window.
  await page.press('Enter');
  if (!(await gone(page, QuestionTitle)))
    fail('Enter left the question open');
  await page.wait(1000);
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
  await page.click(box.area.x + no.x, box.area.y + no.y);
  if (!(await gone(page, QuestionTitle)))
    fail('a click on Nie left the question open');
  if (!(await gone(page, EggsTitle)))
    fail('Nie left the egg game open');
}

// The answers' click points in a question's screenshot (web_reference finds them).
function answerPoints(file) {
  const points = {};
  try {
    for (const line of referenceLines('answers', file)) {
      const [name, x, y] = line.split(' ');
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
  await page.wait(500);
  compareOrFail('hats', await shoot(page, hats, 'hats', folder), folder, ratio);
  if (picks.length)
    await readsAsOnLinux(page, hats, 'hats', 'as it opens');
  const before = fs.readFileSync(await shoot(page, hats, 'hats-start', folder));
  for (const [n, pick] of picks.entries()) {
    await click(page, hats, 'vendrila2.Command1');
    await page.wait(300);
    if (n === 0)
      compareOrFail('hats-guess', await shoot(page, hats, 'hats-guess', folder), folder, ratio);
    await click(page, hats, `vendrila2.klobuk${pick}`);
    await page.wait(300);
  }
  if (picks.length) {
    const after = fs.readFileSync(await shoot(page, hats, 'hats-picked', folder));
    if (before.equals(after))
      fail('five picks changed nothing in the hat game');
    await readsAsOnLinux(page, hats, 'hats-played', 'after five picks');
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
  await page.wait(500);
  compareOrFail('slots', await shoot(page, slots, 'slots', folder), folder, ratio);
  if (spins) {
    await readsAsOnLinux(page, slots, 'slots', 'as it opens');
    let last = fs.readFileSync(`${folder}/slots.png`);
    // By clicks on Spustiť and Stop, then by their access keys.
    for (const [how, spin, stop] of [['clicks', null, null], ['Alt+S and Alt+P', 'Alt+KeyS', 'Alt+KeyP']]) {
      if (spin)
        await press(page, spin);
      else
        await click(page, slots, 'vendrila3.Command1');
      await page.wait(1000);
      const spinning = fs.readFileSync(await shoot(page, slots, `slots-spinning-${spin ? 'keys' : 'clicks'}`, folder));
      if (stop)
        await press(page, stop);
      else
        await click(page, slots, 'vendrila3.Command1');
      await page.wait(500);
      const stopped = fs.readFileSync(await shoot(page, slots, `slots-stopped-${spin ? 'keys' : 'clicks'}`, folder));
      if (spinning.equals(last) || stopped.equals(spinning))
        fail(`a spin by ${how} changed nothing in the slot machine`);
      last = stopped;
    }
    await readsAsOnLinux(page, slots, 'slots', 'after two spins');
    console.log(`tones of the bell so far: ${await page.evaluate(() => globalThis.vendrilyBeeps ?? 0)}`);
  }
  await closeBox(page, slots);
  if (!(await gone(page, SlotsTitle)))
    fail('the close box left the slot machine open');
}

// The captions are drawn in the program's own bold face, as the desktop draws them in a
// sans-serif one, never in the browser's default serif: the caption's text is as wide as
// that face makes it, and narrower than the serif makes it.
async function captionFace(page, menu, folder, ratio) {
  await page.screenshot({ path: `${folder}/caption.png`,
                          clip: { x: menu.frame.x, y: menu.frame.y, width: menu.frame.width, height: menu.area.y - menu.frame.y } });
  const face = await page.evaluate(async () => {
    const name = document.querySelector('#qt-shadow-container').shadowRoot.querySelector('.window-name');
    const style = getComputedStyle(name);
    const text = name.textContent;
    const loaded = await document.fonts.load(`${style.fontWeight} ${style.fontSize} ${style.fontFamily}`, text);
    const context = document.createElement('canvas').getContext('2d');
    const width = font => { context.font = font; return context.measureText(text).width; };
    const range = document.createRange();
    range.selectNodeContents(name);
    return {
      family: style.fontFamily, weight: style.fontWeight, size: style.fontSize, faces: loaded.length,
      drawn: range.getBoundingClientRect().width,
      face: width(`${style.fontWeight} ${style.fontSize} ${style.fontFamily}`),
      serif: width(`${style.fontWeight} ${style.fontSize} serif`),
    };
  });
  console.log(`x${ratio} the menu's caption: ${face.family} ${face.weight} ${face.size} from ${face.faces} face(s) of the` +
              ` page, ${face.drawn.toFixed(1)} px wide (that face ${face.face.toFixed(1)}, serif ${face.serif.toFixed(1)})`);
  if (face.faces !== 1 || Math.abs(face.drawn - face.face) > 1 || Math.abs(face.drawn - face.serif) < 2)
    fail(`the menu's caption at ratio ${ratio} is not drawn in the program's face`);
}

// One visit of the page at a device pixel ratio; `whole` plays everything.
async function visit(browser, ratio, whole) {
  const folder = ratio === 1 ? shots : `${shots}/x${ratio}`;
  fs.mkdirSync(folder, { recursive: true });
  const page = await browser.page({ width: 1024, height: 768, ratio });
  const loading = Date.now();
  await page.goto(url);
  let menu = await window(page, MenuTitle, 60);
  if (!menu)
    return fail(`no menu at ratio ${ratio}`);
  // Drawn: its first paint has reached the canvas.
  for (let i = 0; i < 100; i++) {
    if (await page.evaluate(() => document.querySelector('#qt-shadow-container').shadowRoot
      .querySelector('canvas.qt-window-content')?.width > 0))
      break;
    await page.wait(100);
  }
  console.log(`x${ratio}: from loading the page to the menu ${Date.now() - loading} ms`);
  // The program under the name the site gives it (vendrily.HASH.wasm), as the page fetched it.
  const [program, type] = await page.evaluate(async () => {
    const fetched = performance.getEntriesByType('resource').map(r => r.name).find(n => /\/vendrily\.[^/]*wasm$/.test(n));
    return fetched ? [fetched, (await fetch(fetched, { method: 'HEAD' })).headers.get('content-type')] : [null, null];
  });
  if (type !== 'application/wasm')
    fail(`the server sent the program (${program ?? 'not fetched'}) as ${type}`);
  await page.wait(500);
  await captionFace(page, menu, folder, ratio);
  if (whole) {
    // Keys reach the program as soon as it is loaded, with no click first: Tab takes the
    // menu's focus on to its next button, and Shift+Tab brings it back; and so again
    // after a click beside the menu.
    for (const when of ['right after loading, with no click first', 'after a click beside the menu']) {
      if (when.startsWith('after')) {
        const p = await background(page);
        await page.click(p.x, p.y);
        await page.wait(300);
      }
      const before = await page.screenshot({ clip: menu.area });
      await page.press('Tab');
      await page.wait(300);
      if ((await page.screenshot({ clip: menu.area })).equals(before))
        fail(`Tab ${when} did not reach the menu`);
      await press(page, 'Shift+Tab');
      await page.wait(300);
      if (!(await page.screenshot({ clip: menu.area })).equals(before))
        fail(`Shift+Tab ${when} did not bring the menu's focus back`);
    }
    await readsAsOnLinux(page, menu, 'menu', 'as the page starts');
  }
  for (const preview of [1, 2, 3]) {
    if (preview > 1)
      await click(page, menu, `Form1.Label${preview}`);
    await page.wait(300);
    compareOrFail(`menu-${preview}`, await shoot(page, menu, `menu-${preview}`, folder), folder, ratio);
  }
  await page.screenshot({ path: `${folder}/page.png` });

  if (whole)
    await eggGame(page, menu);
  if (!(menu = await window(page, MenuTitle)))
    return fail('the menu did not come back after the egg game');
  if (whole)
    await readsAsOnLinux(page, menu, 'menu', 'after the egg game');
  await hatGame(page, menu, folder, ratio, whole ? [1, 2, 3, 1, 2] : []);
  if (!(menu = await window(page, MenuTitle)))
    return fail('the menu did not come back after the hat game');
  await slotMachine(page, menu, folder, ratio, whole);
  if (!(menu = await window(page, MenuTitle)))
    return fail('the menu did not come back after the slot machine');
  if (whole)
    await readsAsOnLinux(page, menu, 'menu', 'after the slot machine');

  // "Koniec" ends the program: the page offers its way back, which starts it again.
  await click(page, menu, 'Form1.Command4');
  if (!(await gone(page, MenuTitle)))
    fail('Koniec left the menu open');
  let again = null;
  for (let i = 0; i < 100 && !again; i++) {
    again = await page.evaluate(() => {
      const r = document.getElementById('again').getBoundingClientRect();
      return r.width > 0 ? { x: r.x + r.width / 2, y: r.y + r.height / 2 } : null;
    });
    if (!again)
      await page.wait(100);
  }
  if (again) {
    await page.screenshot({ path: `${folder}/ended.png` });
    await page.click(again.x, again.y);
    if (!(await window(page, MenuTitle, 60)))
      fail('the way back did not start the program again');
  } else {
    fail('after Koniec the page offers no way back');
  }
  for (const error of page.errors)
    fail(`the page's console at ratio ${ratio}: ${error}`);
  await page.close();
}

conclude(async () => {
  const browser = await launch(browserName);
  console.log(`${browser.name} ${browser.version}`);
  try {
    await visit(browser, 2, false);
    await visit(browser, 1, true);
  } finally {
    await browser.close();
  }
  return `The program played in ${browser.name} as on Linux.`;
});
