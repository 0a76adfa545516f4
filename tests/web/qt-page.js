// What the browser tests and benchmarks read of the program's page: its windows as Qt's
// browser platform puts them in the page (frame, caption, client area, close box), and the
// click points of the controls from the layout itself (web_reference points).
'use strict';
const { execFileSync } = require('child_process');

// Waits without the page: the same for every browser's driver.
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// "FORM.CONTROL X Y" lines of `web_reference points`, in window pixels.
function controlPoints(reference) {
  const at = {};
  const lines = execFileSync(reference, ['points'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  for (const line of lines.split('\n')) {
    const [name, x, y] = line.split(' ');
    if (name && x !== 'size')
      at[name] = { x: Number(x), y: Number(y) };
  }
  return at;
}

function windows(page) {
  return page.evaluate(() => {
    const root = document.querySelector('#qt-shadow-container')?.shadowRoot;
    if (!root)
      return [];
    const box = r => ({ x: r.x, y: r.y, width: r.width, height: r.height });
    const centre = r => ({ x: r.x + r.width / 2, y: r.y + r.height / 2 });
    return [...root.querySelectorAll('.qt-window')].map(w => {
      const close = w.querySelector('.title-bar .action-button.close') ??
                    [...w.querySelectorAll('.title-bar .action-button')].pop();
      const canvas = w.querySelector('canvas.qt-window-content');
      const area = canvas.getBoundingClientRect();
      return {
        id: w.id,
        title: w.querySelector('.window-name')?.textContent,
        frame: box(w.getBoundingClientRect()),
        caption: box(w.querySelector('.window-name').getBoundingClientRect()),
        area: box(area),
        // The canvas's pixels, and the scale the page shows the window at (1 unless the
        // window is larger than the page).
        canvas: { width: canvas.width, height: canvas.height },
        scale: canvas.offsetWidth > 0 ? area.width / canvas.offsetWidth : 1,
        close: close && close.getBoundingClientRect().width > 0 ? centre(close.getBoundingClientRect()) : null,
      };
    });
  });
}

// The window of that caption once it is there (drawn: its canvas has a size), or null.
async function waitForWindow(page, title, seconds = 30) {
  for (let i = 0; i < seconds * 10; i++) {
    const found = (await windows(page).catch(() => [])).find(w => w.title === title && w.area.width > 0);
    if (found)
      return found;
    await sleep(100);
  }
  return null;
}

async function waitUntilGone(page, title, seconds = 10) {
  for (let i = 0; i < seconds * 10; i++) {
    if (!(await windows(page).catch(() => [])).some(w => w.title === title))
      return true;
    await sleep(100);
  }
  return false;
}

// Debian's Chromium, headless, as every browser test drives it; a sound plays with no
// click first, as in a page the player has used.
function launchChromium(chromium) {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
  });
}

// A phone's link: 1.6 Mbit/s down, 750 kbit/s up, 150 ms to the server and back.
const PhoneLink = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

async function throttle(page, conditions) {
  const session = await page.context().newCDPSession(page);
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', conditions);
  return session;
}

module.exports = { controlPoints, windows, waitForWindow, waitUntilGone, launchChromium, PhoneLink, throttle };
