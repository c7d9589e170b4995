// Byte-string helpers: number parsing and trimming on unsigned bytes, slicing, search, case.
#include <gtest/gtest.h>

#include "platform/text.h"

namespace {

TEST(TextTest, StringToIntAndTrim) {
  struct Case {
    std::string input;
    int number;
    std::string trimmed;
  };
  // "$" starts a hexadecimal and "%" a binary number, with the sign in front of the prefix.
  // Parsing stops at the first character that doesn't fit, so "%102" reads binary 10, which is 2.
  // Values wrap at 32 bits: 4294967297 is 2^32 + 1 and gives 1. The NUL case splits its literal
  // because "\05" would be a single character.
  const Case cases[] = {
      {"  42xyz", 42, "42xyz"},
      {"-7", -7, "-7"},
      {"+5", 5, "+5"},
      {"$ff", 255, "$ff"},
      {"$FF", 255, "$FF"},
      {"-$10", -16, "-$10"},
      {"%101", 5, "%101"},
      {"%102", 2, "%102"},
      {"", 0, ""},
      {"abc", 0, "abc"},
      {"-", 0, "-"},
      {"$", 0, "$"},
      {"- 5", 0, "- 5"},
      {"4294967297", 1, "4294967297"},
      {"2147483648", -2147483647 - 1, "2147483648"},
      {"12 34", 12, "12 34"},
      {"\t\r\n 9\x01", 9, "9"},
      {std::string("\0" "5", 2), 0, "5"},  // NUL is no leading blank, but trims
      {"\xE9t\xE9 \x20", 0, "\xE9t\xE9"},  // Latin-1 letters are no blanks
      {"\xA0x\xFF", 0, "\xA0x\xFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(stringToInt(c.input), c.number);
    EXPECT_EQ(trimString(c.input), c.trimmed);
  }
}

// Positions count from 1, so 0 is free to mean "not found".
TEST(TextTest, SlicingAndSearch) {
  EXPECT_EQ(leftString("key=value", 3), "key");
  EXPECT_EQ(leftString("key", 0), "");
  EXPECT_EQ(leftString("key", -1), "");
  EXPECT_EQ(leftString("key", 10), "key");
  EXPECT_EQ(rightString("abcdef", 2), "ef");
  EXPECT_EQ(rightString("ab", 5), "ab");
  EXPECT_EQ(midString("key=value", 5), "value");
  EXPECT_EQ(midString("abcdef", 2, 3), "bcd");
  EXPECT_EQ(midString("abc", 4), "");
  // Position 0 lies before the first character and uses up one of the two requested, which leaves
  // only "a".
  EXPECT_EQ(midString("abc", 0, 2), "a");
  EXPECT_EQ(findInString("key=value", "="), 4);
  // The search starts at position 3, the "b", so it passes over the "=" at 2 and finds the one at
  // 4.
  EXPECT_EQ(findInString("a=b=c", "=", 3), 4);
  EXPECT_EQ(findInString("abc", "="), 0);
  EXPECT_EQ(findInString("abc", "c", 9), 0);
  EXPECT_EQ(stringFromInt(-120), "-120");
  // Both results carry nine significant digits: three before the point leave six after it, and the
  // leading zero of 0.5 doesn't count.
  EXPECT_EQ(floatToString(512), "512.000000");
  EXPECT_EQ(floatToString(0.5), "0.500000000");
}

TEST(TextTest, SplitKeepsEmptyPieces) {
  using V = std::vector<std::string>;
  EXPECT_EQ(splitString("one%ntwo", "%n"), (V{"one", "two"}));
  // There is one piece more than there are separators, so three separators give four pieces, and
  // an empty input gives one empty piece.
  EXPECT_EQ(splitString("%na%n%n", "%n"), (V{"", "a", "", ""}));
  EXPECT_EQ(splitString("plain", "%n"), (V{"plain"}));
  EXPECT_EQ(splitString("", "%n"), (V{""}));
}

TEST(TextTest, CaseOfLatin1Letters) {
  // A letter and its pair lie 0x20 apart, as in ASCII: E9 becomes C9. The same step would turn F7
  // into D7 and FF into DF, which are no pairs, so those need an exception.
  EXPECT_EQ(toUpperString("Welcome, \xE9l\xE8ve \xFC\xE7"), "WELCOME, \xC9L\xC8VE \xDC\xC7");
  EXPECT_EQ(toLowerString("TRUE \xC0\xDE"), "true \xE0\xFE");
  // The multiplication and division signs and the letters without a pair stay.
  EXPECT_EQ(toUpperString("\xF7\xDF\xFF"), "\xF7\xDF\xFF");
  EXPECT_EQ(toLowerString("\xD7\xDF"), "\xD7\xDF");
}

}  // namespace
