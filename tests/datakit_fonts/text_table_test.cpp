// The generated text table: every key the game asks for, each within the room its screen gives it,
// measured with the generated fonts and their kerning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/datakit_fonts/font_file_reader.h"

namespace {

// Reads the table as the game does: trimmed lines, "#" comments, split at the first "=".
std::map<std::string, std::string> parseTable(const std::string& bytes, std::vector<std::string>* rawLines) {
  std::map<std::string, std::string> table;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    // Also ends the loop when the last line has no newline, because end was then set to the size.
    start = end + 1;
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    // Kept before trimming, so the format test can still see stray blanks, comments and repeated
    // keys that the finished table no longer shows.
    rawLines->push_back(line);
    // Every code up to 32 counts as blank, tabs included. The unsigned parameter matters: as
    // negative chars, Latin-1 letters above 127 would be trimmed too.
    auto blank = [](unsigned char c) { return c <= 32; };
    while (!line.empty() && blank(line.back())) line.pop_back();
    std::size_t first = 0;
    while (first < line.size() && blank(line[first])) ++first;
    line = line.substr(first);
    if (line.empty() || line[0] == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Blanks next to the "=" are not trimmed: "a = b" gives the key "a " and the value " b".
    // Further "=" signs stay in the value, and a repeated key replaces the earlier one.
    table[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return table;
}

// Loads the table and the fonts once for the whole suite. The tests only read this shared state,
// so their order does not matter.
class TextTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bytes_ = fonttest::readAll(fonttest::dataDir() / "texts" / "codetexts.txt");
    table_ = parseTable(bytes_, &lines_);
    // These are the fonts named by the tests below. A row that uses another font needs its name
    // added here, or width() throws.
    for (const char* name : {"zt_titel", "zt_button2", "zt_text", "zt_dialog", "zt_win", "zt_text_24"})
      fonts_[name] = fonttest::parseFontFile(fonttest::readAll(fonttest::dataDir() / "fonts" / (std::string(name) + ".gwf")));
  }
  // A missing key and a key with an empty value both come back as an empty string, so callers
  // cannot tell them apart.
  static std::string value(const std::string& key) {
    auto it = table_.find(key);
    return it == table_.end() ? std::string() : it->second;
  }
  static int width(const std::string& font, const std::string& text, float hkf) {
    // at() throws for a font that was not loaded; operator[] would create an empty one in which
    // every text measures 0 and fits.
    return fonttest::textWidth(fonts_.at(font), text, hkf);
  }
  // Static because SetUpTestSuite runs without a fixture object.
  static std::string bytes_;
  static std::vector<std::string> lines_;
  static std::map<std::string, std::string> table_;
  static std::map<std::string, fonttest::FontFile> fonts_;
};
std::string TextTable::bytes_;
std::vector<std::string> TextTable::lines_;
std::map<std::string, std::string> TextTable::table_;
std::map<std::string, fonttest::FontFile> TextTable::fonts_;

// One row per place a key is drawn. `lines` 0 = a single line drawn as is (no "%n"); above 0 = a
// paragraph of at most that many lines, each measured trimmed. Kerning as the game sets it.
struct Use {
  const char* key;
  const char* font;
  // Added after each measured character, the last one included: a ten-letter text at kerning 3 is
  // 30 wider than at 0.
  float hkf;
  // Inclusive: a text exactly this wide still passes.
  int maxWidth;
  int lines;
};

// A key has one row for each font and width it must fit, so "options" appears for both the button
// and the dialog font. The table also serves as the list of known keys in
// FileIsPlainLatin1KeyValueLines, so a new key in the text file needs a row here.
const Use kUses[] = {
    {"loading", "zt_dialog", 3, 300, 0},
    {"pause", "zt_titel", 3, 900, 0},
    {"clicktocontinue", "zt_text", 0, 600, 0},
    {"startgame", "zt_button2", 0, 130, 0},
    {"options", "zt_button2", 0, 130, 0},
    {"options", "zt_dialog", 1, 560, 0},
    {"welcome", "zt_titel", 3, 600, 0},
    {"defaultplayer", "zt_titel", 3, 400, 0},
    {"player", "zt_button2", 0, 130, 0},
    {"player", "zt_dialog", 1, 120, 0},
    {"champions", "zt_button2", 0, 130, 0},
    {"champions", "zt_dialog", 1, 560, 0},
    {"credits", "zt_button2", 0, 130, 0},
    {"end", "zt_button2", 0, 130, 0},
    {"playermenu", "zt_dialog", 1, 560, 0},
    {"game", "zt_dialog", 1, 90, 0},
    {"points", "zt_dialog", 1, 80, 0},
    {"newplayer", "zt_button2", 0, 130, 0},
    {"newplayer", "zt_dialog", 1, 380, 0},
    {"delete", "zt_button2", 0, 130, 0},
    {"delete", "zt_dialog", 1, 380, 0},
    {"enterplayername", "zt_text", 0, 380, 0},
    {"delplayersure", "zt_text", 0, 380, 0},
    {"delplayersure2", "zt_text", 0, 380, 0},
    {"noname", "zt_button2", 0, 200, 0},
    {"ok", "zt_button2", 0, 130, 0},
    {"back", "zt_button2", 0, 130, 0},
    {"yes", "zt_button2", 0, 130, 0},
    {"no", "zt_button2", 0, 130, 0},
    {"next", "zt_button2", 0, 130, 0},
    {"play", "zt_button2", 0, 130, 0},
    {"continue", "zt_button2", 0, 130, 0},
    {"rank", "zt_dialog", 1, 80, 0},
    {"name", "zt_dialog", 1, 120, 0},
    {"level", "zt_dialog", 1, 80, 0},
    {"sound", "zt_text", 0, 500, 0},
    {"music", "zt_text", 0, 500, 0},
    {"quiet", "zt_text_24", 1, 110, 0},
    {"loud", "zt_text_24", 1, 110, 0},
    {"fullscreen", "zt_text", 0, 320, 0},
    {"creditstitle", "zt_dialog", 1, 560, 0},
    {"creditstext", "zt_text", 0, 540, 12},
    {"helproadmaptitle", "zt_dialog", 1, 560, 0},
    {"helproadmaptext", "zt_text", 0, 540, 10},
    {"exitquestion", "zt_dialog", 1, 500, 0},
    {"exitsure", "zt_text", 0, 500, 0},
    {"exitsave", "zt_text", 0, 500, 0},
    {"newgame", "zt_button2", 0, 130, 0},
    {"newgame", "zt_dialog", 1, 380, 0},
    {"newgame2", "zt_text", 0, 380, 0},
    {"newgame3", "zt_text", 0, 380, 0},
    {"newgame4", "zt_text", 0, 380, 0},
    {"resumegame", "zt_button2", 0, 130, 0},
    {"resumegame", "zt_dialog", 1, 380, 0},
    {"wantresume", "zt_text", 0, 380, 0},
    {"wantresume2", "zt_text", 0, 380, 0},
    {"menu", "zt_button2", 0, 130, 0},
    {"menu", "zt_dialog", 1, 380, 0},
    {"help", "zt_button2", 0, 130, 0},
    {"roadmap", "zt_button2", 0, 130, 0},
    {"week", "zt_dialog", 1, 150, 0},
    {"besttime", "zt_text_24", 1, 120, 0},
    {"by", "zt_text_24", 1, 60, 0},
    {"nobesttime", "zt_text_24", 1, 320, 0},
    {"nobesttime", "zt_text", 0, 380, 0},
    {"alllevelsdone", "zt_text", 0, 600, 0},
    {"dayover", "zt_win", 0, 550, 0},
    {"newbesttime", "zt_text", 0, 330, 0},
    {"timebonus", "zt_text", 0, 220, 0},
    {"minutes", "zt_text", 0, 120, 0},
    {"notimebonus", "zt_text", 0, 320, 0},
    {"clearedobjects", "zt_text", 0, 330, 0},
    {"smasheddirt", "zt_text", 0, 330, 0},
    {"pointsinthisgame", "zt_text", 0, 330, 0},
    {"helpdirttitle", "zt_dialog", 1, 850, 0},
    {"helpdirttext", "zt_text", 0, 760, 6},
    {"helpgametypestitle", "zt_dialog", 1, 850, 0},
    {"helpgametypestext", "zt_text_24", 1, 660, 3},
    {"helpswapmode", "zt_text_24", 1, 220, 0},
    {"helpchainmode", "zt_text_24", 1, 220, 0},
    {"helpgroupmode", "zt_text_24", 1, 220, 0},
    {"helpbombstitle", "zt_dialog", 1, 850, 0},
    {"helpbombstext", "zt_text", 0, 480, 12},
    {"helppustitle", "zt_dialog", 1, 850, 0},
    {"helppustext", "zt_text_24", 1, 550, 15},
    {"helpstonetitle", "zt_dialog", 1, 850, 0},
    {"helpstonetext", "zt_text", 0, 480, 7},
};

// Returns at least one line, even for empty text. "one %n two%n" gives "one", "two" and an empty
// third line, which counts towards the limit in Use::lines.
std::vector<std::string> splitParagraph(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find("%n", start);
    std::string line = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= 32) line.pop_back();
    while (!line.empty() && static_cast<unsigned char>(line.front()) <= 32) line.erase(0, 1);
    out.push_back(line);
    if (at == std::string::npos) return out;
    // Steps over the two characters of "%n".
    start = at + 2;
  }
}

TEST_F(TextTable, EveryKeyFitsWhereItIsDrawn) {
  for (const Use& u : kUses) {
    SCOPED_TRACE(std::string(u.key) + " in " + u.font);
    const std::string v = value(u.key);
    // Ends the whole test at the first missing key, so later rows go unchecked. Texts that are too
    // wide are only recorded, and the loop carries on.
    ASSERT_FALSE(v.empty()) << "missing key";
    if (u.lines == 0) {
      EXPECT_EQ(v.find("%n"), std::string::npos) << "a single-line text would show %n";
      EXPECT_LE(width(u.font, v, u.hkf), u.maxWidth) << v;
      continue;
    }
    const std::vector<std::string> lines = splitParagraph(v);
    EXPECT_LE(static_cast<int>(lines.size()), u.lines);
    // Each line is measured on its own, so one long line fails even if the paragraph has lines to
    // spare.
    for (const std::string& line : lines) EXPECT_LE(width(u.font, line, u.hkf), u.maxWidth) << line;
  }
}

// Texts the game glues together from several keys and its own literals.
TEST_F(TextTable, ComposedLinesFit) {
  const std::string longName = "Maximiliana1";  // a 12-character profile name
  struct Composed {
    std::string text;
    const char* font;
    float hkf;
    int maxWidth;
  };
  // Built inside the test because value() needs the loaded table, whereas kUses holds only
  // literals. A missing key would merely shorten a line here; EveryKeyFitsWhereItIsDrawn reports
  // it, as all keys used here have rows in kUses.
  const Composed cases[] = {
      {value("week") + " 10 - " + value("game") + " 10", "zt_dialog", 1, 320},
      {value("besttime") + " 00:59:59 " + value("by") + " " + longName, "zt_text_24", 1, 340},
      {value("timebonus") + " (<10 " + value("minutes") + "):", "zt_text", 0, 330},
      {value("notimebonus") + ":", "zt_text", 0, 330},
      {value("welcome") + " MAXIMILIANA1", "zt_titel", 3, 1000},
      {value("welcome") + " " + value("defaultplayer"), "zt_titel", 3, 1000},
  };
  for (const Composed& c : cases) EXPECT_LE(width(c.font, c.text, c.hkf), c.maxWidth) << c.text;
}

TEST_F(TextTable, CodeTreatedKeysKeepTheirForm) {
  auto isAscii = [](const std::string& s) {
    // Works whether char is signed or not: a byte above 127 fails the first comparison when
    // negative and the second when positive. An empty string passes, so missing keys must be
    // caught elsewhere.
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 32 && c < 127; });
  };
  // Upper-cased by the code, so no letters beyond ASCII; the welcome line stays one line.
  for (const char* key : {"startgame", "welcome", "defaultplayer"}) EXPECT_TRUE(isAscii(value(key))) << key;
  std::string upper = value("startgame");
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Measured again because capitals may differ in width from the stored letters. The row in kUses
  // holds the text as stored to 130; the upper-cased form may take up to 220.
  EXPECT_LE(width("zt_button2", upper, 0), 220);
  // Written in capitals, so the line reads the same whether or not the code upper-cases it.
  for (const char* key : {"welcome", "defaultplayer"}) {
    std::string v = value(key);
    // The cast is needed because toupper is undefined for negative values other than EOF.
    for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(v, value(key)) << key;
  }
  // The fallback profile name is stored in the 12-byte best-times name.
  const std::string noname = value("noname");
  EXPECT_TRUE(isAscii(noname));
  // The ASCII check accepts an empty string, so a missing or empty name is caught here.
  EXPECT_GE(noname.size(), 1u);
  EXPECT_LE(noname.size(), 12u);
}

TEST_F(TextTable, FileIsPlainLatin1KeyValueLines) {
  ASSERT_FALSE(bytes_.empty());
  for (unsigned char c : bytes_) {
    // Codes 127 to 159 are refused, and so are tabs and carriage returns, since LF is the one
    // control character let through. This looks at the raw bytes because parseTable drops carriage
    // returns.
    const bool printable = (c >= 32 && c <= 126) || c >= 160;
    EXPECT_TRUE(printable || c == '\n') << "byte " << int(c);
  }
  for (const std::string& line : lines_) {
    // Works on untrimmed lines: a "#" after leading blanks is not taken as a comment here,
    // although parseTable would skip it.
    if (line.empty() || line[0] == '#') continue;
    const std::size_t eq = line.find('=');
    // Must stop the test, because the checks below use eq as an index.
    ASSERT_NE(eq, std::string::npos) << line;
    EXPECT_GT(eq, 0u) << line;
    EXPECT_NE(line[eq - 1], ' ') << line;
    // With nothing after the "=", this reads the string's terminating null and passes. Empty
    // values are caught by EveryKeyFitsWhereItIsDrawn for the keys it lists.
    EXPECT_NE(line[eq + 1], ' ') << line;
    EXPECT_NE(line.front(), ' ') << line;
    EXPECT_NE(line.back(), ' ') << line;
  }
  // Every key once: a later duplicate would silently win.
  std::map<std::string, int> seen;
  // Counted from the raw lines, because the map has already merged duplicates: two "ok=" lines
  // give a count of 2 here but a single entry in table_.
  for (const std::string& line : lines_)
    if (!line.empty() && line[0] != '#') ++seen[line.substr(0, line.find('='))];
  for (const auto& [key, n] : seen) EXPECT_EQ(n, 1) << key;
  // Both views must hold the same number of keys. An indented " ok=" beside "ok=" makes two keys
  // here but one in the trimmed table.
  EXPECT_EQ(seen.size(), table_.size());
  // Nothing the game never asks for: a stray key is usually a misspelt one.
  for (const auto& [key, v] : table_) {
    // key is a std::string, so this compares the text and not the pointers.
    const bool known = std::any_of(std::begin(kUses), std::end(kUses), [&](const Use& u) { return key == u.key; });
    EXPECT_TRUE(known) << key;
  }
}

}  // namespace
