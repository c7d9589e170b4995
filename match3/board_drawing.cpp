// Drawing the board's cells and items, with their glows, marks, bounces, shakes and wobbles.
#include "match3/board_drawing.h"

#include "assets/images.h"
#include "match3/board_model.h"
#include "match3/game_screen.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/game_state.h"

namespace {

// Paints the board in two passes. Match3_DrawCells lays down the inner corner tiles, the frame
// picture over them, then moss, glows and marks; Match3_DrawItems adds the items and arrows on
// top. The animations live in per-slot counters that the helpers step while painting, so drawing
// also changes board state. Blend mode, alpha, scale and rotation are shared drawing settings, and
// a helper that changes them has to leave them right for the next slot.
constexpr int kBlendSolid = 2;
constexpr int kBlendAlpha = 3;
constexpr int kBlendLight = 4;
constexpr int kGlintHover = 18;
constexpr int kMarkFull = 5;
constexpr int kFadeInFrames = 20;
constexpr int kHintEnd = 72;

bool cellInUse(int j) { return cellActive[j] != 0; }

// Shapes whose tile reaches into the neighbouring cells: drawn under the frame image.
bool isInnerCorner(int shape) {
  // These are exactly the shapes in 1..24 that isRenderedShape rejects. Keep the two lists
  // complementary, or a tile is painted twice or not at all.
  switch (shape) {
    case 11: case 12: case 15: case 16: case 21: case 22: case 23: case 24:
      return true;
    default:
      return false;
  }
}

template <typename Table>
void paintFrom(Table& table, int index, float x, float y) {
  if (index >= 1 && index < static_cast<int>(table.size())) table[index].PaintXY(x, y);
}

void drawInnerCorners() {
  for (int j = 1; j <= kCellSlots; ++j) {
    // 42 is half a cell (24) plus the 18 pixels by which borderTileOffset shifts these shapes up
    // and left.
    if (cellInUse(j) && isInnerCorner(cellShape[j])) paintFrom(imgBorder, cellShape[j], cellX[j] - 42, cellY[j] - 42);
  }
}

void drawMoss() {
  for (int j = 1; j <= kCellSlots; ++j) {
    if (cellMoss[j] != 1 || !cellInUse(j)) continue;
    imgMoss.PaintXY(cellX[j], cellY[j]);
    // The match is exact, so a mossy cell lights up only in a frame where gShineX lands on its x.
    // The glow pass runs later in the same frame and shows it at once.
    if (gShineX == cellX[j]) cellHover[j] = kGlintHover;
    gMossDrawn += 1;
    gMossLeft += 1;
  }
}

void drawGlowAndMark(int j, float a0) {
  if (cellHover[j] > 0) {
    // Counting down first makes 18 start at sin 170, peak at 9 with sin 90 and end at 0, a swell
    // and fade. A start value of 9 begins near the peak with sin 80 and just fades.
    cellHover[j] -= 1;
    setBlendMode(kBlendLight);
    setDrawAlpha(a0 * static_cast<float>(sinDegrees(10.0 * cellHover[j])));
    imgCell.PaintXY(cellX[j], cellY[j]);
    setDrawAlpha(a0);
    setBlendMode(kBlendAlpha);
  }
  if (cellSelMark[j] > 0) {
    // A mark set to 1 is first drawn at 2, alpha 0.4, and reaches 5, full alpha, on its fourth
    // frame.
    if (cellSelMark[j] < kMarkFull) cellSelMark[j] += 1;
    setDrawAlpha(a0 * 0.2f * cellSelMark[j]);
    imgCellMark.PaintXY(cellX[j], cellY[j]);
    setDrawAlpha(a0);
  }
}

struct Point {
  float x, y;
};

// Shake and bounce offsets; both counters run down as the item is drawn.
Point itemPoint(int i) {
  int dx = 0, dy = 0;
  if (itemShake[i] > 0) {
    itemShake[i] -= 1;
    // The range shrinks with the counter: 19 gives 3.8, cut to offsets of -3..3, and below 5 it is
    // cut to 0, so the shake dies out.
    const int s = itemShake[i];
    const int a = static_cast<int>(-0.2f * s);
    const int b = static_cast<int>(0.2f * s);
    dx = randomInt(a, b);
    dy = randomInt(a, b);
  }
  if (itemBounce[i] > 0) itemBounce[i] -= 1;
  // The bounce counter is itself the offset in pixels: the item starts that far below its place
  // and rises one pixel a frame.
  return {static_cast<float>(itemX[i] + dx), static_cast<float>(itemY[i] + itemBounce[i] + dy)};
}

// Beetles and bombs glow under their picture, at the alpha in force (no fade-in); a bomb's
// picture then pulses with the scale this leaves.
void drawGlow(int i, int kind, Point p) {
  if (kind != kKindBeetle && kind != kKindBomb) return;
  setDrawScale(kBeetleGlowScale, kBeetleGlowScale);
  setDrawRotation(2.0f * gGameFrame);
  imgLogoGlow.PaintXY(p.x, p.y);
  setDrawRotation(0);
  if (kind == kKindBeetle) {
    setDrawScale(1, 1);
  } else {
    const double q = 10.0 * gFrameCount + 80.0 * i;
    // Sine and cosine keep width and height a quarter turn apart, and 80 degrees per slot puts
    // neighbouring slots out of step.
    setDrawScale(1 + 0.02f * static_cast<float>(sinDegrees(q)), 1 + 0.02f * static_cast<float>(cosDegrees(q)));
  }
}

void drawItem(int i) {
  const int kind = itemA[i];
  const Point p = itemPoint(i);
  drawGlow(i, kind, p);
  if (itemHint[i] > 0) {
    itemHint[i] += 1;
    // 72 steps of 10 degrees are two full swings, so the reset to 0 happens at angle 0 and the
    // picture does not jump.
    if (itemHint[i] == kHintEnd) itemHint[i] = 0;
  }
  if (itemFadeIn[i] < kFadeInFrames) itemFadeIn[i] += 1;
  setDrawAlpha(itemFadeIn[i] * 0.05f * gFxAlpha);
  setDrawRotation(10.0f * static_cast<float>(sinDegrees(10.0 * itemHint[i])));
  const int colour = itemKaefCol[i];
  // New items carry -1. Values 1..4 select a beetle picture, whose scale replaces the one drawGlow
  // left; other values paint no picture.
  if (colour == -1 || colour == 0) {
    paintFrom(imgItem, Match3_ItemImageIndex(kind), p.x, p.y);
  } else if (colour >= 1 && colour <= 4) {
    setDrawScale(kBeetleScale, kBeetleScale);
    imgPuItem[colour].PaintXY(p.x, p.y + kBeetleDrop);
  }
  setDrawAlpha(gFxAlpha);
  setDrawRotation(0);
  setDrawScale(1, 1);
}

// Each arrow sits on the border between its cell and the neighbour it points to.
void drawArrows() {
  setDrawAlpha(0.75f * gFxAlpha);
  for (int j = 1; j <= kCellSlots; ++j) {
    if (!cellInUse(j)) continue;
    const float x = cellX[j], y = cellY[j];
    switch (cellArrow[j]) {
      case 1: imgArrow[1].PaintXY(x + 24, y); break;
      case 2: imgArrow[2].PaintXY(x - 24, y); break;
      case 3: imgArrow[3].PaintXY(x, y + 24); break;
      case 4: imgArrow[4].PaintXY(x, y - 24); break;
      default: break;
    }
  }
  setDrawAlpha(gFxAlpha);
}

}  // namespace

int Match3_DrawCells() {
  const float a0 = getDrawAlpha();
  gMossDrawn = 0;
  gMossLeft = 0;
  drawInnerCorners();
  imgLevel.label = "Dynamische Imagemap imgLevel";
  imgLevel.PaintXY(32, 74);
  setBlendMode(a0 >= 0.99f ? kBlendSolid : kBlendAlpha);
  drawMoss();
  setBlendMode(kBlendAlpha);
  for (int j = 1; j <= kCellSlots; ++j) {
    if (cellInUse(j)) drawGlowAndMark(j, a0);
  }
  return 0;
}

int Match3_DrawItems() {
  for (int i = 1; i < kItemTableSize; ++i) {
    const int kind = itemA[i];
    // The swap pair is painted by Match3_DrawSwapPair, so its shake, bounce, hint and fade
    // counters do not advance here.
    if (!isBoardKind(kind) || i == swapA || i == swapB) continue;
    drawItem(i);
  }
  drawArrows();
  return 0;
}
