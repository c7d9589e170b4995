// The loading screen: its pictures and fonts at start-up, its prepare and its 430 frames.
#include "shell/loading_screen.h"

#include <map>
#include <vector>

#include "assets/images.h"
#include "assets/sounds.h"
#include "assets/text_table.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/game_fonts.h"
#include "shell/game_state.h"
#include "shell/screen_machine.h"
#include "shell/splash_pages.h"

// Plays the loading screen by a frame counter that each screenLoadscreenShow() call moves on by
// one. Subsystems register their loaders before the frame concerned, and the loaders run inside
// the Show call that reaches it, so the animation waits for them. screenLoadscreenLoad() reads the
// pictures and fonts the other steps draw with, screenLoadscreenPrepare() rewinds counter and bar,
// and the last frame hands over to the menu.
int gRunLoadscreen = 0;
int gLoadBarY = 1068;

namespace {

constexpr int kLastFrame = 430;

// Built on first use, so a registration made during another file's static initialisation still
// finds a live table.
std::map<int, std::vector<std::function<void()>>>& stages() {
  static std::map<int, std::vector<std::function<void()>>> table;
  return table;
}

std::function<void()>& menuBackgroundLoader() {
  static std::function<void()> loader;
  return loader;
}

// A frame without loaders is only logged. Loaders run in order of registration and stay in the
// table; one must not register another for the same frame, as that could move the vector being
// walked.
void runStage(int n) {
  gameLog("gRunLoadscreen = " + stringFromInt(n));
  auto it = stages().find(n);
  if (it != stages().end()) {
    for (auto& loader : it->second) loader();
  }
}

void drawBar(int w) {
  imgLoadBar.PaintXY(512, static_cast<float>(gLoadBarY + 3));
  // The viewport does the cropping: the fill picture is painted whole at the same place, and only
  // the first w columns show. For w = 335 the edge loop then repaints columns 335, 334 and 333
  // with falling alpha.
  setViewport(0, 0, w, 768);
  imgLoadFill.PaintXY(512, static_cast<float>(gLoadBarY + 13));
  // A light edge where the fill ends.
  setBlendMode(4);
  const float edgeAlpha[] = {1.0f, 0.5f, 0.25f};
  for (int i = 0; i < 3; ++i) {
    setDrawAlpha(edgeAlpha[i]);
    setViewport(w - i, 0, 1, 768);
    imgLoadFill.PaintXY(512, static_cast<float>(gLoadBarY + 13));
  }
  // Alpha, blend mode and viewport are shared drawing state, so they go back to normal for
  // whatever is drawn next.
  setDrawAlpha(1);
  setBlendMode(3);
  setViewport(0, 0, 1024, 768);
}

void drawLabel() {
  setDrawScale(1, 0.8f);
  const int kerning = static_cast<int>(gFontDialog.Kerning.GetHKerning());
  // The wider spacing is set before the label is measured, or it would be off centre. The font is
  // shared, so its old value is put back afterwards.
  gFontDialog.Kerning.SetHKerning(3);
  const std::string label = gLanguage.getValue("loading");
  gFontDialog.DrawText(label, static_cast<float>(512 - gFontDialog.GetTxtWidth(label) / 2),
                       static_cast<float>(gLoadBarY - 14), 1, 0);
  gFontDialog.Kerning.SetHKerning(static_cast<float>(kerning));
  setDrawScale(1, 1);
}

}  // namespace

void registerLoadingStage(int frame, std::function<void()> loader) {
  stages()[frame].push_back(std::move(loader));
}

void registerMenuBackgroundLoader(std::function<void()> loader) { menuBackgroundLoader() = std::move(loader); }

int loadingFillWidth(int n) {
  // The constant is single precision, widened before the product.
  return static_cast<int>(335.0 + static_cast<double>((n - 150) * 368) * static_cast<double>(0.01f));
}

void screenLoadscreenLoad() {
  debugLog("-> screenLoadscreenLoad()");
  gPrevScreen = gScreen;
  imgCursor.LoadFromDisk("data/UI/cursor.png", 0);
  imgCursor.Center();
  imgLogo.LoadFromDisk("data/UI/logo3.png", -1);
  imgLogo.Center();
  imgLogo.setXY(250, 270);
  // The loader is optional, and calling an empty std::function would throw.
  if (menuBackgroundLoader()) menuBackgroundLoader()();
  imgLoadBg.LoadFromDisk("data/bg/loadbg1.jpg", 0);
  imgM3UiDown.LoadFromDisk("data/match3/m3uidown.png", 0);
  imgM3UiDown.Center();
  imgM3UiLongBar.LoadFromDisk("data/match3/m3uilongbar.png", 0);
  imgM3UiLongBar.Center();
  imgLoadBar.LoadFromDisk("data/ui/loadbar.png", 0);
  imgLoadBar.Center();
  imgLoadFill.LoadFromDisk("data/UI/loadfill.png", 0);
  imgLoadFill.Center();
  imgLogoGlow.LoadFromDisk("data/effects/logoglow.png", -1);
  imgLogoGlow.Center();
  imgRays.LoadFromDisk("data/effects/rays2.png", -1);
  imgRays.Center();
  loadFonts();
  debugLog("<- screenLoadscreenLoad()");
}

void screenLoadscreenPrepare() {
  gameLog("-> screenLoadscreenPrepare()");
  hideMouse();
  gLoadBarY = 1068;
  gRunLoadscreen = 0;
  initSounds();
  playMusic("titel.ogg");
  gScreen = kScreenLoading;
  startFadeIn();
  gameLog("<- screenLoadscreenPrepare()");
}

void screenLoadscreenShow() {
  const int m = gRunLoadscreen;
  const int n = m + 1;

  setBlendMode(2);
  if (m > 410) imgMenuBG.PaintXY(0, 0);
  setBlendMode(3);
  setDrawAlpha(1);
  // Over the last frames the loading background fades out above the menu's: alpha is 0.95 when m
  // is 411 and 0.05 when m is 429.
  if (m > 410) setDrawAlpha(static_cast<float>((430 - m) * 0.05));
  imgLoadBg.PaintXY(0, 0);

  gRunLoadscreen = n;

  // The logo fades in between frame 40 (alpha 0) and frame 90 (alpha 1).
  setDrawAlpha(static_cast<float>((n - 40) * 0.02));
  imgLogo.Paint();
  setDrawRotation(0);
  setDrawAlpha(1);
  setDrawScale(1, 1);

  if (n > 150 && n <= 320) {
    // Each frame covers a tenth of the way left to 743, first 1068 to 1035. Truncation carries the
    // last step from 744 to 743, so the bar does not stall short of it.
    gLoadBarY = static_cast<int>(gLoadBarY - (gLoadBarY - 743) * 0.1);
  } else if (n > 320) {
    gLoadBarY += 5;
  }
  drawBar(loadingFillWidth(n));
  drawLabel();

  // Only these four frames run loaders; one registered under another number is never called.
  if (n == 200 || n == 225 || n == 260 || n == 305) runStage(n);
  if (n == kLastFrame) {
    gameLog("gRunLoadscreen = 430");
    releaseSplashImages();
    prepareScreen(kScreenMenu, 0);
    gameLog("<- screenLoadscreenShow() (gRunLoadscreen = 430");
  }

  if (gKeyF3) gDebugMode = 1;
  if (gKeyF5) gDebugDraw = 1;
}
