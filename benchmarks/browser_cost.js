// What the page costs in Debian's Chromium, headless, served at URL (tools/serve-web):
//
// - the time from the start of loading to the drawn menu, on this machine's own link and
//   over a phone's (1.6 Mbit/s, 150 ms, through the DevTools protocol), with nothing kept
//   from an earlier visit;
// - the main thread's busy time a second (the protocol's Performance.getMetrics: all its
//   tasks, and script alone) over SECONDS, one after the other in one browser: an empty
//   page whose 10 ms setTimeout loop is the floor of any timer, the same loop beside a
//   bare canvas animation, the floor of anything drawn at every frame, the idle menu,
//   and the egg game's round; with --profile, where the round's script time goes (the
//   protocol's CPU profile, by function, own time).
//
// It ends with one `name: value` line per figure.
//
//   node browser_cost.js URL [--seconds N] [--profile]
'use strict';
const { chromium } = require('playwright-core');
const { waitForWindow, launchChromium, PhoneLink, throttle } = require('../tests/web/qt-page');

const args = process.argv.slice(2);
const url = args[0];
const seconds = Number(args[args.indexOf('--seconds') + 1]) || 20;
const profile = args.includes('--profile');
const MenuTitle = 'Vendrily';
const EggsTitle = 'Vajíčka';
// The menu's egg button: 120, 360, 735, 615 twips in its layout, its centre in pixels.
const EggButton = { x: (120 + 735 / 2) / 15, y: (360 + 615 / 2) / 15 };
const figures = [];

function figure(name, value) {
  figures.push(`${name}: ${value}`);
}

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function newPage(browser) {
  // No service worker: each visit is a first one.
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, serviceWorkers: 'block' });
  return { context, page: await context.newPage() };
}

async function timeToMenu(browser, link) {
  const { context, page } = await newPage(browser);
  if (link)
    await throttle(page, link);
  const began = Date.now();
  await page.goto(url, { waitUntil: 'commit' });
  const menu = await waitForWindow(page, MenuTitle, 180);
  const ms = Date.now() - began;
  await context.close();
  return menu ? ms : NaN;
}

// The main thread's busy time over the next SECONDS, in ms a second: all tasks, script.
async function busy(page) {
  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable');
  const read = async () => Object.fromEntries((await session.send('Performance.getMetrics')).metrics
    .map(m => [m.name, m.value]));
  const before = await read();
  await page.waitForTimeout(seconds * 1000);
  const after = await read();
  await session.detach();
  const perSecond = name => ((after[name] - before[name]) * 1000 / seconds);
  return { task: perSecond('TaskDuration'), script: perSecond('ScriptDuration') };
}

// The floors a page's timer and drawing cannot go below: an empty page whose 10 ms
// setTimeout loop wakes it as often as the egg game's timers, and the same loop beside
// the least a canvas animation does, a window's worth of pixels (the egg game's, 259 by
// 234) changed and put into its canvas at every animation frame, as Qt's browser
// platform puts a window's pixels.
const EmptyLoop = '<script>(function loop() { setTimeout(loop, 10); })();</script>';
const CanvasAnimation = `<canvas id="c" width="259" height="234"></canvas><script>
  const context = document.getElementById('c').getContext('2d');
  const pixels = context.createImageData(259, 234);
  let ticks = 0;
  (function loop() { ticks++; setTimeout(loop, 10); })();
  (function frame() {
    for (let i = 0; i < 2000; i++)
      pixels.data[(ticks * 4000 + i * 4) % pixels.data.length] = ticks & 255;
    context.putImageData(pixels, 0, 0);
    requestAnimationFrame(frame);
  })();
</script>`;

async function busyOn(browser, html) {
  const { context, page } = await newPage(browser);
  await page.setContent(html);
  await page.waitForTimeout(1000);
  const measured = await busy(page);
  await context.close();
  return measured;
}

async function profiled(page) {
  const session = await page.context().newCDPSession(page);
  await session.send('Profiler.enable');
  await session.send('Profiler.setSamplingInterval', { interval: 200 });
  await session.send('Profiler.start');
  await page.waitForTimeout(seconds * 1000);
  const { profile: cpu } = await session.send('Profiler.stop');
  await session.detach();
  // Own time by function, from the samples' intervals.
  const byNode = new Map(cpu.nodes.map(n => [n.id, n]));
  const own = new Map();
  let total = 0;
  cpu.samples.forEach((id, i) => {
    const node = byNode.get(id);
    const name = node.callFrame.functionName || `(${node.callFrame.url.split('/').pop() || 'program'})`;
    const us = cpu.timeDeltas[i + 1] ?? 0;
    total += us;
    own.set(name, (own.get(name) ?? 0) + us);
  });
  const top = [...own].filter(([name]) => name !== '(idle)').sort((a, b) => b[1] - a[1]).slice(0, 25);
  console.log(`== Where the egg round's main thread goes (own time, ${seconds} s sampled)`);
  for (const [name, us] of top)
    console.log(`  ${(us / 1000 / seconds).toFixed(2).padStart(7)} ms/s  ${name.slice(0, 110)}`);
  void total;
}

(async () => {
  const browser = await launchChromium(chromium);
  try {
    const local = [];
    for (let i = 0; i < 3; i++)
      local.push(await timeToMenu(browser, null));
    const phone = [];
    for (let i = 0; i < 2; i++)
      phone.push(await timeToMenu(browser, PhoneLink));
    console.log(`time to the menu, this machine's link: ${local.join(', ')} ms; a phone's link: ${phone.join(', ')} ms`);
    figure('page_menu_ms_local', median(local));
    figure('page_menu_ms_phone_link', median(phone));

    const floor = await busyOn(browser, EmptyLoop);
    const canvas = await busyOn(browser, CanvasAnimation);

    const { context, page } = await newPage(browser);
    await page.goto(url);
    const menu = await waitForWindow(page, MenuTitle, 60);
    if (!menu)
      throw new Error('no menu');
    await page.waitForTimeout(2000);
    const idle = await busy(page);
    await page.mouse.click(menu.area.x + EggButton.x, menu.area.y + EggButton.y);
    if (!(await waitForWindow(page, EggsTitle, 10)))
      throw new Error('the egg game did not open');
    await page.waitForTimeout(2000);
    const eggs = await busy(page);
    if (profile)
      await profiled(page);
    await context.close();

    const row = (what, b) => console.log(`  ${what.padEnd(44)} ${b.task.toFixed(1).padStart(6)} ms/s` +
                                        `  script ${b.script.toFixed(1).padStart(6)} ms/s`);
    console.log(`== The main thread's busy time a second (Performance.getMetrics over ${seconds} s)`);
    row('an empty page\'s 10 ms setTimeout loop', floor);
    row('a bare canvas animation beside that loop', canvas);
    row('the idle menu', idle);
    row('the egg game\'s round', eggs);
    console.log(`  the egg round costs ${(eggs.task / floor.task).toFixed(2)} times the empty loop,` +
                ` ${(eggs.task / canvas.task).toFixed(2)} times the bare canvas animation`);
    figure('page_busy_ms_per_s_empty_loop', floor.task.toFixed(1));
    figure('page_busy_ms_per_s_canvas_animation', canvas.task.toFixed(1));
    figure('page_busy_ms_per_s_idle_menu', idle.task.toFixed(1));
    figure('page_busy_ms_per_s_egg_round', eggs.task.toFixed(1));
    figure('page_script_ms_per_s_egg_round', eggs.script.toFixed(1));
    figure('page_egg_round_vs_empty_loop', (eggs.task / floor.task).toFixed(2));
    figure('page_egg_round_vs_canvas_animation', (eggs.task / canvas.task).toFixed(2));
  } finally {
    await browser.close();
    console.log(figures.join('\n'));
  }
})().catch(e => {
  console.log(`The page could not be measured: ${e.stack ?? e}`);
  process.exit(1);
});
