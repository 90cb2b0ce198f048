#pragma once

#include <cstdint>

#include "quorvel/game/period.h"

// Another numbering of a game's draws that other collections of its results use for one year:
// the draws numbered `otherFirst` ... `otherLast` within `year` there are `ownFirst` ... here, and
// the draws they number before `otherFirst` that year come before the game's own series began,
// so that no period of this numbering holds them.
namespace quorvel::game {

struct OtherNumbering {
  int year = 0;                   // 0: the game's results are numbered one way only
  std::uint64_t otherFirst = 0;   // within the year, there
  std::uint64_t otherLast = 0;
  std::uint64_t ownFirst = 0;     // within the year, here

  // The last number within the year this numbering gives the same draws.
  constexpr std::uint64_t ownLast() const { return ownFirst + (otherLast - otherFirst); }
  // How far the other numbering's periods of the same draws run ahead of this one's.
  constexpr std::uint64_t shift() const { return otherFirst - ownFirst; }
  // The same draw's period in each, as yyyyNNN: the first the two share (2004285 there, 2004001
  // here).
  constexpr std::uint64_t firstThere() const { return static_cast<std::uint64_t>(year) * 1000 + otherFirst; }
  constexpr std::uint64_t firstHere() const { return static_cast<std::uint64_t>(year) * 1000 + ownFirst; }

  // Whether `period` can only be of the other numbering: a number in the year past ownLast().
  constexpr bool onlyThere(std::uint64_t period) const {
    return year != 0 && periodYear(period) == year && numberInYear(period) > ownLast();
  }
};

}  // namespace quorvel::game
