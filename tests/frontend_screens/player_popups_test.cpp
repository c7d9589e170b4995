// The name entry, the player manager and the delete question, driven through the popup layer.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frontend/player_popups.h"
#include "platform/input.h"
#include "tests/frontend_screens/screens_fixture.h"

namespace screens_test {
namespace {

using platform::testing::scancodeOf;
using platform::testing::tapKey;
using platform::testing::typeText;

// Counts lines from 1 and returns the nth without its line end. A missing file leaves the stream
// failed from the start, so the result is an empty string, which lets a test check that nothing
// was saved.
std::string settingsLine(const std::string& path, int n) {
  std::ifstream in(path);
  std::string line;
  for (int i = 0; i < n && std::getline(in, line); ++i) {
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();  // the file has CR LF lines
  return line;
}

class NameEntry : public ScreensTest {
 protected:
  // The first-profile path of the "player" button, with the entry fully open.
  void openFirstProfile() {
    playerButtonAction();
    gRunPopup = kPopupOpen;
  }
  // Lets the entry take what was typed, one character a frame.
  void frames(int n) {
    // One pump delivers everything typed so far, then each frame takes at most one character, so n
    // has to be at least as large as the number of characters and keys waiting: "Anna" needs
    // frames(4).
    platform::testing::pump();
    for (int i = 0; i < n; ++i) popupFrame();
  }
  void key(int vk) {
    tapKey(scancodeOf(vk));
    frames(1);
  }
};

// The input is UTF-8 while the stored name is Latin-1, one byte a character: U+00E9 is typed as
// two bytes and expected as the single byte 0xE9. The last field is the expected gTypedCount,
// which counts the characters kept.
struct TypingCase {
  const char* what;
  const char* utf8;
  int backspacesFirst;
  std::string name;
  int typed;
};

TEST_F(NameEntry, TypedCharactersBuildTheName) {
  // A W is 20 pixels wide, so seven of them reach 140 pixels and the other three of the ten are
  // refused, well before the limit of 12 characters. In the mixed case eight characters go in, and
  // the tab, 0x1B, U+0085 and the euro sign drop out, which leaves four.
  const std::vector<TypingCase> cases{
      {"13 narrow characters keep the first 12", "iiiiiiiiiiiii", 0, "iiiiiiiiiiii", 12},
      {"the character that crosses 140 pixels is the last", "WWWWWWWWWW", 0, "WWWWWWW", 7},
      {"control characters and code points outside Latin-1 are dropped",
       "A\t\x1b\u0085\u00e9\u20ac\u00ffZ", 0, "A\xe9\xffZ", 4},
      {"Backspace on an empty name leaves room for 12", "abcdefghijklm", 3, "abcdefghijkl", 12},
      // The edges of printable Latin-1.
      {"0x1F is dropped", "A\x1f" "Z", 0, "AZ", 2},
      {"0x20 is kept", "A Z", 0, "A Z", 3},
      {"0x7E is kept", "A~Z", 0, "A~Z", 3},
      {"0x7F is dropped", "A\x7f" "Z", 0, "AZ", 2},
      {"0x9F is dropped", "A\u009fZ", 0, "AZ", 2},
      {"0xA0 is kept", "A\u00a0Z", 0, "A\xa0" "Z", 3},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // No current profile and a blank slot 1 put each case on the first-profile path; a name kept
    // from the case before would make the button take that slot and open the manager instead.
    gCurPl = -1;
    gPlayers[1] = TSpieler();
    openFirstProfile();
    for (int i = 0; i < c.backspacesFirst; ++i) key(kVkBackspace);
    // The count has to stop at zero. If each Backspace on the empty name lowered it, three of them
    // would make room for 15 characters, and the 13 typed next would all be kept.
    EXPECT_EQ(gTypedCount, 0);
    typeText(c.utf8);
    frames(16);
    EXPECT_EQ(gPlayers[1].name, c.name);
    EXPECT_EQ(gTypedCount, c.typed);
    EXPECT_EQ(gStatePopup, kPopupNewPlayer);
  }
}

TEST_F(NameEntry, BackspaceRemovesTheLastCharacter) {
  openFirstProfile();
  typeText("Anna");
  frames(4);
  key(kVkBackspace);
  EXPECT_EQ(gPlayers[1].name, "Ann");
  EXPECT_EQ(gTypedCount, 3);
  // The prompt and the name with its cursor, both centred by the font itself.
  gLanguage.lang["enterplayername"] = "Your name";
  popupFrame();
  // Both texts use characters 10 pixels wide: "Your name" takes 90 pixels and starts 45 left of
  // 512, and "Ann_" takes 40 and starts 20 left.
  const struct {
    const char* text;
    TBitmapFont* font;
    float x, y;
  } texts[] = {{"Your name", &gFontText, 512 - 45, 299}, {"Ann_", &gFontButton, 512 - 20, 363}};
  for (const auto& t : texts) {
    const TextRecorder::Line* line = recorder->find(t.text);
    ASSERT_NE(line, nullptr) << t.text;
    EXPECT_EQ(line->font, t.font) << t.text;
    EXPECT_FLOAT_EQ(line->x, t.x) << t.text;
    EXPECT_FLOAT_EQ(line->y, t.y) << t.text;
  }
}

TEST_F(NameEntry, CharactersTypedBeforeItOpenedNeverArrive) {
  typeText("x");
  tapKey(scancodeOf(kVkEnter));
  // Pumping before the entry opens puts the character and the Enter in the game's input first, so
  // opening has to discard both. A surviving Enter would accept the empty name and show up as
  // direction 2 and a cleared gNewPlayerFlag.
  platform::testing::pump();
  openFirstProfile();
  frames(3);
  EXPECT_EQ(gPlayers[1].name, "");
  EXPECT_EQ(gPopupDirection, 1);
  EXPECT_EQ(gNewPlayerFlag, 1);
}

struct NonameCase {
  const char* stored;  // nullptr: the key is missing
  std::string name;
};

TEST_F(NameEntry, EnterOnAnEmptyNameStoresTheNonameTextCutTo12) {
  // The spaces go before the cut: trimming first gives "Someone without a name", whose first 12
  // characters are "Someone with", while cutting first would end at "Someone wi". A missing key
  // yields the placeholder "_UNDEF_noname", 13 characters long, so it loses its last letter.
  const std::vector<NonameCase> cases{
      {"Nameless", "Nameless"},
      {"  Someone without a name  ", "Someone with"},
      {nullptr, "_UNDEF_nonam"},
  };
  for (const NonameCase& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(missing)");
    if (c.stored) gLanguage.lang["noname"] = c.stored; else gLanguage.lang.erase("noname");
    gCurPl = -1;
    gPlayers[1] = TSpieler();
    gPlayers[1].setUrl(appDataFolder() + "players1.ppp");
    openFirstProfile();
    key(kVkEnter);
    EXPECT_EQ(gPlayers[1].name, c.name);
    EXPECT_EQ(gPopupDirection, 2);
    EXPECT_EQ(gNewPlayerFlag, 0);
    TSpieler reread;
    reread.setUrl(appDataFolder() + "players1.ppp");
    reread.LoadFromDisk();
    EXPECT_EQ(reread.name, c.name);
    EXPECT_EQ(settingsLine(appDataFolder() + "settings.txt", 4), "1");
  }
  EXPECT_FALSE(logged("-> reload_menu_BG()"));  // Enter leaves the menu background as it is
}

TEST_F(NameEntry, WhatIsTypedWhileItClosesIsIgnored) {
  openFirstProfile();
  typeText("Ann");
  frames(3);
  key(kVkEnter);
  ASSERT_EQ(gPopupDirection, 2);
  typeText("Zed");
  tapKey(scancodeOf(kVkEnter));
  recorder->lines.clear();
  frames(5);
  EXPECT_EQ(gPlayers[1].name, "Ann");
  EXPECT_EQ(getChar(), 0);  // drained, not left for the menu
  EXPECT_EQ(recorder->count("Ann_"), 5);  // the accepted name stays on show while it closes
}

TEST_F(NameEntry, OkSavesThroughTheSlotAndReloadsTheMenuBackground) {
  openFirstProfile();
  typeText("  Bo ");
  frames(5);
  popupFrame(602, 484, true);
  EXPECT_EQ(gPlayers[1].name, "Bo");
  EXPECT_EQ(gPopupDirection, 2);
  EXPECT_EQ(gStatePopup, kPopupNewPlayer);  // closing to the main menu, not to the manager
  EXPECT_TRUE(logged("-> reload_menu_BG()"));
  TSpieler reread;
  reread.setUrl(appDataFolder() + "players1.ppp");
  reread.LoadFromDisk();
  EXPECT_EQ(reread.name, "Bo");
}

TEST_F(NameEntry, OkWhileClosingDoesNothing) {
  openFirstProfile();
  typeText("Al");
  frames(2);
  key(kVkEnter);
  const std::size_t mark = debugLines().size();
  gRunPopup = 0;  // the closing count's last frame still runs the handler
  gPopupDirection = 2;
  gMouseX = 602, gMouseY = 484, gMouseHit = 1;
  newplayer();
  EXPECT_EQ(gPlayers[1].name, "Al");
  for (std::size_t i = mark; i < debugLines().size(); ++i) {
    EXPECT_EQ(debugLines()[i].find("-> reload_menu_BG()"), std::string::npos);
  }
}

struct BackCase {
  int newPlayerFlag;
  int prevPlayer;
  int curAfter;
  int popupAfter;
  int directionAfter;
};

TEST_F(NameEntry, BackCancelsToNoProfileOrToTheManager) {
  // With gNewPlayerFlag 1 there was no earlier profile, so Back leaves gCurPl at -1 and closes the
  // popup. With 0 the entry came from the manager, so Back restores slot 3 from gPrevPlayer and
  // shows the manager without closing. Either way the slot being named is blanked.
  const std::vector<BackCase> cases{{1, -1, -1, kPopupNewPlayer, 2}, {0, 3, 3, kPopupManager, 1}};
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.newPlayerFlag);
    chooseProfile(3, "Cy");
    gCurPl = 4;
    gPlayers[4].name = "Da";
    gPrevPlayer = c.prevPlayer;
    gNewPlayerFlag = c.newPlayerFlag;
    openNameEntry();  // on slot 4, "Da" standing for what was typed
    gRunPopup = kPopupOpen;
    popupFrame(422, 484, true);
    EXPECT_EQ(gPlayers[4].name, "");
    EXPECT_EQ(gCurPl, c.curAfter);
    EXPECT_EQ(gStatePopup, c.popupAfter);
    EXPECT_EQ(gPopupDirection, c.directionAfter);
    EXPECT_EQ(gRunPopup, kPopupOpen);
    EXPECT_EQ(gNewPlayerFlag, 0);
  }
}

TEST_F(NameEntry, EscapeDoesNothing) {
  openFirstProfile();
  gKeyEsc = 1;
  popupFrame();
  EXPECT_EQ(gPopupDirection, 1);
  EXPECT_EQ(gCurPl, 1);
}

class Manager : public ScreensTest {};

TEST_F(Manager, RowsFollowThePointsOrderAndTheBarMarksTheCurrentSlot) {
  chooseProfile(1, "Ann").StoryPoints = 100;
  chooseProfile(2, "Bob").StoryPoints = 200;
  // chooseProfile also makes its slot current, so Cy, chosen last, is both the current profile
  // and, with 1234 points, the first row.
  TSpieler& cy = chooseProfile(3, "Cy");
  cy.StoryPoints = 1234;
  cy.Level = 17;
  cy.isStoryFinished = 1;
  gLanguage.lang["player"] = "Player";
  gLanguage.lang["points"] = "Score";
  showPopup(kPopupManager);
  platform::testing::recordDraws(true);

  const float top = static_cast<float>(static_cast<int>(384 - imgPlayerMenu.H / 2));
  const int pitch = 24;  // 30-pixel lines at 0.8
  const float xn = 512 - imgPlayerMenu.W / 2 + 20;
  const float xp = 512 + imgPlayerMenu.W / 2 - 20;
  popupFrame(512, static_cast<int>(top) + pitch + 10);  // over the first row
  // Column heads: left at xn, centred on 512, right-aligned at xp.
  const struct {
    const char* text;
    float x;
  } heads[] = {{"Player", xn}, {"Game", 512 - 20}, {"Score", xp - 50}};
  for (const auto& h : heads) {
    const TextRecorder::Line* line = recorder->find(h.text);
    ASSERT_NE(line, nullptr) << h.text;
    EXPECT_EQ(line->font, &gFontDialog) << h.text;
    EXPECT_FLOAT_EQ(line->x, h.x) << h.text;
    EXPECT_FLOAT_EQ(line->y, top - 8) << h.text;
  }
  const char* order[] = {"Cy", "Bob", "Ann"};
  for (int n = 1; n <= 3; ++n) {
    const TextRecorder::Line* line = recorder->find(order[n - 1]);
    ASSERT_NE(line, nullptr) << order[n - 1];
    EXPECT_FLOAT_EQ(line->y, top + static_cast<float>(pitch * n));
    EXPECT_FLOAT_EQ(line->x, xn);
  }
  // The current, hovered row: points with a trailing space, then twice without.
  EXPECT_EQ(recorder->count("1234 "), 1);
  EXPECT_EQ(recorder->count("1234"), 1);
  // The plus marks a finished story. The text is drawn twice because the row under the pointer is
  // drawn a second time; Bob's row, away from it, appears once.
  EXPECT_EQ(recorder->count("17+"), 2);
  EXPECT_EQ(recorder->count("Bob"), 1);
  const auto bars = drawsOf("bar.png");
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_FLOAT_EQ(bars[0].y, top + static_cast<float>(pitch) + static_cast<float>(pitch) - 11);
}

TEST_F(Manager, ARowClickSelectsAtOnceButNotWhileClosing) {
  struct Case {
    int direction;
    int curAfter;
  };
  for (const Case& c : {Case{1, 2}, Case{2, 1}}) {
    SCOPED_TRACE(c.direction);
    chooseProfile(2, "Bob").StoryPoints = 200;
    // The order counts: Ann is chosen last and so is current, while Bob's 200 points put him in
    // the first row, where the click lands. A click that selects is consumed; one during closing
    // leaves both gCurPl and gMouseHit alone.
    chooseProfile(1, "Ann").StoryPoints = 100;
    showPopup(kPopupManager);
    gPopupDirection = c.direction;
    const int top = static_cast<int>(384 - imgPlayerMenu.H / 2);
    popupFrame(512, top + 24 + 10, true);  // the first row: Bob
    EXPECT_EQ(gCurPl, c.curAfter);
    EXPECT_EQ(gMouseHit, c.direction == 1 ? 0 : 1);
  }
}

TEST_F(Manager, OkEnterAndEscSaveAndCloseOnlyWhenOpen) {
  struct Case {
    int count;
    bool click, enter, esc;
    int fade;
    bool closes;
  };
  // Each of the three ways works alone at count 16. At 12 the popup is still opening and ignores
  // both keys, and with fade state 2 even all three together do nothing.
  const std::vector<Case> cases{{16, true, false, false, 1, true}, {16, false, true, false, 1, true},
                                {16, false, false, true, 1, true}, {12, false, true, true, 1, false},
                                {16, true, true, true, 2, false}};  // no keys while a fade-out runs
  for (const Case& c : cases) {
    chooseProfile(2, "Bob");
    showPopup(kPopupManager);
    gRunPopup = c.count - 1;  // runPopups steps it to the count
    gKeyEnter = c.enter;
    gKeyEsc = c.esc;
    gFadeState = c.fade;
    popupFrame(512, 564, c.click);
    EXPECT_EQ(gPopupDirection == 2, c.closes) << c.count << c.click << c.enter << c.esc << c.fade;
    EXPECT_EQ(settingsLine(appDataFolder() + "settings.txt", 4) == "2", c.closes);
    // Without this, the "2" saved by one case would still be there when a later case expects no
    // save.
    std::remove((appDataFolder() + "settings.txt").c_str());
  }
}

struct NewPlayerCase {
  std::vector<int> used;
  int popupAfter;
  int curAfter;
};

TEST_F(Manager, NewPlayerTakesTheFirstFreeSlotFrom2To8) {
  const std::vector<NewPlayerCase> cases{
      {{1}, kPopupNewPlayer, 2},
      {{1, 2, 4}, kPopupNewPlayer, 3},
      {{2, 3, 4, 5, 6, 7, 8}, kPopupManager, 2},   // slots 1 and 9 are never offered
      {{1, 2, 3, 4, 5, 6, 7, 8}, kPopupManager, 2}, // eight rows: the button is dead
  };
  for (const NewPlayerCase& c : cases) {
    SCOPED_TRACE(c.used.size());
    for (int s = 1; s <= 9; ++s) gPlayers[s] = TSpieler();
    for (int s : c.used) chooseProfile(s, 'P' + std::to_string(s));
    // Makes the first used slot current: 2 - 1 = 1 when slot 1 is used, otherwise 2. The starting
    // profile is thus a named one, and gPrevPlayer can be checked against it.
    gCurPl = 2 + (c.used[0] == 1 ? -1 : 0);
    const int before = gCurPl;
    showPopup(kPopupManager);
    // The letter is already waiting when the button is clicked, so a name entry that opens has to
    // drop it; otherwise it would become the first letter of the new name.
    typeText("q");
    platform::testing::pump();
    popupFrame(353, 564, true);
    EXPECT_EQ(gStatePopup, c.popupAfter);
    if (c.popupAfter == kPopupNewPlayer) {
      EXPECT_EQ(gCurPl, c.curAfter);
      EXPECT_EQ(gPrevPlayer, before);
      EXPECT_EQ(gRunPopup, kPopupOpen);
      EXPECT_EQ(getChar(), 0);
    } else {
      EXPECT_EQ(gCurPl, before);
    }
    // With seven rows the button still takes the click and then finds no free slot from 2 to 8, so
    // the press is consumed though nothing opens. With eight rows the press is left as it was.
    EXPECT_EQ(gMouseHit, c.used.size() == 8 ? 1 : 0);
    // When no entry opens, nothing drops the "q"; it is drained here so that it can't reach the
    // next case.
    while (getChar() != 0) {
    }
  }
}

struct DeleteCase {
  std::vector<int> used;
  int current;
  int curAfter;
  int popupAfter;
  int directionAfter;
};

TEST_F(Manager, DeleteErasesTheCurrentProfileAndPicksTheFirstLeft) {
  // Erasing the last profile leaves no current slot and closes the question. Otherwise the lowest
  // named slot takes over, whichever was erased: 2 out of {2, 4, 7} gives 4, and 5 out of {1, 5}
  // gives 1.
  const std::vector<DeleteCase> cases{
      {{2}, 2, -1, kPopupDeletePlayer, 2},
      {{2, 4, 7}, 2, 4, kPopupManager, 1},
      {{1, 5}, 5, 1, kPopupManager, 1},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.current);
    for (int s = 1; s <= 9; ++s) {
      gPlayers[s] = TSpieler();
      gPlayers[s].setUrl(appDataFolder() + "players" + std::to_string(s) + ".ppp");
    }
    // Level 23 differs from the 1 expected after the deletion, so the check below shows that
    // erasing resets the progress along with the name.
    for (int s : c.used) chooseProfile(s, 'P' + std::to_string(s)).StoryLevel = 23;
    gCurPl = c.current;
    showPopup(kPopupManager);
    popupFrame(671, 564, true);  // "delete"
    ASSERT_EQ(gStatePopup, kPopupDeletePlayer);
    ASSERT_EQ(gRunPopup, kPopupOpen);
    for (int f = 0; f < kNoClickFrames; ++f) popupFrame(602, 484, false);  // the question takes no click yet
    recorder->lines.clear();
    popupFrame(602, 484, true);  // "ok"
    const TextRecorder::Line* name = recorder->find('P' + std::to_string(c.current));
    ASSERT_NE(name, nullptr);  // drawn by the question before it erased the profile
    EXPECT_FLOAT_EQ(name->x, 512 - 10);  // centred on 512
    EXPECT_FLOAT_EQ(name->y, 389);
    EXPECT_EQ(gPlayers[c.current].name, "");
    EXPECT_EQ(gPlayers[c.current].StoryLevel, 1);
    EXPECT_EQ(gCurPl, c.curAfter);
    EXPECT_EQ(gStatePopup, c.popupAfter);
    EXPECT_EQ(gPopupDirection, c.directionAfter);
    EXPECT_EQ(settingsLine(appDataFolder() + "settings.txt", 4), std::to_string(c.curAfter));
    TSpieler reread;
    reread.setUrl(appDataFolder() + "players" + std::to_string(c.current) + ".ppp");
    reread.LoadFromDisk();
    EXPECT_EQ(reread.name, "");
  }
  EXPECT_TRUE(logged("-> reload_menu_BG()"));  // the last profile gone: the plain background
}

TEST_F(Manager, DeleteBackReturnsToTheManager) {
  chooseProfile(3, "Cy");
  showPopup(kPopupDeletePlayer);
  popupFrame(422, 484, true);
  EXPECT_EQ(gStatePopup, kPopupManager);
  EXPECT_EQ(gPlayers[3].name, "Cy");
}

TEST_F(Manager, PlayerButtonOpensTheManagerOrTheFirstProfilePath) {
  struct Case {
    int current;
    const char* name;
    int popup;
    int curAfter;
  };
  // A current slot without a name counts as none; a named slot elsewhere is then taken.
  const std::vector<Case> cases{{-1, nullptr, kPopupNewPlayer, 1}, {4, "Di", kPopupManager, 4}};
  for (const Case& c : cases) {
    for (int s = 1; s <= 9; ++s) gPlayers[s] = TSpieler();
    if (c.name) chooseProfile(c.current, c.name);
    gCurPl = c.current;
    playerButtonAction();
    EXPECT_EQ(gStatePopup, c.popup);
    EXPECT_EQ(gCurPl, c.curAfter);
  }
  for (int s = 1; s <= 9; ++s) gPlayers[s] = TSpieler();
  chooseProfile(6, "Ed");
  gCurPl = 3;  // current, but unnamed
  playerButtonAction();
  EXPECT_EQ(gCurPl, 6);
  EXPECT_EQ(gStatePopup, kPopupManager);
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

TEST_F(NameEntry, TheSecondFirstProfileRoutineOpensTheEntryOnlyWithoutProfiles) {
  checkFirstPlayer();
  EXPECT_TRUE(logged("-> check_firstplayer()"));
  EXPECT_TRUE(logged("<- check_firstplayer()"));
  EXPECT_EQ(gStatePopup, kPopupNewPlayer);
  EXPECT_EQ(gCurPl, 1);
  EXPECT_EQ(gNewPlayerFlag, 1);
  EXPECT_EQ(gTypedCount, 0);

  // With a named profile anywhere, it takes that one and opens nothing.
  gStatePopup = gRunPopup = 0;
  gNewPlayerFlag = 0;
  chooseProfile(4, "Di");
  gPlayers[1].name = "";
  // chooseProfile made slot 4 current, so gCurPl goes back to the unnamed slot 1; only then does
  // the switch to 4 show that the routine searched for a named profile.
  gCurPl = 1;
  checkFirstPlayer();
  EXPECT_EQ(gStatePopup, 0);
  EXPECT_EQ(gCurPl, 4);
  EXPECT_EQ(gPlayers[4].name, "Di");
}

TEST_F(NameEntry, ANamedSlotIsNeverOpenedForEntry) {
  chooseProfile(1, "Ann").StoryPoints = 500;
  // The name is the guard: for a slot that has one, the call returns without a popup or the
  // new-player flag, so a stored profile can't be typed over.
  openProfileEntry(1);
  EXPECT_EQ(gPlayers[1].name, "Ann");
  EXPECT_EQ(gStatePopup, 0);
  EXPECT_EQ(gNewPlayerFlag, 0);
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

TEST_F(Manager, RowsAwayFromThePointerAreDrawnOnce) {
  chooseProfile(1, "Ann").StoryPoints = 100;
  chooseProfile(2, "Bob").StoryPoints = 200;  // current
  showPopup(kPopupManager);
  popupFrame(0, 0);
  const float xp = 512 + imgPlayerMenu.W / 2 - 20;
  for (const char* name : {"Ann", "Bob"}) EXPECT_EQ(recorder->count(name), 1) << name;
  // The current row's points carry one space, so they end a space's width left of the others.
  EXPECT_EQ(recorder->count("200 "), 1);
  // count compares whole texts, so "200 " with its space does not count as "200". Likewise the "1"
  // sought below does not match inside "100".
  EXPECT_EQ(recorder->count("200"), 0);
  EXPECT_EQ(recorder->count("100"), 1);
  EXPECT_FLOAT_EQ(recorder->find("200 ")->x, xp - 40);
  EXPECT_FLOAT_EQ(recorder->find("100")->x, xp - 30);
  EXPECT_EQ(recorder->count("1"), 2);  // the level of each row, once
}

}  // namespace
}  // namespace screens_test
