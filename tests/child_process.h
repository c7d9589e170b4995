// Tests that need the platform started otherwise than the harness starts it (another video or
// audio driver) run part of themselves again in a child: this test program, filtered to one test.
#pragma once

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace child_test {

// Runs this program with `--gtest_filter=<filter>` in the current environment, where each
// "NAME=value" of `set` replaces any variable of that name and a bare "NAME" removes it. The exit
// status; -1 when the child could not start or did not exit by itself.
inline int runSelf(const std::string& filter, const std::vector<std::string>& set) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    bool replaced = false;
    for (const std::string& s : set) replaced = replaced || var.rfind(s.substr(0, s.find('=')) + "=", 0) == 0;
    if (!replaced) env.push_back(var);
  }
  for (const std::string& s : set) {
    if (s.find('=') != std::string::npos) env.push_back(s);
  }
  std::vector<char*> envp;
  for (std::string& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::string filterArg = "--gtest_filter=" + filter;
  std::string self = "/proc/self/exe";
  char* argv[] = {self.data(), filterArg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, envp.data()) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A fresh folder under /tmp, removed with this object.
struct ScratchFolder {
  std::string path;
  ScratchFolder() {
    char pattern[] = "/tmp/korvalo-child-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

}  // namespace child_test
