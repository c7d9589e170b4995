// The platform layer: everything the game draws, plays, reads and writes goes through here.
// No file above this folder includes an SDL, libpng, libjpeg or vorbis header.
#pragma once

#include <cstdint>
#include <string>

#include "platform/exception.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/text.h"

enum class VideoBackend { Window, Dummy };
enum class AudioBackend { Device, Manual, None };

// How the layer starts. The game uses the defaults; the test harness builds its own.
struct PlatformConfig {
  VideoBackend video = VideoBackend::Window;
  bool softwareRenderer = false;
  AudioBackend audio = AudioBackend::Device;
  bool manualClock = false;
  std::int64_t manualClockStartUs = 1'000'000;
  std::string baseDir;      // "" = the program's folder
  std::string appDataDir;   // "" = $XDG_DATA_HOME or ~/.local/share; what getSpecialFolder(26) gives
  std::string lockDir;      // "" = $XDG_RUNTIME_DIR, else /tmp
};

// Starts SDL with the hints the game needs and changes into the base folder. Called once per
// process, before the game's start-up.
void platformStart(const PlatformConfig& config = {});
const PlatformConfig& platformConfig();
