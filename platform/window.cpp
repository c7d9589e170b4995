// The game's one window: opening, full-screen switches, icon, minimising, clear and present.
#include "platform/image_data.h"

namespace platform_internal {
namespace {

int gVsync = 1;  // what the renderer was made with

void createRenderer() {
  VideoSystem& v = video();
  Uint32 flags = v.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
  v.renderer = SDL_CreateRenderer(v.window, -1, flags);
  if (!v.renderer && !v.software) v.renderer = SDL_CreateRenderer(v.window, -1, SDL_RENDERER_SOFTWARE);
  if (!v.renderer) debugLog(std::string("SDL_CreateRenderer failed: ") + SDL_GetError());
  SDL_RendererInfo info{};
  v.softwareRenderer = !v.renderer || (SDL_GetRendererInfo(v.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
  ++v.rendererGeneration;
  gVsync = 1;
  forgetAppliedClip();
}

void openWindow(int width, int height, bool fullscreen) {
  VideoSystem& v = video();
  Uint32 flags = SDL_WINDOW_SHOWN | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  v.window = SDL_CreateWindow(appTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!v.window) {
    debugLog(std::string("SDL_CreateWindow failed: ") + SDL_GetError());
    return;
  }
  v.width = width;
  v.height = height;
  v.fullscreen = fullscreen;
  createRenderer();
  resetDrawState(width, height);
  // Letterboxed in full screen; mouse events arrive in these coordinates too.
  if (v.renderer) SDL_RenderSetLogicalSize(v.renderer, width, height);
  SDL_StartTextInput();
  inputWindowOpened();
}

// The same window and renderer in the other mode, so every texture stays valid. Window managers
// send focus flaps around the switch; the input side holds those for a moment.
void switchMode(int width, int height, bool fullscreen) {
  VideoSystem& v = video();
  SDL_SetWindowTitle(v.window, appTitle().c_str());
  if (fullscreen == v.fullscreen) return;
  SDL_SetWindowFullscreen(v.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!fullscreen) {
    SDL_SetWindowSize(v.window, width, height);
    SDL_SetWindowPosition(v.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  v.fullscreen = fullscreen;
  flushDraws();
  forgetAppliedClip();
  inputModeSwitched();
}

}  // namespace
}  // namespace platform_internal

using namespace platform_internal;

void openGraphics(int width, int height, int depth, int hz, int flags) {
  auto& record = graphicsRecord();
  ++record.openCount;
  record.width = width;
  record.height = height;
  record.depth = depth;
  record.hz = hz;
  record.flags = flags;
  VideoSystem& v = video();
  if (!v.sdlUp || width <= 0 || height <= 0) return;
  // depth, hz and flags pick no real mode: full screen is the desktop, letterboxed.
  bool fullscreen = depth != 0;
  if (!v.window) {
    openWindow(width, height, fullscreen);
  } else {
    switchMode(width, height, fullscreen);
  }
  record.fullscreen = v.fullscreen;
  record.caption = v.window ? SDL_GetWindowTitle(v.window) : "";
  pumpEvents();
}

int graphicsOpen() { return video().window ? 1 : 0; }

int graphicsWidth() { return video().width; }

int graphicsHeight() { return video().height; }

int isFullscreen() { return video().window && video().fullscreen ? 1 : 0; }

int windowHandle() { return video().window ? static_cast<int>(SDL_GetWindowID(video().window)) : 0; }

void setWindowIcon(const std::string& icoPath, int) {
  SDL_Window* window = video().window;
  if (!window) return;
  std::optional<std::string> bytes = readFile(icoPath);
  Picture icon;
  // A missing or unreadable icon leaves the window's default one.
  if (!bytes || !decodeIco(*bytes, icon)) {
    debugLog("window icon missing or unreadable: " + icoPath);
    return;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
  graphicsRecord().iconSet = true;
}

void addMinimizeBox(int) {}  // window managers give every window one

void minimizeWindow(int) {
  ++graphicsRecord().minimizeCount;
  if (video().window) SDL_MinimizeWindow(video().window);
}

void hideMouse() {
  ++graphicsRecord().hideMouseCount;
  if (video().sdlUp) SDL_ShowCursor(SDL_DISABLE);
}

void clearScreen() {
  SDL_Renderer* renderer = video().renderer;
  if (!renderer || !rasterising()) return;
  flushDraws();
  // Clears the whole target, letterbox bars included, whatever the clip.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  ++video().drawCalls;
  warmUpAfterClear();
}

void flipBuffers(int sync) {
  audioCommitFrame();
  SDL_Renderer* renderer = video().renderer;
  if (!renderer) return;
  int wanted = sync ? 1 : 0;
  if (!video().software && wanted != gVsync) {
    SDL_RenderSetVSync(renderer, wanted);
    gVsync = wanted;
  }
  flushDraws();
  captureFrameIfAsked();
  if (rasterising()) SDL_RenderPresent(renderer);
  // Pictures loaded in this frame go into their pages now, in new textures no draw is using.
  packWaiting();
  returnFreedPixels();
}
