// Seams between the window, drawing, image and input files; never included above platform/.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/testing.h"

namespace platform_internal {

// --- The window and its renderer ---
struct VideoSystem {
  bool sdlUp = false;
  bool dummy = false;     // SDL's dummy video driver: no vsync, no real focus events
  bool software = false;  // software renderer only
  bool softwareRenderer = false;  // the renderer in use is SDL's software one (asked for, chosen or fallen back to)
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // The frame is drawn here at its own size when the screen is larger (software renderer only).
  SDL_Texture* frameTarget = nullptr;
  // Bumped whenever the renderer is made or goes away, so textures of an older one are never
  // touched again.
  std::uint64_t rendererGeneration = 1;
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  // Calls that put pixels on the target (copies, geometry, clears), for the benchmarks.
  std::uint64_t drawCalls = 0;
};
VideoSystem& video();
// Draws straight into the window again (test reset, the renderer's end).
void endFrameTarget();

// --- Which renderer (renderer_choice.cpp) ---
struct RendererChoice {
  bool software = false;  // SDL's software renderer, else the accelerated one
  std::string reason;
};
// True when a GL_RENDERER string names a rasteriser that runs on the CPU.
bool softwareRasteriser(const std::string& glRenderer);
// The choice for a given renderer string and whether the picture is scaled to the screen.
RendererChoice choiceFor(const std::string& glRenderer, bool scaled, int screenW, int screenH);
// False when the configuration or SDL_RENDER_DRIVER fixes the renderer.
bool rendererChoiceAutomatic();
// Before SDL starts: a child process finds out what OpenGL is here.
void startRendererProbe();
// Ends the child if its answer was never needed.
void endRendererProbe();
// Waits for that answer (once) and chooses; `scaled` and the screen size only shape the reason.
RendererChoice chooseRenderer(bool scaled, int screenW, int screenH);

// --- Drawing state ---
struct DrawState {
  int r = 255, g = 255, b = 255;
  float alpha = 1;
  int blend = 3;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;
  int viewX = 0, viewY = 0, viewW = 1024, viewH = 768;
  int virtualW = 1024, virtualH = 768;
  // The viewport intersected with the logical screen.
  SDL_Rect clip{0, 0, 1024, 768};
  bool clipEmpty = false;
};
DrawState& drawState();
// The state a freshly opened display starts with, for a logical screen of w x h.
void resetDrawState(int w, int h);
// Hands this clip to the renderer when it differs from the one it has.
void applyClipRect(const SDL_Rect& clip);
// The renderer's clip is unknown (new renderer, logical size changed).
void forgetAppliedClip();

// --- Images ---
// Destroys every live image's textures (before the renderer goes, or after it was reset); they
// are made again from the CPU copies at their next draw.
void destroyAllTextures();

// --- Input and window events ---
void inputHandleEvent(const SDL_Event& event);
// The window just opened: the start mouse position.
void inputWindowOpened();
// A full-screen switch happened now: focus events in the next 250 ms are held.
void inputModeSwitched();
// After a pump: ends a finished focus grace with one event for the net change.
void inputPumpFinished();

// --- Records for tests ---
platform::testing::GraphicsCalls& graphicsRecord();
bool drawRecordingOn();
void appendDrawRecord(platform::testing::DrawRecord record);
// False while a test switched rasterising off.
bool rasterising();
// Called by flipBuffers before present.
void captureFrameIfAsked();
void resetVideoRecords();

// --- Decoders (RGBA, 8 bits a channel, straight alpha, top row first) ---
struct Picture {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;  // an alpha channel or tRNS in the source
  std::vector<std::uint8_t> rgba;
};
bool hasPngSignature(const std::uint8_t* data, std::size_t size);
bool hasJpegSignature(const std::uint8_t* data, std::size_t size);
bool decodePng(const std::uint8_t* data, std::size_t size, Picture& out);
bool decodeJpeg(const std::uint8_t* data, std::size_t size, Picture& out);

// The framing of a PNG starting at `start`: signature, then chunks up to IEND. `end` is the
// offset behind IEND's CRC (Complete) or the end of the bytes (Truncated).
enum class PngFraming { Complete, BadSignature, Truncated };
PngFraming walkPngFraming(const std::string& bytes, std::size_t start, std::size_t& end);

// Icon 0 (or the 32 x 32 one) of an ICO file: a PNG or a 32/24/8-bpp DIB with its AND mask.
bool decodeIco(const std::string& bytes, Picture& out);

}  // namespace platform_internal
