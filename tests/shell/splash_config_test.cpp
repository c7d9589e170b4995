// The splash configuration reader: keys by their first four characters, records split by ";---".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/splash_pages.h"

namespace {

void clearTables() {
  for (int i = 0; i < kSplashSlots; ++i) {
    gSplashFile[i] = "";
    gSplashTime[i] = 0;
    gSplashSkip[i] = 0;
  }
}

struct ConfigCase {
  const char* name;
  std::vector<std::string> lines;
  int pages;
  std::vector<std::string> files;  // pages 1..n
  std::vector<int> times;
  std::vector<int> skips;
};

class SplashConfig : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(SplashConfig, FillsTheTables) {
  clearTables();
  const ConfigCase& c = GetParam();
  EXPECT_EQ(applySplashConfigLines(c.lines), c.pages);
  for (std::size_t i = 0; i < c.files.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    EXPECT_EQ(gSplashFile[i + 1], c.files[i]);
    EXPECT_EQ(gSplashTime[i + 1], c.times[i]);
    EXPECT_EQ(gSplashSkip[i + 1], c.skips[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplashConfig,
    ::testing::Values(
        ConfigCase{"two_pages",
                   {"page=1", "file=maker.jpg", "time=120", "skip=true", ";---", "page=2", "file=title.jpg",
                    "time=200", "skip=False"},
                   2, {"maker.jpg", "title.jpg"}, {120, 200}, {1, 0}},
        // The fifth character is skipped whatever it is; the value is not trimmed.
        ConfigCase{"any_separator", {"file:a.png", "time  40", "skip TRUE"}, 1, {"a.png"}, {40}, {1}},
        ConfigCase{"value_kept_as_is", {"file= a.png "}, 1, {" a.png "}, {0}, {0}},
        // Keys match by case; unknown keys and short lines are ignored.
        ConfigCase{"case_matters", {"FILE=x.png", "file=y.png", "tim", "xx", "skip=yes"}, 1, {"y.png"}, {0}, {0}},
        ConfigCase{"time_parses_like_a_number", {"file=a", "time=  -5xyz"}, 1, {"a"}, {-5}, {0}},
        // "none" marks a record that is no page; a trailing ";---" opens one more empty page.
        ConfigCase{"none_not_counted", {"file=a", ";---", "file=none"}, 1, {"a"}, {0}, {0}},
        ConfigCase{"trailing_separator", {"file=a", ";---"}, 2, {"a", ""}, {0, 0}, {0, 0}},
        ConfigCase{"no_lines", {}, 1, {""}, {0}, {0}},
        // Records past the sixth do not fit the tables and are ignored.
        ConfigCase{"seven_records",
                   {"file=1", ";---", "file=2", ";---", "file=3", ";---", "file=4", ";---", "file=5", ";---",
                    "file=6", ";---", "file=7"},
                   6, {"1", "2", "3", "4", "5", "6"}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return info.param.name; });

TEST(SplashConfigLimits, OnlyTheFirst29LinesCount) {
  clearTables();
  std::vector<std::string> lines(28, "page=1");
  lines.push_back("file=kept.png");
  lines.push_back("time=99");  // line 30
  EXPECT_EQ(applySplashConfigLines(lines), 1);
  EXPECT_EQ(gSplashFile[1], "kept.png");
  EXPECT_EQ(gSplashTime[1], 0);
}

TEST(SplashConfigLimits, ARecordNotMentionedKeepsEarlierValues) {
  clearTables();
  applySplashConfigLines({"file=a.png", "time=50", "skip=true"});
  applySplashConfigLines({"file=b.png"});
  EXPECT_EQ(gSplashFile[1], "b.png");
  EXPECT_EQ(gSplashTime[1], 50);
  EXPECT_EQ(gSplashSkip[1], 1);
}

}  // namespace
