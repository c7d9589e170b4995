// Streams: integers and strings from byte-built files, every line ending, the stream-read error,
// and atomic writes that leave the old file intact when they fail.
#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <vector>

#include "tests/platform/platform_fixture.h"

namespace {

using StreamsTest = PlatformTest;

// Taking unsigned char lets values above 0x7F stand in the braces without a narrowing error.
// Building from the iterator range keeps zero bytes, which a string made from a plain C literal
// would end at.
std::string bytes(std::initializer_list<unsigned char> list) { return std::string(list.begin(), list.end()); }

TEST_F(StreamsTest, ReadsLittleEndianSignedIntegersAndLatin1Strings) {
  // Five 4-byte integers, then four string bytes, then two spare bytes that keep the stream short
  // of its end after the last read.
  writeBytes("data/level.dat", bytes({0x01, 0x00, 0x00, 0x00,  //
                                      0xFF, 0xFF, 0xFF, 0xFF,  //
                                      0x00, 0x00, 0x00, 0x80,  //
                                      0x78, 0x56, 0x34, 0x12,  //
                                      0xFE, 0xFF, 0xFF, 0xFF,  //
                                      'K', 0xE9, 'r', 0xFF,    //
                                      0xAA, 0xBB}));
  // The name differs from the one on disk in letter case and separator, so the open has to resolve
  // both.
  Stream s = openFileRead("DATA\\Level.dat");
  ASSERT_TRUE(s);
  EXPECT_EQ(streamReadInt(s), 1);
  EXPECT_EQ(streamReadInt(s), -1);
  // 00 00 00 80, lowest byte first, is 0x80000000, which has only the sign bit set.
  EXPECT_EQ(streamReadInt(s), INT_MIN);
  EXPECT_EQ(streamReadInt(s), 0x12345678);
  EXPECT_EQ(streamReadInt(s), -2);
  // A zero or negative length yields an empty string and must not move the position, or the
  // four-byte read below would not start at 'K'.
  EXPECT_EQ(streamReadString(s, 0), "");
  EXPECT_EQ(streamReadString(s, -3), "");
  // 0xE9 and 0xFF come back as the single bytes they were; a conversion to UTF-8 would make the
  // string longer.
  EXPECT_EQ(streamReadString(s, 4), bytes({'K', 0xE9, 'r', 0xFF}));
  EXPECT_FALSE(streamEof(s));
  // 5 * 4 bytes of integers plus 4 of string; 0xAA and 0xBB are still unread.
  EXPECT_EQ(s->Pos(), 24u);
}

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
    // Two bytes are too few for both the 4-byte integer and the 3-byte string, so each read fails
    // partway. Each case needs its own stream because a failed read leaves it at the end.
    Stream s = openMemoryStream(bytes({0x10, 0x20}));
    try {
      c.read(s);
      ADD_FAILURE() << "no exception";
    } catch (const TException& e) {
      EXPECT_EQ(e.TypeName(), "TStreamReadException");
      EXPECT_EQ(e.ToString(), "Error reading from stream");
    }
    // The failed read uses up the bytes it could not deliver, so a caller that catches the
    // exception finds the end and not the two leftover bytes.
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
  // LF, CR LF and NUL each end a line. The NUL row passes its length, 5 + 1 + 4 + 1 = 11, because
  // the literal would otherwise stop at the first NUL. A last line without an ending still counts,
  // while empty content is at its end at once and gives no line.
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
    // An ending closes its line and opens no new one: "a\nbc\n" gives two lines, not a third empty
    // one.
    EXPECT_EQ(got, c.lines);
    EXPECT_EQ(streamReadLine(s), "");
  }
}

TEST_F(StreamsTest, OpeningWhatIsNoFileGivesNone) {
  makeFolder("data/saves");
  for (const char* p : {"", "data/saves", "data/\\saves\\", "data/missing.txt"}) {
    SCOPED_TRACE(p);
    // Failure to open shows as an empty result, not as an exception, so callers have to test it.
    EXPECT_FALSE(openFileRead(p));
    EXPECT_FALSE(readFile(p));
  }
  // A none stream reads as empty and closes as done.
  Stream none;
  EXPECT_TRUE(streamEof(none));
  // Unlike a real stream that runs short, a none stream does not raise.
  EXPECT_EQ(streamReadInt(none), 0);
  EXPECT_EQ(streamReadLine(none), "");
  streamWriteLine(none, "ignored");
  // 1 is also what a completed save returns, so closeFile alone cannot tell a caller that the open
  // had failed.
  EXPECT_EQ(closeFile(none), 1);
  EXPECT_EQ(openMemoryStream("x")->Source(), "memory");
}

TEST_F(StreamsTest, WritesExactBytesThroughATempFile) {
  makeFolder("data/Saves");
  // The leftover is 26 bytes and the new content 14, so writing over it without emptying it first
  // would leave a visible tail.
  writeBytes("data/Saves/settings.txt.tmp", "stale leftovers of a crash");
  Stream s = openFileWrite("data\\saves\\settings.txt");
  ASSERT_TRUE(s);
  streamWriteInt(s, -2);
  streamWriteInt(s, 0x01020304);
  streamWriteString(s, bytes({0xE9, 'x'}));
  streamWriteLine(s, "hi");
  EXPECT_FALSE(readBytes("data/Saves/settings.txt"));  // nothing in place before Close
  EXPECT_EQ(closeFile(s), 1);
  // Integers go out lowest byte first, the string without a length or terminator, and the line
  // with CR LF. The exact-case path also shows that the save landed in the existing "Saves"
  // folder, though it was opened as "saves".
  EXPECT_EQ(readBytes("data/Saves/settings.txt"),
            bytes({0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xE9, 'x', 'h', 'i', 0x0D, 0x0A}));
  EXPECT_FALSE(readBytes("data/Saves/settings.txt.tmp"));
}

TEST_F(StreamsTest, FailedSaveLeavesTheOldFile) {
  writeBytes("players1.ppp", "old profile");
  struct Case {
    const char* what;
    std::function<void(Stream&)> finish;
  };
  // Both endings must discard the new bytes. In the first the fault is set only after the open and
  // the write, so closeFile is the step that fails; in the second the stream goes away without
  // closeFile, which must not count as a finished save.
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
    Stream s = openFileWrite("Players1.ppp");
    ASSERT_TRUE(s);
    streamWriteString(s, "new profile, longer than the old one");
    // The temporary takes the spelling of the file on disk, not the "Players1.ppp" passed to the
    // open.
    EXPECT_TRUE(readBytes("players1.ppp.tmp"));
    c.finish(s);
    EXPECT_EQ(readBytes("players1.ppp"), "old profile");
    EXPECT_FALSE(readBytes("players1.ppp.tmp"));
    platform::testing::failWrites("");
  }
  // Other targets still save while a pattern is set.
  platform::testing::failWrites("players1");
  Stream other = openFileWrite("besttimes.ppp");
  streamWriteString(other, "ok");
  EXPECT_EQ(closeFile(other), 1);
  EXPECT_EQ(readBytes("besttimes.ppp"), "ok");
}

// Whatever lies under a temporary's name (a killed save's leftover or anything else), the save
// writes a file it created itself, lands in place and reaches nothing outside its folder.
TEST_F(StreamsTest, TheTemporaryIsAlwaysAFreshFileOfItsOwn) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::vector<const char*> folders;  // in the save folder, each with a file inside
    const char* link;                  // a symlink in the save folder to outside/kept.txt or outside/new.txt
    const char* linkTo;
    bool staleFile;
  };
  // A stale file or link under the temporary's name can be cleared away, but a folder with content
  // has to stay, so the writer must move on to another name.
  const Case cases[] = {
      {"stale file", {}, nullptr, nullptr, true},
      {"dangling link", {}, "settings.txt.tmp", "new.txt", false},
      {"link to a file outside", {}, "settings.txt.tmp", "kept.txt", false},
      {"folder", {"settings.txt.tmp"}, nullptr, nullptr, false},
      {"folders under the next names too", {"settings.txt.tmp", "settings.txt.1.tmp", "Settings.txt.2.tmp"}, nullptr,
       nullptr, false},
      {"the save file itself a link", {}, "settings.txt", "kept.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(path("saves"));
    fs::remove_all(path("outside"));
    writeBytes("outside/kept.txt", "kept");
    makeFolder("saves");
    for (const char* folder : c.folders) writeBytes(std::string("saves/") + folder + "/inside", "inside");
    if (c.link) fs::create_symlink(path(std::string("outside/") + c.linkTo), path(std::string("saves/") + c.link));
    if (c.staleFile) writeBytes("saves/settings.txt.tmp", "stale leftovers of a crash");
    // The folders were just rebuilt through std::filesystem, so path lookups remembered from the
    // previous case no longer hold.
    invalidatePathCache();

    Stream s = openFileWrite("saves/settings.txt");
    ASSERT_TRUE(s);
    streamWriteLine(s, "new");
    EXPECT_EQ(closeFile(s), 1);

    // symlink_status looks at the entry itself. A check that follows links would also pass if
    // settings.txt were still a link to kept.txt.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path("saves/settings.txt"))));
    EXPECT_EQ(readBytes("saves/settings.txt"), "new\r\n");
    EXPECT_EQ(readBytes("outside/kept.txt"), "kept");
    // The test itself never creates new.txt, so its presence would mean that the save wrote
    // through the dangling link.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path("outside/new.txt"))));
    for (const char* folder : c.folders) {
      EXPECT_EQ(readBytes(std::string("saves/") + folder + "/inside"), "inside") << folder;
    }
    // Nothing but the folders and the save file is left.
    std::size_t entries = 0;
    for (const auto& e : fs::directory_iterator(path("saves"))) {
      ++entries;
      EXPECT_TRUE(e.path().filename() == "settings.txt" || fs::is_directory(fs::symlink_status(e.path())))
          << e.path();
    }
    EXPECT_EQ(entries, c.folders.size() + 1);
  }
}

TEST_F(StreamsTest, NoWriterWhenFoldersHoldEveryTemporaryName) {
  writeBytes("settings.txt", "old");
  makeFolder("settings.txt.tmp");
  // With settings.txt.tmp this blocks eight names, the plain one and numbers 1 to 7. The open then
  // has to give up and leave the old file alone.
  for (int n = 1; n < 8; ++n) makeFolder("settings.txt." + std::to_string(n) + ".tmp");
  EXPECT_FALSE(openFileWrite("settings.txt"));
  EXPECT_EQ(readBytes("settings.txt"), "old");
}

// The clean-up at start-up: leftovers under every temporary name in any letter case go, a link
// as the link itself; folders, link targets and other names stay.
TEST_F(StreamsTest, LeftoverTemporariesAreRemovedNeverWhatALinkPointsTo) {
  namespace fs = std::filesystem;
  writeBytes("outside/kept.txt", "kept");
  makeFolder("outside/folder");
  writeBytes("saves/players3.ppp", "profile");
  writeBytes("saves/players3.ppp.tmp", "torn");
  writeBytes("saves/PLAYERS3.ppp.4.tmp", "torn");
  fs::create_symlink(path("outside/missing.txt"), path("saves/players3.ppp.1.tmp"));
  fs::create_symlink(path("outside/kept.txt"), path("saves/Players3.PPP.2.tmp"));
  // A link to a folder counts as a link and is removed; a check that follows it would take it for
  // a folder and keep it.
  fs::create_symlink(path("outside/folder"), path("saves/players3.ppp.3.tmp"));
  makeFolder("saves/players3.ppp.5.tmp");
  // Near misses: a number beyond 7, a further suffix, a letter in place of the number, and another
  // profile whose name merely starts the same.
  for (const char* other : {"players3.ppp.9.tmp", "players3.ppp.tmp.bak", "players3.ppp.x.tmp", "players30.ppp.tmp"}) {
    writeBytes(std::string("saves/") + other, "other");
  }

  std::vector<std::string> removed = removeLeftoverTemps("saves\\Players3.ppp");
  // Directory order is unspecified, so both sides are compared sorted. The expected names below
  // are already in byte order: capitals before small letters, digits before letters.
  std::sort(removed.begin(), removed.end());
  std::vector<std::string> expected;
  for (const char* name : {"PLAYERS3.ppp.4.tmp", "Players3.PPP.2.tmp", "players3.ppp.1.tmp", "players3.ppp.3.tmp",
                           "players3.ppp.tmp"}) {
    expected.push_back(path(std::string("saves/") + name));
  }
  // The result holds full paths in the spelling found on disk, not in that of the argument.
  EXPECT_EQ(removed, expected);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(path("saves"))) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"players3.ppp", "players3.ppp.5.tmp", "players3.ppp.9.tmp",
                                            "players3.ppp.tmp.bak", "players3.ppp.x.tmp", "players30.ppp.tmp"}));
  EXPECT_EQ(readBytes("outside/kept.txt"), "kept");
  EXPECT_TRUE(fs::is_directory(path("outside/folder")));
  EXPECT_TRUE(removeLeftoverTemps("missing/players3.ppp").empty());
}

TEST_F(StreamsTest, NoWriterWhereNoFolderIs) {
  writeBytes("plain.txt", "a file");
  makeFolder("folder");
  // In turn: no such folder, a file where the folder should be, a folder as the target, a path
  // without a file name, and an empty path.
  for (const char* p : {"missing/settings.txt", "plain.txt/settings.txt", "folder", "folder/", ""}) {
    SCOPED_TRACE(p);
    EXPECT_FALSE(openFileWrite(p));
  }
  // The refused open must not have created the missing folder on its way.
  EXPECT_FALSE(std::filesystem::exists(path("missing")));
}

}  // namespace
