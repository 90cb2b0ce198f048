// The backtest's record worker: it reads a record once, replays it as it is (the forecast, or the
// strategies a trend chart suggests) and hands its digits on for the shuffles; it takes their
// statistics part by part, straight from the shuffle workers, and words the result when all are
// in. It also tests a record for randomness.
import { onMessages, worker } from './worker_engine.js';

/** @typedef {import('./backtest.js').BacktestEngine} BacktestEngine */
/** @typedef {import('./backtest.js').RecordBacktest} RecordBacktest */
/** @typedef {import('./backtest.js').StrategiesBacktest} StrategiesBacktest */
/** @typedef {import('./messages.js').ToRecordWorker} ToRecordWorker */
/** @typedef {import('./messages.js').FromRecordWorker} FromRecordWorker */
/** @typedef {import('./messages.js').ShufflePart} ShufflePart */

/** @param {FromRecordWorker} message @param {Transferable[]} [transfer] */
const answer = (message, transfer = []) => worker.postMessage(message, transfer);

/** @type {RecordBacktest | StrategiesBacktest | null} */
let test = null;
// The shuffles whose statistics are in, and the end the page asked for before they all were.
let received = 0;
/** @type {Extract<ToRecordWorker, { type: 'finish' }> | null} */
let finishing = null;

/** @typedef {import('./backtest.js').ByteSource} ByteSource */

// A record's bytes as the engine reads them, a slice at a time: a player's file is read here, off
// the page's thread, and never held whole.
/** @param {ArrayBuffer | Blob} bytes @returns {ByteSource} */
function bytesOf(bytes) {
  if (bytes instanceof Blob) {
    const reader = new FileReaderSync();
    return { size: bytes.size,
             read: (offset, length) => new Uint8Array(reader.readAsArrayBuffer(bytes.slice(offset, offset + length))) };
  }
  const all = new Uint8Array(bytes);
  return { size: all.length, read: (offset, length) => all.subarray(offset, offset + length) };
}

/** @param {Extract<ToRecordWorker, { type: 'read' }>} message @param {BacktestEngine} backtest */
function read(message, backtest) {
  test?.delete();
  test = null;
  received = 0;
  finishing = null;
  const Test = message.tested === 'strategies' ? backtest.StrategiesBacktest : backtest.RecordBacktest;
  test = new Test(bytesOf(message.bytes), message.name, message.settings, message.language);
  const error = test.error();
  if (error) {
    answer({ type: 'refused', message: error });
    return;
  }
  const digits = test.digits();
  const restarts = test.restarts();
  answer({ type: 'read', draws: test.draws(), workers: test.affordableWorkers(), digits, restarts },
         [digits.buffer, restarts.buffer]);
}

/** @param {Extract<ToRecordWorker, { type: 'audit' }>} message @param {BacktestEngine} backtest */
function audit(message, backtest) {
  const result = backtest.auditRecord(bytesOf(message.bytes), message.name, message.language);
  if (result.error !== undefined) answer({ type: 'refused', message: result.error });
  else answer({ type: 'audit', sentence: result.sentence ?? '', rows: result.rows ?? [] });
}

/** @param {Extract<ToRecordWorker, { type: 'together' }>} message @param {BacktestEngine} backtest */
function together(message, backtest) {
  const records = message.records.map(({ bytes, name, game }) => ({ bytes: bytesOf(bytes), name, game }));
  const result = backtest.testTogether(records, message.settings, message.language);
  if (result.error !== undefined) answer({ type: 'refused', message: result.error });
  else answer({ type: 'together', alone: result.alone ?? [], sentence: result.sentence ?? '', claims: result.claims ?? [] });
}

// Ends the test, once every shuffle the page saw replayed is in: its report, or how many more
// shuffles a borderline claim wants.
/**
 * @param {RecordBacktest | StrategiesBacktest} test
 * @param {Extract<ToRecordWorker, { type: 'finish' }>} message
 */
function finish(test, message) {
  finishing = received < message.shuffles ? message : null;
  if (finishing) return;
  const finished = test.finish(message.narrow);
  if ('failed' in finished) throw new Error(finished.failed);
  if ('more' in finished) answer({ type: 'more', count: finished.more });
  else if ('headline' in finished) answer({ type: 'report', report: finished });
  else answer({ type: 'strategies', sentence: finished.sentence, rows: finished.rows });
}

// A shuffle worker's parts, as they come over its port.
/** @param {MessagePort} port */
function takeParts(port) {
  onMessages((/** @type {ShufflePart} */ part) => {
    if (!test) throw new Error('no record was read');
    const refused = test.addShuffles(part.first, part.values);
    if (refused) throw new Error(refused);
    received += part.count;
    if (finishing) finish(test, finishing);
  }, port);
}

onMessages((/** @type {ToRecordWorker} */ message, backtest) => {
  if (message.type === 'read') read(message, backtest);
  else if (message.type === 'audit') audit(message, backtest);
  else if (message.type === 'together') together(message, backtest);
  else if (message.type === 'port') takeParts(message.port);
  else if (!test) throw new Error('no record was read');
  else finish(test, message);
});
