// The profile popups of the main menu: the player manager (103), the name entry (105) and the
// delete question (106).
#pragma once

// 1 while the first profile, made from the main menu, is being named.
extern int gNewPlayerFlag;
// Characters typed into the name entry since it opened or a name was accepted.
extern int gTypedCount;
// Always 0: every name is accepted.
extern int gNameError;
// The slot current before the manager started a new profile; back again when the entry is cancelled.
extern int gPrevPlayer;

constexpr int kMaxNameChars = 12;
constexpr int kMaxNameWidth = 140;  // in gFontText pixels

// The main menu's "player" button.
void playerButtonAction();
// Opens the name entry on the current slot; characters typed before it opened never reach it.
void openNameEntry();
// The name entry that creates a new profile in the slot, which becomes current. A slot that
// holds a name is never opened for entry.
void openProfileEntry(int slot);
// The first-profile path once more, logged: with no named profile at all, the name entry on
// slot 1. Nothing in the game calls it.
void checkFirstPlayer();
// Another popup replaced the name entry before it finished: the slot goes back as "back" leaves
// it, without reopening the manager, so no unnamed slot stays current.
void abandonNameEntry();
// Runs the save as though an unfinished name entry had been left by "back": the slot being
// typed holds no name and the slot "back" would leave is current. The entry stays open as it
// was, so it can still be finished.
void saveWithNameEntryLeft(void (*save)());

void manager();
void newplayer();
void delplayer();

// Trims the current profile's name; an empty one becomes the "noname" text. Returns 1.
int checkPlayerName();
