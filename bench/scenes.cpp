// Frame cost of the game's real screens, driven through the real main loop and input path.
//
// Scenes: the main menu, the in-game help popup, level 94 at rest and during a shuffle wave,
// level 100 during a long chain with bomb blasts, and the win panel. For each: ms per frame
// (p50, p99, max; the whole pass: game work, drawing and present), the renderer's drawing calls
// per frame, and the process's CPU time over wall time (all threads: OpenGL on a software
// rasteriser draws on threads of its own), plus the slowest frame the first time a scene is
// shown. The menu's resident memory is reported too, and the bare floor of the same window in the
// same process: a clear, one full-screen picture and the present, paced the same way.
//
// `--renderer=software`, `--renderer=opengl` or `--renderer=chosen` runs one renderer in a real
// window on DISPLAY: the first two ask for it through SDL_RENDER_DRIVER, `chosen` lets the game
// choose as it does for a player. `--fullscreen` runs in the game's full screen (the desktop,
// letterboxed) instead of its 1024 x 768 window. `--renderer=dummy` is SDL's software renderer
// under the dummy video driver, no display needed. `--frames=DIR` also writes one frame of each
// scene there as raw RGBA (1024 x 768), so two builds can be compared pixel by pixel.
// Without a renderer argument it runs all three renderers windowed on DISPLAY and in full screen
// on `--fullscreen-display=D` (DISPLAY when not given), each in a process of its own; without
// DISPLAY only the dummy one.
// The game's clock is the manual one (no pass waits for its timer); the benchmark itself paces the
// passes at the game's 40 a second.
#include <time.h>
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
#include "assets/settings.h"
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
  double cpuMs, wallMs;  // from this pass's start to the next one's, the pacing sleep included
};

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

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

// Times one pass of `work` and paces it to the game's 40 a second.
Sample timed(const std::function<void()>& work) {
  const std::uint64_t before = rendererDrawCalls();
  const double cpu0 = processCpuMs();
  const auto t0 = std::chrono::steady_clock::now();
  work();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  // The game's own pace: a renderer that never blocks on present would otherwise pile up frames
  // in flight, which shows as memory the game never uses.
  std::this_thread::sleep_until(t0 + std::chrono::milliseconds(25));
  const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return {ms, rendererDrawCalls() - before, processCpuMs() - cpu0, wall};
}

// One pass of the real main loop, timed from its start to the end of its present. The harness's
// driving helpers pass through it.
void pass() {
  const Sample sample = timed(runOnePass);
  if (!gCurrent) return;
  if (gLoaded) gMaxAfterLoading = std::max(gMaxAfterLoading, sample.ms);
  if (gSteady) {
    gCurrent->steady.push_back(sample);
  } else {
    gCurrent->firstMax = std::max(gCurrent->firstMax, sample.ms);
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

double cpuShare(const std::vector<Sample>& samples) {
  double cpu = 0, wall = 0;
  for (const Sample& x : samples) {
    cpu += x.cpuMs;
    wall += x.wallMs;
  }
  return wall > 0 ? 100.0 * cpu / wall : 0;
}

void printRow(const std::string& name, const std::vector<Sample>& samples, double firstMax) {
  std::vector<double> ms, calls;
  for (const Sample& x : samples) {
    ms.push_back(x.ms);
    calls.push_back(static_cast<double>(x.calls));
  }
  std::printf("%-26s %6zu %8.2f %8.2f %8.2f %9.2f %10.0f %10.0f %7.1f\n", name.c_str(), samples.size(),
              percentile(ms, 0.5), percentile(ms, 0.99), percentile(ms, 1.0), firstMax, percentile(calls, 0.5),
              percentile(calls, 1.0), cpuShare(samples));
}

// Clear, one opaque picture of the whole logical screen drawn as the game draws its backgrounds,
// present: what any frame costs at least in this window with this renderer.
std::vector<Sample> bareFloor(int frames) {
  Image picture = createImage(1024, 768);
  Pixmap pixels = lockImage(picture, 0, 1, 1);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) pixels->WritePixel(x, y, 0x204060FFu | static_cast<std::uint32_t>(x ^ y) << 16);
  }
  unlockImage(picture);
  setViewport(0, 0, 1024, 768);
  setDrawColor(255, 255, 255);
  setDrawAlpha(1);
  setBlendMode(3);
  setDrawScale(1, 1);
  setDrawRotation(0);
  std::vector<Sample> samples;
  for (int k = 0; k < frames + 20; ++k) {
    Sample s = timed([&] {
      clearScreen();
      drawImage(picture, 0, 0);
      flipBuffers(1);
      pump();
    });
    if (k >= 20) samples.push_back(s);
  }
  return samples;
}

void report(const std::string& title, long startKb, long menuKb, const ImageMemory& images, double loadingMax,
            const std::vector<Sample>& floor) {
  std::printf("\n%s\n", title.c_str());
  std::printf("%-26s %6s %8s %8s %8s %9s %10s %10s %7s\n", "scene", "frames", "p50 ms", "p99 ms", "max ms", "first ms",
              "calls p50", "calls max", "cpu %");
  for (const Scene& s : gScenes) printRow(s.name, s.steady, s.firstMax);
  printRow("bare floor", floor, 0);
  std::printf("slowest loading-screen frame %.2f ms; slowest frame after it %.2f ms\n", loadingMax, gMaxAfterLoading);
  std::printf("resident memory: %.1f MB with the window open, %.1f MB in the main menu\n", startKb / 1024.0,
              menuKb / 1024.0);
  std::printf("in the main menu: %zu images, %.1f MB of CPU pixel copies, %zu textures of %.1f MB\n", images.images,
              images.cpuPixelBytes / 1048576.0, images.textures, images.textureBytes / 1048576.0);
  if (!gScenes.empty() && !floor.empty()) {
    std::printf("main menu CPU over the bare floor: %.2fx\n", cpuShare(gScenes.front().steady) / cpuShare(floor));
  }
}

std::vector<std::string> gRendererLines;  // what the platform said about its renderer

int runScenes(const std::string& renderer, bool fullscreen) {
  const bool dummy = renderer == "dummy";
  if (renderer == "chosen" || dummy) {
    unsetenv("SDL_RENDER_DRIVER");
  } else {
    setenv("SDL_RENDER_DRIVER", renderer.c_str(), 1);
  }
  const fs::path build = fs::canonical("/proc/self/exe").parent_path().parent_path();
  char pattern[] = "/tmp/korvalo-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string temp = pattern;
  fs::create_directories(temp + "/appdata");
  PlatformConfig config;
  config.video = dummy ? VideoBackend::Dummy : VideoBackend::Window;
  config.softwareRenderer = dummy;
  config.audio = AudioBackend::Manual;
  config.manualClock = true;
  config.baseDir = build.string();
  config.appDataDir = temp + "/appdata/";
  config.lockDir = temp + "/";
  platformStart(config);
  harness::setPassHook(pass);
  setDebugSink([](const std::string& line) {
    if (line.rfind("renderer ", 0) == 0) gRendererLines.push_back(line);
  });
  // The window mode as a player's settings file holds it.
  const std::string saves = temp + "/appdata/Vantohaus/Korvalo/";
  fs::create_directories(saves);
  TConfig settings;
  settings.setUrl(saves + "settings.txt");
  settings.Reset();
  settings.fullscreen = fullscreen ? 1 : 0;
  settings.SaveToDisk();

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

  const std::vector<Sample> floor = bareFloor(200);
  const char* display = std::getenv("DISPLAY");
  std::string title = renderer + " renderer (" + rendererName() + "), " +
                      (fullscreen ? "full screen" : "window") + (dummy ? " under the dummy driver" : " on ") +
                      (dummy || !display ? "" : display);
  for (const std::string& line : gRendererLines) title += "\n  " + line;
  report(title, startKb, menuKb, images, loadingMax, floor);
  std::fflush(stdout);
  std::error_code ignored;
  fs::remove_all(temp, ignored);
  // The game's own end: textures, renderer and window go before SDL does.
  endProgram();
}

}  // namespace

int main(int argc, char** argv) {
  std::string renderer, fullscreenDisplay;
  bool fullscreen = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--frames=", 0) == 0) {
      gFramesFolder = arg.substr(9);
    } else if (arg.rfind("--renderer=", 0) == 0) {
      renderer = arg.substr(11);
    } else if (arg == "--fullscreen") {
      fullscreen = true;
    } else if (arg.rfind("--fullscreen-display=", 0) == 0) {
      fullscreenDisplay = arg.substr(21);
    } else {
      renderer = "?";
    }
  }
  if (renderer == "software" || renderer == "opengl" || renderer == "chosen" || renderer == "dummy") {
    return runScenes(renderer, fullscreen);
  }
  if (!renderer.empty()) {
    std::fprintf(stderr,
                 "usage: %s [--renderer=software|opengl|chosen|dummy [--fullscreen] [--frames=DIR]]"
                 " [--fullscreen-display=D]\n",
                 argv[0]);
    return 2;
  }
  // SDL starts once per process, so each run gets a process of its own.
  std::string self = fs::canonical("/proc/self/exe").string();
  self.insert(self.begin(), '\'');
  self.push_back('\'');
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return std::system((self + " --renderer=dummy").c_str()) == 0 ? 0 : 1;
  if (fullscreenDisplay.empty()) fullscreenDisplay = display;
  int status = 0;
  for (const char* r : {"software", "opengl", "chosen"}) {
    status |= std::system((self + " --renderer=" + r).c_str());
  }
  // The display reaches the child through its environment, never through the command line.
  setenv("DISPLAY", fullscreenDisplay.c_str(), 1);
  for (const char* r : {"software", "opengl", "chosen"}) {
    status |= std::system((self + " --renderer=" + r + " --fullscreen").c_str());
  }
  return status == 0 ? 0 : 1;
}
