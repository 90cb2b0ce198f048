// What the page's benchmarks share: runs of each built site on each screen, interleaved so that
// a noisy machine weighs on every site alike, their medians, and a record of the page's long
// main-thread tasks.
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// An init script: every main-thread task over 50 ms, its length, in window.benchLongTasks.
export function recordLongTasks() {
  window.benchLongTasks = [];
  new PerformanceObserver((list) => { for (const e of list.getEntries()) window.benchLongTasks.push(e.duration); })
    .observe({ type: 'longtask', buffered: true });
}

// A new page of `origin` in a context of `options`, its long tasks recorded, with the kept record
// and its trend chart open and `selector` in view, the CPU `slowdown` times slower from then on.
export async function openTrendChart(browser, origin, options, selector, slowdown) {
  const context = await browser.newContext({ ...options, locale: 'zh-CN', serviceWorkers: 'block' });
  await context.addInitScript(recordLongTasks);
  const page = await context.newPage();
  await page.goto(`${origin}/`);
  await page.waitForSelector('#MainForm[aria-busy="false"]');
  await page.click('#Record > summary');
  await page.waitForSelector('#RecordBody[aria-busy="false"]');
  await page.click('#Trend > summary');
  await page.waitForSelector('#TrendBody[aria-busy="false"]');
  await page.locator(selector).scrollIntoViewIfNeeded();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  return { context, page };
}

// The sites named on the command line and the --runs asked for (5 by default).
export function sitesAndRuns(argv) {
  const args = argv.slice(2);
  const at = args.indexOf('--runs');
  const runs = at < 0 ? 5 : Number(args.splice(at, 2)[1]);
  return { sites: args, runs };
}

// `visit(browser, origin, screen)` for every site on every one of `screens`, `runs` times round:
// each "SITE on a SCREEN" with the list of what its visits gave.
export async function interleaved(sites, runs, screens, visit) {
  const browser = await chromium.launch({ executablePath: process.env.QUORVEL_CHROMIUM ?? '/usr/bin/chromium',
                                          args: ['--no-sandbox'] });
  const servers = await Promise.all(sites.map((site) => serve(site)));
  const results = new Map();
  for (let run = 0; run < runs; ++run) {
    for (const [s, site] of sites.entries()) {
      for (const screen of screens) {
        const key = `${site} on a ${screen}`;
        if (!results.has(key)) results.set(key, []);
        results.get(key).push(await visit(browser, `http://127.0.0.1:${servers[s].address().port}`, screen));
      }
    }
  }
  await browser.close();
  for (const server of servers) server.close();
  return results;
}
