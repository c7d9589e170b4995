// Drawing of the selected swap item and its partner: swelling while selected, shrinking while
// they slide back, with a pulsing glow painted over them. The ordinary item drawing leaves them out.
#include "assets/images.h"
#include "match3/board_input.h"
#include "match3/board_model.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/game_state.h"

namespace {

constexpr int kBlendAlpha = 3;
constexpr int kBlendLight = 4;
constexpr int kMaxZoom = 10;

void drawSwapItem(int item, int& zoom, int dx, int dy, bool partner) {
  if (itemA[item] >= 100) return;
  if (swapPhase < 2) {
    if (zoom < kMaxZoom) zoom += 1;
  } else if (zoom > 0) {
    zoom -= 1;
  }
  const float a0 = getDrawAlpha();
  const float scale = 1.0f + 0.02f * static_cast<float>(zoom);
  setDrawScale(scale, scale);
  int index = Match3_ItemImageIndex(itemA[item]);
  if (index == 0) {
    index = 1;
    if (partner) gameLog("TESTTRIGGER gt3partner2!");
  }
  if (index < 0 || index >= static_cast<int>(imgItem.size())) index = 1;
  TBild& image = imgItem[index];
  const float x = static_cast<float>(itemX[item] + dx), y = static_cast<float>(itemY[item] + dy);
  image.PaintXY(x, y);
  setBlendMode(kBlendLight);
  setDrawAlpha(a0 * static_cast<float>(0.4 + 0.2 * sinDegrees(gFrameCount * 10.0)));
  image.PaintXY(x, y);
  setBlendMode(kBlendAlpha);
  setDrawAlpha(a0);
}

}  // namespace

void Match3_DrawSwapPair() {
  dropLeftSwapItems();
  if (isBoardSlot(swapA)) drawSwapItem(swapA, swapZoom1, swapDX1, swapDY1, false);
  if (isBoardSlot(swapB)) drawSwapItem(swapB, swapZoom2, swapDX2, swapDY2, true);
  setDrawScale(1, 1);
}
