// bot: plays the game headless under the harness (tools/harness) and writes one line per level played.
//
//   bot [--levels 1-100|1,12,37] [--types chain,group,swap|1,2,3] [--seed N] [--out FILE]
//       [--max-frames N] [--raster] [--soak MINUTES] [--base DIR]
//
// Every level is played in every game type given, game type by game type. --soak plays levels in
// sequence from a fresh profile for the given wall-clock minutes instead, switching game type
// every level, opening the in-game menu and losing the focus now and then. The exit status is 0
// only when every play was won and saved.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "tools/harness/game_driver.h"
#include "tools/harness/harness.h"
#include "tools/bot/bot.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  std::vector<int> levels;
  std::vector<int> types{1, 2, 3};
  std::uint32_t seed = 1;
  std::string out;
  int maxFrames = 72000;  // 30 minutes of game time
  bool raster = false;
  double soakMinutes = 0;
  std::string base;
};

const char* typeName(int type) { return type == 1 ? "chain" : type == 2 ? "group" : "swap"; }

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

bool parseLevels(const std::string& text, std::vector<int>& levels) {
  for (const std::string& part : split(text)) {
    const auto dash = part.find('-');
    const int from = std::atoi(part.substr(0, dash).c_str());
    const int to = dash == std::string::npos ? from : std::atoi(part.substr(dash + 1).c_str());
    if (from < 1 || to > 100 || from > to) return false;
    for (int level = from; level <= to; ++level) levels.push_back(level);
  }
  return !levels.empty();
}

bool parseTypes(const std::string& text, std::vector<int>& types) {
  types.clear();
  for (const std::string& part : split(text)) {
    int type = part == "chain" ? 1 : part == "group" ? 2 : part == "swap" ? 3 : std::atoi(part.c_str());
    if (type < 1 || type > 3) return false;
    types.push_back(type);
  }
  return !types.empty();
}

std::string programFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path().string() : self.parent_path().string();
}

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    const std::string value = hasValue ? argv[i + 1] : "";
    if (arg == "--raster") {
      options.raster = true;
      continue;
    }
    if (!hasValue) return false;
    ++i;
    if (arg == "--levels") {
      if (!parseLevels(value, options.levels)) return false;
    } else if (arg == "--types") {
      if (!parseTypes(value, options.types)) return false;
    } else if (arg == "--seed") {
      options.seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
    } else if (arg == "--out") {
      options.out = value;
    } else if (arg == "--max-frames") {
      options.maxFrames = std::atoi(value.c_str());
    } else if (arg == "--soak") {
      options.soakMinutes = std::atof(value.c_str());
    } else if (arg == "--base") {
      options.base = value;
    } else {
      return false;
    }
  }
  if (options.levels.empty()) parseLevels("1-100", options.levels);
  if (options.base.empty()) options.base = programFolder();
  return options.maxFrames > 0;
}

std::string row(const bot::PlayResult& r) {
  char line[200];
  std::snprintf(line, sizeof line, "| %3d | %-5s | %-3s | %6d | %4d | %6d | %2d | %7lld |", r.play.level,
                typeName(r.play.gameType), r.won && r.saved ? "yes" : "NO", r.gameFrames, r.moves, r.points,
                r.powerups, static_cast<long long>(r.maxFrameMicros));
  return line + (r.note.empty() ? "" : " " + r.note);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::cerr << "usage: bot [--levels 1-100|1,12,37] [--types chain,group,swap] [--seed N] [--out FILE]\n"
                 "           [--max-frames N] [--raster] [--soak MINUTES] [--base DIR]\n";
    return 2;
  }
  if (!fs::exists(fs::path(options.base) / "data")) {
    std::cerr << "bot: no data folder in " << options.base << " (give --base)\n";
    return 2;
  }
  harness::startPlatform();
  platform::testing::resetForTest();
  harness::TempFolders folders;
  platform::testing::setBaseDir(options.base);
  platform::testing::setDebugSink([](const std::string&) {});
  platform::testing::setStdoutSink([](const std::string&) {});
  platform::testing::setRasterising(options.raster);

  bot::SoakStyle soak;
  soak.on = options.soakMinutes > 0;
  bot::Bot player(options.seed, options.maxFrames, soak);
  if (!player.boot()) {
    std::cerr << "bot: the game never reached a profile on the main menu\n";
    return 1;
  }

  std::ofstream file;
  if (!options.out.empty()) file.open(options.out);
  auto emit = [&](const std::string& line) {
    std::cout << line << std::endl;
    if (file) file << line << '\n';
  };
  emit("| level | type | won | game frames | moves | points | power-ups | largest frame (us) |");
  emit("|---|---|---|---|---|---|---|---|");

  const auto start = std::chrono::steady_clock::now();
  auto minutes = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60.0;
  };
  std::vector<bot::Play> plays;
  if (!soak.on) {
    for (int type : options.types) {
      for (int level : options.levels) plays.push_back({level, type});
    }
  }
  int played = 0, won = 0;
  std::int64_t gameFrames = 0, worstMicros = 0;
  for (int index = 0;; ++index) {
    bot::Play next;
    if (soak.on) {
      if (minutes() >= options.soakMinutes) break;
      next = {index % 100 + 1, options.types[index % options.types.size()]};
    } else {
      if (index >= static_cast<int>(plays.size())) break;
      next = plays[index];
    }
    const bot::PlayResult result = player.play(next, index);
    emit(row(result));
    ++played;
    won += result.won && result.saved ? 1 : 0;
    gameFrames += result.gameFrames;
    worstMicros = std::max(worstMicros, result.maxFrameMicros);
    if (soak.on && !result.won) break;  // a level the bot cannot leave ends the soak
  }
  char summary[300];
  std::snprintf(summary, sizeof summary,
                "plays %d, won %d, game frames %lld, frames run %lld, largest frame %lld us, %.1f minutes", played,
                won, static_cast<long long>(gameFrames), static_cast<long long>(player.framesRun()),
                static_cast<long long>(worstMicros), minutes());
  emit(summary);
  if (soak.on) {
    emit("in-game menu visits " + std::to_string(player.menuVisits()) + ", suspends " +
         std::to_string(player.suspends()));
  }
  return won == played && played > 0 ? 0 : 1;
}
