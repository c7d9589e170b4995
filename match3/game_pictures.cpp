// Loading the board's and the power-ups' pictures, each with its flags and handle.
#include "match3/game_pictures.h"

#include <string>

#include "assets/images.h"
#include "match3/board_frame.h"
#include "platform/text.h"
#include "shell/game_state.h"

namespace {

// Both loaders fill global picture tables from fixed paths through one helper, which reads the
// file and then sets the handle where a centred one is wanted. The tables are filled from index 1,
// so the number in a file name is also the table index. The frame tiles are handed on to
// keepFrameTilePixels as soon as both of their sets are in.
constexpr int kPlain = 0;
constexpr int kDefault = -1;
constexpr bool kCentred = true;
constexpr bool kTopLeft = false;

void load(TBild& picture, const std::string& path, int flags, bool centred) {
  picture.LoadFromDisk(path, flags);
  // Centring follows the read because the middle depends on the size of the loaded picture.
  if (centred) picture.Center();
}

std::string numbered(const std::string& prefix, int n, const std::string& suffix) {
  return prefix + stringFromInt(n) + suffix;
}

}  // namespace

int match3stuff_load() {
  load(imgM3UiUp, "data/match3/m3uiup.png", kPlain, kCentred);
  load(imgMenuBtn, "data/match3/menu.png", kPlain, kCentred);
  load(imgMenuBtnHover, "data/match3/menuhover.png", kPlain, kCentred);
  for (int n = 1; n <= 11; ++n) load(imgCellRow[n], numbered("data/match3/cellrow", n, ".png"), kDefault, kTopLeft);
  for (int n = 1; n <= 24; ++n) load(imgBorder[n], numbered("data/match3/border", n, ".png"), kDefault, kTopLeft);
  // The board frame reads them at every level start; they are kept rather than decoded again.
  keepFrameTilePixels();
  load(imgCell, "data/match3/cell.png", kPlain, kCentred);
  load(imgMoss, "data/match3/moss.png", kPlain, kCentred);
  load(imgCellMask, "data/match3/cellmask.png", kDefault, kCentred);
  load(imgCellMark, "data/match3/cellmark.png", kDefault, kCentred);
  for (int n = 1; n <= 15; ++n) load(imgItem[n], numbered("data/match3/item1-", n, ".png"), kDefault, kCentred);
  // The door has a picture of its own beside the fifteen item pictures.
  load(imgItem[18], "data/match3/item1-18.png", kDefault, kCentred);
  for (int n = 1; n <= 4; ++n) load(imgArrow[n], numbered("data/match3/arrow", n, ".png"), kDefault, kCentred);
  return 0;
}

int gamestuff_load() {
  gameLog("-> gamestuff_load()");
  for (int n = 1; n <= 4; ++n) {
    const std::string pu = "data/pu/pu" + stringFromInt(n);
    // Sets 2 and 4 have six frames, 1 and 3 have seven: n = 1 reads data/pu/pu1/m1.png to m7.png,
    // n = 2 stops at m6.png.
    const int frames = n == 2 || n == 4 ? 6 : 7;
    for (int j = 1; j <= frames; ++j) load(imgPuAnim[n][j], numbered(pu + "/m", j, ".png"), kDefault, kCentred);
    // The eyes lie beside the frame folder, not in it: data/pu/pu1eyes1.png.
    for (int j = 1; j <= 2; ++j) load(imgPuEyes[n][j], numbered(pu + "eyes", j, ".png"), kDefault, kCentred);
    load(imgPuItem[n], numbered("data/pu/puitem", n, ".png"), kDefault, kCentred);
    load(imgPuDisabled[n], numbered("data/pu/pudisabled", n, ".png"), kDefault, kCentred);
    load(imgPuHolder[n], numbered("data/pu/puholder", n, ".png"), kDefault, kCentred);
    load(imgPuShell[n], numbered("data/pu/pushell", n, ".png"), kDefault, kCentred);
    // runHolderFlash paints this picture and imgPuHolder at one point with the same growing scale,
    // so both need the centred handle to stay aligned.
    load(imgPuHolderOff[n], numbered("data/pu/puholder", n, "off.png"), kDefault, kCentred);
    load(imgPuHolderGlow[n], numbered("data/pu/puholder", n, "glow.png"), kDefault, kCentred);
  }
  load(imgGameOn, "data/texts/gameon.png", kDefault, kCentred);
  gameLog("<- gamestuff_load()");
  return 0;
}
