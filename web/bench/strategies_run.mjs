// What testing the strategies a trend chart suggests costs the player: the time from a tap on
// the test's button until its answer is shown, on the shipped 3D record at the page's default
// shuffles, and the longest main-thread task meanwhile (the window must keep answering). On a
// 1280 x 800 desktop, and on a 360 x 640 phone with the CPU 4 times slower. A program, not a
// timed test: medians of interleaved runs.
//   node web/bench/strategies_run.mjs SITE_DIR [SITE_DIR ...] [--runs 5]
// Each SITE_DIR is a built site (build-web/site, or an older build's to compare).
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

const args = process.argv.slice(2);
const at = args.indexOf('--runs');
const runs = at < 0 ? 5 : Number(args.splice(at, 2)[1]);
const sites = args;
const SCREENS = {
  desktop: { context: { viewport: { width: 1280, height: 800 } }, slowdown: 1 },
  phone: { context: { viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
           slowdown: 4 },
};

function recordTasks() {
  window.benchLongTasks = [];
  new PerformanceObserver((list) => { for (const e of list.getEntries()) window.benchLongTasks.push(e.duration); })
    .observe({ type: 'longtask', buffered: true });
}

async function visit(browser, origin, screen) {
  const { context: options, slowdown } = SCREENS[screen];
  const context = await browser.newContext({ ...options, locale: 'zh-CN', serviceWorkers: 'block' });
  await context.addInitScript(recordTasks);
  const page = await context.newPage();
  await page.goto(`${origin}/`);
  await page.waitForSelector('#MainForm[aria-busy="false"]');
  await page.click('#Record > summary');
  await page.waitForSelector('#RecordBody[aria-busy="false"]');
  await page.click('#Trend > summary');
  await page.waitForSelector('#TrendBody[aria-busy="false"]');
  await page.locator('#StrategiesRun').scrollIntoViewIfNeeded();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await page.evaluate(() => { window.benchLongTasks = []; });
  const started = Date.now();
  await page.click('#StrategiesRun');
  await page.waitForSelector('#StrategiesResult:not([hidden])', { timeout: 600000 });
  const took = Date.now() - started;
  const longest = Math.max(0, ...await page.evaluate(() => window.benchLongTasks));
  await context.close();
  return { took, longest };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const browser = await chromium.launch({ executablePath: process.env.QUORVEL_CHROMIUM ?? '/usr/bin/chromium',
                                        args: ['--no-sandbox'] });
const servers = await Promise.all(sites.map((site) => serve(site)));
const results = new Map();
for (let run = 0; run < runs; ++run) {
  for (const [s, site] of sites.entries()) {
    for (const screen of Object.keys(SCREENS)) {
      const key = `${site} on a ${screen}`;
      if (!results.has(key)) results.set(key, []);
      results.get(key).push(await visit(browser, `http://127.0.0.1:${servers[s].address().port}`, screen));
    }
  }
}
await browser.close();
for (const server of servers) server.close();
console.log(`the strategies' test from a tap to its answer, medians of ${runs} interleaved runs:`);
for (const [key, list] of results) {
  const took = median(list.map((r) => r.took)) / 1000;
  const longest = median(list.map((r) => r.longest));
  console.log(`${key}\n  answer after ${took.toFixed(2)} s; longest main-thread task ${longest.toFixed(0)} ms`);
}
