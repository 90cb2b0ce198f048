#include "quorvel/report/trend_texts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "quorvel/backtest/simulated_draws.h"
#include "quorvel/words/number_text.h"

namespace quorvel::report {
namespace {

using backtest::Frequency;
using backtest::TrendChart;
using words::fixed;

// Each row marks its drawn value in text and gives every other value's gap; the figures have a
// row each under a heading of the values.
TEST(TrendTexts, RowsMarkTheDrawnValueAndFiguresHaveARowEach) {
  const std::vector<TrendChart> charts = backtest::trendCharts(backtest::simulateHistory(80, 3), 30);
  for (const TrendChart& chart : charts) {
    for (const Language language : {Language::English, Language::Chinese}) {
      const auto rows = trendRows(chart, language);
      ASSERT_EQ(rows.size(), chart.rows.size() + 1);
      for (std::size_t r = 0; r < chart.rows.size(); ++r) {
        const auto& line = rows[r + 1];
        ASSERT_EQ(line.size(), chart.values.size() + 1);
        EXPECT_EQ(line[0], std::to_string(chart.rows[r].period));
        const auto drawn = static_cast<std::size_t>(chart.rows[r].value);
        EXPECT_EQ(line[drawn + 1], "[" + std::to_string(drawn) + "]");
        for (std::size_t v = 0; v < chart.values.size(); ++v) {
          if (v != drawn) {
            EXPECT_EQ(line[v + 1], std::to_string(chart.rows[r].gaps[v]));
          }
        }
      }
      EXPECT_EQ(trendFigures(chart, language).size(), 7U);
    }
  }
  EXPECT_EQ(trendHeading(charts[0], Language::Chinese).rfind("和值，最近 30 期", 0), 0U);
  EXPECT_EQ(trendHeading(charts[3], Language::English).rfind("the third digit, the last 30 periods", 0), 0U);
}

// A value is called frequent or rare only as the chart's test found it; every sentence says a
// gap changes no draw's chance.
TEST(TrendTexts, TheSentenceNamesOnlyWhatTheTestFoundAndThatAGapChangesNothing) {
  const std::vector<backtest::Draw> record = backtest::simulateHistory(40, 5);
  const backtest::Audit audit = backtest::auditRecord(record);
  TrendChart chart = backtest::trendCharts(record, 30)[1];
  for (auto& value : chart.values) value.frequency = Frequency::WithinChance;
  EXPECT_NE(trendSentence(chart, audit, Language::English).find("Every value's count is within chance"),
            std::string::npos);
  chart.values[3].frequency = Frequency::Frequent;
  chart.values[8].frequency = Frequency::Rare;
  const std::string english = trendSentence(chart, audit, Language::English);
  EXPECT_NE(english.find("Unusually frequent in these periods: 3. Unusually rare in these periods: 8."),
            std::string::npos) << english;
  const std::string chinese = trendSentence(chart, audit, Language::Chinese);
  EXPECT_NE(chinese.find("这些期里出得特别多的：3。这些期里出得特别少的：8。"), std::string::npos) << chinese;
  for (const std::string& said : {english, chinese}) {
    EXPECT_TRUE(said.find("still its chance") != std::string::npos ||
                said.find("仍然是它原来的机会") != std::string::npos);
  }
}

// The sentence quotes the record's own test of its gaps from the same record's audit: its p and
// its p after Holm, evidence only where the adjusted p is under 5 %, and nothing claimed of a
// record too short for the audit.
TEST(TrendTexts, TheSentenceQuotesTheRecordsOwnGapTest) {
  const std::vector<backtest::Draw> record = backtest::simulateHistory(600, 7);
  const TrendChart chart = backtest::trendCharts(record, 30)[0];
  const backtest::Audit fair = backtest::auditRecord(record);
  backtest::Audit uneven = fair;
  for (backtest::AuditTest& test : uneven.tests) {
    if (test.name == "gaps") test.pValue = 0.0004, test.pValueHolm = 0.0092;
  }
  const backtest::Audit shortRecord = backtest::auditRecord(backtest::simulateHistory(100, 7));
  const auto gaps = std::find_if(fair.tests.begin(), fair.tests.end(),
                                 [](const backtest::AuditTest& test) { return test.name == "gaps"; });
  ASSERT_NE(gaps, fair.tests.end());
  ASSERT_GE(gaps->pValueHolm, 0.05) << "the seed gives a record whose gaps look like chance's";
  struct Case {
    const char* name;
    const backtest::Audit* audit;
    Language language;
    std::string says;
  };
  const Case cases[] = {
      {"fair, English", &fair, Language::English,
       "p = " + fixed(gaps->pValue, 4) + ", " + fixed(gaps->pValueHolm, 4) +
           " with the audit's 23 tests adjusted together (Holm): no evidence that its gaps are "
           "other than chance's."},
      {"fair, Chinese", &fair, Language::Chinese,
       "p = " + fixed(gaps->pValue, 4) + "，审计的 23 项检验一起校正（Holm）后 " +
           fixed(gaps->pValueHolm, 4) + "：没有证据表明它的遗漏不是运气。"},
      {"uneven, English", &uneven, Language::English,
       "p = 0.0004, 0.0092 with the audit's 23 tests adjusted together (Holm): at the 5% level "
       "its gaps do not look like chance's."},
      {"uneven, Chinese", &uneven, Language::Chinese, "后 0.0092：在 5% 水平上，它的遗漏不像运气。"},
      {"short, English", &shortRecord, Language::English,
       "too short for its own test of its gaps to tell: it needs 500 draws or more."},
      {"short, Chinese", &shortRecord, Language::Chinese, "它自己的遗漏检验看不出什么：至少需要 500 期。"},
  };
  for (const Case& c : cases) {
    const std::string said = trendSentence(chart, *c.audit, c.language);
    EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
    EXPECT_EQ(said.find("no evidence") != std::string::npos || said.find("没有证据") != std::string::npos,
              c.audit == &fair) << c.name;
  }
}

}  // namespace
}  // namespace quorvel::report
