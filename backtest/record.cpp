#include "quorvel/backtest/record.h"

#include <algorithm>

#include "quorvel/backtest/problem.h"

namespace quorvel::backtest {

std::uint64_t writtenPeriod(std::uint64_t period, const RecordNotes& notes) {
  return notes.shortPeriods ? period % 100'000 : period;
}

void noteGaps(std::span<const Draw> draws, RecordNotes& notes) {
  notes.gaps.clear();
  notes.restarts.clear();
  for (std::size_t i = 1; i < draws.size(); ++i) {
    const int year = periodYear(draws[i].period);
    if (year == 0 || year != periodYear(draws[i - 1].period)) continue;
    if (draws[i].period - draws[i - 1].period > 1) {
      notes.gaps.push_back(
          {draws[i - 1].period, draws[i].period, draws[i].period - draws[i - 1].period - 1});
      notes.restarts.push_back(i);
    }
  }
}

void renumberAsTheGame(Record& record, const game::Game& game) {
  const game::OtherNumbering& other = game.otherNumbering;
  std::vector<Draw>& draws = record.draws;
  if (!record.notes.periods ||
      std::none_of(draws.begin(), draws.end(), [&](const Draw& d) { return other.onlyThere(d.period); })) {
    return;
  }
  std::vector<Draw> kept;
  kept.reserve(draws.size());
  for (Draw draw : draws) {
    const std::uint64_t number = game::numberInYear(draw.period);
    if (periodYear(draw.period) == other.year && number <= other.otherLast) {
      if (number < other.otherFirst) {
        ++record.notes.leftOut;
        continue;
      }
      draw.period -= other.shift();
      ++record.notes.renumbered;
    }
    kept.push_back(draw);
  }
  draws = std::move(kept);
  noteGaps(draws, record.notes);
}

void takeAsNewestFirst(Record& record) {
  std::vector<Draw>& draws = record.draws;
  if (record.notes.periods) {
    if (draws.size() >= 2 && record.notes.order == RecordOrder::OldestFirst) {
      throw BacktestError({.fault = Fault::RunsOldestFirst, .first = draws.front().period,
                           .second = draws.back().period});
    }
    return;
  }
  std::reverse(draws.begin(), draws.end());
  for (std::size_t at = 0; at < draws.size(); ++at) draws[at].period = at + 1;
  record.notes.order = RecordOrder::NewestFirst;
}

}  // namespace quorvel::backtest
