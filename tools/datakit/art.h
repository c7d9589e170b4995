// The kit's picture list: every image file of the data folder as a named drawing job, plus the
// shared drawings (items, beetles) that several pictures reuse.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/datakit/art_raster.h"
#include "tools/datakit/canvas.h"

namespace kit::art {

struct ArtFile {
  std::string path;  // relative to the data folder
  bool jpeg = false;
  std::function<Canvas()> draw;
};
using ArtList = std::vector<ArtFile>;

// An RGBA PNG; visible pixels never come out exactly black.
void addPng(ArtList& list, std::string path, std::function<Img()> draw);
// A PNG whose pixels are written as drawn (probes, masks, additive glows).
void addRawPng(ArtList& list, std::string path, std::function<Img()> draw);
// An opaque JPEG with every channel at 8 or more.
void addJpeg(ArtList& list, std::string path, std::function<Img()> draw);

void addItemArt(ArtList& list);        // data/match3 items, arrows, cell overlays
void addBoardArt(ArtList& list);       // data/match3 border and column tiles
void addHudArt(ArtList& list);         // data/match3 HUD bars and game-type buttons
void addPowerupArt(ArtList& list);     // data/pu
void addEffectArt(ArtList& list);      // data/effects
void addUiArt(ArtList& list);          // data/UI, data/texts
void addMenuArt(ArtList& list);        // data/UI menu pieces, data/roadmap
void addBackgroundArt(ArtList& list);  // data/bg
void addStoryArt(ArtList& list);       // data/story, data/branding

// Item picture n (the game's item image numbers, 18 the door) drawn at size x size.
Img drawItem(int n, int size);
// Beetle of colour 1..4 seen from above, size x size: the creature of power-up holder n, with
// its emblem and its eyes, so the board, the story and the help pages show one creature.
Img drawBeetle(int colour, int size);
// The marks the holders and the beetles share: power-up n's emblem as a distance, centred at c
// and at size k (1 = the holder's), and one open friendly eye centred at c, also at size k.
float powerEmblem(int n, V2 p, V2 c, float k);
// The coloured parts over an emblem's white face (the dynamite's red sticks), same c and k.
void paintEmblemColour(Img& img, int n, V2 c, float k);
void drawFriendlyEye(Img& img, V2 c, float k);
// The effect palette's hue of index 1..9 and the beetle/power-up colour of 1..4.
Col effectHue(int i);
Col beetleHue(int n);
// The ground colour that marks stage 1..10 (roadmap regions, landscapes).
Col stageTint(int stage);
// A landscape of stage 1..10 (sky, hills, trees) filling the picture; seed varies the layout.
void drawLandscape(Img& img, int stage, std::uint32_t seed, float horizon);
// The stage numeral n in a gold medallion centred at c; the story pages show it at
// kStoryMedallion for the stage whose landscape they draw.
void drawStageMedallion(Img& img, int n, V2 c);
inline constexpr V2 kStoryMedallion{78, 78};
// The game logo emblem and wordmark, centred in a picture of the given size.
Img drawLogo(int w, int h);

// The house style of panels: gold rims, slate and wood bodies, recessed wells.
Material goldMaterial(float bevel);
Material slateMaterial(float y0, float y1, float bevel);
Material woodMaterial(float bevel, std::uint32_t seed);
// A body inside a gold rim of width `rim`, over a soft drop shadow.
void drawPlate(Img& img, const Sdf& shape, float rim, const Material& body, float shadow = 6);
// A recessed well: dark floor, shadow under its upper edge, light lower lip.
void drawWell(Img& img, const Sdf& shape, Col floor);

// An arrow bent along an arc from a0 to a1 degrees (clockwise on screen), head at a1.
float sdArrowArc(V2 p, V2 c, float r, float a0, float a1, float thick, float head);

// Names of the splash pages under data/branding.
inline const char* kMakerPage = "branding/vantohaus.png";
inline const char* kTitlePage = "branding/korvalo_title.jpg";

}  // namespace kit::art
