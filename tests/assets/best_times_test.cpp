// The best-times file byte for byte, its padding rules and its guarded reader.
#include "assets/best_times.h"

#include "tests/assets/assets_fixture.h"

namespace {

// Checks the best-times file against images built by hand, and the loaded tables against expected
// values. The file holds 100 records of 16 bytes, a little-endian int32 time and a 12 byte name,
// with -1 for no time; entry n of the tables, counted from 1, is record n - 1. Each test works on
// the global tables and on a file in its scratch folder, which SetUp names in gBestTimesPath.
constexpr std::size_t kRecord = 16;

std::string noneRecords(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += Bytes().int32(0, -1).text(4, std::string(12, ' ')).str();
  return bytes;
}

class BestTimesTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    gBestTimesPath = path("besttimes.ppp");
  }
};

TEST_F(BestTimesTest, ResetWritesOneHundredEmptyRecords) {
  // A used entry, so the reset has something to clear.
  gBestTime[3] = 50;
  gBestTimeName[3] = "Ann";
  besttimes_reset();
  EXPECT_EQ(readBytes("besttimes.ppp"), noneRecords(100));
  EXPECT_EQ(gBestTime[3], -1);
}

TEST_F(BestTimesTest, NamesArePaddedOrCutToTwelveBytes) {
  struct Case {
    const char* name;
    const char* bytes;
    const char* inMemory;
  };
  // Saving pads a short name in memory too, while a long one is cut only in the file.
  const Case cases[] = {
      {"Ann", "Ann         ", "Ann         "},
      {"", "            ", "            "},
      {"TwelveChars!", "TwelveChars!", "TwelveChars!"},
      {"ThirteenChars", "ThirteenChar", "ThirteenChars"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    besttimes_reset();
    gBestTime[7] = 83;
    gBestTimeName[7] = c.name;
    besttimes_save();
    std::optional<std::string> file = readBytes("besttimes.ppp");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->size(), 1600u);
    // Entry 7 is record 6 and starts at byte 96.
    EXPECT_EQ(file->substr(6 * kRecord, kRecord), Bytes().int32(0, 83).text(4, c.bytes).str());
    EXPECT_EQ(gBestTimeName[7], c.inMemory);
  }
}

TEST_F(BestTimesTest, LoadingTrimsTheNames) {
  std::string file = noneRecords(100);
  file.replace(0, kRecord, Bytes().int32(0, 83).text(4, "Ann         ").str());
  file.replace(99 * kRecord, kRecord, Bytes().int32(0, 600).text(4, "  Bob Smith ").str());
  writeBytes("besttimes.ppp", file);
  loadbesttimes();
  EXPECT_EQ(gBestTime[1], 83);
  EXPECT_EQ(gBestTimeName[1], "Ann");
  EXPECT_EQ(gBestTime[100], 600);
  EXPECT_EQ(gBestTimeName[100], "Bob Smith");
  EXPECT_EQ(gBestTime[50], -1);
  EXPECT_EQ(gBestTimeName[50], "");
}

TEST_F(BestTimesTest, ShortMissingOrNegativeRecordsMeanNoBestTime) {
  std::string file = noneRecords(100);
  file.replace(0, kRecord, Bytes().int32(0, 40).text(4, "Ann         ").str());
  file.replace(kRecord, kRecord, Bytes().int32(0, -7).text(4, "Junk        ").str());
  file.replace(2 * kRecord, kRecord, Bytes().int32(0, 90).text(4, "Cy          ").str());
  // 42 bytes remain: two whole records and a third with its time but only six name bytes, which
  // must not count.
  writeBytes("besttimes.ppp", file.substr(0, 2 * kRecord + 10));
  // Stale times that the loader has to overwrite with -1.
  gBestTime[3] = 12;
  gBestTime[60] = 12;
  loadbesttimes();
  EXPECT_EQ(gBestTime[1], 40);
  EXPECT_EQ(gBestTimeName[1], "Ann");
  EXPECT_EQ(gBestTime[2], -1);
  EXPECT_EQ(gBestTimeName[2], "");
  EXPECT_EQ(gBestTime[3], -1);
  EXPECT_EQ(gBestTime[60], -1);

  std::filesystem::remove(path("besttimes.ppp"));
  gBestTime[1] = 5;
  loadbesttimes();
  EXPECT_EQ(gBestTime[1], -1);
  EXPECT_FALSE(readBytes("besttimes.ppp"));
}

TEST_F(BestTimesTest, OnlyAFasterTimeIsANewBest) {
  besttimes_reset();
  gBestTime[5] = 83;
  // Only a strictly faster time wins: 83 equals the record and fails, any time beats the empty
  // entry 6, and entries 0 and 101 lie outside the table.
  EXPECT_EQ(isNewBestTime(5, 82), 1);
  EXPECT_EQ(isNewBestTime(5, 83), 0);
  EXPECT_EQ(isNewBestTime(6, 999), 1);
  EXPECT_EQ(isNewBestTime(0, 1), 0);
  EXPECT_EQ(isNewBestTime(101, 1), 0);
}

TEST_F(BestTimesTest, FailedSaveLeavesTheOldFile) {
  besttimes_reset();
  const std::string old = *readBytes("besttimes.ppp");
  gBestTime[1] = 10;
  platform::testing::failWrites("besttimes");
  besttimes_save();
  EXPECT_EQ(readBytes("besttimes.ppp"), old);
}

}  // namespace
