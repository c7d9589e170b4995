// The player manager, the name entry and the delete question.
#include "frontend/player_popups.h"

#include <string>

#include "assets/images.h"
#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "assets/sounds.h"
#include "frontend/main_menu.h"
#include "frontend/popup_layer.h"
#include "frontend/screen_text.h"
#include "frontend/widgets.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/text.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"

// Draws the profile popups and applies their input to the shared slot state. After openPopup, the
// popup layer calls manager, newplayer or delplayer each frame while its id is current, and each
// draws itself and handles its clicks in one pass. They work on gPlayers[gCurPl], where an empty
// name marks a free slot and gCurPl -1 means no profile. A popup ends by setting gPopupDirection
// to closing, or is replaced by another through switchLive.
int gNewPlayerFlag = 0;
int gTypedCount = 0;
int gNameError = 0;
int gPrevPlayer = 0;

namespace {

// The slot the name entry was opened on, 0 while no entry is under way. The entry writes only
// this slot, so a current slot changed behind its back is never renamed.
int gEntrySlot = 0;

constexpr int kSmallButton = 3;
constexpr int kPopupButtons = 2;
constexpr int kClosing = 2;
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kFirstNewSlot = 2;  // the manager offers slots 2..8 only
constexpr int kLastNewSlot = 8;

bool validSlot(int slot) { return slot >= 1 && slot <= kPlayerSlots; }
TSpieler* currentProfile() { return validSlot(gCurPl) ? &gPlayers[gCurPl] : nullptr; }
TSpieler* entryProfile() { return validSlot(gCurPl) && gCurPl == gEntrySlot ? &gPlayers[gCurPl] : nullptr; }
bool slotUsed(int slot) { return !gPlayers[slot].name.empty(); }

// Draws the button as well as testing it, so the call must stand before any condition that could
// skip it.
bool clicked(int x, int y, const std::string& key, int layer = kPopupButtons) {
  return button(x, y, kSmallButton, layer, uiText(key)) == kWidgetClicked;
}

void drainTypedChars() {
  while (getChar() != 0) {
  }
}

// Names hold printable Latin-1 only: control codes would corrupt the file and the best times.
bool printableLatin1(int c) { return (c >= 32 && c <= 126) || (c >= 160 && c <= 255); }

// Replaces the current popup by another, live at once.
void switchLive(int id) {
  openPopup(id);
  // openPopup starts the count at 1, which would lock the buttons while it climbs; the full count
  // skips that for a popup that replaces an open one.
  gRunPopup = kPopupOpen;
}

// The manager's row texts: name left, level centred, points right-aligned.
struct ManagerColumns {
  float xn, xp;
};

std::string levelText(const TSpieler& p) { return std::to_string(p.Level) + (p.isStoryFinished == 1 ? "+" : ""); }

void drawRowTexts(const TSpieler& p, const ManagerColumns& col, float y, const std::string& points, int pointsBlend) {
  gFontText.DrawText(p.name, col.xn, y, 1, 0);
  drawCentredAt(gFontText, levelText(p), 512, y);
  gFontText.DrawText(points, col.xp, y, pointsBlend, 2);
}

// One row of the manager; a click on it makes its slot current in the same frame.
void managerRow(int slot, const ManagerColumns& col, float w, float y, int pitch) {
  const TSpieler& p = gPlayers[slot];
  const std::string points = std::to_string(p.StoryPoints);
  if (slot == gCurPl) {
    imgBar.PaintXY(512, y + static_cast<float>(pitch) - 11);
    drawRowTexts(p, col, y, points + " ", 1);
  }
  setDrawAlpha(1);
  // Rows lie pitch pixels apart and this range starts 5 below y, so neighbouring rows never react
  // together: with pitch 28 and y 200 it covers 206..227, the next row 234..255.
  const bool hovered = 512 - w / 2 < static_cast<float>(gMouseX) && static_cast<float>(gMouseX) < 512 + w / 2 &&
                       y + 5 < static_cast<float>(gMouseY) && static_cast<float>(gMouseY) < y + static_cast<float>(pitch);
  // A click while the manager closes would change the slot after "ok" saved it.
  if (gMouseHit == 1 && hovered && gPopupDirection != kClosing) {
    gMouseHit = 0;
    gCurPl = slot;
  }
  if (slot != gCurPl) drawRowTexts(p, col, y, points, 1);
  if (hovered) drawRowTexts(p, col, y, points, 2);
}

// Returns 0 when slots 2..8 are all taken; the manager then starts nothing.
int firstFreeNewSlot() {
  for (int slot = kFirstNewSlot; slot <= kLastNewSlot; ++slot) {
    if (!slotUsed(slot)) return slot;
  }
  return 0;
}

void startNewProfile(int slot) {
  // Must be read before gCurPl changes: cancelNameEntry goes back to this slot.
  gPrevPlayer = gCurPl;
  gCurPl = slot;
  gPlayers[slot].name = "";
  gTypedCount = 0;
  gNameError = 0;
  openNameEntry();
  gRunPopup = kPopupOpen;
}

// One typed character applied to the name being entered.
void typeIntoName(TSpieler& p, int c) {
  if (c == kBackspace) {
    if (!p.name.empty()) {
      p.name.pop_back();
      --gTypedCount;
    }
    gNameError = 0;
    return;
  }
  if (c == kEnter) {
    checkPlayerName();
    gTypedCount = 0;
    gNameError = 0;
    gConfig.SaveToDisk();
    p.SaveToDisk();
    gNewPlayerFlag = 0;
    gEntrySlot = 0;
    gPopupDirection = kClosing;
    playSfx(21, 512);
    return;
  }
  if (!printableLatin1(c)) return;
  if (gTypedCount >= kMaxNameChars) p.name = leftString(p.name, kMaxNameChars);
  if (gFontText.GetTxtWidth(p.name) < kMaxNameWidth && gTypedCount < kMaxNameChars) {
    p.name += static_cast<char>(c);
    ++gTypedCount;
    gNameError = 0;
  }
}

// Back to the slot that was current before the entry; "back" then reopens the manager.
void leaveNameEntry() {
  if (TSpieler* p = entryProfile()) p->name = "";
  gEntrySlot = 0;
  if (gNewPlayerFlag == 1) {
    gCurPl = -1;
    gPrevPlayer = -1;
    gNewPlayerFlag = 0;
  } else {
    gCurPl = gPrevPlayer;
  }
}

void cancelNameEntry() {
  const bool firstProfile = gNewPlayerFlag == 1;
  leaveNameEntry();
  if (firstProfile) {
    gPopupDirection = kClosing;  // no profile exists
  } else {
    gConfig.SaveToDisk();
    switchLive(kPopupManager);
  }
}

void acceptNameByButton() {
  checkPlayerName();
  gTypedCount = 0;
  gNameError = 0;
  gConfig.SaveToDisk();
  savePlayer(gCurPl);
  gNewPlayerFlag = 0;
  gEntrySlot = 0;
  gPopupDirection = kClosing;
  playSfx(21, 512);
  reload_menu_BG();
}

void deleteCurrentProfile() {
  TSpieler* p = currentProfile();
  if (!p) return;
  p->Erase();
  p->SaveToDisk();
  gCurPl = -1;
  // The lowest used slot becomes current: with slots 2 and 5 left, slot 2.
  for (int slot = 1; slot <= kPlayerSlots; ++slot) {
    if (slotUsed(slot)) {
      gCurPl = slot;
      break;
    }
  }
  if (gCurPl == -1) {
    gPopupDirection = kClosing;
    // No profile left: the menu shows the background without a stage.
    reload_menu_BG();
  } else {
    switchLive(kPopupManager);
  }
  gConfig.SaveToDisk();
}

}  // namespace

void openNameEntry() {
  drainTypedChars();
  openPopup(kPopupNewPlayer);
  gEntrySlot = gCurPl;
}

void abandonNameEntry() {
  if (gEntrySlot == 0) return;
  // A slot chosen since then stays chosen.
  if (gCurPl != gEntrySlot) {
    gEntrySlot = 0;
    return;
  }
  leaveNameEntry();
}

void saveWithNameEntryLeft(void (*save)()) {
  if (gEntrySlot == 0 || gCurPl != gEntrySlot) {
    save();
    return;
  }
  const int slot = gEntrySlot, prev = gPrevPlayer, firstProfile = gNewPlayerFlag;
  const std::string typed = gPlayers[slot].name;
  leaveNameEntry();
  save();
  gPlayers[slot].name = typed;
  gCurPl = slot;
  gPrevPlayer = prev;
  gNewPlayerFlag = firstProfile;
  gEntrySlot = slot;
}

void playerButtonAction() {
  // A current slot without a name counts as none; with no slot the first used one is taken.
  settleCurrentPlayer();
  if (gCurPl != -1) {
    openPopup(kPopupManager);
    return;
  }
  // gCurPl is still -1 after settling, so there is no profile to manage and the entry starts one
  // in slot 1.
  playSfx(13, 512);
  openProfileEntry(1);
}

void openProfileEntry(int slot) {
  if (!validSlot(slot) || slotUsed(slot)) {
    gameLog("name entry refused: slot " + std::to_string(slot) + " holds a profile");
    return;
  }
  gCurPl = slot;
  gPlayers[slot].name = "";
  gTypedCount = 0;
  gNewPlayerFlag = 1;
  gNameError = 0;
  openNameEntry();
}

void checkFirstPlayer() {
  gameLog("-> check_firstplayer()");
  settleCurrentPlayer();
  if (gCurPl == -1) openProfileEntry(1);
  gameLog("<- check_firstplayer()");
}

// An empty name would make slotUsed treat the slot as free, so a default text has to fill it
// before the profile is saved.
int checkPlayerName() {
  TSpieler* p = currentProfile();
  if (!p) return 1;
  p->name = trimString(p->name);
  // The best-times record keeps 12 characters of a name.
  if (p->name.empty()) p->name = leftString(trimString(uiText("noname")), kMaxNameChars);
  return 1;
}

void manager() {
  gameLog("-> manager()");
  setDrawScale(1, 1);
  drawPopupFrame(1, uiText("playermenu"));
  imgPlayerMenu.PaintXY(512, 364);
  const float w = imgPlayerMenu.W, h = imgPlayerMenu.H;
  const float top = static_cast<float>(static_cast<int>(384 - h / 2));
  const int pitch = static_cast<int>(static_cast<float>(gFontText.GetFontHeight()) * 0.8f);
  const ManagerColumns col{512 - w / 2 + 20, 512 + w / 2 - 20};

  gFontDialog.DrawText(uiText("player"), col.xn, top - 8, 1, 0);
  drawCentredAt(gFontDialog, uiText("game"), 512, top - 8);
  gFontDialog.DrawText(uiText("points"), col.xp, top - 8, 1, 2);

  // Counts the rows drawn, not the slots passed, so skipped slots leave no gap; the first row lies
  // one pitch below top.
  int rows = 0;
  for (int j = 1; j <= kPlayerSlots; ++j) {
    const int slot = gPlayerOrder[j];
    if (!validSlot(slot) || !slotUsed(slot)) continue;
    ++rows;
    managerRow(slot, col, w, top + static_cast<float>(pitch * rows), pitch);
  }

  const bool ok = clicked(512, 564, "ok");
  // Keys do not go through button() and its gates, so the fade is checked here and the popup count
  // below.
  const bool keys = gFadeState == 1 && (gKeyEsc == 1 || gKeyEnter == 1);
  if (gRunPopup == kPopupOpen && (ok || keys)) {
    gConfig.SaveToDisk();
    reload_menu_BG();
    gPopupDirection = kClosing;
  }
  // With 8 profiles the button gets layer -1, which is never the live layer: it is drawn at half
  // brightness and takes no click.
  if (clicked(353, 564, "newplayer", rows < 8 ? kPopupButtons : -1)) {
    if (int slot = firstFreeNewSlot()) startNewProfile(slot);
  }
  if (clicked(671, 564, "delete")) switchLive(kPopupDeletePlayer);
}

void newplayer() {
  gameLog("fn newplayer() / gCurPl = " + std::to_string(gCurPl));
  int c = getChar();
  // While the entry closes, the name was saved already: what is typed now goes nowhere.
  if (gPopupDirection == kClosing) {
    drainTypedChars();
    c = 0;
  }
  setDrawScale(1, 1);
  drawPopupFrame(0, uiText("newplayer"));
  gFontText.DrawText(uiText("enterplayername"), 512, 299, 0, 1);
  if (TSpieler* typing = entryProfile(); c > 0 && typing) typeIntoName(*typing, c);

  imgCreatePlayer.PaintXY(512, 384);
  // Also while it closes: the accepted name stays on show.
  if (TSpieler* p = currentProfile()) gFontButton.DrawText(p->name + "_", 512, 363, 0, 1);

  const bool live = gRunPopup == kPopupOpen && gPopupDirection != kClosing;
  if (clicked(422, 484, "back") && live) cancelNameEntry();
  if (clicked(602, 484, "ok") && live) acceptNameByButton();
}

void delplayer() {
  gameLog("fn delplayer()");
  setDrawScale(1, 1);
  drawPopupFrame(0, uiText("delete"));
  drawCentredAt(gFontText, uiText("delplayersure"), 512, 299);
  drawCentredAt(gFontText, uiText("delplayersure2"), 512, 339);
  if (TSpieler* p = currentProfile()) drawCentredAt(gFontText, p->name, 512, 389);

  if (clicked(422, 484, "back") && gRunPopup == kPopupOpen) switchLive(kPopupManager);
  const bool ok = lateButton(602, 484, kSmallButton, kPopupButtons, uiText("ok")) == kWidgetClicked;
  if (ok && gRunPopup == kPopupOpen) deleteCurrentProfile();
}
