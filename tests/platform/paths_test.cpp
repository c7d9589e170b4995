// Path resolution: letter case, both separators, collapsed runs, write paths, folders and the
// per-user data folder.
#include <sys/types.h>

#include <pwd.h>

#include "tests/platform/platform_fixture.h"

namespace {

class PathsTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    writeBytes("data/UI/LoadBar.png", "x");
    writeBytes("data/UI/Btn.png", "upper");
    writeBytes("data/UI/bTN.png", "lower");
    makeFolder("data/saves");
  }
};

struct ResolveCase {
  const char* path;
  const char* expected;  // relative to the base folder; nullptr = missing
};

TEST_F(PathsTest, ResolvesExistingPaths) {
  const ResolveCase cases[] = {
      {"data/ui/loadbar.png", "data/UI/LoadBar.png"},
      {"DATA\\ui\\LOADBAR.PNG", "data/UI/LoadBar.png"},
      {"data//UI\\\\/LoadBar.png", "data/UI/LoadBar.png"},
      {"data/\\saves\\", "data/saves/"},
      {"Data\\Saves", "data/saves"},
      {"data/ui/btn.png", "data/UI/Btn.png"},   // several folded matches: the byte-wise smallest
      {"data/UI/bTN.png", "data/UI/bTN.png"},   // an exact match wins
      {"data/ui/missing.png", nullptr},
      {"nowhere/loadbar.png", nullptr},
      {"data/UI/LoadBar.png/x", nullptr},  // a file used as a folder
      {"", nullptr},
  };
  for (const ResolveCase& c : cases) {
    SCOPED_TRACE(c.path);
    auto resolved = resolveExistingPath(c.path);
    if (c.expected) {
      ASSERT_TRUE(resolved.has_value());
      EXPECT_EQ(*resolved, path(c.expected));
    } else {
      EXPECT_FALSE(resolved.has_value());
    }
  }
  EXPECT_EQ(*readFile("data/ui/btn.png"), "upper");
}

TEST_F(PathsTest, WritePathsReuseExistingSpelling) {
  EXPECT_EQ(resolveWritePath("DATA/ui/loadbar.png"), path("data/UI/LoadBar.png"));
  EXPECT_EQ(resolveWritePath("data\\ui\\New\\File.txt"), path("data/UI/New/File.txt"));
  EXPECT_EQ(resolveWritePath("data/\\SAVES\\settings.txt"), path("data/saves/settings.txt"));

  // A file written by the layer is found at once, whatever the listing cache held before.
  EXPECT_FALSE(resolveExistingPath("data/ui/fresh.txt"));
  Stream s = openFileWrite("data/ui/Fresh.txt");
  ASSERT_TRUE(s);
  EXPECT_FALSE(resolveExistingPath("data/ui/fresh.txt"));  // only the temp file so far
  ASSERT_EQ(closeFile(s), 1);
  EXPECT_EQ(resolveExistingPath("DATA/UI/FRESH.TXT"), path("data/UI/Fresh.txt"));
}

TEST_F(PathsTest, CachedListingsForgetChangesOnlyWhenTold) {
  EXPECT_FALSE(resolveExistingPath("data/ui/later.png"));  // caches the listing of data/UI
  writeBytes("data/UI/Later.png", "x");                     // behind the layer's back
  EXPECT_FALSE(resolveExistingPath("data/ui/later.png"));
  invalidatePathCache();
  EXPECT_EQ(resolveExistingPath("data/ui/later.png"), path("data/UI/Later.png"));
}

TEST_F(PathsTest, Directories) {
  EXPECT_EQ(openDirectory("data/\\saves\\"), 1);
  EXPECT_EQ(openDirectory("DATA/UI"), 1);
  EXPECT_EQ(openDirectory("data/ui/loadbar.png"), 0);
  EXPECT_EQ(openDirectory("data/none"), 0);

  EXPECT_EQ(createDirectory("DATA\\Saves\\Vantohaus\\Korvalo\\", 1), 1);
  EXPECT_TRUE(std::filesystem::is_directory(path("data/saves/Vantohaus/Korvalo")));
  EXPECT_EQ(createDirectory("data/saves", 0), 1);           // already there
  EXPECT_EQ(createDirectory("fresh/deeper", 0), 0);         // parent missing, no recursion
  EXPECT_EQ(createDirectory("data/ui/loadbar.png/sub", 1), 0);  // parent is a file
  EXPECT_EQ(createDirectory("fresh", 0), 1);
  EXPECT_EQ(openDirectory("FRESH"), 1);

  EXPECT_EQ(fileType("data/ui/LOADBAR.png"), 1);
  EXPECT_EQ(fileType("data/ui"), 2);
  EXPECT_EQ(fileType("data/ui/none"), 0);
  EXPECT_EQ(deleteFile("data/ui/loadbar.png"), 1);
  EXPECT_EQ(fileType("data/ui/loadbar.png"), 0);
  EXPECT_EQ(deleteFile("data/ui"), 0);
}

// Sets or clears an environment variable for one scope.
class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvOverride() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(PathsTest, PerUserDataFolder) {
  passwd* pw = getpwuid(getuid());
  ASSERT_NE(pw, nullptr);
  const std::string passwdHome = pw->pw_dir;
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"/xdg/data", "/home/p", "/xdg/data/"},
      {"/xdg/data/", "/home/p", "/xdg/data/"},
      {"relative/data", "/home/p", "/home/p/.local/share/"},  // only an absolute XDG_DATA_HOME counts
      {"", "/home/p", "/home/p/.local/share/"},
      {nullptr, "/home/p/", "/home/p/.local/share/"},
      {nullptr, nullptr, passwdHome + "/.local/share/"},
  };
  platform::testing::setAppDataDir("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EnvOverride xdg("XDG_DATA_HOME", c.xdg);
    EnvOverride home("HOME", c.home);
    EXPECT_EQ(getSpecialFolder(26), c.expected);
  }
  EXPECT_EQ(getSpecialFolder(5), "");
  platform::testing::setAppDataDir(dir_ + "appdata");
  EXPECT_EQ(getSpecialFolder(26), dir_ + "appdata/");
}

}  // namespace
