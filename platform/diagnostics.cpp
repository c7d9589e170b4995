// Diagnostics: the debug sink, standard output and the heap figure.
#include <malloc.h>

#include <cstdio>

#include "platform/internal.h"
#include "platform/system.h"
#include "platform/testing.h"

namespace {

std::function<void(const std::string&)> gDebugSink;
std::function<void(const std::string&)> gStdoutSink;

}  // namespace

namespace platform_internal {

void diagnosticsReset() {
  gDebugSink = nullptr;
  gStdoutSink = nullptr;
}

}  // namespace platform_internal

void debugLog(const std::string& line) {
  if (gDebugSink) gDebugSink(line);
}

void printLine(const std::string& line) {
  if (gStdoutSink) {
    gStdoutSink(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Large blocks (decoded music) are mmapped and show only in hblkhd.
std::int64_t gcMemAllocated() {
  struct mallinfo2 mi = mallinfo2();
  return static_cast<std::int64_t>(mi.uordblks + mi.hblkhd);
}

// Freed memory goes back at once; nothing to collect.
void gcCollect() {}

namespace platform::testing {

void setDebugSink(std::function<void(const std::string&)> sink) { gDebugSink = std::move(sink); }

void setStdoutSink(std::function<void(const std::string&)> sink) { gStdoutSink = std::move(sink); }

}  // namespace platform::testing
