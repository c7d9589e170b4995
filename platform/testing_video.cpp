// Test hooks of the window side: injected SDL events, frame read-back, the draw log and records.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/image_data.h"

namespace platform_internal {
namespace {

// Turns test calls into SDL events on the ordinary queue and reads back what the drawing side
// produced. The injectors only push, so input sees their events when pumpEvents drains the queue
// through inputHandleEvent. In the other direction the window and drawing code reports into the
// globals below through the platform_internal functions, and platform::testing hands those same
// globals to tests. They are plain unlocked state, put back between tests by resetVideoRecords.
platform::testing::GraphicsCalls gGraphicsCalls;
bool gRecordDraws = false;
std::vector<platform::testing::DrawRecord> gDrawLog;
bool gCaptureNext = false;
// Kept inverted so that the zero state and the reset both mean rasterising is on.
bool gRasterOff = false;
platform::testing::Frame gLastCaptured;
// Where injected pointer events last put the pointer, so a scripted button press lands there.
bool gPointerInjected = false;
int gPointerX = 0, gPointerY = 0;

}  // namespace

platform::testing::GraphicsCalls& graphicsRecord() { return gGraphicsCalls; }

bool drawRecordingOn() { return gRecordDraws; }

bool rasterising() { return !gRasterOff; }

// Appends whatever the recording switch says; drawRecordingOn is there for the caller to ask
// first.
void appendDrawRecord(platform::testing::DrawRecord record) { gDrawLog.push_back(std::move(record)); }

void captureFrameIfAsked() {
  if (!gCaptureNext) return;
  // Cleared before the read, so one request takes one frame. flipBuffers calls this ahead of the
  // present because SDL does not keep the back buffer's content valid afterwards.
  gCaptureNext = false;
  gLastCaptured = platform::testing::readFrame();
}

void resetVideoRecords() {
  gGraphicsCalls = {};
  gRecordDraws = false;
  gDrawLog.clear();
  gCaptureNext = false;
  gLastCaptured = {};
  // The old coordinates may stay: they are not read while this is false.
  gPointerInjected = false;
  gRasterOff = false;
}

}  // namespace platform_internal

namespace platform::testing {
namespace {

using platform_internal::video;

Uint32 gameWindowId() { return video().window ? SDL_GetWindowID(video().window) : 0; }

// A pushed event does not update SDL's own keyboard state array, so only code that handles the
// event sees the key.
void pushKey(int scancode, bool down, bool repeat) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = gameWindowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
  SDL_PushEvent(&e);
}

// Pushed pointer events pass the renderer's event watch, which maps window coordinates to
// logical ones as for real events: a scaled full screen needs the window point that maps back
// to this logical one.
void toWindow(int& x, int& y) {
  const int lw = video().width, lh = video().height;
  int w = 0, h = 0;
  if (!video().window || lw <= 0 || lh <= 0) return;
  SDL_GetWindowSize(video().window, &w, &h);
  if (w <= 0 || h <= 0 || (w == lw && h == lh)) return;
  // The letterbox as SDL lays it out: the whole of the tighter side, centred on the other.
  const float scale =
      std::min(static_cast<float>(w) / static_cast<float>(lw), static_cast<float>(h) / static_cast<float>(lh));
  // With a 1024 x 768 picture on 1920 x 1080 the scale is 1.40625, the picture 1440 wide, left 240
  // and top 0.
  const int left = (w - static_cast<int>(std::floor(static_cast<float>(lw) * scale))) / 2;
  const int top = (h - static_cast<int>(std::floor(static_cast<float>(lh) * scale))) / 2;
  // Rounded up because the way back drops the fraction: x = 100 gives 140.625, so 141, which maps
  // back to 100. Rounding down to 140 would come back as 99.
  x = left + static_cast<int>(std::ceil(static_cast<float>(x) * scale));
  y = top + static_cast<int>(std::ceil(static_cast<float>(y) * scale));
}

void pushWindowEvent(Uint8 id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = gameWindowId();
  e.window.event = id;
  SDL_PushEvent(&e);
}

}  // namespace

void keyPress(int sdlScancode) { pushKey(sdlScancode, true, false); }
void keyRelease(int sdlScancode) { pushKey(sdlScancode, false, false); }
void keyRepeat(int sdlScancode) { pushKey(sdlScancode, true, true); }

void tapKey(int sdlScancode) {
  keyPress(sdlScancode);
  keyRelease(sdlScancode);
}

void typeText(const std::string& utf8) {
  // SDL's text events carry at most 31 bytes; split only between characters.
  std::size_t at = 0;
  while (at < utf8.size()) {
    // Thirty ASCII letters and a two-byte character start with n = 31; the byte there is a
    // continuation, so n falls to 30 and the character goes whole into the next event. Stopping at
    // 1 keeps the loop advancing on malformed text. The zeroed event supplies the terminator.
    std::size_t n = std::min<std::size_t>(utf8.size() - at, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    while (n > 1 && at + n < utf8.size() && (static_cast<unsigned char>(utf8[at + n]) & 0xC0) == 0x80) --n;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = gameWindowId();
    std::memcpy(e.text.text, utf8.data() + at, n);
    SDL_PushEvent(&e);
    at += n;
  }
}

void mouseMove(int x, int y) {
  // The logical point is stored before toWindow changes x and y; mouseButton converts it itself
  // and would otherwise scale it twice.
  platform_internal::gPointerInjected = true;
  platform_internal::gPointerX = x;
  platform_internal::gPointerY = y;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = gameWindowId();
  toWindow(x, y);
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

// A move still waiting in the queue already counts here, since mouseMove stores its point at once.
void mouseButton(int sdlButton, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = gameWindowId();
  e.button.button = static_cast<Uint8>(sdlButton);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  // Button events carry the pointer position: where the script last moved it.
  int x = platform_internal::gPointerInjected ? platform_internal::gPointerX : ::mouseX();
  int y = platform_internal::gPointerInjected ? platform_internal::gPointerY : ::mouseY();
  toWindow(x, y);
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void click(int x, int y) {
  mouseMove(x, y);
  // mouseMove worked on copies, so x and y are still logical and are converted just once.
  toWindow(x, y);
  for (bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = gameWindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
}

// notches is the event's own y; flipped marks it as coming from a "natural scrolling" device.
void wheel(int notches, bool flipped) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = gameWindowId();
  e.wheel.y = notches;
  e.wheel.preciseY = static_cast<float>(notches);
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&e);
}

void focusLost() { pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }
void focusGained() { pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }
// Only the notification is queued; the SDL window itself keeps its state.
void minimised() { pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); }
void restored() { pushWindowEvent(SDL_WINDOWEVENT_RESTORED); }
void closeWindow() { pushWindowEvent(SDL_WINDOWEVENT_CLOSE); }

void sdlQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

void pump() { platform_internal::pumpEvents(); }

// --- Frames ---

std::uint32_t Frame::pixel(int x, int y) const {
  // Outside the frame the result equals a fully transparent black pixel, so an empty frame reads
  // as 0 everywhere.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  // Widened before shifting, as a byte of 128 or more shifted by 24 would overflow int. Bytes 255,
  // 128, 0, 255 give 0xFF8000FF.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

Frame readFrame() {
  Frame frame;
  SDL_Renderer* renderer = video().renderer;
  if (!renderer) return frame;
  // Draws still batched would be missing from the picture.
  platform_internal::flushDraws();
  // The logical screen in output pixels (the whole window when they coincide).
  SDL_Rect viewport;
  float sx = 1, sy = 1;
  SDL_RenderGetViewport(renderer, &viewport);
  SDL_RenderGetScale(renderer, &sx, &sy);
  // The viewport is in logical units, so the scale turns it into pixels; adding 0.5 rounds to
  // nearest. The buffer and its row pitch depend on this size.
  frame.width = static_cast<int>(viewport.w * sx + 0.5f);
  frame.height = static_cast<int>(viewport.h * sy + 0.5f);
  frame.rgba.assign(static_cast<std::size_t>(frame.width) * frame.height * 4, 0);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.rgba.data(), frame.width * 4) != 0) {
    // A failed read gives a 0 x 0 frame, not a black one, and writePng refuses it.
    return Frame{};
  }
  return frame;
}

// The request stays pending across a flipBuffers that has no renderer.
void captureNextFrame() { platform_internal::gCaptureNext = true; }

void setRasterising(bool on) { platform_internal::gRasterOff = !on; }

// The next capture overwrites the referenced frame; copy it to compare two.
const Frame& lastCapturedFrame() { return platform_internal::gLastCaptured; }

bool writePng(const Frame& frame, const std::string& path) {
  if (frame.width <= 0 || frame.height <= 0) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(frame.width);
  image.height = static_cast<png_uint_32>(frame.height);
  image.format = PNG_FORMAT_RGBA;
  bool ok = png_image_write_to_stdio(&image, file, 0, frame.rgba.data(), frame.width * 4, nullptr) != 0;
  // fclose comes first in the condition so the file is closed even after a failed write, and an
  // error while flushing counts as failure.
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

std::vector<std::uint8_t> readImagePixels(const Image& image) {
  if (!image || !image->data) return {};
  return platform_internal::imagePixels(*image->data);
}

// --- Draw log and records ---

void recordDraws(bool on) { platform_internal::gRecordDraws = on; }

std::uint64_t rendererDrawCalls() { return video().drawCalls; }

std::string rendererName() {
  SDL_RendererInfo info{};
  if (!video().renderer || SDL_GetRendererInfo(video().renderer, &info) != 0) return "";
  return info.name;
}

// This is the live log: a later draw may reallocate it, so do not hold on to references to its
// records.
const std::vector<DrawRecord>& drawLog() { return platform_internal::gDrawLog; }

void clearDrawLog() { platform_internal::gDrawLog.clear(); }

const GraphicsCalls& graphicsCalls() { return platform_internal::gGraphicsCalls; }

}  // namespace platform::testing
