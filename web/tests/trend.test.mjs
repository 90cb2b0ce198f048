// The trend chart under the record, on a 360 x 640 phone: the command line's figures cell for
// cell, for 30 and 100 periods, read as a screen reader reads them, and the line through every
// mark; on the phone and on a desktop, sideways scroll with the period column fixed, no text under
// 12 px, axe clean; the chart's code loaded only when the chart is opened; and the strategies'
// test, as the command line words it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import AxeBuilder from '@axe-core/playwright';
import { SITE, openBrowser, openPage } from './browser.mjs';

const PHONE = { viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const DESKTOP = { viewport: { width: 1280, height: 800 } };
const native = (record, ...args) => execFileSync(process.env.QUORVEL_BACKTEST, [record, ...args],
  { env: { ...process.env, LC_ALL: 'zh_CN.UTF-8' }, maxBuffer: 1 << 26 }).toString();

let session;
before(async () => { session = await openBrowser(); });
after(async () => { await session.close(); });

async function openChart(query = '') {
  const opened = await openPage(session.browser, `${session.origin}/${query}`, { ...PHONE, locale: 'zh-CN', serviceWorkers: 'block' });
  const fetched = [];
  opened.page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
  await opened.page.click('#Record > summary');
  await opened.page.waitForSelector('#RecordBody[aria-busy="false"]');
  assert.equal(fetched.includes('/trend_section.js'), false, 'the chart\'s code waits until the chart is opened');
  await opened.page.click('#Trend > summary');
  await opened.page.waitForSelector('#TrendBody[aria-busy="false"]');
  return opened;
}

// Chooses a view or a number of periods, and waits for the chart to show it.
async function choose(page, name) {
  const heading = await page.textContent('#TrendHeading');
  await page.getByRole('button', { name, exact: true }).click();
  await page.waitForFunction((before) => document.getElementById('TrendHeading').textContent !== before, heading);
}

// The chart's cells as the page shows them, a row a period.
const shownRows = (page) => page.locator('#TrendTable .rows [role="row"]').evaluateAll((rows) =>
  rows.map((row) => [...row.children].map((cell) => cell.textContent)));

// The chart as a screen reader finds it: a table named by its heading, its heading row of column
// headings, then a row a period, its period a row heading and every value a cell.
async function readRows(page) {
  const table = page.getByRole('table', { name: await page.textContent('#TrendHeading'), exact: true });
  const rows = await table.getByRole('row').all();
  const read = [await rows[0].getByRole('columnheader').allTextContents()];
  for (const row of rows.slice(1)) {
    read.push([...await row.getByRole('rowheader').allTextContents(), ...await row.getByRole('cell').allTextContents()]);
  }
  return read;
}

// Where the line passes in each row, beside the centre of the row's drawn cell, both in the
// line's own pixels.
const linePoints = (page) => page.evaluate(() => {
  const points = document.querySelector('#TrendLine polyline').getAttribute('points').split(' ')
    .map((point) => point.split(',').map(Number));
  const origin = document.getElementById('TrendLine').getBoundingClientRect();
  const centres = [...document.querySelectorAll('#TrendTable .drawn')].map((cell) => {
    const box = cell.getBoundingClientRect();
    return [box.x - origin.x + box.width / 2, box.y - origin.y + box.height / 2];
  });
  return { points, centres };
});

// The line passes through the centre of every row's drawn cell, within half a pixel.
async function assertLineThroughMarks(page, when) {
  const { points, centres } = await linePoints(page);
  assert.equal(points.length, centres.length, when);
  points.forEach((point, r) => assert.ok(Math.hypot(point[0] - centres[r][0], point[1] - centres[r][1]) < 0.5,
    `${when}: the line passes ${point} in row ${r}, the drawn cell's centre is ${centres[r]}`));
}

// The same rows from the command line's JSON: the drawn value marked, every other cell its gap.
function nativeRows(json, view) {
  return JSON.parse(json).trend.views[view].rows.map(({ period, value, gaps }) =>
    [String(period), ...gaps.map((gap, v) => (v === value ? `[${v}]` : String(gap)))]);
}

test('the chart is the command line\'s, cell for cell, for 30 and 100 periods and every view', async () => {
  const { page, context, errors } = await openChart();
  const json30 = native(process.env.QUORVEL_RECORD, '--shuffles', '0', '--trend', '30', '--json');
  const read = await readRows(page);
  assert.deepEqual(read[0], ['期号', ...Array.from({ length: 28 }, (_, sum) => String(sum))]);
  assert.deepEqual(read.slice(1), nativeRows(json30, 0));
  await choose(page, '最近 100 期');
  const json100 = native(process.env.QUORVEL_RECORD, '--shuffles', '0', '--trend', '100', '--json');
  assert.equal(await page.locator('#TrendTable .rows [role="row"]').count(), 100);
  assert.deepEqual(await shownRows(page), nativeRows(json100, 0));
  for (const [at, name] of ['百位', '十位', '个位'].entries()) {
    await choose(page, name);
    assert.deepEqual(await shownRows(page), nativeRows(json100, at + 1), name);
    assert.equal(await page.locator('#TrendTable .drawn').count(), 100);
    await assertLineThroughMarks(page, name);
  }
  // Larger text (a zoom, a font the player set) moves every cell: the line follows them.
  await page.evaluate(() => {
    const table = document.getElementById('TrendTable');
    table.style.fontSize = '17px';
    table.style.setProperty('--row-height', '26px');
  });
  await page.waitForFunction(() => Number(document.getElementById('TrendLine').getAttribute('height')) === 26 * 101);
  await assertLineThroughMarks(page, 'after a zoom');
  // The figures and the sentence are the command line's table's.
  const table = native(process.env.QUORVEL_RECORD, '--shuffles', '0', '--trend', '100');
  assert.ok(table.includes(await page.textContent('#TrendSentence')));
  assert.deepEqual(errors, []);
  await context.close();
});

// The sums are wider than either screen: the chart scrolls sideways with its period column fixed.
for (const [screen, options] of [['a 360 x 640 phone', PHONE], ['a 1280 x 800 desktop', DESKTOP]]) {
  test(`on ${screen} the chart scrolls sideways with the period column fixed, readable and axe clean`, async () => {
    const { page, context } = await openChart('', options);
    await choose(page, '最近 100 期');
    const region = page.locator('#TrendRegion');
    const [scrollWidth, clientWidth] = await region.evaluate((r) => [r.scrollWidth, r.clientWidth]);
    assert.ok(scrollWidth > clientWidth, 'the sums are wider than the screen');
    const before = await page.locator('#TrendTable [role="rowheader"]').first().boundingBox();
    await region.evaluate((r) => { r.scrollLeft = 300; });
    const after = await page.locator('#TrendTable [role="rowheader"]').first().boundingBox();
    assert.equal(Math.round(after.x), Math.round(before.x), 'the period column stays');
    const smallest = await page.locator('#Trend td, #Trend th, #TrendTable [role="row"] > *').evaluateAll((cells) =>
      Math.min(...cells.map((cell) => parseFloat(getComputedStyle(cell).fontSize))));
    assert.ok(smallest >= 12, `a cell's text is ${smallest} px`);
    assert.equal(await page.getAttribute('#TrendLine', 'aria-hidden'), 'true');
    const axe = await new AxeBuilder({ page }).withTags(['wcag2a', 'wcag2aa', 'wcag21aa', 'wcag22aa'])
      .include('#Trend').analyze();
    assert.deepEqual(axe.violations.map((v) => `${v.id}: ${v.nodes.length}`), []);
    await context.close();
  });
}

// Waits for the strategies' test to answer, and fails at once, with its words, if it failed.
async function strategiesAnswer(page) {
  await page.waitForSelector('#StrategiesResult:not([hidden]), #StrategiesError:not([hidden])', { timeout: 120000 });
  assert.equal(await page.isVisible('#StrategiesError'), false, await page.textContent('#StrategiesError'));
}

// Whether every row of the page's strategies table is a line of the command line's, cell by cell.
async function rowsAreLinesOf(page, table) {
  const rows = await page.$$eval('#StrategiesTable tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent.trim())));
  assert.equal(rows.length, 6);
  const lines = table.split('\n');
  for (const cells of rows) {
    const line = new RegExp(`^${cells.map((c) => c.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')).join('\\s+')}$`);
    assert.ok(lines.some((l) => line.test(l.trim())), cells.join(' | '));
  }
}

test('the strategies\' test says what the command line says, for each game\'s record', async () => {
  const { page, context, errors } = await openChart('?shuffles=50&seed=3');
  // The strategies' shuffles are replayed by the backtest's shuffle workers, as the forecast's are.
  const workers = [];
  page.on('worker', (worker) => workers.push(worker.url()));
  await page.click('#StrategiesRun');
  await strategiesAnswer(page);
  assert.ok(workers.some((url) => url.endsWith('/shuffle_worker.js')), workers.join(', '));
  const table = native(process.env.QUORVEL_RECORD, '--shuffles', '50', '--seed', '3', '--trend');
  assert.ok(table.split('\n').includes(await page.textContent('#StrategiesSentence')));
  await rowsAreLinesOf(page, table);
  // 排列三's chart is its own record's, and its strategies' result goes with the other game.
  await page.click('[data-game="pl3"]');
  await page.waitForFunction(() => [...document.querySelectorAll('#TrendTable [role="rowheader"]')].at(-1)?.textContent === '2026197');
  assert.equal(await page.isHidden('#StrategiesResult'), true);
  await page.click('#StrategiesRun');
  await strategiesAnswer(page);
  const pick3 = native(join(SITE, 'pl3-draws-2004-2026.csv'), '--game', 'pl3', '--shuffles', '50', '--seed', '3', '--trend');
  assert.ok(pick3.split('\n').includes(await page.textContent('#StrategiesSentence')));
  await rowsAreLinesOf(page, pick3);
  assert.deepEqual(errors, []);
  await context.close();
});
