// A started platform shared by the tests of one process, and a fresh temp folder per test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/testing.h"

// SDL starts once per process, so every test reuses this platform and resets it.
inline void startTestPlatformOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  PlatformConfig config;
  config.video = VideoBackend::Dummy;
  config.softwareRenderer = true;
  config.audio = AudioBackend::None;
  config.manualClock = true;
  config.baseDir = std::filesystem::current_path().string();  // the start's chdir changes nothing
  platformStart(config);
}

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startTestPlatformOnce();
    platform::testing::resetForTest();
    char tmpl[] = "/tmp/korvalo-core-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = std::string(tmpl) + "/";
    platform::testing::setBaseDir(dir_);
  }

  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const std::string& relative) const { return dir_ + relative; }

  // Fixtures go to disk through stdio, never through the layer's own writer.
  void writeBytes(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
    FILE* f = std::fopen(path(relative).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }

  std::optional<std::string> readBytes(const std::string& relative) const {
    FILE* f = std::fopen(path(relative).c_str(), "rb");
    if (!f) return std::nullopt;
    std::string bytes;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    std::fclose(f);
    return bytes;
  }

  void makeFolder(const std::string& relative) const { std::filesystem::create_directories(path(relative)); }

  std::string dir_;
};
