// What testing the strategies a trend chart suggests costs the player: the time from a tap on
// the test's button until its answer is shown, on the shipped 3D record at the page's default
// shuffles, and the longest main-thread task meanwhile (the window must keep answering). On a
// 1280 x 800 desktop, and on a 360 x 640 phone with the CPU 4 times slower. A program, not a
// timed test: medians of interleaved runs.
//   node web/bench/strategies_run.mjs SITE_DIR [SITE_DIR ...] [--runs 5]
// Each SITE_DIR is a built site (build-web/site, or an older build's to compare).
import { interleaved, median, openTrendChart, sitesAndRuns } from './interleaved.mjs';

const { sites, runs } = sitesAndRuns(process.argv);
const SCREENS = {
  desktop: { context: { viewport: { width: 1280, height: 800 } }, slowdown: 1 },
  phone: { context: { viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
           slowdown: 4 },
};

async function visit(browser, origin, screen) {
  const { context: options, slowdown } = SCREENS[screen];
  const { context, page } = await openTrendChart(browser, origin, options, '#StrategiesRun', slowdown);
  await page.evaluate(() => { window.benchLongTasks = []; });
  const started = Date.now();
  await page.click('#StrategiesRun');
  await page.waitForSelector('#StrategiesResult:not([hidden])', { timeout: 600000 });
  const took = Date.now() - started;
  const longest = Math.max(0, ...await page.evaluate(() => window.benchLongTasks));
  await context.close();
  return { took, longest };
}

const results = await interleaved(sites, runs, Object.keys(SCREENS), visit);
console.log(`the strategies' test from a tap to its answer, medians of ${runs} interleaved runs:`);
for (const [key, list] of results) {
  const took = median(list.map((r) => r.took)) / 1000;
  const longest = median(list.map((r) => r.longest));
  console.log(`${key}\n  answer after ${took.toFixed(2)} s; longest main-thread task ${longest.toFixed(0)} ms`);
}
