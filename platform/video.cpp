// SDL's start and end for the window side, and the once-a-pass event pump.
#include "platform/image_data.h"

namespace platform_internal {

VideoSystem& video() {
  static VideoSystem system;
  return system;
}

void videoStart(const PlatformConfig& config) {
  VideoSystem& v = video();
  if (v.sdlUp) return;
  // Without this SIGINT and SIGTERM would become SDL_QUIT, which only opens the exit question.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The game minimises itself when it loses the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  v.dummy = config.video == VideoBackend::Dummy;
  v.software = v.dummy || config.softwareRenderer;
  // Over SDL_VIDEODRIVER and SDL_RENDER_DRIVER from the environment, which plain hints lose to.
  if (v.dummy) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (v.software) SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
  // The software renderer writes the window's pixels straight to the display server; SDL would
  // otherwise hand them to an OpenGL texture, which is the cost it is there to avoid.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Before SDL_Init, so the child starts from a process without SDL in it.
  if (rendererChoiceAutomatic()) startRendererProbe();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    debugLog(std::string("SDL_Init failed: ") + SDL_GetError());
    return;
  }
  v.sdlUp = true;
}

void videoReset() {
  VideoSystem& v = video();
  flushDraws();
  if (v.window && v.fullscreen) {
    // Every test starts from the window the harness opened.
    SDL_SetWindowFullscreen(v.window, 0);
    SDL_SetWindowSize(v.window, v.width, v.height);
    v.fullscreen = false;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  endFrameTarget();
  resetDrawState(v.width ? v.width : 1024, v.height ? v.height : 768);
  if (v.renderer) SDL_RenderSetLogicalSize(v.renderer, drawState().virtualW, drawState().virtualH);
  resetVideoRecords();
}

void pumpEvents() {
  if (!video().sdlUp) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
      // The textures are gone with the device; each is made again from its CPU copy when drawn.
      destroyAllTextures();
      forgetAppliedClip();
      continue;
    }
    inputHandleEvent(event);
  }
  inputPumpFinished();
}

void videoShutdown() {
  VideoSystem& v = video();
  endRendererProbe();
  endFrameTarget();
  destroyAllTextures();
  if (v.renderer) SDL_DestroyRenderer(v.renderer);
  v.renderer = nullptr;
  // Images still alive (the game's static TBild objects) must never touch the dead renderer.
  ++v.rendererGeneration;
  if (v.window) SDL_DestroyWindow(v.window);
  v.window = nullptr;
  if (v.sdlUp) SDL_Quit();
  v.sdlUp = false;
}

}  // namespace platform_internal
