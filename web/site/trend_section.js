// The trend chart (走势图) of the chosen game's kept record, under the record: a view for the sum
// and one for each position's digit, the newest periods as rows with the drawn value marked and
// joined by a line, every figure beside chance's; and the test of the strategies it suggests, in
// the backtest's workers. Loaded the first time the chart is opened; every figure and word comes
// from the record's engine.
import { BacktestRun, RunEnded } from './backtest_workers.js';
import { showTable } from './backtest_report.js';
import { currentSettings } from './backtest_section.js';
import { RECORD_CHANGED, RECORD_SHOWN } from './record_events.js';
import { shownRecord } from './record_section.js';
import { byId, GAME_CHANGED } from './window_form.js';

/** @typedef {import('./record.js').Trend} Trend */

// What the player chose: the number of periods (0 for the usual) and the view.
const chosen = { periods: 0, view: 0 };
// The chart shown, whose line is drawn again when its cells change size (a zoom, another font).
/** @type {Trend | null} */
let shownTrend = null;

/** @param {string} text @param {boolean} pressed @param {() => void} choose */
function choiceButton(text, pressed, choose) {
  const button = Object.assign(document.createElement('button'), { type: 'button', textContent: text });
  button.setAttribute('aria-pressed', String(pressed));
  button.addEventListener('click', choose);
  return button;
}

// The rows, newest at the bottom, as a table a screen reader reads cell by cell: the period a row
// heading that stays in place while the chart scrolls sideways, the drawn value's cell marked in
// its text and its colour. Every cell is as wide as the longest text of its kind, so the line's
// points follow from the sizes of the heading row alone; the rows come in blocks of ROWS_A_BLOCK
// that the browser lays out only when they are on the screen, which keeps a hundred periods from
// holding the page up.
const ROWS_A_BLOCK = 10;

/** @param {string} text the width a text takes, in widths of a digit (a Chinese character two) */
const widthOf = (text) => [...text].reduce((sum, char) => sum + (char.charCodeAt(0) > 0x2000 ? 2 : 1), 0);

/** @param {string} tag @param {string} role */
function withRole(tag, role) {
  const element = document.createElement(tag);
  element.setAttribute('role', role);
  return element;
}

/** @param {string} role @param {string} text */
const cellOf = (role, text) => Object.assign(withRole('span', role), { textContent: text });

/** @param {Trend} trend */
function showRows(trend) {
  const table = byId('TrendTable');
  const texts = trend.rows.map((row) => row.cells.split('\t'));
  const periodWidth = Math.max(widthOf(trend.header[0]), ...trend.rows.map((row) => widthOf(row.period)));
  const cellWidth = Math.max(...trend.header.slice(1).map(widthOf), ...texts.flat().map(widthOf));
  table.style.setProperty('--values', String(trend.header.length - 1));
  table.style.setProperty('--period-width', String(periodWidth));
  table.style.setProperty('--cell-width', String(cellWidth));
  const head = withRole('div', 'row');
  head.append(...trend.header.map((text) => cellOf('columnheader', text)));
  const blocks = [withRole('div', 'rowgroup')];
  blocks[0].append(head);
  for (let first = 0; first < trend.rows.length; first += ROWS_A_BLOCK) {
    const block = withRole('div', 'rowgroup');
    block.className = 'rows';
    block.style.setProperty('--rows', String(Math.min(ROWS_A_BLOCK, trend.rows.length - first)));
    trend.rows.slice(first, first + ROWS_A_BLOCK).forEach((row, r) => {
      const line = withRole('div', 'row');
      line.append(cellOf('rowheader', row.period), ...texts[first + r].map((text, value) => {
        const cell = cellOf('cell', text);
        if (value === row.drawn) cell.className = 'drawn';
        return cell;
      }));
      block.append(line);
    });
    blocks.push(block);
  }
  table.replaceChildren(...blocks);
}

// The line that joins the drawn values, over the table: decoration, which a screen reader skips.
// Its points are worked out from the heading row's sizes, which every row shares, so that no
// row off the screen has to be laid out to draw it.
/** @param {Trend} trend */
function drawLine(trend) {
  const table = byId('TrendTable');
  const origin = table.getBoundingClientRect();
  const head = /** @type {HTMLElement} */ (table.querySelector('[role="row"]'));
  const centres = [...head.children].map((cell) => {
    const box = cell.getBoundingClientRect();
    return box.left - origin.left + box.width / 2;
  });
  const height = head.getBoundingClientRect().height;
  const points = trend.rows.map((row, r) => `${centres[row.drawn + 1]},${height * (r + 1.5)}`);
  const line = byId('TrendLine');
  line.setAttribute('width', String(origin.width));
  line.setAttribute('height', String(height * (trend.rows.length + 1)));
  const path = document.createElementNS('http://www.w3.org/2000/svg', 'polyline');
  path.setAttribute('points', points.join(' '));
  line.replaceChildren(path);
}

// The chart, in steps that each leave the page free to answer: the record's engine works out the
// chart, then the rows are made, then laid out and the line drawn over them.
function show() {
  const shown = shownRecord();
  if (!shown) return;
  const trend = shown.record.trend(chosen.periods, chosen.view);
  setTimeout(() => showChart(trend));
}

/** @param {Trend} trend */
function showChart(trend) {
  byId('TrendViews').replaceChildren(...trend.views.map((name, at) =>
    choiceButton(name, at === chosen.view, () => { chosen.view = at; show(); })));
  byId('TrendPeriods').replaceChildren(...trend.choices.map((choice) =>
    choiceButton(choice.label, choice.periods === trend.periods, () => { chosen.periods = choice.periods; show(); })));
  byId('TrendHeading').textContent = trend.heading;
  showRows(trend);
  showTable('TrendFigures', trend.figures);
  byId('TrendSentence').textContent = trend.sentence;
  shownTrend = trend;
  requestAnimationFrame(() => drawLine(trend));
  byId('TrendBody').setAttribute('aria-busy', 'false');
}

// The strategies' test on the record shown, in the backtest's record worker.
async function testStrategies() {
  const shown = shownRecord();
  const settings = currentSettings();
  if (!shown || !settings) return;
  const button = /** @type {HTMLButtonElement} */ (byId('StrategiesRun'));
  const run = new BacktestRun({ ...settings, game: shown.game.id });
  button.disabled = true;
  byId('StrategiesError').hidden = true;
  try {
    const bytes = new TextEncoder().encode(shown.record.csv()).buffer;
    const answer = await run.strategies(bytes, shown.record.fileName(), shown.language);
    byId('StrategiesSentence').textContent = answer.sentence;
    showTable('StrategiesTable', answer.rows);
    byId('StrategiesResult').hidden = false;
  } catch (error) {
    byId('StrategiesError').textContent = error instanceof RunEnded && error.kind === 'refused'
      ? error.message : shown.words.failed ?? '';
    byId('StrategiesError').hidden = false;
  } finally {
    run.end();
    button.disabled = false;
  }
}

let wired = false;

// Shows the chart of the record the section shows, and follows the section as it shows another
// record or the record changes; the strategies' result, about the record as it was, goes.
export function showTrend() {
  show();
  if (wired) return;
  wired = true;
  byId('StrategiesRun').addEventListener('click', testStrategies);
  new ResizeObserver(() => { if (shownTrend) drawLine(shownTrend); }).observe(byId('TrendTable'));
  const stale = () => { byId('StrategiesResult').hidden = true; };
  document.addEventListener(RECORD_CHANGED, stale);
  document.addEventListener(GAME_CHANGED, stale);
  document.addEventListener(RECORD_SHOWN, () => { if (byId('Trend').hasAttribute('open')) show(); });
}
