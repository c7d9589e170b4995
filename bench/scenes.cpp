// Frame cost of the game's real screens, driven through the real main loop and input path.
//
// Scenes: the main menu, the in-game help popup, level 94 at rest and during a shuffle wave,
// level 100 during a long chain with bomb blasts, and the win panel. For each: ms per frame
// (p50, p99, max; the whole pass: game work, drawing and present) and the renderer's drawing
// calls per frame, plus the slowest frame the first time a scene is shown. The menu's resident
// memory is reported too.
//
// Without arguments it runs once on SDL's software renderer under the dummy video driver and,
// when DISPLAY is set, once more on the accelerated renderer in a real window (under Xvfb that
// is OpenGL on llvmpipe). `--renderer=software` or `--renderer=accelerated` runs one of them;
// `--frames=DIR` after it also writes one frame of each scene there as raw RGBA (1024 x 768), so
// two builds can be compared pixel by pixel.
// The game's clock is the manual one (no pass waits for its timer); the benchmark itself paces the
// passes at the game's 40 a second.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "assets/profile_slots.h"
#include "frontend/popup_layer.h"
#include "frontend/popup_state.h"
#include "match3/board_model.h"
#include "match3/game_screen.h"
#include "match3/hints_shuffle.h"
#include "match3/powerups.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "shell/game_state.h"
#include "shell/main_loop.h"
#include "shell/screen_machine.h"
#include "shell/startup.h"
#include "tools/harness/game_driver.h"

extern int gHelpPage;

namespace fs = std::filesystem;
using namespace platform::testing;

namespace {

struct Sample {
  double ms;
  std::uint64_t calls;
};

struct Scene {
  std::string name;
  std::vector<Sample> steady;
  double firstMax = 0;  // slowest of the frames before the steady ones
};

std::vector<Scene> gScenes;
std::map<std::string, std::size_t> gSceneIndex;
Scene* gCurrent = nullptr;
bool gSteady = false;
double gMaxAfterLoading = 0;
bool gLoaded = false;

void enterScene(const std::string& name) {
  auto it = gSceneIndex.find(name);
  if (it == gSceneIndex.end()) {
    it = gSceneIndex.emplace(name, gScenes.size()).first;
    gScenes.push_back({name, {}, 0});
  }
  gCurrent = &gScenes[it->second];
  gSteady = false;
}

// One pass of the real main loop, timed from its start to the end of its present. The harness's
// driving helpers pass through it.
void pass() {
  const std::uint64_t before = rendererDrawCalls();
  const auto t0 = std::chrono::steady_clock::now();
  runOnePass();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  // The game's own pace: a renderer that never blocks on present would otherwise pile up frames
  // in flight, which shows as memory the game never uses.
  std::this_thread::sleep_until(t0 + std::chrono::milliseconds(25));
  const std::uint64_t calls = rendererDrawCalls() - before;
  if (!gCurrent) return;
  if (gLoaded) gMaxAfterLoading = std::max(gMaxAfterLoading, ms);
  if (gSteady) {
    gCurrent->steady.push_back({ms, calls});
  } else {
    gCurrent->firstMax = std::max(gCurrent->firstMax, ms);
  }
}

std::string gFramesFolder;  // --frames=DIR: each scene's frame as raw RGBA, to compare builds

void snapshot(const std::string& name) {
  if (gFramesFolder.empty()) return;
  // Outside the figures: reading the frame back costs.
  Scene* scene = gCurrent;
  gCurrent = nullptr;
  captureNextFrame();
  pass();
  gCurrent = scene;
  const Frame& frame = lastCapturedFrame();
  std::string file = name;
  std::replace(file.begin(), file.end(), ' ', '_');
  std::ofstream out(gFramesFolder + "/" + file + ".rgba", std::ios::binary);
  out.write(reinterpret_cast<const char*>(frame.rgba.data()), static_cast<std::streamsize>(frame.rgba.size()));
}

using harness::runUntil;
using harness::tap;

void frames(int n) { harness::idle(n); }

void fail(const char* what) {
  std::fprintf(stderr, "scenes bench: %s (screen %d, popup %d/%d)\n", what, gScreen, gStatePopup, gRunPopup);
  std::exit(1);
}

long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

bool boardAtRest() { return gScreen == kScreenGame && gSettled == 1 && gGameFrame > 151 && gRunPopup == 0; }

// A level of the current profile from the screen machine's own change, as the roadmap starts it.
void startLevel(int level) {
  TSpieler& p = gPlayers[gCurPl];
  p.Level = level;
  p.StoryLevel = std::max(p.StoryLevel, level);
  p.isResume = 0;
  p.gtGameType = 1;  // chains
  changeScreen(kScreenGame, 0);
  if (!runUntil([] { return gScreen == kScreenGame && gFadeState == 1; }, 200)) fail("level never opened");
  if (!runUntil(boardAtRest, 600)) fail("board never settled");
}

// The longest simple path of orthogonal neighbours through resting items, found greedily.
std::vector<int> longPath(std::size_t wanted) {
  std::map<std::pair<int, int>, int> at;
  for (int i = 1; i < kItemTableSize; ++i) {
    if (itemA[i] >= 1 && itemA[i] <= 5 && itemFalling[i] == 0 && itemCell[i] > 0) at[{itemX[i], itemY[i]}] = i;
  }
  std::vector<int> best;
  for (const auto& [start, first] : at) {
    std::vector<int> path{first};
    while (path.size() < wanted) {
      const int last = path.back();
      int next = 0, fewest = 5;
      const int dx[] = {kCellPitch, -kCellPitch, 0, 0}, dy[] = {0, 0, kCellPitch, -kCellPitch};
      // Warnsdorff's rule: the neighbour with the fewest free neighbours keeps the path going.
      for (int d = 0; d < 4; ++d) {
        auto it = at.find({itemX[last] + dx[d], itemY[last] + dy[d]});
        if (it == at.end() || std::find(path.begin(), path.end(), it->second) != path.end()) continue;
        int free = 0;
        for (int e = 0; e < 4; ++e) {
          auto n = at.find({itemX[it->second] + dx[e], itemY[it->second] + dy[e]});
          if (n != at.end() && std::find(path.begin(), path.end(), n->second) == path.end()) ++free;
        }
        if (free < fewest) {
          fewest = free;
          next = it->second;
        }
      }
      if (next == 0) break;
      path.push_back(next);
    }
    if (path.size() > best.size()) best = path;
    if (best.size() >= wanted) break;
  }
  return best;
}

// A long chain of one colour with bombs in it, dragged through with the mouse.
void dragBombChain() {
  std::vector<int> chain = longPath(24);
  if (chain.size() < 6) fail("no long chain on the board");
  std::vector<std::pair<int, int>> points;
  for (std::size_t k = 0; k < chain.size(); ++k) {
    itemA[chain[k]] = k % 5 == 3 ? kKindBomb : 1;
    points.push_back({itemX[chain[k]], itemY[chain[k]]});
  }
  harness::dragThrough(points);
}

double percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t k = std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
  return v[k];
}

void report(const char* renderer, long startKb, long menuKb, const ImageMemory& images, double loadingMax) {
  std::printf("\n%s renderer (%s)\n", renderer, rendererName().c_str());
  std::printf("%-26s %6s %8s %8s %8s %9s %10s %10s\n", "scene", "frames", "p50 ms", "p99 ms", "max ms", "first ms",
              "calls p50", "calls max");
  for (const Scene& s : gScenes) {
    std::vector<double> ms, calls;
    for (const Sample& x : s.steady) {
      ms.push_back(x.ms);
      calls.push_back(static_cast<double>(x.calls));
    }
    std::printf("%-26s %6zu %8.2f %8.2f %8.2f %9.2f %10.0f %10.0f\n", s.name.c_str(), s.steady.size(),
                percentile(ms, 0.5), percentile(ms, 0.99), percentile(ms, 1.0), s.firstMax, percentile(calls, 0.5),
                percentile(calls, 1.0));
  }
  std::printf("slowest loading-screen frame %.2f ms; slowest frame after it %.2f ms\n", loadingMax, gMaxAfterLoading);
  std::printf("resident memory: %.1f MB with the window open, %.1f MB in the main menu\n", startKb / 1024.0,
              menuKb / 1024.0);
  std::printf("in the main menu: %zu images, %.1f MB of CPU pixel copies, %zu textures of %.1f MB\n", images.images,
              images.cpuPixelBytes / 1048576.0, images.textures, images.textureBytes / 1048576.0);
}

int runScenes(bool accelerated) {
  const fs::path build = fs::canonical("/proc/self/exe").parent_path().parent_path();
  char pattern[] = "/tmp/korvalo-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string temp = pattern;
  fs::create_directories(temp + "/appdata");
  PlatformConfig config;
  config.video = accelerated ? VideoBackend::Window : VideoBackend::Dummy;
  config.softwareRenderer = !accelerated;
  config.audio = AudioBackend::Manual;
  config.manualClock = true;
  config.baseDir = build.string();
  config.appDataDir = temp + "/appdata/";
  config.lockDir = temp + "/";
  platformStart(config);
  harness::setPassHook(pass);

  startup();
  const long startKb = residentKb();
  keyPress(scancodeOf(kVkSpace));
  if (!runUntil([] { return gScreen == kScreenLoading; }, 300)) fail("no loading screen");
  keyRelease(scancodeOf(kVkSpace));
  enterScene("loading screen");
  if (!runUntil([] { return gScreen == kScreenMenu && gInputEnabled == 1; }, 600)) fail("no main menu");
  const double loadingMax = gCurrent->firstMax;
  gScenes.clear();
  gSceneIndex.clear();
  gLoaded = true;

  enterScene("main menu");
  frames(60);  // the sign slides in
  gSteady = true;
  frames(200);
  snapshot("main menu");
  const long menuKb = residentKb();
  const ImageMemory images = imageMemory();

  // A profile of our own, as the name entry would leave it.
  gCurPl = 1;
  gPlayers[1].Erase();
  gPlayers[1].name = "Bench";
  gPlayers[1].setUrl(temp + "/appdata/players1.ppp");
  enterScene("level 94 at rest");
  startLevel(94);
  frames(20);
  gSteady = true;
  frames(200);
  snapshot("level 94 at rest");

  enterScene("in-game help popup");
  gHelpPage = 1;
  openPopup(kPopupHelp);
  if (!runUntil([] { return gRunPopup == kPopupOpen; }, 60)) fail("help never opened");
  gSteady = true;
  frames(200);
  snapshot("in-game help popup");
  gSteady = false;
  tap(kVkEscape);
  if (!runUntil(boardAtRest, 200)) fail("help never closed");

  // The shuffle power-up, charged and fired from its holder with a click.
  enterScene("level 94 shuffle wave");
  for (int wave = 0; wave < 5; ++wave) {
    *powerupCharge(2) = kPuReady;
    *powerupTarget(2) = kPuReady;
    frames(2);
    const int x = static_cast<int>(puX[2]), y = static_cast<int>(puY[2]) - 10;
    mouseMove(x, y);
    pass();
    click(x, y);
    pass();
    if (!runUntil([] { return gShuffleRadius > 0; }, 300)) fail("no shuffle wave");
    if (wave == 0) {
      frames(8);
      snapshot("level 94 shuffle wave");
    }
    gSteady = wave > 0;
    runUntil([] { return gShuffleRadius == 0; }, 300);
    gSteady = false;
    if (!runUntil(boardAtRest, 600)) fail("board never settled after the wave");
  }

  enterScene("level 100 chain and bombs");
  startLevel(100);
  for (int chain = 0; chain < 5; ++chain) {
    gSteady = chain > 0;
    dragBombChain();
    if (chain == 0) snapshot("level 100 chain and bombs");
    frames(30);
    if (!runUntil(boardAtRest, 600)) fail("board never settled after the chain");
  }

  enterScene("win panel");
  gLevelEnd = 1;
  if (!runUntil([] { return gLevelEnd >= 151; }, 400)) fail("no win panel");
  gSteady = true;
  frames(200);
  snapshot("win panel");

  report(accelerated ? "accelerated" : "software", startKb, menuKb, images, loadingMax);
  std::fflush(stdout);
  std::error_code ignored;
  fs::remove_all(temp, ignored);
  // The game's own end: textures, renderer and window go before SDL does.
  endProgram();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string arg = argc > 1 ? argv[1] : "";
  for (int i = 2; i < argc; ++i) {
    const std::string more = argv[i];
    if (more.rfind("--frames=", 0) == 0) gFramesFolder = more.substr(9);
  }
  if (arg == "--renderer=software") return runScenes(false);
  if (arg == "--renderer=accelerated") return runScenes(true);
  if (!arg.empty()) {
    std::fprintf(stderr, "usage: %s [--renderer=software|--renderer=accelerated [--frames=DIR]]\n", argv[0]);
    return 2;
  }
  // SDL starts once per process, so each renderer gets a process of its own.
  const std::string self = fs::canonical("/proc/self/exe").string();
  int status = std::system(("'" + self + "' --renderer=software").c_str());
  const char* display = std::getenv("DISPLAY");
  if (display && *display) status |= std::system(("'" + self + "' --renderer=accelerated").c_str());
  return status == 0 ? 0 : 1;
}
