// The main menu (screen 0) and the loaders of the user-interface pictures and the menu background.
#pragma once

#include <string>

extern int gMenuFrame;  // frames since the main menu was prepared

// Widgets, popup frames and help overlays, loaded once at the loading screen.
void menustuff_load();
// The pictures only the menu and the profile popups use, loaded and unloaded per screen change.
void menustuff_load_dynamic();
void menustuff_delete_dynamic();
// The stage picture of the current profile's story level, or the default one with no profile.
void reload_menu_BG();
// The background of the stage `level` lies in: bg1 for 1..10 up to bg10 for 91..100.
std::string getCurrentBG(int level);

void screenMainmenuPrepare();
void screenMainmenuShow();
