// What drawing the trend chart costs the page: the longest main-thread task, with the CPU 4 times
// slower, from a tap on "the last 100 periods" (and on each view after it) until the chart and
// its line are shown, on a 360 x 640 phone and a 1280 x 800 desktop. A program, not a timed test:
// medians of interleaved runs.
//   node web/bench/trend_render.mjs SITE_DIR [SITE_DIR ...] [--runs 5]
// Each SITE_DIR is a built site (build-web/site, or an older build's to compare).
import { interleaved, median, openTrendChart, sitesAndRuns } from './interleaved.mjs';

const { sites, runs } = sitesAndRuns(process.argv);
const SCREENS = {
  phone: { viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
  desktop: { viewport: { width: 1280, height: 800 } },
};

// Taps the button named `name` and waits for the chart's heading to change and the line to be
// drawn over the new rows; then a second for whatever the page does after.
async function choose(page, name) {
  const heading = await page.textContent('#TrendHeading');
  await page.getByRole('button', { name, exact: true }).click();
  await page.waitForFunction((before) => document.getElementById('TrendHeading').textContent !== before &&
    document.querySelector('#TrendLine polyline') !== null, heading, { timeout: 60000 });
  await page.waitForTimeout(1000);
}

async function visit(browser, origin, screen) {
  const { context, page } = await openTrendChart(browser, origin, SCREENS[screen], '#TrendPeriods', 4);
  const longest = [];
  for (const name of ['最近 100 期', '百位', '和值']) {
    await page.evaluate(() => { window.benchLongTasks = []; });
    await choose(page, name);
    longest.push(Math.max(0, ...await page.evaluate(() => window.benchLongTasks)));
  }
  await context.close();
  return longest;
}

const results = await interleaved(sites, runs, Object.keys(SCREENS), visit);
console.log(`CPU 4x slower; longest main-thread task (ms), medians of ${runs} interleaved runs:`);
for (const [key, list] of results) {
  const [periods, view, back] = [0, 1, 2].map((i) => median(list.map((r) => r[i])).toFixed(0));
  console.log(`${key}\n  100 periods ${periods}, 百位 ${view}, 和值 ${back}`);
}
