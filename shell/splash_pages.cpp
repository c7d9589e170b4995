// Splash pages: the configuration reader, the prepare and the frame function of screen -2.
#include "shell/splash_pages.h"

#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/game_state.h"
#include "shell/screen_machine.h"

// Reads the branding configuration and shows its pages one after another, each page being a fresh
// request to the screen machine. screenVantoPrepare rereads the configuration for every page but
// loads the pictures only with page 1, and screenSplashShow counts frames until a key or the time
// ends the page. The tables share one page index from 1 to 6, and the loading screen follows the
// last page.
std::string gSplashFile[kSplashSlots];
int gSplashTime[kSplashSlots];
int gSplashSkip[kSplashSlots];
Image gSplashImage[kSplashSlots];
int gSplashPageCount = 0, gSplashPage = 0, gSplashFrame = 0;

namespace {

constexpr const char* kSplashConfig = "data/branding/splashconfig.txt";
constexpr int kMaxConfigLines = 29;
constexpr int kMaxPages = kSplashSlots - 1;
// An unskippable page without a positive time would never end.
constexpr int kUntimedPageFrames = 400;

}  // namespace

int applySplashConfigLines(const std::vector<std::string>& lines) {
  int record = 1;
  int read = 0;
  for (const std::string& line : lines) {
    if (read++ >= kMaxConfigLines) break;
    // The key is the first four characters and the fifth is skipped as a separator: "time=120"
    // gives "time" and "120", and "file=" gives an empty value.
    const std::string key = line.substr(0, 4);
    const std::string value = line.size() > 5 ? line.substr(5) : "";
    if (key == ";---") {
      ++record;
      continue;
    }
    // Records past the tables' size are ignored.
    if (record > kMaxPages) continue;
    if (key == "file") {
      gSplashFile[record] = value;
    } else if (key == "time") {
      gSplashTime[record] = stringToInt(value);
    } else if (key == "skip") {
      gSplashSkip[record] = toLowerString(value) == "true" ? 1 : 0;
    }
  }
  const int last = record < kMaxPages ? record : kMaxPages;
  // Records whose file is "none" do not count: three records with "none" in the third give 2
  // pages.
  int count = 0;
  for (int r = 1; r <= last; ++r) {
    if (gSplashFile[r] != "none") ++count;
  }
  return count;
}

void loadSplashConfig() {
  gameLog(kSplashConfig);
  std::vector<std::string> lines;
  Stream file = openFileRead(kSplashConfig);
  if (!file) {
    // No configuration: no pages, straight on to the loading screen.
    gameLog("splashconfig.txt fehlt");
    gSplashPageCount = 0;
    return;
  }
  while (!streamEof(file) && static_cast<int>(lines.size()) < kMaxConfigLines) {
    lines.push_back(streamReadLine(file));
  }
  closeFile(file);
  gSplashPageCount = applySplashConfigLines(lines);
}

void screenVantoPrepare(int page) {
  gameLog("-> screenVantoPrepare(" + stringFromInt(page) + ")");
  loadSplashConfig();
  hideMouse();
  if (page == 1) {
    for (int i = 1; i <= gSplashPageCount; ++i) {
      gSplashImage[i] = loadImage("data/branding/" + gSplashFile[i], kImageDefault);
      midHandleImage(gSplashImage[i]);
    }
  }
  gScreen = kScreenSplash;
  gSplashPage = page;
  gSplashFrame = 0;
  startFadeIn();
  gameLog("<- screenVantoPrepare(" + stringFromInt(page) + ")");
}

void screenSplashShow() {
  ++gSplashFrame;
  const int p = gSplashPage;
  const bool onPage = p >= 1 && p <= gSplashPageCount;
  bool finished = false;
  // During a fade-out nothing may finish the page again: changeScreen would set the fade level
  // back to 256, and a held key could keep the change from ever arriving.
  if (gFadeState != 2) {
    if (!onPage) {
      finished = true;
    } else {
      const bool keyed = keyDown(kVkEscape) || keyDown(kVkEnter) || keyDown(kVkSpace);
      if (gSplashSkip[p] == 1 && keyed) finished = true;
      // Times are in frames, so 120 lasts three seconds at 40 frames a second.
      if (gSplashFrame == gSplashTime[p]) finished = true;
      // 400 frames are ten seconds; a skippable page without a time waits for a key instead.
      if (gSplashTime[p] <= 0 && gSplashSkip[p] == 0 && gSplashFrame == kUntimedPageFrames) finished = true;
    }
  }
  if (finished) {
    if (p < gSplashPageCount) {
      changeScreen(kScreenSplash, p + 1);
    } else {
      changeScreen(kScreenLoading, 0);
    }
  }
  if (gKeyF3) gDebugMode = 1;
  if (onPage) drawImage(gSplashImage[p], 512, 384);
}

void releaseSplashImages() {
  for (int i = 1; i <= gSplashPageCount && i < kSplashSlots; ++i) gSplashImage[i].reset();
}
