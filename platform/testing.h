// Test hooks: reachable from test code only; the game never calls them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform::testing {

// Back to a fresh state between tests in one process: input, queues, drawing state, channels,
// records, path cache and timers.
void resetForTest();
// Re-point the folders the layer resolves against (also what getSpecialFolder(26) gives).
void setBaseDir(const std::string& dir);
void setAppDataDir(const std::string& dir);
void setLockDir(const std::string& dir);

// --- Manual clock ---
void advanceMs(int ms);
std::int64_t clockUs();

// --- Input, as real SDL events for the game window; they take effect at the next pump ---
void keyPress(int sdlScancode);
void keyRelease(int sdlScancode);
void keyRepeat(int sdlScancode);
void tapKey(int sdlScancode);  // down and up before one pump
void typeText(const std::string& utf8);
void mouseMove(int x, int y);
void mouseButton(int sdlButton, bool down);
void click(int x, int y);
void wheel(int notches, bool flipped = false);
void focusLost();
void focusGained();
void minimised();
void restored();
void closeWindow();
void sdlQuit();
// Pumps now, as the end of waitTimer would.
void pump();

// SDL scancodes of the keys the game reads, so tests need no SDL header.
int scancodeOf(int vk);
int scancodeKeypadEnter();
int scancodeKeypad1();

// --- Frame read-back ---
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
  std::uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA
};
// The current back buffer (call before flipBuffers, or use captureNextFrame).
Frame readFrame();
// The frame as it was presented by the next flipBuffers.
void captureNextFrame();
const Frame& lastCapturedFrame();
// Off: draws are taken, checked and logged as usual but never reach the renderer, so long
// headless runs skip the pixel work. Collision masks do not depend on it. Reset turns it on.
void setRasterising(bool on);
bool writePng(const Frame& frame, const std::string& path);
std::vector<std::uint8_t> readImagePixels(const Image& image);

// --- Draw log ---
struct DrawRecord {
  std::string source;
  float x = 0, y = 0;
  float handleX = 0, handleY = 0;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;
  int r = 255, g = 255, b = 255;
  float alphaSet = 1;
  float alphaApplied = 1;
  int blend = 3;
  int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
  bool skipped = false;
  std::string skipReason;
};
void recordDraws(bool on);
// Drawing calls handed to the renderer since the window opened (copies, geometry, clears).
std::uint64_t rendererDrawCalls();
// What the live images hold: CPU pixel copies, and the textures made for them (atlas pages
// counted once), in bytes.
struct ImageMemory {
  std::size_t images = 0;
  std::size_t cpuPixelBytes = 0;
  std::size_t textures = 0;
  std::size_t textureBytes = 0;
};
ImageMemory imageMemory();
// The renderer's driver name ("software", "opengl", ...), "" without one.
std::string rendererName();
// Whether OpenGL with this GL_RENDERER string would give way to SDL's software renderer, with
// the picture drawn at its own size or scaled to a larger screen.
bool prefersSoftwareRenderer(const std::string& glRenderer, bool scaled);
// Draws each frame into a texture of the picture's size and scales that to the window at
// present, as the software renderer does on a screen larger than the picture.
void drawThroughFrameTarget(bool on);
const std::vector<DrawRecord>& drawLog();
void clearDrawLog();

// --- Logs ---
void setDebugSink(std::function<void(const std::string&)> sink);
void setStdoutSink(std::function<void(const std::string&)> sink);

// --- Random ---
void scriptRandom(std::vector<int> values);
struct RandomCall {
  int a = 0, b = 0, result = 0;
};
void recordRandom(bool on);
const std::vector<RandomCall>& randomLog();

// --- Audio (Manual mode) ---
enum class ChannelState { None, Idle, Playing, Paused, Stopped };
struct ChannelInfo {
  ChannelState state = ChannelState::None;
  std::string source;
  std::int64_t position = 0;  // in device frames
  float volume = 0;
  float pan = 0;
  bool loop = false;
};
ChannelInfo channelInfo(Channel channel);
// Renders n stereo frames of the mixer after the commands committed at flipBuffers.
std::vector<std::int16_t> mixFrames(int frames);
struct SoundCommand {
  std::string op;  // "play", "cue", "pause", "resume", "stop", "volume", "pan"
  Channel channel = 0;
  float value = 0;
};
const std::vector<SoundCommand>& soundCommands();
void clearSoundCommands();
// Commits pending channel commands as flipBuffers would.
void commitAudio();
// A loaded sound's length in device frames (44.1 kHz); 0 for none.
std::int64_t soundFrames(const Sound& sound);

// --- Recorded calls ---
struct GraphicsCalls {
  int openCount = 0;
  int width = 0, height = 0, depth = 0, hz = 0, flags = 0;
  bool fullscreen = false;
  std::string caption;
  bool iconSet = false;
  int minimizeCount = 0;
  int hideMouseCount = 0;
  int flushKeysCount = 0;
};
const GraphicsCalls& graphicsCalls();

// --- Files ---
// Makes writes to targets containing `pattern` fail: at Close after the temp file was written
// (AtClose), at the open as in a folder without write permission (ReadOnly), or halfway through
// the bytes with ENOSPC (DiskFull). CI runs as root, where permissions never refuse a write.
enum class WriteFault { AtClose, ReadOnly, DiskFull };
void failWrites(const std::string& pattern, WriteFault fault = WriteFault::AtClose);

}  // namespace platform::testing
