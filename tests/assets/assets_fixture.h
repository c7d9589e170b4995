// Shared set-up of the assets tests: the harness with a scratch save folder per test, the
// captured debug log, and a byte builder for file fixtures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"
#include "tests/harness/harness.h"

// Builds a file image byte by byte: little-endian int32 and raw strings at given offsets.
class Bytes {
 public:
  explicit Bytes(std::size_t size = 0, char fill = 0) : bytes_(size, fill) {}
  Bytes& int32(std::size_t offset, std::int32_t value) {
    grow(offset + 4);
    auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return *this;
  }
  Bytes& text(std::size_t offset, const std::string& s) {
    grow(offset + s.size());
    bytes_.replace(offset, s.size(), s);
    return *this;
  }
  const std::string& str() const { return bytes_; }

 private:
  void grow(std::size_t size) {
    if (bytes_.size() < size) bytes_.resize(size, 0);
  }
  std::string bytes_;
};

inline std::int32_t int32At(const std::string& bytes, std::size_t offset) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
  return static_cast<std::int32_t>(u);
}

// Every assets test runs in its own scratch folder: saves, data files and fixtures all go there.
class AssetsTest : public harness::GameTest {
 protected:
  std::string baseFolder() const override { return scratchFolder(); }

  std::string path(const std::string& relative) const { return scratchFolder() + relative; }

  // Fixtures go to disk directly, never through the game's own writers.
  void writeBytes(const std::string& relative, const std::string& bytes) const {
    harness::writeBytes(path(relative), bytes);
  }
  std::optional<std::string> readBytes(const std::string& relative) const { return harness::readBytes(path(relative)); }

  // Debug lines written since the last clearLog.
  std::vector<std::string> log() const {
    return {debugLines().begin() + static_cast<std::ptrdiff_t>(logMark_), debugLines().end()};
  }
  void clearLog() { logMark_ = debugLines().size(); }

  // True when a line since the last clearLog ends with the text (gameLog numbers its lines).
  bool logged(const std::string& text) const {
    for (const std::string& line : log()) {
      if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) return true;
    }
    return false;
  }

 private:
  std::size_t logMark_ = 0;
};
