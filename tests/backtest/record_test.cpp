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

}  // namespace
}  // namespace quorvel::backtest
