// The backtest's engine as its workers see it: backtest_bridge.cpp compiled to WebAssembly, a
// module that only the backtest's workers import.
import type { Settings } from './forecast.js';
import type { Report } from './messages.js';

// A record's bytes as the engine reads them, a slice at a time.
export interface ByteSource {
  size: number;
  read(offset: number, length: number): Uint8Array;
}

// A test whose shuffles the shuffle workers replay: the record read and replayed as it is, its
// digits handed on, the shuffles' parts taken in, and its `Result` when all are in.
export interface ShuffledTest<Result> {
  error(): string;
  draws(): number;
  /** How many shuffle workers the record's size allows side by side (at least one). */
  affordableWorkers(): number;
  digits(): Uint8Array;
  restarts(): Float64Array;
  // "" when taken, else why the part was refused.
  addShuffles(first: number, values: Float64Array): string;
  finish(narrow: boolean): Result | { more: number } | { failed: string };
  delete(): void;
}

// The strategies a trend chart suggests, replayed over a record and tested on its shuffles.
export interface StrategiesResult {
  sentence: string;
  rows: string[][];
}

export type RecordBacktest = ShuffledTest<Report>;
export type StrategiesBacktest = ShuffledTest<StrategiesResult>;

export interface ShuffleReplayer {
  replay(first: number, count: number): Float64Array;
  delete(): void;
}

type TestOf<Test> = new (bytes: ByteSource, name: string, settings: Settings, language: string) => Test;
type ReplayerOf = new (digits: Uint8Array, restarts: Float64Array, settings: Settings) => ShuffleReplayer;

export interface BacktestEngine {
  RecordBacktest: TestOf<RecordBacktest>;
  ShuffleReplayer: ReplayerOf;
  StrategiesBacktest: TestOf<StrategiesBacktest>;
  StrategyReplayer: ReplayerOf;
  auditRecord(bytes: ByteSource, name: string, language: string):
    { error?: string; sentence?: string; rows?: string[][] };
  // The claims tested on several games' records at once, each record's own verdict beside it.
  testTogether(records: { bytes: ByteSource; name: string; game: string }[], settings: Settings, language: string):
    { error?: string; alone?: string[]; sentence?: string; claims?: string[][] };
}

export default function createBacktest(): Promise<BacktestEngine>;
