// The single-instance lock, checked with forked children, and the termination signals.
#include <sys/wait.h>

#include <csignal>

#include "tests/platform/platform_fixture.h"

namespace {

using ProcessTest = PlatformTest;

// The exit code stays at -1 when the pipe can't be made or a signal ends the child, so neither an
// expected 0 nor an expected 7 can be met by accident.
struct ChildResult {
  int exitCode = -1;
  std::string output;
};

// Runs `body` in a forked child with stdout and stderr captured; a child that returns from it
// exits 7, so 0 means the guard ended it.
ChildResult runChild(const std::function<void()>& body) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  // Empty the stdio buffers before the fork. The child gets a copy of them, and old text flushed
  // there would turn up in the captured output.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    body();
    // _exit skips the exit handlers and flushes no stdio buffer, so `body` itself has to get its
    // text out before it returns.
    _exit(7);
  }
  // The parent must give up its write end, or the read loop below would never see the end of the
  // pipe.
  close(pipeFds[1]);
  ChildResult result;
  char buf[256];
  // The pipe is drained before waitpid, so a child that writes more than the pipe holds can't
  // block while the parent waits for it.
  for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) result.output.append(buf, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

TEST_F(ProcessTest, SecondInstanceEndsSilentlyWithCodeZero) {
  platform::testing::setLockDir(dir_);
  ensureSingleInstance("KVX");
  EXPECT_TRUE(std::filesystem::exists(path("KVX.lock")));
  ensureSingleInstance("KVX");  // the holder asking again keeps running

  // The parent holds KVX at this point, so the guard has to end the child before runChild's exit
  // code 7 is reached. The other name further down is free, so that child gets past the guard and
  // exits 7.
  ChildResult second = runChild([] { ensureSingleInstance("KVX"); });
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.output, "");

  ChildResult other = runChild([] { ensureSingleInstance("OtherGame"); });
  EXPECT_EQ(other.exitCode, 7);
}

TEST_F(ProcessTest, LockFileLocation) {
  platform::testing::setLockDir("");
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  EXPECT_EQ(runChild([] { ensureSingleInstance("KorvaloRuntimeLock"); }).exitCode, 7);
  EXPECT_TRUE(std::filesystem::exists(path("KorvaloRuntimeLock.lock")));

  unsetenv("XDG_RUNTIME_DIR");
  const std::string fallback = "/tmp/KorvaloFallbackLock-" + std::to_string(getuid()) + ".lock";
  // A leftover from an earlier run would make the existence check pass without the child creating
  // anything.
  std::filesystem::remove(fallback);
  EXPECT_EQ(runChild([] { ensureSingleInstance("KorvaloFallbackLock"); }).exitCode, 7);
  EXPECT_TRUE(std::filesystem::exists(fallback));
  std::filesystem::remove(fallback);
  if (old) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

TEST_F(ProcessTest, TerminationSignalsOnlyRaiseAFlag) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    // Reset in each round, so the flag seen after SIGINT isn't the one SIGTERM left behind.
    platform::testing::resetForTest();
    EXPECT_EQ(terminateRequested(), 0);
    std::raise(sig);  // the process goes on
    EXPECT_EQ(terminateRequested(), 1);
  }
  platform::testing::resetForTest();
  EXPECT_EQ(terminateRequested(), 0);
}

TEST_F(ProcessTest, LogSinksAreReplaceable) {
  std::vector<std::string> debug, out;
  debugLog("dropped while nobody listens");
  // Both sinks write into locals of this test by reference, so they mustn't be called after it
  // ends.
  platform::testing::setDebugSink([&](const std::string& l) { debug.push_back(l); });
  platform::testing::setStdoutSink([&](const std::string& l) { out.push_back(l); });
  debugLog("1: -> screenGamePrepare()");
  printLine("ERROR LOADING PNG");
  EXPECT_EQ(debug, (std::vector<std::string>{"1: -> screenGamePrepare()"}));
  EXPECT_EQ(out, (std::vector<std::string>{"ERROR LOADING PNG"}));

  // Without a sink, printLine reaches the real standard output.
  platform::testing::resetForTest();
  ChildResult child = runChild([] { printLine("to stdout"); });
  EXPECT_EQ(child.output, "to stdout\n");
}

}  // namespace
