// The GoogleTest fixture the end-to-end tests share, on the headless harness.
//
// GameTest resets the platform before every test, captures the debug log, gives the test fresh
// temporary folders and, when the test fails, leaves its last frame in
// <build>/test-frames/<Suite>.<Test>.png.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tools/harness/game_driver.h"
#include "tools/harness/harness.h"

namespace harness {

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The folder paths resolve against; override to point a test at its own files.
  virtual std::string baseFolder() const { return startFolder(); }

  const std::vector<std::string>& debugLines() const { return debugLines_; }
  const std::vector<std::string>& stdoutLines() const { return stdoutLines_; }
  // A fresh, empty folder per test; also what getSpecialFolder(26) gives.
  const std::string& appDataFolder() const { return folders_ ? folders_->appData() : kNoFolder; }
  // A fresh scratch folder per test for fixture files.
  const std::string& scratchFolder() const { return folders_ ? folders_->scratch() : kNoFolder; }

 private:
  inline static const std::string kNoFolder;  // before SetUp
  std::unique_ptr<TempFolders> folders_;
  std::vector<std::string> debugLines_, stdoutLines_;
};

}  // namespace harness
