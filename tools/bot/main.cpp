// bot: plays the game headless under the harness (tools/harness) and writes one line per level played.
//
//   bot [--levels 1-100|1,12,37] [--types chain,group,swap|1,2,3] [--seed N] [--out FILE]
//       [--max-frames N] [--raster] [--soak MINUTES] [--base DIR] [--seeds 1-5|1,4,7 [--jobs N]]
//
// Every level is played in every game type given, game type by game type. --seeds plays that
// whole table once per seed, each seed in a fresh game of its own process (--jobs of them at a
// time), and writes per level and game type the median and largest frame count and moves over
// the seeds, the plays lost, and per game type the spread of the frame counts. --soak plays
// levels in sequence from a fresh profile for the given wall-clock minutes instead, switching
// game type every level, opening the in-game menu and losing the focus now and then. The exit
// status is 0 only when every play was won and saved.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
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
  std::vector<int> seeds;  // the table once per seed
  int jobs = 1;            // seeds played side by side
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

// "1-5,9" into its numbers, each within [lo, hi].
bool parseRanges(const std::string& text, int lo, int hi, std::vector<int>& out) {
  for (const std::string& part : split(text)) {
    const auto dash = part.find('-');
    const int from = std::atoi(part.substr(0, dash).c_str());
    const int to = dash == std::string::npos ? from : std::atoi(part.substr(dash + 1).c_str());
    if (from < lo || to > hi || from > to) return false;
    for (int n = from; n <= to; ++n) out.push_back(n);
  }
  return !out.empty();
}

bool parseLevels(const std::string& text, std::vector<int>& levels) { return parseRanges(text, 1, 100, levels); }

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
    } else if (arg == "--seeds") {
      if (!parseRanges(value, 0, 1 << 30, options.seeds)) return false;
    } else if (arg == "--jobs") {
      options.jobs = std::atoi(value.c_str());
    } else {
      return false;
    }
  }
  if (options.levels.empty()) parseLevels("1-100", options.levels);
  if (options.base.empty()) options.base = programFolder();
  return options.maxFrames > 0 && options.jobs > 0 && (options.seeds.empty() || options.soakMinutes <= 0);
}

std::string row(const bot::PlayResult& r) {
  char line[200];
  std::snprintf(line, sizeof line, "| %3d | %-5s | %-3s | %6d | %4d | %6d | %2d | %7lld |", r.play.level,
                typeName(r.play.gameType), r.won && r.saved ? "yes" : "NO", r.gameFrames, r.moves, r.points,
                r.powerups, static_cast<long long>(r.maxFrameMicros));
  return line + (r.note.empty() ? "" : " " + r.note);
}

bool playedWell(const bot::PlayResult& r) { return r.won && r.saved; }

struct TableRun {
  int played = 0, won = 0;
  std::int64_t gameFrames = 0, worstMicros = 0, framesRun = 0;
  int menuVisits = 0, suspends = 0;
};

// Plays the table (or the soak) in a fresh game of this process, handing each result on as it
// comes; false when the game never reached a profile.
bool playTable(const Options& options, std::uint32_t seed, const std::function<void(const bot::PlayResult&)>& done,
               TableRun& run) {
  harness::startPlatform();
  platform::testing::resetForTest();
  harness::TempFolders folders;
  platform::testing::setBaseDir(options.base);
  platform::testing::setDebugSink([](const std::string&) {});
  platform::testing::setStdoutSink([](const std::string&) {});
  platform::testing::setRasterising(options.raster);

  bot::SoakStyle soak;
  soak.on = options.soakMinutes > 0;
  bot::Bot player(seed, options.maxFrames, soak);
  if (!player.boot()) return false;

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
    done(result);
    ++run.played;
    run.won += playedWell(result) ? 1 : 0;
    run.gameFrames += result.gameFrames;
    run.worstMicros = std::max(run.worstMicros, result.maxFrameMicros);
    if (soak.on && !result.won) break;  // a level the bot cannot leave ends the soak
  }
  run.framesRun = player.framesRun();
  run.menuVisits = player.menuVisits();
  run.suspends = player.suspends();
  return true;
}

// One result per line between the processes: the numbers, then the note to the line's end.
std::string encode(const bot::PlayResult& r) {
  std::ostringstream out;
  out << r.play.level << ' ' << r.play.gameType << ' ' << r.won << ' ' << r.saved << ' ' << r.gameFrames << ' '
      << r.moves << ' ' << r.points << ' ' << r.powerups << ' ' << r.maxFrameMicros << ' ' << r.note;
  return out.str();
}

bool decode(const std::string& line, bot::PlayResult& r) {
  std::istringstream in(line);
  in >> r.play.level >> r.play.gameType >> r.won >> r.saved >> r.gameFrames >> r.moves >> r.points >> r.powerups >>
      r.maxFrameMicros;
  if (!in) return false;
  std::getline(in >> std::ws, r.note);
  return true;
}

// Plays the table once per seed, each in a child process writing its results to a file; false
// when a seed's game never came to its end.
bool playSeeds(const Options& options, std::vector<std::vector<bot::PlayResult>>& results) {
  std::string pattern = (fs::temp_directory_path() / "bot-seeds-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return false;
  const fs::path dir = pattern;
  const std::size_t expected = options.levels.size() * options.types.size();
  results.assign(options.seeds.size(), {});
  std::map<pid_t, std::size_t> running;
  bool complete = true;
  for (std::size_t next = 0; next < options.seeds.size() || !running.empty();) {
    while (next < options.seeds.size() && static_cast<int>(running.size()) < options.jobs) {
      const fs::path file = dir / std::to_string(next);
      std::cout.flush();
      const pid_t pid = fork();
      if (pid == 0) {
        std::ofstream out(file);
        TableRun run;
        const bool booted = playTable(options, static_cast<std::uint32_t>(options.seeds[next]),
                                      [&out](const bot::PlayResult& r) { out << encode(r) << std::endl; }, run);
        out.close();
        _exit(booted ? 0 : 3);
      }
      if (pid < 0) {
        complete = false;
        next = options.seeds.size();
        break;
      }
      running[pid] = next++;
    }
    if (running.empty()) break;
    int status = 0;
    const pid_t pid = wait(&status);
    if (pid < 0) break;
    const auto it = running.find(pid);
    if (it == running.end()) continue;
    const std::size_t k = it->second;
    running.erase(it);
    std::ifstream in(dir / std::to_string(k));
    for (std::string line; std::getline(in, line);) {
      bot::PlayResult r;
      if (decode(line, r)) results[k].push_back(r);
    }
    const auto won = std::count_if(results[k].begin(), results[k].end(), playedWell);
    std::cerr << "bot: seed " << options.seeds[k] << ": " << results[k].size() << " of " << expected << " plays, "
              << won << " won\n";
    if (results[k].size() != expected) complete = false;
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return complete;
}

// The nearest-rank value at share q of the sorted values.
int rankValue(const std::vector<int>& sorted, double q) {
  if (sorted.empty()) return 0;
  const auto rank = static_cast<std::size_t>(std::max(1.0, std::ceil(q * static_cast<double>(sorted.size()))));
  return sorted[std::min(rank, sorted.size()) - 1];
}

std::vector<int> sortedOf(const std::vector<const bot::PlayResult*>& plays, int bot::PlayResult::*field) {
  std::vector<int> v;
  for (const bot::PlayResult* r : plays) v.push_back(r->*field);
  std::sort(v.begin(), v.end());
  return v;
}

// Per level and game type over the seeds, the plays lost with what they left open, and per game
// type how the frame counts spread.
void seedReport(const Options& options, const std::vector<std::vector<bot::PlayResult>>& results,
                const std::function<void(const std::string&)>& emit) {
  std::map<std::pair<int, int>, std::vector<const bot::PlayResult*>> byPlay;
  for (const auto& seedResults : results)
    for (const bot::PlayResult& r : seedResults) byPlay[{r.play.gameType, r.play.level}].push_back(&r);
  emit("| level | type | plays | lost | median frames | largest frames | median moves | largest moves |");
  emit("|---|---|---|---|---|---|---|---|");
  char line[300];
  for (int type : options.types) {
    for (int level : options.levels) {
      const auto& plays = byPlay[{type, level}];
      const std::vector<int> frames = sortedOf(plays, &bot::PlayResult::gameFrames);
      const std::vector<int> moves = sortedOf(plays, &bot::PlayResult::moves);
      const auto lost = std::count_if(plays.begin(), plays.end(), [](const bot::PlayResult* r) { return !playedWell(*r); });
      std::snprintf(line, sizeof line, "| %3d | %-5s | %d | %d | %6d | %6d | %5d | %5d |", level, typeName(type),
                    static_cast<int>(plays.size()), static_cast<int>(lost), rankValue(frames, 0.5),
                    frames.empty() ? 0 : frames.back(), rankValue(moves, 0.5), moves.empty() ? 0 : moves.back());
      emit(line);
    }
  }
  for (std::size_t k = 0; k < results.size(); ++k)
    for (const bot::PlayResult& r : results[k])
      if (!playedWell(r)) emit("lost with seed " + std::to_string(options.seeds[k]) + ": " + row(r));
  int plays = 0, won = 0, largest = 0;
  for (int type : options.types) {
    std::vector<const bot::PlayResult*> ofType;
    std::pair<int, int> worst{0, 0};  // level, seed
    int worstFrames = -1;
    for (std::size_t k = 0; k < results.size(); ++k)
      for (const bot::PlayResult& r : results[k]) {
        if (r.play.gameType != type) continue;
        ofType.push_back(&r);
        if (r.gameFrames > worstFrames) worstFrames = r.gameFrames, worst = {r.play.level, options.seeds[k]};
      }
    const std::vector<int> frames = sortedOf(ofType, &bot::PlayResult::gameFrames);
    const int typeWon = static_cast<int>(std::count_if(ofType.begin(), ofType.end(), [](const bot::PlayResult* r) { return playedWell(*r); }));
    const int median = rankValue(frames, 0.5), p90 = rankValue(frames, 0.9);
    std::snprintf(line, sizeof line,
                  "%s: plays %d, won %d, lost %d, frames median %d, 90th percentile %d (%.2f x median), largest %d "
                  "(level %d, seed %d)",
                  typeName(type), static_cast<int>(ofType.size()), typeWon, static_cast<int>(ofType.size()) - typeWon,
                  median, p90, median ? static_cast<double>(p90) / median : 0.0, frames.empty() ? 0 : frames.back(),
                  worst.first, worst.second);
    emit(line);
    plays += static_cast<int>(ofType.size());
    won += typeWon;
    largest = std::max(largest, frames.empty() ? 0 : frames.back());
  }
  emit("plays " + std::to_string(plays) + ", won " + std::to_string(won) + ", largest frame count " +
       std::to_string(largest));
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::cerr << "usage: bot [--levels 1-100|1,12,37] [--types chain,group,swap] [--seed N] [--out FILE]\n"
                 "           [--max-frames N] [--raster] [--soak MINUTES] [--base DIR] [--seeds 1-5 [--jobs N]]\n";
    return 2;
  }
  if (!fs::exists(fs::path(options.base) / "data")) {
    std::cerr << "bot: no data folder in " << options.base << " (give --base)\n";
    return 2;
  }
  std::ofstream file;
  if (!options.out.empty()) file.open(options.out);
  auto emit = [&](const std::string& line) {
    std::cout << line << std::endl;
    if (file) file << line << '\n';
  };
  const auto start = std::chrono::steady_clock::now();
  auto minutes = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60.0;
  };

  if (!options.seeds.empty()) {
    std::vector<std::vector<bot::PlayResult>> results;
    const bool complete = playSeeds(options, results);
    seedReport(options, results, emit);
    char summary[100];
    std::snprintf(summary, sizeof summary, "%d seeds, %.1f minutes", static_cast<int>(options.seeds.size()), minutes());
    emit(summary);
    bool allWon = complete;
    for (const auto& seedResults : results) allWon = allWon && std::all_of(seedResults.begin(), seedResults.end(), playedWell);
    return allWon ? 0 : 1;
  }

  emit("| level | type | won | game frames | moves | points | power-ups | largest frame (us) |");
  emit("|---|---|---|---|---|---|---|---|");
  TableRun run;
  if (!playTable(options, options.seed, [&](const bot::PlayResult& r) { emit(row(r)); }, run)) {
    std::cerr << "bot: the game never reached a profile on the main menu\n";
    return 1;
  }
  char summary[300];
  std::snprintf(summary, sizeof summary,
                "plays %d, won %d, game frames %lld, frames run %lld, largest frame %lld us, %.1f minutes", run.played,
                run.won, static_cast<long long>(run.gameFrames), static_cast<long long>(run.framesRun),
                static_cast<long long>(run.worstMicros), minutes());
  emit(summary);
  if (options.soakMinutes > 0) {
    emit("in-game menu visits " + std::to_string(run.menuVisits) + ", suspends " + std::to_string(run.suspends));
  }
  return run.won == run.played && run.played > 0 ? 0 : 1;
}
