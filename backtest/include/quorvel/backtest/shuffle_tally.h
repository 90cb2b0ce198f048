#pragma once

#include <cstdint>
#include <vector>

#include "quorvel/backtest/family.h"
#include "quorvel/backtest/shuffle_slots.h"
#include "quorvel/backtest/shuffles.h"

namespace quorvel::backtest {

// What the shuffles of a record tell: every shuffle's claim statistics, which the family's test
// reads together, and the counts added up over all of them that give the shuffles' own centre.
// Its shuffles are kept in ShuffleSlots: any order, any parts, each once and only as planned. It
// keeps kClaims numbers a shuffle.
class ShuffleTally {
 public:
  // A tally of shuffles 0 ... planned - 1.
  explicit ShuffleTally(std::uint64_t planned = 0) { plan(planned); }

  // Plans shuffles up to planned - 1, as a test that wants more shuffles does; never fewer than
  // already planned.
  void plan(std::uint64_t planned) { slots_.plan(planned); }

  // Adds shuffle number `index`. Throws std::invalid_argument, and adds nothing, for a shuffle
  // that was not planned or is already in.
  void add(std::uint64_t index, const ReplayStatistics& shuffle);

  // How many shuffles are planned and how many have come in; complete() when every planned one
  // has.
  std::uint64_t planned() const { return slots_.planned(); }
  std::uint64_t shuffles() const { return slots_.held(); }
  bool complete() const { return slots_.complete(); }
  // Every shuffle's claims, by its number; only meaningful once complete.
  const std::vector<ClaimStatistics>& claims() const { return slots_.values(); }
  // The hits and calls of each output and what betting each list returned and staked, added up
  // over the shuffles in.
  const ReplayStatistics& totals() const { return totals_; }

 private:
  ShuffleSlots<ClaimStatistics> slots_;
  ReplayStatistics totals_;
};

}  // namespace quorvel::backtest
