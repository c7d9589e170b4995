// A text table that is mostly zeros (a 100 MB file with a few texts in it) reads as quickly as
// its texts, with what each empty line does kept: the empty key holds "".
#include <gtest/gtest.h>

#include <chrono>

#include "assets/text_table.h"
#include "tests/harness/harness.h"

namespace {

class HugeTextTable : public harness::GameTest {
 protected:
  std::string baseFolder() const override { return scratchFolder(); }
};

TEST_F(HugeTextTable, RunsOfEmptyLinesCostNothingAndChangeNothing) {
  const std::string zeros(30 << 20, '\0');
  harness::writeBytes(scratchFolder() + "texts.txt",
                      "a=1\n=v\n" + zeros + "b=2\n\n\n\r\nc=3\n" + zeros + "\n\0\n" + "d=4");
  TLanguage table;
  const auto start = std::chrono::steady_clock::now();
  table.loadFromDisk("texts.txt", "=");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A pass through the loop per zero byte took a minute here; reading the file takes well under one second.
  EXPECT_LT(seconds, 10.0);
  EXPECT_EQ(table.getValue("a"), "1");
  EXPECT_EQ(table.getValue("b"), "2");
  EXPECT_EQ(table.getValue("c"), "3");
  EXPECT_EQ(table.getValue("d"), "4");
  ASSERT_TRUE(table.lang.count(""));
  EXPECT_EQ(table.lang.at(""), "");
  EXPECT_EQ(table.lang.size(), 5u);
}

}  // namespace
