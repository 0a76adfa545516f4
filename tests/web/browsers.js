// The browsers the page is played in, behind the few calls the play makes: Debian's
// Chromium driven by Playwright, and Debian's Firefox ESR driven by Puppeteer over
// WebDriver BiDi. Neither library downloads a browser.
//
//   const browser = await launch('chromium' | 'firefox');
//   const page = await browser.page({ width, height, ratio });
//   page.goto(url), page.evaluate(fn, arg), page.click(x, y), page.down(key), page.up(key),
//   page.press(key), page.screenshot({ clip, path }) (a Buffer), page.wait(ms),
//   page.errors (what reached the console as errors or warnings, and uncaught exceptions),
//   page.ariaSnapshot(selector) (the accessibility tree of the element the selector finds,
//   shadow DOM included, as YAML; null where the protocol gives none),
//   page.ariaFind(selector, role, name) (how many elements in it the browser's
//   accessibility tree gives that role and name, any name when it is empty),
//   page.close(); browser.close().
'use strict';
const { launchChromium } = require('./qt-page');

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// What both libraries' pages share.
class Page {
  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.errors = [];
    // Playwright calls a warning "warning", Puppeteer "warn".
    page.on('console', m => {
      if (['error', 'warning', 'warn'].includes(m.type()))
        this.errors.push(`console ${m.type()}: ${m.text()}`);
    });
    page.on('pageerror', e => this.errors.push(`uncaught: ${e.message ?? e}`));
  }

  goto(url) { return this.page.goto(url); }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  click(x, y) { return this.page.mouse.click(x, y); }
  down(key) { return this.page.keyboard.down(key); }
  up(key) { return this.page.keyboard.up(key); }
  press(key) { return this.page.keyboard.press(key); }
  async screenshot(options) { return Buffer.from(await this.page.screenshot(options)); }
  wait(ms) { return sleep(ms); }
  close() { return this.context.close(); }
}

class ChromiumPage extends Page {
  ariaSnapshot(selector) { return this.page.locator(selector).ariaSnapshot(); }
  ariaFind(selector, role, name) {
    return this.page.locator(selector).getByRole(role, name ? { name, exact: true } : {}).count();
  }
}

class FirefoxPage extends Page {
  // WebDriver BiDi hands out no accessibility tree, only the elements that match a role
  // and a name (Puppeteer's aria query, through the protocol's accessibility locator).
  ariaSnapshot() { return null; }
  async ariaFind(selector, role, name) {
    const scope = await this.page.$(`pierce/${selector}`);
    return scope ? (await scope.$$(`aria/${name}[role="${role}"]`)).length : 0;
  }
}

const drivers = {
  async chromium() {
    const { chromium } = require('playwright-core');
    const browser = await launchChromium(chromium);
    return {
      name: 'Chromium',
      version: browser.version(),
      async page({ width, height, ratio }) {
        const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio });
        return new ChromiumPage(context, await context.newPage());
      },
      close: () => browser.close(),
    };
  },

  async firefox() {
    const puppeteer = require('puppeteer-core');
    const browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: '/usr/bin/firefox-esr',
      headless: true,
      // The bell's tone plays without a click first, as in a page the player has used.
      extraPrefsFirefox: { 'media.autoplay.default': 0, 'media.autoplay.blocking_policy': 0 },
    });
    return {
      name: 'Firefox',
      version: (await browser.version()).replace(/^firefox\//, ''),
      async page({ width, height, ratio }) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport({ width, height, deviceScaleFactor: ratio });
        return new FirefoxPage(context, page);
      },
      close: () => browser.close(),
    };
  },
};

async function launch(name) {
  const driver = drivers[name];
  if (!driver)
    throw new Error(`no browser named ${name}: chromium or firefox`);
  return driver();
}

module.exports = { launch, sleep };
