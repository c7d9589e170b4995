// Path resolution against the program's folder, case-insensitive names, folders and the
// per-user data folder.
//
// The game spells its paths with "\" and mixed case, as they worked on a case-insensitive file
// system. Each path is tried exactly first; on a miss it is resolved one component at a time
// against the folder's listing, which is cached until the layer itself changes that folder (or a
// test says files changed behind its back).
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/internal.h"

namespace {

std::string gBaseDir;  // absolute, ends in "/"; "" until first needed
std::map<std::string, std::vector<std::string>> gListings;  // folder (ends in "/") -> entry names

struct SplitPath {
  std::string root;  // "/" for an absolute path, else the base folder
  std::vector<std::string> parts;
  bool trailingSlash = false;
};

std::string withSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string programFolder() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string exe(buf, static_cast<std::size_t>(n));
  std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "./" : exe.substr(0, slash + 1);
}

std::string absoluteFolder(const std::string& dir) {
  std::string d = dir;
  for (char& c : d) {
    if (c == '\\') c = '/';
  }
  if (!d.empty() && d[0] != '/') {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) d = withSlash(cwd) + d;
  }
  return withSlash(d);
}

const std::string& base() {
  if (gBaseDir.empty()) gBaseDir = programFolder();
  return gBaseDir;
}

// "\" and "/" both separate; runs of separators collapse.
SplitPath split(const std::string& path) {
  SplitPath sp;
  bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
  sp.root = absolute ? "/" : base();
  std::string part;
  for (char c : path) {
    if (c == '/' || c == '\\') {
      if (!part.empty()) sp.parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) sp.parts.push_back(part);
  sp.trailingSlash = !path.empty() && part.empty() && !sp.parts.empty();
  return sp;
}

bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

unsigned char foldByte(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

using platform_internal::sameFolded;

const std::vector<std::string>& listing(const std::string& folder) {
  auto it = gListings.find(folder);
  if (it != gListings.end()) return it->second;
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  // Sorted byte-wise, so the first folded match is the smallest one.
  std::sort(names.begin(), names.end());
  return gListings.emplace(folder, std::move(names)).first->second;
}

// The spelling of `part` inside `folder`: the exact name when it exists, else the smallest
// case-folded match; "" when there is none.
std::string findEntry(const std::string& folder, const std::string& part) {
  if (part == "." || part == ".." || exists(folder + part)) return part;
  for (const std::string& name : listing(folder)) {
    if (sameFolded(name, part)) return name;
  }
  return "";
}

std::string joined(const SplitPath& sp, const std::vector<std::string>& names) {
  std::string out = sp.root;
  for (std::size_t i = 0; i < names.size(); ++i) {
    out += names[i];
    if (i + 1 < names.size() || sp.trailingSlash) out += '/';
  }
  return out;
}

// Resolves as many leading components as exist, the rest as given; `resolvedAll` tells whether
// every component was found.
std::string resolve(const std::string& path, bool& resolvedAll) {
  SplitPath sp = split(path);
  resolvedAll = true;
  std::string exact = joined(sp, sp.parts);
  if (exists(exact)) return exact;  // the common case costs one stat
  std::vector<std::string> names;
  std::string folder = sp.root;
  for (const std::string& part : sp.parts) {
    std::string name = resolvedAll ? findEntry(folder, part) : "";
    if (name.empty()) {
      resolvedAll = false;
      name = part;
    }
    names.push_back(name);
    folder += name + '/';
  }
  return joined(sp, names);
}

std::string withoutTrailingSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string parentFolder(const std::string& absolutePath) {
  std::string p = withoutTrailingSlash(absolutePath);
  std::size_t slash = p.rfind('/');
  return slash == std::string::npos ? std::string("/") : p.substr(0, slash + 1);
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (passwd* pw = getpwuid(getuid())) {
    if (pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  }
  return "";
}

}  // namespace

namespace platform_internal {

void filesStart(const PlatformConfig& config) {
  gBaseDir = config.baseDir.empty() ? programFolder() : absoluteFolder(config.baseDir);
  gListings.clear();
  // Paths resolve against gBaseDir anyway; the working folder only matters to code outside the layer.
  if (chdir(gBaseDir.c_str()) != 0) return;
}

void setFilesBaseDir(const std::string& dir) {
  gBaseDir = dir.empty() ? programFolder() : absoluteFolder(dir);
  gListings.clear();
}

void invalidateFolderOf(const std::string& absolutePath) { gListings.erase(parentFolder(absolutePath)); }

bool sameFolded(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldByte(static_cast<unsigned char>(a[i])) != foldByte(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace platform_internal

std::optional<std::string> resolveExistingPath(const std::string& path) {
  if (path.empty()) return std::nullopt;
  bool all = false;
  std::string out = resolve(path, all);
  if (!all || !exists(out)) return std::nullopt;
  return out;
}

std::string resolveWritePath(const std::string& path) {
  bool all = false;
  return resolve(path, all);
}

int openDirectory(const std::string& path) {
  auto p = resolveExistingPath(path);
  if (!p) return 0;
  DIR* d = opendir(p->c_str());
  if (!d) return 0;
  closedir(d);
  return 1;
}

int createDirectory(const std::string& path, int recurse) {
  if (path.empty()) return 0;
  std::string target = withoutTrailingSlash(resolveWritePath(path));
  if (isDirectory(target)) return 1;
  if (recurse) {
    // Create each missing folder on the way, resolving the existing ones case-insensitively.
    SplitPath sp = split(path);
    std::string prefix = sp.root == "/" ? "/" : "";
    for (const std::string& part : sp.parts) {
      prefix += part;
      std::string folder = withoutTrailingSlash(resolveWritePath(prefix));
      if (!isDirectory(folder) && mkdir(folder.c_str(), 0755) == 0) {
        platform_internal::invalidateFolderOf(folder);
      }
      prefix += '/';
    }
  } else if (mkdir(target.c_str(), 0755) == 0) {
    platform_internal::invalidateFolderOf(target);
  }
  return isDirectory(withoutTrailingSlash(resolveWritePath(path))) ? 1 : 0;
}

int fileType(const std::string& path) {
  auto p = resolveExistingPath(path);
  if (!p) return 0;
  return isDirectory(*p) ? 2 : 1;
}

int deleteFile(const std::string& path) {
  auto p = resolveExistingPath(path);
  if (!p || isDirectory(*p)) return 0;
  if (unlink(p->c_str()) != 0) return 0;
  platform_internal::invalidateFolderOf(*p);
  return 1;
}

const std::string& baseDir() { return base(); }

std::string getSpecialFolder(int id) {
  if (id != 26) return "";
  const std::string& configured = platformConfig().appDataDir;
  if (!configured.empty()) return absoluteFolder(configured);
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return withSlash(xdg);
  std::string home = homeFolder();
  if (home.empty()) return "";
  return withSlash(home) + ".local/share/";
}

void invalidatePathCache() { gListings.clear(); }
