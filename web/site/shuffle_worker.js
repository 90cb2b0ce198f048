// One worker of the backtest's shuffles: it keeps the record's digits as the page hands them on,
// then replays each part of the shuffles it is handed, for the forecast or for the strategies.
// The part's statistics go straight to the record's worker, over the port the page handed on with
// the digits; the page hears only that the part is done.
import { onMessages, worker } from './worker_engine.js';

/** @typedef {import('./backtest.js').ShuffleReplayer} ShuffleReplayer */
/** @typedef {import('./messages.js').ToShuffleWorker} ToShuffleWorker */
/** @typedef {import('./messages.js').FromShuffleWorker} FromShuffleWorker */
/** @typedef {import('./messages.js').ShufflePart} ShufflePart */

/** @param {FromShuffleWorker} message @param {Transferable[]} [transfer] */
const answer = (message, transfer = []) => worker.postMessage(message, transfer);

/** @type {ShuffleReplayer | null} */
let replayer = null;
/** @type {MessagePort | null} */
let toRecordWorker = null;

onMessages((/** @type {ToShuffleWorker} */ message, backtest) => {
  if (message.type === 'record') {
    const Replayer = message.tested === 'strategies' ? backtest.StrategyReplayer : backtest.ShuffleReplayer;
    replayer = new Replayer(message.digits, message.restarts, message.settings);
    toRecordWorker = message.port;
    return;
  }
  if (!replayer || !toRecordWorker) throw new Error('no record was handed over');
  const values = replayer.replay(message.first, message.count);
  /** @type {ShufflePart} */
  const part = { first: message.first, count: message.count, values };
  toRecordWorker.postMessage(part, [values.buffer]);
  answer({ type: 'part', first: message.first, count: message.count });
});
