// The game's one window: opening, full-screen switches, icon, minimising, clear and present.
#include <algorithm>

#include "platform/image_data.h"

namespace platform_internal {
namespace {

int gVsync = 1;  // what the renderer was made with

// What the picture fills: the desktop in full screen, else the window of the picture's own size.
void screenSize(bool fullscreen, int& w, int& h) {
  const VideoSystem& v = video();
  w = v.width;
  h = v.height;
  if (!fullscreen) return;
  SDL_DisplayMode mode{};
  const int display = v.window ? std::max(SDL_GetWindowDisplayIndex(v.window), 0) : 0;
  if (SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.w > 0 && mode.h > 0) {
    w = mode.w;
    h = mode.h;
  }
}

RendererChoice choiceForMode(bool fullscreen) {
  int w = 0, h = 0;
  screenSize(fullscreen, w, h);
  return chooseRenderer(w != video().width || h != video().height, w, h);
}

void createRenderer(const RendererChoice& choice) {
  VideoSystem& v = video();
  constexpr Uint32 kAccelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
  constexpr Uint32 kSoftware = SDL_RENDERER_SOFTWARE;
  v.renderer = SDL_CreateRenderer(v.window, -1, choice.software ? kSoftware : kAccelerated);
  if (!v.renderer && !v.software) {
    v.renderer = SDL_CreateRenderer(v.window, -1, choice.software ? kAccelerated : kSoftware);
  }
  SDL_RendererInfo info{};
  const bool known = v.renderer && SDL_GetRendererInfo(v.renderer, &info) == 0;
  if (!v.renderer) {
    debugLog(std::string("SDL_CreateRenderer failed: ") + SDL_GetError());
  } else {
    const bool asChosen = ((info.flags & SDL_RENDERER_SOFTWARE) != 0) == choice.software;
    debugLog(std::string("renderer ") + (known ? info.name : "?") + ": " +
             (asChosen ? choice.reason : "the one chosen could not be made"));
  }
  v.softwareRenderer = !v.renderer || (known && (info.flags & SDL_RENDERER_SOFTWARE));
  ++v.rendererGeneration;
  gVsync = 1;
  forgetAppliedClip();
}

// With the software renderer every copy scaled on its own takes a slow per-pixel path, several
// times the cost of an unscaled one. Where the screen is larger than the picture, the frame is
// drawn at its own size into a texture and scaled to the screen once, at present.
bool gForceFrameTarget = false;  // tests: the scaled path on a screen of the picture's size
// A mode switch happens inside a frame (the options popup): the frame goes on where it began,
// and the next one starts in the target the new mode wants.
bool gFrameTargetDue = false;

// Back to drawing straight into the window.
void dropFrameTarget() {
  VideoSystem& v = video();
  if (v.frameTarget && v.renderer) {
    flushDraws();
    SDL_SetRenderTarget(v.renderer, nullptr);
    SDL_DestroyTexture(v.frameTarget);
  }
  v.frameTarget = nullptr;
  forgetAppliedClip();
}

void updateFrameTarget() {
  VideoSystem& v = video();
  int w = 0, h = 0;
  screenSize(v.fullscreen, w, h);
  const bool wanted = v.renderer && v.softwareRenderer && (gForceFrameTarget || w != v.width || h != v.height);
  if (wanted == (v.frameTarget != nullptr)) return;
  if (!wanted) {
    dropFrameTarget();
    return;
  }
  flushDraws();
  v.frameTarget = SDL_CreateTexture(v.renderer, SDL_GetWindowPixelFormat(v.window), SDL_TEXTUREACCESS_TARGET,
                                    v.width, v.height);
  if (!v.frameTarget) return;
  // Solid draws write alpha: the frame reaches the screen unblended.
  SDL_SetTextureBlendMode(v.frameTarget, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(v.frameTarget, SDL_ScaleModeLinear);
  SDL_SetRenderTarget(v.renderer, v.frameTarget);
  forgetAppliedClip();
}

// The frame target onto the window, letterboxed, then shown.
void presentFrame() {
  VideoSystem& v = video();
  if (!v.frameTarget) {
    SDL_RenderPresent(v.renderer);
    return;
  }
  SDL_SetRenderTarget(v.renderer, nullptr);
  SDL_SetRenderDrawColor(v.renderer, 0, 0, 0, 255);
  SDL_RenderClear(v.renderer);
  SDL_RenderCopy(v.renderer, v.frameTarget, nullptr, nullptr);
  SDL_RenderPresent(v.renderer);
  SDL_SetRenderTarget(v.renderer, v.frameTarget);
  forgetAppliedClip();
}

void openWindow(int width, int height, bool fullscreen) {
  VideoSystem& v = video();
  v.width = width;
  v.height = height;
  const RendererChoice choice = choiceForMode(fullscreen);
  // An OpenGL window loads the driver at once; only a window that starts with it gets one.
  Uint32 flags = SDL_WINDOW_SHOWN | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) |
                 (choice.software || v.software ? 0 : SDL_WINDOW_OPENGL);
  v.window = SDL_CreateWindow(appTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!v.window) {
    v.width = v.height = 0;
    debugLog(std::string("SDL_CreateWindow failed: ") + SDL_GetError());
    return;
  }
  v.fullscreen = fullscreen;
  createRenderer(choice);
  resetDrawState(width, height);
  // Letterboxed in full screen; mouse events arrive in these coordinates too.
  if (v.renderer) SDL_RenderSetLogicalSize(v.renderer, width, height);
  updateFrameTarget();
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
  gFrameTargetDue = true;
  forgetAppliedClip();
  inputModeSwitched();
}

}  // namespace
}  // namespace platform_internal

using namespace platform_internal;

void platform::testing::drawThroughFrameTarget(bool on) {
  gForceFrameTarget = on;
  gFrameTargetDue = false;
  updateFrameTarget();
}

void platform_internal::endFrameTarget() {
  gForceFrameTarget = false;
  gFrameTargetDue = false;
  dropFrameTarget();
}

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
  if (!video().softwareRenderer && wanted != gVsync) {
    SDL_RenderSetVSync(renderer, wanted);
    gVsync = wanted;
  }
  flushDraws();
  captureFrameIfAsked();
  if (rasterising()) presentFrame();
  if (gFrameTargetDue) {
    gFrameTargetDue = false;
    updateFrameTarget();
  }
  // Pictures loaded in this frame go into their pages now, in new textures no draw is using.
  packWaiting();
  returnFreedPixels();
}
