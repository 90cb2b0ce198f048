#include "quorvel/backtest/record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <sstream>

#include "quorvel/backtest/problem.h"
#include "quorvel/backtest/record_reader.h"

namespace quorvel::backtest {
namespace {

Record read(const std::string& text) {
  std::istringstream in(text);
  return readRecord(in);
}

// Draws alone written newest first and said to run so read as the same draws written oldest
// first, noted as newest first, for records of every length and many orders.
TEST(TakeAsNewestFirst, DrawsAloneWrittenNewestFirstReadAsTheSameDrawsOldestFirst) {
  std::mt19937 random(11);
  for (int count = 4; count < 60; ++count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(std::to_string(1000 + random() % 1000).substr(1));
    std::string oldestFirst, newestFirst;
    for (const std::string& line : lines) oldestFirst += line + "\n";
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) newestFirst += *line + "\n";
    const Record expected = read(oldestFirst);
    Record taken = read(newestFirst);
    takeAsNewestFirst(taken);
    ASSERT_EQ(taken.draws.size(), expected.draws.size());
    for (std::size_t at = 0; at < taken.draws.size(); ++at) {
      EXPECT_EQ(taken.draws[at].period, expected.draws[at].period) << count << " draws, at " << at;
      EXPECT_TRUE(std::equal(std::begin(taken.draws[at].digits), std::end(taken.draws[at].digits),
                             std::begin(expected.draws[at].digits)))
          << count << " draws, at " << at;
    }
    EXPECT_EQ(taken.notes.order, RecordOrder::NewestFirst);
    EXPECT_FALSE(taken.notes.periods);
    EXPECT_TRUE(taken.notes.restarts.empty());
  }
}

// A record with periods runs as they say: newest first by them, it is left as it was read;
// oldest first by them, the player's word is refused, naming its first and last periods.
TEST(TakeAsNewestFirst, ARecordWithPeriodsRunsAsItsPeriodsSay) {
  const std::string rows[] = {"2026171,1,2,3", "2026172,4,5,6", "2026173,7,8,9", "2026174,0,1,2"};
  Record newest = read(rows[3] + "\n" + rows[2] + "\n" + rows[1] + "\n" + rows[0] + "\n");
  const Record before = newest;
  takeAsNewestFirst(newest);
  EXPECT_EQ(newest.draws.front().period, before.draws.front().period);
  EXPECT_EQ(newest.draws.back().period, 2026174U);
  Record oldest = read(rows[0] + "\n" + rows[1] + "\n" + rows[2] + "\n" + rows[3] + "\n");
  try {
    takeAsNewestFirst(oldest);
    FAIL() << "a record whose periods run oldest first was taken as newest first";
  } catch (const BacktestError& error) {
    EXPECT_EQ(error.problem().fault, Fault::RunsOldestFirst);
    EXPECT_EQ(error.problem().first, 2026171U);
    EXPECT_EQ(error.problem().second, 2026174U);
  }
}

// 3D's national series as this program numbers it (2004001 on 18 October 2004) and as other
// collections do (2004285, after 284 other draws of 2004), written in every way the reader takes:
// read and renumbered as the game's, the other is the series, draw for draw and period for period.
struct Numbering {
  const char* name;
  bool eightDigits;
  bool newestFirst;
};

class RenumberAsTheGame : public ::testing::TestWithParam<Numbering> {};

std::string written(std::uint64_t year, std::uint64_t number, bool eightDigits) {
  return std::to_string(year * (eightDigits ? 10'000 : 1'000) + number);
}

TEST_P(RenumberAsTheGame, AnotherCollectionsNumberingReadsAsTheSeries) {
  const Numbering& layout = GetParam();
  std::mt19937 random(5);
  const auto draw = [&] { return std::to_string(1000 + random() % 1000).substr(1); };
  std::vector<std::string> series;  // the series' draws of 2004 (75), then 2005's first 40
  for (std::size_t i = 0; i < 115; ++i) series.push_back(draw());
  std::vector<std::string> own, other;
  for (std::uint64_t i = 0; i < 284; ++i) other.push_back(written(2004, 1 + i, layout.eightDigits) + "," + draw());
  for (std::uint64_t i = 0; i < 115; ++i) {
    const bool late2004 = i < 75;
    const std::uint64_t year = late2004 ? 2004 : 2005;
    const std::uint64_t number = late2004 ? 1 + i : i - 74;
    own.push_back(written(year, number, layout.eightDigits) + "," + series[i]);
    other.push_back(written(year, late2004 ? 285 + i : number, layout.eightDigits) + "," + series[i]);
  }
  const auto text = [&](std::vector<std::string> lines) {
    if (layout.newestFirst) std::reverse(lines.begin(), lines.end());
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    return joined;
  };
  Record expected = read(text(own));
  Record renumbered = read(text(other));
  renumberAsTheGame(expected, game::kWelfare3D);
  renumberAsTheGame(renumbered, game::kWelfare3D);
  EXPECT_EQ(expected.notes.renumbered, 0U) << "the series' own numbering is left as it is";
  EXPECT_EQ(renumbered.notes.renumbered, 75U);
  EXPECT_EQ(renumbered.notes.leftOut, 284U);
  ASSERT_EQ(renumbered.draws.size(), expected.draws.size());
  for (std::size_t at = 0; at < expected.draws.size(); ++at) {
    EXPECT_EQ(renumbered.draws[at].period, expected.draws[at].period) << at;
    EXPECT_TRUE(std::equal(std::begin(renumbered.draws[at].digits), std::end(renumbered.draws[at].digits),
                           std::begin(expected.draws[at].digits))) << at;
  }
  EXPECT_TRUE(renumbered.notes.gaps.empty());
  // 排列三 has one numbering: its record is never renumbered.
  Record pick3 = read(text(other));
  renumberAsTheGame(pick3, game::kSportsPick3);
  EXPECT_EQ(pick3.draws.size(), 399U);
  EXPECT_EQ(pick3.notes.renumbered, 0U);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RenumberAsTheGame,
                         ::testing::Values(Numbering{"sevenDigitsOldestFirst", false, false},
                                           Numbering{"sevenDigitsNewestFirst", false, true},
                                           Numbering{"eightDigitsOldestFirst", true, false},
                                           Numbering{"eightDigitsNewestFirst", true, true}),
                         [](const ::testing::TestParamInfo<Numbering>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace quorvel::backtest
