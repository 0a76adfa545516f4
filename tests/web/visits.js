// The page's visits in Debian's Chromium, headless, each page served by tools/serve-web:
//
// - the first visit over a phone's link, at device pixel ratios 1 and 2: while the program
//   loads, the page shows its icon, its name and a bar that grows, never a blank page;
// - the visit after, with the network off and the server gone: the page opens from its
//   service worker's copy and plays (the hat game opened, picked and closed);
// - a new build (SITE_B, the same program with a changed file) served in its place: the
//   next visit runs it whole, its service worker replaces the old build's files, and the
//   visit after takes only the new build's files, from its copy, with or without network.
//
//   node visits.js SITE_A SITE_B REFERENCE SHOTS
'use strict';
const { fail, conclude } = require('./verdict');
const { chromium } = require('playwright-core');
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const { controlPoints, waitForWindow, waitUntilGone, launchChromium, PhoneLink, throttle } = require('./qt-page');

const [siteA, siteB, reference, shots] = process.argv.slice(2);
const serveWeb = path.join(__dirname, '..', '..', 'tools', 'serve-web');
const MenuTitle = 'Vendrily';
const HatsTitle = 'Klobúky';
const at = controlPoints(reference);


// tools/serve-web on the folder, on that port (0: a free one); resolves to its URL.
function serve(site, port) {
  const server = spawn(serveWeb, ['--quiet', '--port', String(port), site], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', line => {
      const url = /http:\/\/\S+/.exec(String(line))?.[0];
      url ? resolve({ server, url }) : reject(new Error(`serve-web said: ${line}`));
    });
    server.once('exit', code => reject(new Error(`serve-web ended (${code})`)));
  });
}

function stop({ server }) {
  return new Promise(resolve => {
    if (server.exitCode !== null || server.signalCode !== null)
      return resolve();
    server.once('exit', resolve);
    server.kill('SIGTERM');
  });
}

const hashedNames = site => fs.readdirSync(site).filter(n => /\.[0-9a-f]{12}\.[a-z]+$/.test(n));

// What the page's loading screen shows: the bar's part, the icon drawn, the screen's state.
const loadingState = page => page.evaluate(() => {
  const loading = document.getElementById('loading');
  const icon = loading?.querySelector('img');
  const bar = document.getElementById('loaded');
  return {
    shown: !!loading && !loading.hidden && loading.getBoundingClientRect().width > 0,
    icon: !!icon && icon.complete && icon.naturalWidth > 0,
    part: bar ? bar.getBoundingClientRect().width / bar.parentElement.getBoundingClientRect().width : 0,
  };
});

async function firstVisitOverPhoneLink(browser, url, ratio) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: ratio });
  const page = await context.newPage();
  await throttle(page, PhoneLink);
  const began = Date.now();
  await page.goto(url, { waitUntil: 'commit' });
  const seen = [];
  let shown = null;
  while (Date.now() - began < 120000) {
    const state = await loadingState(page).catch(() => null);
    if (state?.shown && state.icon && state.part > 0) {
      seen.push({ at: Date.now() - began, part: state.part });
      shown ??= seen.at(-1).at;
      const name = `loading-x${ratio}-${seen.length}`;
      await page.screenshot({ path: `${shots}/${name}.png` });
      if (seen.length === 3)
        break;
      await page.waitForTimeout(2500);
    } else if (state && !state.shown && seen.length) {
      break;
    } else {
      await page.waitForTimeout(100);
    }
  }
  // Over the phone's link the program takes seconds to arrive: the bar is seen growing.
  const parts = seen.map(s => `${(s.part * 100).toFixed(0)}% at ${(s.at / 1000).toFixed(1)} s`).join(', ');
  console.log(`x${ratio} first visit over a phone's link: icon, name and bar from ${((shown ?? 0) / 1000).toFixed(1)} s;` +
              ` the bar ${parts}`);
  if (seen.length < 2)
    fail(`x${ratio}: the loading screen was not seen twice while the program arrived`);
  else if (!seen.every((s, i) => i === 0 || s.part > seen[i - 1].part))
    fail(`x${ratio}: the bar did not grow: ${parts}`);
  const menu = await waitForWindow(page, MenuTitle, 120);
  if (!menu)
    fail(`x${ratio}: no menu after the first visit over a phone's link`);
  else
    console.log(`x${ratio} menu after ${((Date.now() - began) / 1000).toFixed(1)} s`);
  if ((await loadingState(page)).shown)
    fail(`x${ratio}: the loading screen stayed over the menu`);
  return { context, page };
}

// The names the service worker keeps, by the build it keeps them for.
// Of `files`, those kept: each is looked for by name in each of the page's caches, as
// opening a cache to list it would make it anew, empty, had the worker just deleted it.
const kept = (page, files) => page.evaluate(async files => {
  const all = {};
  for (const name of await caches.keys()) {
    const found = [];
    for (const file of files)
      if (await caches.match(file, { cacheName: name }))
        found.push(file);
    if (await caches.has(name))
      all[name] = found.sort();
  }
  return all;
}, files);

async function keptOnly(page, wanted, files, seconds = 60) {
  let now;
  for (let i = 0; i < seconds * 2; i++) {
    now = await kept(page, files).catch(() => ({}));
    const names = Object.values(now);
    if (names.length === 1 && wanted.every(w => names[0].includes(w)))
      return now;
    await page.waitForTimeout(500);
  }
  return now;
}

// A visit: the files asked for, whence each came, whether the menu came and the build.
async function visit(page, url) {
  const asked = [];
  // The page's own requests: the browser's for its favicon and manifest may bypass the worker.
  const onResponse = r => ['document', 'script', 'fetch', 'image'].includes(r.request().resourceType()) &&
    asked.push({ name: new URL(r.url()).pathname.slice(1) || 'index.html', fromWorker: r.fromServiceWorker() });
  const failed = [];
  const onFailed = r => failed.push(new URL(r.url()).pathname.slice(1));
  page.on('response', onResponse);
  page.on('requestfailed', onFailed);
  const began = Date.now();
  await page.goto(url);
  const menu = await waitForWindow(page, MenuTitle, 60);
  const ms = Date.now() - began;
  await page.waitForTimeout(500);
  page.off('response', onResponse);
  page.off('requestfailed', onFailed);
  const build = await page.evaluate(() => globalThis.vendrilyBuild ?? 'first');
  return { asked, failed, menu, ms, build };
}

async function playHats(page, menu) {
  await page.mouse.click(menu.area.x + at['Form1.Command2'].x, menu.area.y + at['Form1.Command2'].y);
  const hats = await waitForWindow(page, HatsTitle);
  if (!hats)
    return false;
  await page.mouse.click(hats.area.x + at['vendrila2.Command1'].x, hats.area.y + at['vendrila2.Command1'].y);
  await page.waitForTimeout(300);
  await page.mouse.click(hats.area.x + at['vendrila2.klobuk2'].x, hats.area.y + at['vendrila2.klobuk2'].y);
  await page.waitForTimeout(300);
  await page.mouse.click(hats.close.x, hats.close.y);
  return (await waitUntilGone(page, HatsTitle)) && !!(await waitForWindow(page, MenuTitle));
}

function report(what, result) {
  const fromWorker = result.asked.filter(a => a.fromWorker).length;
  console.log(`${what}: build ${result.build}, menu after ${(result.ms / 1000).toFixed(1)} s;` +
              ` ${result.asked.length} files, ${fromWorker} of them from the service worker's copy` +
              (result.failed.length ? `; failed: ${result.failed.join(' ')}` : ''));
}

conclude(async () => {
  const namesA = hashedNames(siteA);
  const namesB = hashedNames(siteB);
  const onlyA = namesA.filter(n => !namesB.includes(n));
  const files = site => fs.readdirSync(site).filter(n => !/\.(br|gz)$/.test(n));
  const everyName = [...new Set([...files(siteA), ...files(siteB)])];
  let served = await serve(siteA, 0);
  const url = served.url;
  const port = new URL(url).port;
  const browser = await launchChromium(chromium);
  try {
    (await firstVisitOverPhoneLink(browser, url, 2)).context.close();
    const { context, page } = await firstVisitOverPhoneLink(browser, url, 1);
    const errors = [];
    page.on('pageerror', e => errors.push(`uncaught: ${e.message}`));
    page.on('console', m => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });

    let copy = await keptOnly(page, namesA.concat(['index.html']), everyName);
    console.log(`kept after the first visit: ${JSON.stringify(copy)}`);
    if (Object.keys(copy).length !== 1)
      fail('the service worker keeps no single copy of the page\'s files');

    // Without a network and without the server: the copy alone.
    await stop(served);
    await context.setOffline(true);
    let result = await visit(page, url);
    report('offline, server gone', result);
    if (!result.menu)
      fail('offline, the page did not open from its copy');
    else if (!(await playHats(page, result.menu)))
      fail('offline, the hat game did not play');
    else
      console.log('offline: the hat game opened, took a pick and closed, and the menu came back');
    await page.screenshot({ path: `${shots}/offline.png` });

    // A new build in the old one's place: seen on the next visit, kept alone after it.
    await context.setOffline(false);
    served = await serve(siteB, port);
    result = await visit(page, url);
    report('new build, first visit', result);
    if (result.build !== 'changed')
      fail(`the first visit after the new build ran the ${result.build} build`);
    copy = await keptOnly(page, namesB.concat(['index.html']), everyName);
    console.log(`kept after it: ${JSON.stringify(copy)}`);
    const keptNames = Object.values(copy)[0] ?? [];
    if (Object.keys(copy).length !== 1 || onlyA.some(n => keptNames.includes(n)))
      fail('the old build\'s files are still kept beside the new build\'s');
    for (const [what, offline] of [['new build, second visit', false], ['new build, offline', true]]) {
      await context.setOffline(offline);
      result = await visit(page, url);
      report(what, result);
      if (result.build !== 'changed' || !result.menu)
        fail(`${what}: build ${result.build}, menu ${!!result.menu}`);
      const stale = result.asked.filter(a => onlyA.includes(a.name)).map(a => a.name);
      if (stale.length)
        fail(`${what}: files of the old build were asked for: ${stale.join(' ')}`);
      const fromNetwork = result.asked.filter(a => !a.fromWorker && a.name !== 'index.html' && a.name !== 'sw.js');
      if (fromNetwork.length)
        fail(`${what}: not from the copy: ${fromNetwork.map(a => a.name).join(' ')}`);
    }
    for (const error of errors)
      fail(`the page's console: ${error}`);
    await context.close();
  } finally {
    await browser.close();
    await stop(served);
  }
  return 'The page showed its loading, played offline, and took the new build whole.';
});
