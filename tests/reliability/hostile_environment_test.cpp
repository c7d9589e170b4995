// Hostile environments through the real start-up, a save and a restart: a save folder that
// refuses writes or cannot be made, odd XDG_DATA_HOME values, a full disk, a second copy on the
// lock, save files that are symlinks and leftover temporaries of every kind. The game never
// crashes and ends with code 0, every save file is the old one byte for byte or a complete new
// one, nothing is written outside the save folder (link targets included) and the saves fall
// back as documented: data/saves/ beside the program, then no saving at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assets/profile_slots.h"
#include "assets/settings.h"
#include "platform/files.h"
#include "shell/game_state.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "tests/harness/fresh_game_state.h"
#include "tools/harness/game_driver.h"
#include "tests/harness/harness.h"
#include "tests/reliability/save_folder_driver.h"
#include "tools/killtrial/save_files.h"

namespace fs = std::filesystem;

namespace {

// The folders one environment is built from; all under the test's temporary folders.
struct Scene {
  fs::path usual;    // the prepared save folder under the app-data folder
  fs::path program;  // a mirror of the program's folder, without data/saves
  fs::path outside;  // where link targets live
  fs::path home;     // $HOME for every case
  fs::path scratch;
  std::vector<fs::path> readOnly;
  fs::path mounted;
  std::string skip;  // why the environment cannot be built here

  fs::path fallback() const { return program / "data" / "saves"; }
  fs::path homeFolder() const { return home / ".local" / "share" / "Vantohaus" / "Korvalo"; }

  // Takes write permission away; false when that holds nobody back (root), so the caller
  // emulates it.
  bool makeReadOnly(const fs::path& folder) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    readOnly.push_back(folder);
    const std::string probe = (folder / ".probe").string();
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    close(fd);
    unlink(probe.c_str());
    return false;
  }

  // The environment, not the harness, decides the app-data folder.
  static void useXdg(const char* value) {
    platform::testing::setAppDataDir("");
    if (value) {
      setenv("XDG_DATA_HOME", value, 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
  }

  // The folder's files moved onto a 64 KB tmpfs mounted over it, which is then filled up. The
  // mount lives in a namespace of this test process only.
  void fillTmpfsOver(const fs::path& folder) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      skip = "no tmpfs can be mounted here (no mount namespace); the failing-write seam's row stands in";
      return;
    }
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
      files[entry.path()] = harness::readBytes(entry.path().string()).value();
    }
    if (mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
      skip = "no tmpfs can be mounted here";
      return;
    }
    mounted = folder;
    for (const auto& [path, bytes] : files) harness::writeBytes(path.string(), bytes);
    const int fd = open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const std::string block(4096, 'x');
    while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {
    }
    if (fd >= 0) close(fd);
  }

  void link(const fs::path& target, const std::string& name) const { fs::create_symlink(target, usual / name); }

  // The usual folder's place taken by a file, so the start falls back beside the program.
  void usualTakenByAFile() const {
    fs::remove_all(usual);
    harness::writeBytes(usual.string(), "a file where the save folder should be");
  }
};

struct Env {
  const char* name;
  // Builds the environment; returns the folder the saves must go to, "" for none.
  std::function<fs::path(Scene&)> prepare;
  bool savesLand;  // else every save fails, old files stay and each failure logs one line
  bool secondCopy = false;
};

const char* const kRelativeXdg = "korvalo-relative-xdg";

std::vector<Env> environments() {
  return {
      {"read_only_save_folder",
       [](Scene& s) {
         if (!s.makeReadOnly(s.usual)) {
           std::printf("as root permissions refuse nothing: the failing-write seam makes the folder read-only\n");
           platform::testing::failWrites(s.usual.string(), platform::testing::WriteFault::ReadOnly);
         }
         return s.usual;
       },
       false},
      {"save_folder_path_taken_by_a_file",
       [](Scene& s) {
         s.usualTakenByAFile();
         return s.fallback();
       },
       true},
      {"xdg_data_home_unset",
       [](Scene& s) {
         Scene::useXdg(nullptr);
         reliability::prepareSaveFolder(s.homeFolder());
         return s.homeFolder();
       },
       true},
      {"xdg_data_home_relative",
       [](Scene& s) {
         Scene::useXdg(kRelativeXdg);
         return s.homeFolder();
       },
       true},
      {"xdg_data_home_not_existing",
       [](Scene& s) {
         const fs::path xdg = s.scratch / "xdg" / "not" / "made";
         Scene::useXdg(xdg.c_str());
         return xdg / "Vantohaus" / "Korvalo";
       },
       true},
      {"xdg_data_home_not_writable",
       [](Scene& s) {
         const fs::path xdg = s.scratch / "xdg-read-only";
         fs::create_directories(xdg);
         if (s.makeReadOnly(xdg)) {
           Scene::useXdg(xdg.c_str());
         } else {
           // No folder of ours holds root back; /proc takes no new entry from anyone.
           std::printf("as root permissions refuse nothing: XDG_DATA_HOME is /proc/self\n");
           Scene::useXdg("/proc/self");
         }
         return s.fallback();
       },
       true},
      {"disk_full_during_the_save",
       [](Scene& s) {
         platform::testing::failWrites(s.usual.string(), platform::testing::WriteFault::DiskFull);
         return s.usual;
       },
       false},
      {"disk_full_on_a_small_tmpfs",
       [](Scene& s) {
         s.fillTmpfsOver(s.usual);
         return s.usual;
       },
       false},
      {"second_copy_on_the_lock", [](Scene& s) { return s.usual; }, true, true},
      {"save_files_are_symlinks",
       [](Scene& s) {
         for (const char* name : {"settings.txt", "players1.ppp"}) {
           fs::rename(s.usual / name, s.outside / name);
           s.link(s.outside / name, name);
         }
         return s.usual;
       },
       true},
      {"leftover_temporaries_dangling_symlinks",
       [](Scene& s) {
         s.link(s.outside / "settings-written-through", "settings.txt.tmp");
         s.link(s.outside / "profile-written-through", "players1.ppp.tmp");
         return s.usual;
       },
       true},
      {"leftover_temporaries_symlinks_to_files_outside",
       [](Scene& s) {
         harness::writeBytes((s.outside / "notes.txt").string(), "someone's notes");
         harness::writeBytes((s.outside / "other.ppp").string(), reliability::profileFixture(2));
         s.link(s.outside / "notes.txt", "settings.txt.tmp");
         s.link(s.outside / "other.ppp", "players1.ppp.tmp");
         return s.usual;
       },
       true},
      {"leftover_temporaries_folders",
       [](Scene& s) {
         harness::writeBytes((s.usual / "settings.txt.tmp" / "inside").string(), "kept");
         harness::writeBytes((s.usual / "players1.ppp.tmp" / "inside").string(), "kept");
         return s.usual;
       },
       true},
      {"no_usable_save_folder",
       [](Scene& s) {
         s.usualTakenByAFile();
         harness::writeBytes(s.fallback().string(), "a file where the fallback folder should be");
         return fs::path();
       },
       false},
  };
}

// Every entry under a folder: its type and bytes, or where it links to.
using Tree = std::map<fs::path, std::string>;

void walk(const fs::path& root, Tree& tree) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path& p = it->path();
    const fs::file_status st = fs::symlink_status(p);
    if (fs::is_symlink(st)) {
      tree[p] = "link " + fs::read_symlink(p).string();
    } else if (fs::is_directory(st)) {
      tree[p] = "folder";
    } else {
      tree[p] = "file " + harness::readBytes(p.string()).value_or("(unreadable)");
    }
  }
}

// The save folder, what is in it and the folders made on the way to it.
bool isSaveFolderOrOnItsWay(const fs::path& p, const std::string& type, const fs::path& folder) {
  if (folder.empty()) return false;
  const std::string in = p.lexically_relative(folder).string();
  if (!in.empty() && in.rfind("..", 0) != 0) return true;
  const std::string up = folder.lexically_relative(p).string();
  return type == "folder" && !up.empty() && up.rfind("..", 0) != 0;
}

Tree outsideOf(const std::vector<fs::path>& roots, const fs::path& folder) {
  Tree all, outside;
  for (const fs::path& root : roots) walk(root, all);
  for (const auto& [p, type] : all) {
    if (!isSaveFolderOrOnItsWay(p, type, folder)) outside[p] = type;
  }
  return outside;
}

// What changed between two walks, one line per entry.
std::vector<std::string> changes(const Tree& before, const Tree& after) {
  std::vector<std::string> out;
  for (const auto& [p, type] : after) {
    const auto was = before.find(p);
    if (was == before.end()) {
      out.push_back("new " + p.string());
    } else if (was->second != type) {
      out.push_back("changed " + p.string());
    }
  }
  for (const auto& [p, type] : before) {
    if (!after.count(p)) out.push_back("gone " + p.string());
  }
  return out;
}

using Files = std::map<std::string, std::optional<std::string>>;

Files saveFilesIn(const fs::path& folder) {
  Files files;
  for (const std::string& name : savefiles::saveNames()) {
    files[name] = folder.empty() ? std::nullopt : harness::readBytes((folder / name).string());
  }
  return files;
}

// Runs `body` in a forked child; its exit code, -1 when a signal ended it. The output goes to
// `output` when given.
int inChild(const std::function<void()>& body, std::string* output = nullptr) {
  int fds[2];
  if (pipe(fds) != 0) return -2;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (output) {
      dup2(fds[1], 1);
      dup2(fds[1], 2);
    }
    body();
    _exit(7);
  }
  close(fds[1]);
  char buf[256];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
    if (output) output->append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class HostileEnvironment : public reliability::SaveFolderTest, public ::testing::WithParamInterface<Env> {
 protected:
  void SetUp() override {
    reliability::SaveFolderTest::SetUp();
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
      const char* value = std::getenv(name);
      savedEnv_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    scene_.usual = saves_;
    scene_.scratch = scratchFolder();
    scene_.program = scene_.scratch / "program";
    scene_.outside = scene_.scratch / "outside";
    scene_.home = scene_.scratch / "home";
    reliability::mirror(harness::startFolder(), scene_.program, "data/saves");
    fs::remove_all(scene_.fallback());  // a folder of the build's, mirrored
    fs::create_directories(scene_.outside);
    fs::create_directories(scene_.home);
    setenv("HOME", scene_.home.c_str(), 1);
  }

  void TearDown() override {
    if (!scene_.mounted.empty()) umount2(scene_.mounted.c_str(), MNT_DETACH);
    for (const fs::path& folder : scene_.readOnly) fs::permissions(folder, fs::perms::owner_all);
    for (const auto& [name, value] : savedEnv_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    reliability::SaveFolderTest::TearDown();
  }

  // Starts the game as a player would and stops on the main menu.
  void start(const fs::path& folder) {
    invalidatePathCache();
    resetToFreshStart(saves_.string() + "/");
    ASSERT_TRUE(harness::bootToMainMenu()) << "screen " << gScreen;
    if (folder.empty()) {
      EXPECT_EQ(gSavePathFailed, 1);
      EXPECT_EQ(openDirectory(gSavePath), 0) << gSavePath;
      return;
    }
    EXPECT_EQ(gSavePathFailed, folder == scene_.fallback() ? 1 : 0);
    const auto resolved = resolveExistingPath(gSavePath);
    ASSERT_TRUE(resolved) << gSavePath;
    EXPECT_TRUE(fs::equivalent(*resolved, folder)) << *resolved;
  }

  // A copy started while this one holds the lock: it ends at once, silently, with code 0.
  void secondCopy(const fs::path& folder) {
    // This process took the lock at its start; held here too in case an earlier test of the
    // process took it in another folder.
    const std::string lock = platformConfig().lockDir + "/KVX.lock";
    const int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) flock(fd, LOCK_EX | LOCK_NB);
    const Files before = saveFilesIn(folder);
    std::string output;
    EXPECT_EQ(inChild([] { startup(); }, &output), 0);
    EXPECT_EQ(output, "");
    EXPECT_EQ(saveFilesIn(folder), before);
    if (fd >= 0) close(fd);
  }

  Scene scene_;
  std::map<std::string, std::optional<std::string>> savedEnv_;
};

TEST_P(HostileEnvironment, NoCrashWholeSaveFilesNothingWrittenOutsideAndTheDocumentedFallback) {
  const Env& env = GetParam();
  const fs::path folder = env.prepare(scene_);
  if (!scene_.skip.empty()) GTEST_SKIP() << scene_.skip;
  platform::testing::setBaseDir(scene_.program.string());
  const std::vector<fs::path> roots = {appDataFolder(), scratchFolder()};
  const Tree outside = outsideOf(roots, folder);
  const Files old = saveFilesIn(folder);

  start(folder);
  if (HasFatalFailure()) return;
  if (env.secondCopy) secondCopy(folder);

  // A save: losing the focus saves the settings and the current profile.
  const int slot = gCurPl;
  const int oldSound = gConfig.soundlaut;
  const int oldPoints = slot >= 1 ? gPlayers[slot].StoryPoints : 0;
  gConfig.soundlaut = 77;
  if (slot >= 1) gPlayers[slot].StoryPoints += 5;
  std::vector<std::string> saved = {gConfig.url};
  if (slot >= 1) saved.push_back(gPlayers[slot].url);
  const std::size_t mark = debugLines().size();
  platform::testing::focusLost();
  platform::testing::pump();
  ASSERT_TRUE(harness::runUntil([] { return gAppSuspended == 2; }, 10));
  if (env.savesLand) {
    EXPECT_EQ(loggedCount("could not be written", mark), 0);
  } else {
    for (const std::string& url : saved) {
      EXPECT_EQ(loggedCount(url, mark), 1) << url;
      EXPECT_EQ(loggedCount("could not be written: " + url, mark), 1) << url;
    }
  }

  // The end: a SIGTERM saves what the exit question saves and ends the program with code 0.
  EXPECT_EQ(inChild([] {
              std::raise(SIGTERM);
              runMainLoop();
              shutdown();
            }),
            0);

  start(folder);
  if (HasFatalFailure()) return;
  EXPECT_EQ(gConfig.soundlaut, env.savesLand ? 77 : oldSound);
  if (slot >= 1) {
    EXPECT_EQ(gCurPl, slot);
    EXPECT_EQ(gPlayers[slot].StoryPoints, env.savesLand ? oldPoints + 5 : oldPoints);
  }

  const Files now = saveFilesIn(folder);
  for (const std::string& name : savefiles::saveNames()) {
    const auto& was = old.at(name);
    const auto& is = now.at(name);
    if (env.savesLand) {
      EXPECT_TRUE(is == was || (is && savefiles::isComplete(name, *is))) << name;
    } else {
      EXPECT_EQ(is, was) << name;
    }
  }
  if (!folder.empty()) {
    EXPECT_FALSE(fs::exists(folder / "players0.ppp"));
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      const fs::file_status st = fs::symlink_status(entry.path());
      // Saves replace a link by a regular file; no temporary file or link outlives a start.
      if (env.savesLand && (name == "settings.txt" || name == "players" + std::to_string(slot) + ".ppp")) {
        EXPECT_TRUE(fs::is_regular_file(st)) << name;
      }
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) {
        EXPECT_TRUE(fs::is_directory(st)) << name;
      }
    }
  }
  EXPECT_EQ(changes(outside, outsideOf(roots, folder)), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(fs::path(kRelativeXdg)));
}

INSTANTIATE_TEST_SUITE_P(Environments, HostileEnvironment, ::testing::ValuesIn(environments()),
                         [](const ::testing::TestParamInfo<Env>& info) { return std::string(info.param.name); });

}  // namespace
