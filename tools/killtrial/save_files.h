// The save folder's files by their layouts: fixture bytes built field by field, and whether a
// file on disk is a complete one. Shared by the kill trials and the reliability tests.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace savefiles {

inline const std::vector<std::string>& saveNames() {
  static const std::vector<std::string> names = {
      "settings.txt",  "players1.ppp", "players2.ppp", "players3.ppp", "players4.ppp", "players5.ppp",
      "players6.ppp",  "players7.ppp", "players8.ppp", "players9.ppp", "besttimes.ppp"};
  return names;
}

inline std::string int32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16), static_cast<char>(u >> 24)};
}

inline std::int32_t readInt32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return static_cast<std::int32_t>(v);
}

// Seven decimal lines, each ending in CR LF.
inline std::string settingsBytes(int fullscreen, int music, int sound, int slot, int language, int menuBg,
                                 int liveMusic) {
  std::string out;
  for (int v : {fullscreen, music, sound, slot, language, menuBg, liveMusic}) out += std::to_string(v) + "\r\n";
  return out;
}

struct Profile {
  int storyPage = 1, storyLevel = 1, storyPoints = 0, storyFinished = 0, level = 1;
  int isResume = 0, resumePoints = 0, resumeLevel = 1, resumeTime = 0, resumeGameType = 0;
  int introDone = 0, gameType = 3, time = 0, help = 1;
  int items = 0, moss = 0, beetles = 0, skipfill = 2;
  std::string name;
};

// 18 integers, 260 cell records of seven integers, 5 quota counts, 7 power-up targets, the name.
inline std::string profileBytes(const Profile& p) {
  std::string out;
  for (int v : {p.storyPage, p.storyLevel, p.storyPoints, p.storyFinished, p.level, p.isResume, p.resumePoints,
                p.resumeLevel, p.resumeTime, p.resumeGameType, p.introDone, p.gameType, p.time, p.help, p.items,
                p.moss, p.beetles, p.skipfill}) {
    out += int32(v);
  }
  out += std::string(260 * 7 * 4 + 5 * 4 + 7 * 4, '\0');
  out += int32(static_cast<std::int32_t>(p.name.size())) + p.name;
  return out;
}

// 100 records: the time (-1 none), then the name padded with spaces to 12 bytes.
inline std::string bestTimesBytes(const std::map<int, std::pair<int, std::string>>& entries) {
  std::string out;
  for (int level = 1; level <= 100; ++level) {
    auto it = entries.find(level);
    const int t = it == entries.end() ? -1 : it->second.first;
    std::string name = it == entries.end() ? "" : it->second.second;
    name.resize(12, ' ');
    out += int32(t) + name;
  }
  return out;
}

// Whether the bytes are a whole file of the save file's layout (by its name).
inline bool isComplete(const std::string& name, const std::string& bytes) {
  if (name == "besttimes.ppp") return bytes.size() == 1600;
  if (name == "settings.txt") {
    int lines = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
      const std::size_t end = bytes.find("\r\n", at);
      if (end == std::string::npos || end == at) return false;
      for (std::size_t i = at; i < end; ++i) {
        const char c = bytes[i];
        if (!(c >= '0' && c <= '9') && !(c == '-' && i == at)) return false;
      }
      ++lines;
      at = end + 2;
    }
    return lines == 7;
  }
  if (bytes.size() < 7404) return false;
  const std::int32_t n = readInt32(bytes, 7400);
  return n >= 0 && n <= 255 && bytes.size() == 7404u + static_cast<std::size_t>(n);
}

}  // namespace savefiles
