// Kill trials in CI: for every kind of save, the trial tool drives the real game to it, SIGKILLs
// it at random instants and checks the files and the next start of the real program after each
// kill. `killtrial --trials 1000` is the long run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "tests/harness/harness.h"

namespace {

constexpr int kTrialsPerKind = 20;

class KillTrial : public ::testing::TestWithParam<const char*> {};

TEST_P(KillTrial, EveryKillLeavesWholeFilesAndTheGameStartsAgain) {
  const auto seed = std::chrono::system_clock::now().time_since_epoch().count() % 1000000;
  const std::string command = harness::startFolder() + "/killtrial --worker " + GetParam() + " --trials " +
                              std::to_string(kTrialsPerKind) + " --seed " + std::to_string(seed) + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  std::printf("%s", output.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output;
  EXPECT_NE(output.find("trials   " + std::to_string(kTrialsPerKind)), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Saves, KillTrial,
                         ::testing::Values("first-run", "focus-loss", "sigterm", "exit-question", "best-time",
                                           "win-profile"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
