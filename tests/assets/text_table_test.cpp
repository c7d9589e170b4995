// The text table: how lines split at the delimiter, comments, empty values and missing keys.
#include "assets/text_table.h"

#include "tests/assets/assets_fixture.h"

namespace {

using TextTableTest = AssetsTest;

// Blanks are removed at the ends of the whole line but not beside the delimiter: "title = Hello"
// is stored under "title " with the value " Hello". Comment lines are recognised after that
// trimming, so an indented "#" counts too.
TEST_F(TextTableTest, LinesSplitAtTheFirstDelimiterWithoutTrimmingAroundIt) {
  writeBytes("texts.txt",
             "ok=OK\r\n"
             "   spaced=Text   \r\n"
             "title = Hello\r\n"
             "# note=not a text\r\n"
             "   #indented=comment\r\n"
             "a=b=c\r\n"
             "empty=\r\n"
             "twice=A\r\n"
             "twice=B\r\n"
             "para=one%ntwo\r\n"
             "latin=\xE4\xF6\xFC\r\n"
             "last=no line end");
  TLanguage table;
  table.loadFromDisk(path("texts.txt"), "=");

  struct Case {
    const char* key;
    const char* value;
  };
  // An unknown key comes back as "_UNDEF_" plus the key, and an empty value looks the same to the
  // caller. The later of two equal keys wins. "%n" and bytes above 127 are passed on unchanged.
  const Case cases[] = {
      {"ok", "OK"},
      {"spaced", "Text"},
      {"title ", " Hello"},
      {"title", "_UNDEF_title"},
      {"# note", "_UNDEF_# note"},
      {"#indented", "_UNDEF_#indented"},
      {"a", "b=c"},
      {"empty", "_UNDEF_empty"},
      {"twice", "B"},
      {"para", "one%ntwo"},
      {"latin", "\xE4\xF6\xFC"},
      {"last", "no line end"},
      {"missing", "_UNDEF_missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(table.getValue(c.key), c.value);
  }
  EXPECT_EQ(table.url, path("texts.txt"));
}

TEST_F(TextTableTest, LinesWithoutDelimiterGoUnderTheEmptyKey) {
  writeBytes("texts.txt", "ok=OK\nno delimiter here\n");
  TLanguage table;
  table.loadFromDisk(path("texts.txt"), "=");
  // The whole line becomes the value of the empty key, so a later line of this kind replaces an
  // earlier one.
  EXPECT_EQ(table.lang.at(""), "no delimiter here");

  writeBytes("texts.txt", "ok=OK\n\nnext=N\n");
  TLanguage withBlank;
  withBlank.loadFromDisk(path("texts.txt"), "=");
  // A blank line is stored in the same way, with an empty value, and does not stop the reading.
  EXPECT_EQ(withBlank.lang.at(""), "");
  EXPECT_EQ(withBlank.getValue("next"), "N");
}

TEST_F(TextTableTest, NulByteEndsALine) {
  // The length of 9 is needed, because a string built from the literal alone would end at the NUL.
  writeBytes("texts.txt", std::string("a=1\0b=2\r\n", 9));
  TLanguage table;
  table.loadFromDisk(path("texts.txt"), "=");
  EXPECT_EQ(table.getValue("a"), "1");
  EXPECT_EQ(table.getValue("b"), "2");
}

TEST_F(TextTableTest, ReloadShowsTheFileAsItIsNow) {
  writeBytes("texts.txt", "ok=OK\ngone=G\n");
  TLanguage table;
  table.loadFromDisk(path("texts.txt"), "=");
  writeBytes("texts.txt", "ok=Fine\n");
  // Reloading uses the path and delimiter of the last load and drops the old entries first, or
  // "gone" would still be found.
  table.reload();
  EXPECT_EQ(table.getValue("ok"), "Fine");
  EXPECT_EQ(table.getValue("gone"), "_UNDEF_gone");
}

TEST_F(TextTableTest, MissingFileIsAnEmptyTable) {
  TLanguage table;
  table.loadFromDisk(path("none.txt"), "=");
  EXPECT_TRUE(table.lang.empty());
  EXPECT_EQ(table.getValue("ok"), "_UNDEF_ok");
}

}  // namespace
