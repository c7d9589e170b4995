// Kill trials: the real game saves while it is SIGKILLed at random instants; after every kill each
// save file must be the old one byte for byte or a complete new one, and the real program must
// start again on the folder and leave no temporary file behind.
//
//   killtrial [--trials N] [--jobs J] [--seed S] [--game PATH]
//       N trials (default 1000) spread over every kind of save, J worker processes at once.
//   killtrial --worker KIND --trials N [--seed S] [--game PATH]
//       One worker: N trials of one kind of save; prints one line of figures.
//
// A worker is the game itself on the headless platform (dummy video, manual clock), driven
// through its real input path to the moment before a save. Each trial forks it: the child makes
// the save happen, the worker kills the child after a random delay, checks the files, then starts
// the real program (dummy drivers) on the folder, lets it through start-up and ends it with
// SIGTERM, which must give exit code 0.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "assets/best_times.h"
#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "frontend/popup_layer.h"
#include "frontend/popup_state.h"
#include "match3/board_model.h"
#include "platform/platform.h"
#include "shell/game_state.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "tools/harness/harness.h"
#include "tools/harness/game_driver.h"
#include "tools/killtrial/save_files.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

enum class Kind { FirstRun, FocusLoss, Sigterm, ExitQuestion, BestTime, WinProfile };

const std::map<std::string, Kind>& kindNames() {
  static const std::map<std::string, Kind> names = {
      {"first-run", Kind::FirstRun},         {"focus-loss", Kind::FocusLoss}, {"sigterm", Kind::Sigterm},
      {"exit-question", Kind::ExitQuestion}, {"best-time", Kind::BestTime},   {"win-profile", Kind::WinProfile}};
  return names;
}

struct Options {
  std::string kind;  // a worker's kind of save; "" runs them all
  int trials = 1000;
  int jobs = 8;
  std::uint64_t seed = 0;
  std::string game;
};

struct Figures {
  int trials = 0;
  int filesKept = 0;      // byte for byte the old file
  int filesNew = 0;       // a complete new file
  int killsMidSave = 0;   // kills that left a temporary file behind
  int savesFinished = 0;  // children whose saves were done before the kill
  int failures = 0;
};

std::string programFolder() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : self.parent_path().string();
}

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

using Snapshot = std::map<std::string, std::optional<std::string>>;

Snapshot snapshot(const fs::path& folder) {
  Snapshot s;
  for (const std::string& name : savefiles::saveNames()) s[name] = readFile(folder / name);
  return s;
}

std::vector<std::string> temporaries(const fs::path& folder) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) found.push_back(name);
  }
  return found;
}

// Two named profiles (slot 1 current, slot 2 someone else's), seven empty slots and a best-times
// table whose level 1 is slow enough for any win to beat it.
void prepareFolder(const fs::path& folder) {
  writeFile(folder / "settings.txt", savefiles::settingsBytes(0, 140, 210, 1, 0, 5, 140));
  savefiles::Profile tess;
  tess.name = "Tess";
  savefiles::Profile ann;
  ann.name = "Ann";
  ann.storyLevel = ann.level = 7;
  ann.storyPoints = 41230;
  ann.introDone = 1;
  for (int slot = 1; slot <= kPlayerSlots; ++slot) {
    const savefiles::Profile empty;
    const savefiles::Profile& p = slot == 1 ? tess : slot == 2 ? ann : empty;
    writeFile(folder / ("players" + std::to_string(slot) + ".ppp"), savefiles::profileBytes(p));
  }
  writeFile(folder / "besttimes.ppp", savefiles::bestTimesBytes({{1, {5999, "Zed"}}, {2, {80, "Ann"}}}));
}

// --- Driving the game to the moment before a save ---

bool reachMenu() { return harness::bootToMainMenu() && gCurPl == 1; }

bool reachLevel() { return reachMenu() && harness::menuToFirstLevel() && gPlayers[1].Level == 1; }

// Level 1 won and the win sequence at the given counter.
bool reachWin(int levelEnd) {
  return reachLevel() && harness::playUntilWon() &&
         harness::runUntil([levelEnd] { return gLevelEnd >= levelEnd; }, 400) && gLevelEnd == levelEnd;
}

bool reachTemplate(Kind kind) {
  switch (kind) {
    case Kind::FirstRun:
      return true;  // the child's start-up is the save
    case Kind::FocusLoss:
      return reachMenu();
    case Kind::Sigterm:
    case Kind::ExitQuestion:
      return reachLevel();
    case Kind::BestTime:
      return reachWin(80);  // the next frame scores the level and saves the new best time
    case Kind::WinProfile:
      return reachWin(199);  // waiting for "ok"
  }
  return false;
}

// The files a save of the kind rewrites; the unkilled run must change every one of them.
std::vector<std::string> filesSaved(Kind kind) {
  switch (kind) {
    case Kind::FirstRun:
      return savefiles::saveNames();
    case Kind::FocusLoss:
    case Kind::Sigterm:
    case Kind::ExitQuestion:
      return {"settings.txt", "players1.ppp"};
    case Kind::BestTime:
      return {"besttimes.ppp"};
    case Kind::WinProfile:
      return {"players1.ppp"};
  }
  return {};
}

// --- One trial ---

void say(int fd, char c) {
  while (write(fd, &c, 1) < 0 && errno == EINTR) {
  }
}

// The forked child: changes what the save will hold, so an old file and a new one differ, then
// makes the save happen through the game's own path.
[[noreturn]] void childTrial(Kind kind, int trial, int fd) {
  invalidatePathCache();  // the worker's folder listings are stale: earlier trials changed the folder
  // Trial numbers start at -1 (the unkilled run); every trial's values differ from the others'
  // and from the prepared files.
  if (kind != Kind::FirstRun) {
    gConfig.soundlaut = (trial + 2) % 200;
    gPlayers[1].StoryPoints += trial + 2;
  }
  if (kind == Kind::BestTime) gPlayers[1].time = 10 + (trial + 1) % 2000;
  say(fd, 'r');
  switch (kind) {
    case Kind::FirstRun:
      startup();
      break;
    case Kind::FocusLoss:
      platform::testing::focusLost();
      platform::testing::pump();
      harness::runUntil([] { return gAppSuspended == 2; }, 10);
      break;
    case Kind::Sigterm:
      runMainLoop();  // the worker's SIGTERM ends it after the exit saves
      break;
    case Kind::ExitQuestion:
      platform::testing::closeWindow();
      harness::runUntil([] { return gStatePopup == kPopupExit && gRunPopup == 16; }, 60);
      harness::tap(kVkEnter);
      harness::runUntil([] { return gQuit == 1; }, 200);
      break;
    case Kind::BestTime:
      harness::runUntil([] { return gLevelEnd > 81; }, 10);
      break;
    case Kind::WinProfile:
      harness::tap(kVkEnter);
      harness::runUntil([] { return gLevelEnd == -1 || gLevelEnd == 0; }, 20);
      break;
  }
  say(fd, 'd');
  _exit(0);
}

struct Worker {
  Kind kind = Kind::FirstRun;
  std::string kindName;
  std::string game;
  fs::path root, home, runDir, restartRun, folder;
  std::mt19937_64 rng;
  Figures figures;
  double lastChangeMs_ = 0;

  void fail(int trial, const std::string& what) {
    ++figures.failures;
    std::fprintf(stderr, "killtrial %s trial %d: %s\n", kindName.c_str(), trial, what.c_str());
  }

  // Starts the real program on the folder, lets it through start-up, ends it with SIGTERM.
  bool restart(int trial) {
    std::error_code ec;
    fs::remove(restartRun / "KVX.lock", ec);
    const std::string log = (root / "restart.log").string();
    pid_t pid = fork();
    if (pid == 0) {
      setenv("XDG_DATA_HOME", home.c_str(), 1);
      setenv("XDG_RUNTIME_DIR", restartRun.c_str(), 1);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
      }
      execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // The lock is taken after the signal handlers are in place.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    int status = 0;
    bool exited = false;
    while (!fs::exists(restartRun / "KVX.lock", ec) && Clock::now() < deadline) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        exited = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!exited) {
      kill(pid, SIGTERM);
      while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
          kill(pid, SIGKILL);
          waitpid(pid, &status, 0);
          fail(trial, "the program did not end after SIGTERM");
          return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    if (exited || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::string text = readFile(log).value_or("");
      fail(trial, "the program did not start again (status " + std::to_string(status) + ")\n" + text);
      return false;
    }
    return true;
  }

  // Until the child reports its saves done: when the folder last changed, in ms after `start`.
  bool watchSaves(int fd, Clock::time_point start) {
    auto state = [this] {
      std::string key;
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(folder, ec)) {
        struct stat st;
        if (stat(entry.path().c_str(), &st) != 0) continue;
        key += entry.path().filename().string() + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) +
               ":" + std::to_string(st.st_mtim.tv_nsec) + ";";
      }
      return key;
    };
    std::string seen = state();
    lastChangeMs_ = 0;
    pollfd p{fd, POLLIN, 0};
    for (;;) {
      const int ready = poll(&p, 1, 0);
      const std::string now = state();
      if (now != seen) {
        seen = now;
        lastChangeMs_ = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      }
      if (ready > 0) {
        char c = 0;
        return read(fd, &c, 1) == 1 && c == 'd';
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  // A trial; a delay of nullopt lets the child finish and gives the time by which its saves were
  // done.
  double trial(int t, std::optional<double> delayMs) {
    if (kind == Kind::FirstRun) fs::remove_all(home / "Vantohaus");
    const Snapshot before = snapshot(folder);
    int fds[2];
    if (pipe(fds) != 0) return 0;
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      childTrial(kind, t, fds[1]);
    }
    close(fds[1]);
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c != 'r') {
      close(fds[0]);
      waitpid(pid, nullptr, 0);
      fail(t, "the child died before its save");
      return 0;
    }
    const auto start = Clock::now();
    if (kind == Kind::Sigterm) kill(pid, SIGTERM);
    bool done = false;
    if (delayMs) {
      std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long>(*delayMs * 1000)));
      kill(pid, SIGKILL);
    } else {
      done = watchSaves(fds[0], start);
    }
    const double elapsed = lastChangeMs_;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!done) done = read(fds[0], &c, 1) == 1 && c == 'd';
    close(fds[0]);
    // Only our SIGKILL may end the child; anything else is the game failing on its own.
    const bool killedByUs = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && delayMs;
    if (!killedByUs && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      fail(t, "the child ended with status " + std::to_string(status));
    }
    if (!delayMs && !done) fail(t, "the unkilled child never finished its saves");
    if (delayMs) {
      ++figures.trials;
      if (done) ++figures.savesFinished;
    }

    const Snapshot after = snapshot(folder);
    for (const std::string& name : savefiles::saveNames()) {
      const auto& was = before.at(name);
      const auto& now = after.at(name);
      if (now == was) {
        if (delayMs) ++figures.filesKept;
      } else if (now && savefiles::isComplete(name, *now)) {
        if (delayMs) ++figures.filesNew;
      } else {
        fail(t, name + (now ? " is torn (" + std::to_string(now->size()) + " bytes)" : " went missing"));
      }
    }
    if (!delayMs) {
      for (const std::string& name : filesSaved(kind)) {
        if (after.at(name) == before.at(name)) fail(t, "the unkilled child never saved " + name);
      }
    }
    if (fs::exists(folder / "players0.ppp")) fail(t, "players0.ppp was written");
    const std::vector<std::string> left = temporaries(folder);
    if (!left.empty() && delayMs) ++figures.killsMidSave;

    // A folder that was never made turns the restart into the first run.
    const bool firstRunAgain = !fs::exists(folder);
    if (restart(t)) {
      const Snapshot restarted = snapshot(folder);
      for (const std::string& name : savefiles::saveNames()) {
        const auto& now = restarted.at(name);
        if (now && !savefiles::isComplete(name, *now)) fail(t, name + " is not complete after the restart");
        // At its first splash page the program saves the settings and nothing else.
        if (!firstRunAgain && name != "settings.txt" && now != after.at(name)) fail(t, name + " changed in the restart");
      }
      for (const std::string& name : temporaries(folder)) fail(t, name + " is still there after the restart");
    }
    return elapsed;
  }

  int run(int trials, std::uint64_t seed) {
    rng.seed(seed);
    std::string pattern = (fs::temp_directory_path() / "korvalo-kill-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 2;
    root = pattern;
    home = root / "home";
    runDir = root / "run";
    restartRun = root / "run-restart";
    folder = home / "Vantohaus" / "Korvalo";
    for (const fs::path& dir : {home, runDir, restartRun}) {
      fs::create_directories(dir);
      fs::permissions(dir, fs::perms::owner_all);
    }
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runDir.c_str(), 1);
    if (kind != Kind::FirstRun) prepareFolder(folder);

    // The harness's headless platform, in the program's folder beside data/.
    if (chdir(programFolder().c_str()) != 0) return 2;
    harness::startPlatform();
    int rc = 0;
    if (!reachTemplate(kind)) {
      std::fprintf(stderr, "killtrial %s: the scripted path did not reach the save\n", kindName.c_str());
      rc = 2;
    } else {
      // One unkilled run measures by when the saves are done; the kills fall anywhere from the
      // trigger to a little beyond that.
      const double window = trial(-1, std::nullopt) * 1.25 + 1.0;
      std::uniform_real_distribution<double> delay(0.0, window);
      for (int t = 0; t < trials; ++t) trial(t, delay(rng));
      std::printf(
          "%-13s trials %4d  window %7.2f ms  files kept %5d  files new %5d  kills mid-save %4d  saves done before "
          "the kill %4d  failures %d\n",
          kindName.c_str(), figures.trials, window, figures.filesKept, figures.filesNew, figures.killsMidSave,
          figures.savesFinished, figures.failures);
      std::fflush(stdout);
      rc = figures.failures == 0 ? 0 : 1;
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return rc;
  }
};

// --- The whole run: workers as child processes of this tool ---

int runAll(const Options& o, const char* self) {
  std::vector<std::string> kinds;
  for (const auto& [name, kind] : kindNames()) kinds.push_back(name);
  // Every kind gets its share; the workers of one kind split it.
  const int workersPerKind = std::max(1, o.jobs / static_cast<int>(kinds.size()));
  struct Job {
    std::string kind;
    int trials;
    std::uint64_t seed;
  };
  std::vector<Job> jobs;
  int assigned = 0;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const int share = o.trials / static_cast<int>(kinds.size()) + (static_cast<int>(k) < o.trials % static_cast<int>(kinds.size()) ? 1 : 0);
    for (int w = 0; w < workersPerKind; ++w) {
      const int n = share / workersPerKind + (w < share % workersPerKind ? 1 : 0);
      if (n > 0) jobs.push_back({kinds[k], n, o.seed * 1000 + jobs.size() + 1});
      assigned += n;
    }
  }
  std::printf("killtrial: %d trials in %zu workers, seed %llu\n", assigned, jobs.size(),
              static_cast<unsigned long long>(o.seed));
  std::fflush(stdout);
  std::size_t next = 0;
  int running = 0, failed = 0;
  while (next < jobs.size() || running > 0) {
    while (running < o.jobs && next < jobs.size()) {
      const Job& job = jobs[next++];
      pid_t pid = fork();
      if (pid == 0) {
        const std::string trials = std::to_string(job.trials), seed = std::to_string(job.seed);
        execl(self, self, "--worker", job.kind.c_str(), "--trials", trials.c_str(), "--seed", seed.c_str(),
              "--game", o.game.c_str(), static_cast<char*>(nullptr));
        _exit(127);
      }
      ++running;
    }
    int status = 0;
    if (wait(&status) > 0) {
      --running;
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
  }
  std::printf("killtrial: %s\n", failed == 0 ? "every kill left whole files and the game started again"
                                             : (std::to_string(failed) + " workers failed").c_str());
  return failed == 0 ? 0 : 1;
}

int usage() {
  std::fprintf(stderr,
               "usage: killtrial [--trials N] [--jobs J] [--seed S] [--game PATH]\n"
               "       killtrial --worker KIND --trials N [--seed S] [--game PATH]\n"
               "kinds: first-run focus-loss sigterm exit-question best-time win-profile\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  o.game = programFolder() + "/korvalo";
  o.seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000;
  bool worker = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--worker" && hasValue) {
      worker = true;
      o.kind = argv[++i];
    } else if (arg == "--trials" && hasValue) {
      o.trials = std::atoi(argv[++i]);
    } else if (arg == "--jobs" && hasValue) {
      o.jobs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--seed" && hasValue) {
      o.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--game" && hasValue) {
      o.game = argv[++i];
    } else {
      return usage();
    }
  }
  if (!worker) return runAll(o, "/proc/self/exe");
  auto it = kindNames().find(o.kind);
  if (it == kindNames().end()) return usage();
  Worker w;
  w.kind = it->second;
  w.kindName = o.kind;
  w.game = o.game;
  return w.run(o.trials, o.seed);
}
