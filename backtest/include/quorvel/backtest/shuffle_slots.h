#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel::backtest {

// A place for each planned shuffle's statistics, which may come in any order and in any parts, so
// that threads and workers can share the shuffles; each is kept at its number, so that a test sees
// them in the same order whoever replayed them. A shuffle that comes twice, or that was never
// planned, is refused, so that a part lost or sent twice by a worker can never become a
// zero-filled or doubled "shuffle".
template <class Value>
class ShuffleSlots {
 public:
  // Plans shuffles up to planned - 1, as a test that wants more shuffles does; never fewer than
  // already planned.
  void plan(std::uint64_t planned) {
    if (planned <= values_.size()) return;
    values_.resize(static_cast<std::size_t>(planned));
    held_.resize(static_cast<std::size_t>(planned), false);
  }

  // Puts shuffle number `index`. Throws std::invalid_argument, and puts nothing, for a shuffle
  // that was not planned or is already in.
  void put(std::uint64_t index, const Value& value) {
    if (index >= values_.size()) {
      throw std::invalid_argument("shuffle " + std::to_string(index) + " was not planned (" +
                                  std::to_string(values_.size()) + " were)");
    }
    const auto at = static_cast<std::size_t>(index);
    if (held_[at]) throw std::invalid_argument("shuffle " + std::to_string(index) + " came twice");
    held_[at] = true;
    values_[at] = value;
    ++held_count_;
  }

  // How many shuffles are planned and how many have come in; complete() when every planned one
  // has.
  std::uint64_t planned() const { return values_.size(); }
  std::uint64_t held() const { return held_count_; }
  bool complete() const { return held_count_ == values_.size(); }
  // Every shuffle's statistics, by its number; only meaningful once complete.
  const std::vector<Value>& values() const { return values_; }

 private:
  std::vector<Value> values_;
  std::vector<bool> held_;
  std::uint64_t held_count_ = 0;
};

}  // namespace quorvel::backtest
