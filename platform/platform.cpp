// Start, configuration, test reset and the end of the process.
#include <cstdlib>

#include "platform/internal.h"
#include "platform/testing.h"

namespace {
PlatformConfig gConfig;
}  // namespace

void platformStart(const PlatformConfig& config) {
  gConfig = config;
  platform_internal::clockStart(gConfig);
  platform_internal::filesStart(gConfig);
  platform_internal::signalsStart();
  platform_internal::videoStart(gConfig);
  platform_internal::audioStart(gConfig);
}

const PlatformConfig& platformConfig() { return gConfig; }

void endProgram() {
  platform_internal::audioShutdown();
  platform_internal::videoShutdown();
  std::exit(0);
}

namespace platform::testing {

void resetForTest() {
  platform_internal::systemReset();
  // The manual clock goes back to its start so seeds taken from it repeat.
  platform_internal::clockStart(gConfig);
  platform_internal::inputReset();
  platform_internal::videoReset();
  platform_internal::audioReset();
  platform_internal::timersReset();
  platform_internal::filesReset();
}

void setBaseDir(const std::string& dir) {
  gConfig.baseDir = dir;
  platform_internal::setFilesBaseDir(dir);
}

void setAppDataDir(const std::string& dir) { gConfig.appDataDir = dir; }

void setLockDir(const std::string& dir) { gConfig.lockDir = dir; }

}  // namespace platform::testing
