// Seams between the layer's own files; never included above platform/.
#pragma once

#include "platform/platform.h"

namespace platform_internal {

// Clock: real or manual microseconds.
std::int64_t nowUs();
void sleepUntilUs(std::int64_t us);
void clockStart(const PlatformConfig& config);

// Per-module start and test reset.
void filesStart(const PlatformConfig& config);
void videoStart(const PlatformConfig& config);
void audioStart(const PlatformConfig& config);
void inputReset();
void videoReset();
void audioReset();
void timersReset();
void filesReset();
// The layer's own process state: random generator, log sinks, title, termination flag.
void randomReset();
void diagnosticsReset();
void titleReset();
void signalsReset();
inline void systemReset() {
  randomReset();
  diagnosticsReset();
  titleReset();
  signalsReset();
}
// SIGINT and SIGTERM only raise the flag terminateRequested() reads.
void signalsStart();
// Points path resolution at another base folder (no chdir).
void setFilesBaseDir(const std::string& dir);
// Drops the cached listing of the folder holding this absolute path (after an entry changed).
void invalidateFolderOf(const std::string& absolutePath);
// Names equal without regard to ASCII letter case.
bool sameFolded(const std::string& a, const std::string& b);

// Runs once per pass at the end of waitTimer (and after openGraphics).
void pumpEvents();
// flipBuffers commits the frame's channel commands to the mixer.
void audioCommitFrame();
void audioShutdown();
void videoShutdown();

}  // namespace platform_internal
