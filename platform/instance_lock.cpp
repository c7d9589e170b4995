// The single-instance lock: an exclusive lock file held for the life of the process.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/internal.h"
#include "platform/system.h"

namespace {

struct HeldLock {
  std::string name;
  int fd = -1;
  pid_t pid = 0;  // a forked child inherits the table but not the right to skip the lock
};
std::vector<HeldLock> gHeldLocks;

std::string lockPath(const std::string& name) {
  std::string safe = name;
  for (char& c : safe) {
    if (c == '/' || c == '\\') c = '_';
  }
  const std::string& dir = platformConfig().lockDir;
  if (!dir.empty()) return dir + (dir.back() == '/' ? "" : "/") + safe + ".lock";
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return std::string(runtime) + "/" + safe + ".lock";
  return "/tmp/" + safe + "-" + std::to_string(getuid()) + ".lock";
}

}  // namespace

void ensureSingleInstance(const std::string& name) {
  for (const HeldLock& held : gHeldLocks) {
    if (held.name == name && held.pid == getpid()) return;
  }
  int fd = open(lockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;  // no lock to be had: run unguarded rather than not at all
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    if (errno == EWOULDBLOCK) {
      // Another copy runs: leave silently, before any window appears.
      platform_internal::audioShutdown();
      platform_internal::videoShutdown();
      _exit(0);
    }
    close(fd);
    return;
  }
  // The descriptor stays open: the kernel drops the lock when the process ends, however it ends.
  gHeldLocks.push_back({name, fd, getpid()});
}
