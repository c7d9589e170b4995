// The termination signals: SIGINT and SIGTERM only raise the flag the main loop reads.
#include <csignal>

#include "platform/internal.h"
#include "platform/system.h"

namespace {

volatile std::sig_atomic_t gTerminate = 0;

void onTerminateSignal(int) { gTerminate = 1; }

}  // namespace

namespace platform_internal {

void signalsStart() {
  struct sigaction sa {};
  sa.sa_handler = onTerminateSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

void signalsReset() { gTerminate = 0; }

}  // namespace platform_internal

int terminateRequested() { return gTerminate ? 1 : 0; }
