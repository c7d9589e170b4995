// Streams: integers and strings from byte-built files, every line ending, the stream-read error,
// and atomic writes that leave the old file intact when they fail.
#include <climits>
#include <functional>
#include <vector>

#include "tests/platform/platform_fixture.h"

namespace {

using StreamsTest = PlatformTest;

// Takes unsigned values, so 0xE9 or 0xFF needs no cast, and builds from a range, so zero bytes are
// kept.
std::string bytes(std::initializer_list<unsigned char> list) { return std::string(list.begin(), list.end()); }

TEST_F(StreamsTest, ReadsLittleEndianSignedIntegersAndLatin1Strings) {
  // Five integers of four bytes, a string of four bytes and two bytes left over make 26 in all.
  // The lowest byte comes first: 78 56 34 12 reads as 0x12345678, and 00 00 00 80 as INT_MIN.
  writeBytes("data/level.dat", bytes({0x01, 0x00, 0x00, 0x00,  //
                                      0xFF, 0xFF, 0xFF, 0xFF,  //
                                      0x00, 0x00, 0x00, 0x80,  //
                                      0x78, 0x56, 0x34, 0x12,  //
                                      0xFE, 0xFF, 0xFF, 0xFF,  //
                                      'K', 0xE9, 'r', 0xFF,    //
                                      0xAA, 0xBB}));
  // The name differs from the file on disk in case and in its separator, and opening has to bridge
  // both.
  Stream s = openFileRead("DATA\\Level.dat");
  ASSERT_TRUE(s);
  EXPECT_EQ(streamReadInt(s), 1);
  EXPECT_EQ(streamReadInt(s), -1);
  EXPECT_EQ(streamReadInt(s), INT_MIN);
  EXPECT_EQ(streamReadInt(s), 0x12345678);
  EXPECT_EQ(streamReadInt(s), -2);
  // A length of zero or less gives an empty string and moves nothing, which is why the next read
  // still starts at byte 20.
  EXPECT_EQ(streamReadString(s, 0), "");
  EXPECT_EQ(streamReadString(s, -3), "");
  EXPECT_EQ(streamReadString(s, 4), bytes({'K', 0xE9, 'r', 0xFF}));
  EXPECT_FALSE(streamEof(s));
  // Five integers and four string bytes make 5 * 4 + 4 = 24. Two bytes remain, so the stream isn't
  // at its end yet.
  EXPECT_EQ(s->Pos(), 24u);
}

// Two bytes are too few for an integer of four as well as for a string of three. The failed read
// still uses up what was there, so the position ends at 2 and not at 0.
TEST_F(StreamsTest, ShortReadRaisesAndMovesToTheEnd) {
  struct Case {
    const char* what;
    std::function<void(const Stream&)> read;
  };
  const Case cases[] = {
      {"int", [](const Stream& s) { streamReadInt(s); }},
      {"string", [](const Stream& s) { streamReadString(s, 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a new stream, since the failed read leaves the old one at its end.
    Stream s = openMemoryStream(bytes({0x10, 0x20}));
    try {
      c.read(s);
      // ADD_FAILURE records the missing exception without leaving the test, so the position checks
      // below still run.
      ADD_FAILURE() << "no exception";
    } catch (const TException& e) {
      EXPECT_EQ(e.TypeName(), "TStreamReadException");
      EXPECT_EQ(e.ToString(), "Error reading from stream");
    }
    EXPECT_EQ(s->Pos(), 2u);
    EXPECT_TRUE(streamEof(s));
    EXPECT_EQ(streamReadLine(s), "");  // lines never raise, not even at the end
  }
}

TEST_F(StreamsTest, LineEndings) {
  struct Case {
    std::string content;
    std::vector<std::string> lines;
  };
  // LF and NUL both end a line. A last line without an ending still counts, while an ending at the
  // very end of the file opens no further empty line. The NUL case passes its length, 5 + 1 + 4 +
  // 1 = 11, because a string built from the bare literal would stop after "key=1".
  const Case cases[] = {
      {"a\nbc\n", {"a", "bc"}},
      {"a\r\nbc\r\n", {"a", "bc"}},
      {"a\rb\rc\n", {"abc"}},  // a lone CR ends nothing and is dropped
      {std::string("key=1\0next\0", 11), {"key=1", "next"}},
      {"first\nlast", {"first", "last"}},
      {"\n\r\n", {"", ""}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    writeBytes("lines.txt", c.content);
    Stream s = openFileRead("lines.txt");
    ASSERT_TRUE(s);
    std::vector<std::string> got;
    while (!streamEof(s)) got.push_back(streamReadLine(s));
    EXPECT_EQ(got, c.lines);
    EXPECT_EQ(streamReadLine(s), "");
  }
}

TEST_F(StreamsTest, OpeningWhatIsNoFileGivesNone) {
  makeFolder("data/saves");
  // An empty path, a folder, the same folder written with mixed and trailing separators, and a
  // missing file: none of them may open, neither as a stream nor through readFile.
  for (const char* p : {"", "data/saves", "data/\\saves\\", "data/missing.txt"}) {
    SCOPED_TRACE(p);
    EXPECT_FALSE(openFileRead(p));
    EXPECT_FALSE(readFile(p));
  }
  // A none stream reads as empty and closes as done.
  Stream none;
  EXPECT_TRUE(streamEof(none));
  EXPECT_EQ(streamReadInt(none), 0);
  EXPECT_EQ(streamReadLine(none), "");
  streamWriteLine(none, "ignored");
  EXPECT_EQ(closeFile(none), 1);
  EXPECT_EQ(openMemoryStream("x")->Source(), "memory");
}

TEST_F(StreamsTest, WritesExactBytesThroughATempFile) {
  makeFolder("data/Saves");
  // The leftover has 26 bytes and the new content only 14, so a writer that failed to truncate the
  // temp file would leave old text at the end of the result.
  writeBytes("data/Saves/settings.txt.tmp", "stale leftovers of a crash");
  // The folder is "Saves" on disk. The writer has to find it despite the lower-case path, because
  // readBytes below looks for the exact spelling.
  Stream s = openFileWrite("data\\saves\\settings.txt");
  ASSERT_TRUE(s);
  streamWriteInt(s, -2);
  streamWriteInt(s, 0x01020304);
  // The string goes out bare, without a length or an ending, while streamWriteLine adds CR and LF.
  // That gives 4 + 4 + 2 + 4 = 14 bytes.
  streamWriteString(s, bytes({0xE9, 'x'}));
  streamWriteLine(s, "hi");
  EXPECT_FALSE(readBytes("data/Saves/settings.txt"));  // nothing in place before Close
  EXPECT_EQ(closeFile(s), 1);
  EXPECT_EQ(readBytes("data/Saves/settings.txt"),
            bytes({0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xE9, 'x', 'h', 'i', 0x0D, 0x0A}));
  EXPECT_FALSE(readBytes("data/Saves/settings.txt.tmp"));
}

// Both ways a save can end without success must keep the old content and remove the temp file: a
// close whose rename fails, and a stream released without any close.
TEST_F(StreamsTest, FailedSaveLeavesTheOldFile) {
  writeBytes("players1.ppp", "old profile");
  struct Case {
    const char* what;
    std::function<void(Stream&)> finish;
  };
  const Case cases[] = {
      {"rename fails",
       [](Stream& s) {
         platform::testing::failWrites("players1");
         EXPECT_EQ(closeFile(s), 0);
       }},
      {"dropped without close", [](Stream& s) { s.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The capital P finds the existing players1.ppp, and the temp file takes its name from the
    // spelling on disk.
    Stream s = openFileWrite("Players1.ppp");
    ASSERT_TRUE(s);
    streamWriteString(s, "new profile, longer than the old one");
    // Shows that the new text really went to a temp file first; otherwise the checks after
    // `finish` would also pass for a writer that did nothing.
    EXPECT_TRUE(readBytes("players1.ppp.tmp"));
    c.finish(s);
    EXPECT_EQ(readBytes("players1.ppp"), "old profile");
    EXPECT_FALSE(readBytes("players1.ppp.tmp"));
    platform::testing::failWrites("");
  }
  // Other targets still save while a pattern is set.
  platform::testing::failWrites("players1");
  // The pattern set above names players1 and doesn't match this target, so the close succeeds.
  Stream other = openFileWrite("besttimes.ppp");
  streamWriteString(other, "ok");
  EXPECT_EQ(closeFile(other), 1);
  EXPECT_EQ(readBytes("besttimes.ppp"), "ok");
}

TEST_F(StreamsTest, NoWriterWhereNoFolderIs) {
  writeBytes("plain.txt", "a file");
  makeFolder("folder");
  // In order: a parent that doesn't exist, a parent that is a file, a target that is itself a
  // folder, the same with a trailing slash, and an empty path.
  for (const char* p : {"missing/settings.txt", "plain.txt/settings.txt", "folder", "folder/", ""}) {
    SCOPED_TRACE(p);
    EXPECT_FALSE(openFileWrite(p));
  }
  // The refused open mustn't have created the missing parent folder on the way.
  EXPECT_FALSE(std::filesystem::exists(path("missing")));
}

}  // namespace
