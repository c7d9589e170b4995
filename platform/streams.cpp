// Read and write streams: whole-file readers and atomic, temp-file-and-rename writers.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>

#include "platform/internal.h"
#include "platform/testing.h"

namespace {

// Test hook: writes to targets containing the pattern fail the given way.
std::string gFailPattern;
platform::testing::WriteFault gFault = platform::testing::WriteFault::AtClose;

bool faulted(const std::string& target, platform::testing::WriteFault fault) {
  // The empty check matters because find("") matches every target.
  return gFault == fault && !gFailPattern.empty() && target.find(gFailPattern) != std::string::npos;
}

// At most `room` bytes reach the file (the rest fails as on a full disk).
bool writeAll(int fd, const std::string& bytes, std::size_t room) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (done >= room) {
      errno = ENOSPC;
      return false;
    }
    // Asks for no more than the room left, so a short write simply goes round again. With 10 bytes
    // and room for 5, five are written and the next pass fails with ENOSPC.
    ssize_t n = write(fd, bytes.data() + done, std::min(bytes.size(), room) - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The temporaries a save may write: "<target>.tmp", then a few others for when something that
// cannot be removed (a folder) holds that name.
constexpr int kTempNames = 8;

std::string tempName(const std::string& target, int n) {
  return n == 0 ? target + ".tmp" : target + "." + std::to_string(n) + ".tmp";
}

// A fresh regular file this save creates itself, never one reached through a link. Whatever
// holds a temporary name is a leftover of a save that never finished (the single-instance lock
// keeps other copies out): a file or a link goes (the link itself, never its target), a folder
// makes the save take the next name. -1 when the folder takes no new file.
int createTemp(const std::string& target, std::string& temp) {
  for (int n = 0; n < kTempNames; ++n) {
    temp = tempName(target, n);
    for (int attempt = 0; attempt < 2; ++attempt) {
      // O_EXCL makes open fail with EEXIST if anything holds the name, so an existing file is
      // never truncated or written through.
      int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      if (fd >= 0) return fd;
      if (errno != EEXIST) return -1;
      struct stat st;
      // After a successful unlink the second attempt retries the same name. A folder, or an entry
      // that can't be examined or removed, moves on to the next one.
      if (lstat(temp.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || unlink(temp.c_str()) != 0) break;
    }
  }
  return -1;
}

// The rename is only durable once the folder itself is synced.
void syncFolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  // Keeps the slash, so a file directly under the root gives "/" and not an empty name.
  std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

std::optional<std::string> readWhole(const std::string& resolved) {
  int fd = open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  // A folder can be opened read-only, so the type is checked here, on the descriptor itself rather
  // than on the path again.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return std::nullopt;
  }
  std::string bytes;
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  return bytes;
}

}  // namespace

// --- TStream ---

TStream::~TStream() {
  // A writer dropped without Close abandons the save: the temporary goes and the target keeps its
  // old content.
  if (fd_ >= 0 && !closed_) {
    close(fd_);
    unlink(tempPath_.c_str());
    platform_internal::invalidateFolderOf(tempPath_);
  }
}

std::shared_ptr<TStream> TStream::makeReader(std::string bytes, std::string source) {
  std::shared_ptr<TStream> s(new TStream());
  s->bytes_ = std::move(bytes);
  s->source_ = std::move(source);
  return s;
}

std::shared_ptr<TStream> TStream::makeWriter(int fd, std::string tempPath, std::string targetPath) {
  std::shared_ptr<TStream> s(new TStream());
  s->fd_ = fd;
  // Copied before targetPath is moved from two lines below.
  s->source_ = targetPath;
  s->tempPath_ = std::move(tempPath);
  s->targetPath_ = std::move(targetPath);
  return s;
}

// A write stream has nothing to read: its pending bytes are not content.
bool TStream::Eof() const { return Writable() || pos_ >= bytes_.size(); }

int TStream::ReadInt() {
  // The subtraction is unsigned and relies on pos_ never passing the size. A short read moves to
  // the end before throwing, so a caller that catches the exception finds Eof true.
  if (Writable() || bytes_.size() - pos_ < 4) {
    pos_ = bytes_.size();
    throw TStreamReadException();
  }
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    // Least significant byte first, whatever the machine's own order: bytes 01 02 00 00 read as
    // 513. WriteInt writes the same layout.
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
  }
  pos_ += 4;
  return static_cast<std::int32_t>(v);
}

std::string TStream::ReadString(int n) {
  // Zero or negative lengths return empty without moving the position or throwing.
  if (n <= 0) return "";
  std::size_t want = static_cast<std::size_t>(n);
  if (Writable() || bytes_.size() - pos_ < want) {
    pos_ = bytes_.size();
    throw TStreamReadException();
  }
  std::string s = bytes_.substr(pos_, want);
  pos_ += want;
  return s;
}

// Takes bytes up to a newline or a zero byte, consumes that terminator and drops every '\r'.
// "ab\r\ncd" gives "ab", then "cd". Running out of data doesn't throw, so an empty result may be a
// blank line or the end; Eof tells them apart.
std::string TStream::ReadLine() {
  std::string line;
  if (Writable()) return line;
  while (pos_ < bytes_.size()) {
    char c = bytes_[pos_++];
    if (c == '\n' || c == '\0') break;
    if (c != '\r') line += c;
  }
  return line;
}

void TStream::WriteInt(int value) {
  std::uint32_t v = static_cast<std::uint32_t>(value);
  char b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  WriteString(std::string(b, 4));
}

// Bytes gather in memory and reach the disk in Close. A failed allocation is remembered in
// failed_, which makes Close report failure instead of saving a file with a gap.
void TStream::WriteString(const std::string& bytes) {
  if (!Writable() || closed_ || failed_) return;
  try {
    bytes_ += bytes;
  } catch (const std::bad_alloc&) {
    failed_ = true;
  }
}

void TStream::WriteLine(const std::string& line) { WriteString(line + "\r\n"); }

// Clamping to the size keeps the unsigned subtractions in ReadInt and ReadString from wrapping.
void TStream::Seek(std::size_t pos) { pos_ = pos < bytes_.size() ? pos : bytes_.size(); }

int TStream::Close() {
  // A repeated call returns the first result and touches nothing.
  if (closed_) return closeResult_;
  closed_ = true;
  if (!Writable()) return closeResult_ = 1;
  const bool full = faulted(targetPath_, platform::testing::WriteFault::DiskFull);
  const std::size_t room = full ? bytes_.size() / 2 : std::numeric_limits<std::size_t>::max();
  // The data is synced before the rename; otherwise a crash could leave the target's name on
  // incomplete content.
  bool ok = !failed_ && writeAll(fd_, bytes_, room) && fsync(fd_) == 0;
  // close stands first in the expression so that it runs even when an earlier step failed.
  ok = close(fd_) == 0 && ok;
  fd_ = -1;
  bytes_.clear();
  bytes_.shrink_to_fit();
  if (faulted(targetPath_, platform::testing::WriteFault::AtClose)) ok = false;
  // The target changes in this one step. When anything before it failed, the old file stays as it
  // was and the temporary is removed below.
  ok = ok && rename(tempPath_.c_str(), targetPath_.c_str()) == 0;
  if (ok) {
    syncFolderOf(targetPath_);
  } else {
    unlink(tempPath_.c_str());
  }
  // Needed on failure too, since the temporary has left the folder either way.
  platform_internal::invalidateFolderOf(targetPath_);
  return closeResult_ = ok ? 1 : 0;
}

// --- Opening ---

Stream openFileRead(const std::string& path) {
  auto resolved = resolveExistingPath(path);
  if (!resolved) return nullptr;
  auto bytes = readWhole(*resolved);
  if (!bytes) return nullptr;
  return TStream::makeReader(std::move(*bytes), path);
}

Stream openFileWrite(const std::string& path) {
  if (path.empty()) return nullptr;
  std::string target = resolveWritePath(path);
  struct stat st;
  // Refuses a folder at open, because the rename in Close could not replace it with a file.
  if (target.back() == '/' || (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) return nullptr;
  if (faulted(target, platform::testing::WriteFault::ReadOnly)) return nullptr;
  std::string temp;
  int fd = createTemp(target, temp);
  // Runs before the check on fd, as createTemp may have removed leftovers even when it ends up
  // failing.
  platform_internal::invalidateFolderOf(target);
  if (fd < 0) return nullptr;
  return TStream::makeWriter(fd, temp, target);
}

// Call this while no writer for the path is open: it would delete that writer's temporary, and the
// rename in Close would fail.
std::vector<std::string> removeLeftoverTemps(const std::string& path) {
  std::vector<std::string> removed;
  if (path.empty()) return removed;
  const std::string target = resolveWritePath(path);
  const std::size_t slash = target.rfind('/');
  const std::string folder = target.substr(0, slash + 1), name = target.substr(slash + 1);
  if (name.empty()) return removed;
  DIR* d = opendir(folder.c_str());
  if (!d) return removed;
  std::vector<std::string> found;
  while (dirent* e = readdir(d)) {
    for (int n = 0; n < kTempNames; ++n) {
      // Matches are collected first and unlinked after closedir, so the folder isn't changed while
      // it is being read.
      if (platform_internal::sameFolded(e->d_name, tempName(name, n))) found.push_back(folder + e->d_name);
    }
  }
  closedir(d);
  for (const std::string& temp : found) {
    struct stat st;
    // lstat judges a link as itself, so the link is removed and not what it points to. Folders are
    // left in place.
    if (lstat(temp.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) && unlink(temp.c_str()) == 0) {
      removed.push_back(temp);
    }
  }
  if (!found.empty()) platform_internal::invalidateFolderOf(target);
  return removed;
}

Stream openMemoryStream(std::string bytes) { return TStream::makeReader(std::move(bytes), "memory"); }

// An empty file gives an empty string; nullopt means it wasn't found or couldn't be read.
std::optional<std::string> readFile(const std::string& path) {
  auto resolved = resolveExistingPath(path);
  if (!resolved) return std::nullopt;
  return readWhole(*resolved);
}

int closeFile(Stream& stream) {
  // No stream counts as success, so callers that need to know whether a save happened must check
  // the result of openFileWrite.
  if (!stream) return 1;
  int result = stream->Close();
  stream.reset();
  return result;
}

// --- The game's spellings; none reads as empty and ignores writes ---

bool streamEof(const Stream& stream) { return !stream || stream->Eof(); }

// No stream reads as 0, but a real stream with fewer than four bytes left throws.
int streamReadInt(const Stream& stream) { return stream ? stream->ReadInt() : 0; }

std::string streamReadString(const Stream& stream, int n) { return stream ? stream->ReadString(n) : ""; }

std::string streamReadLine(const Stream& stream) { return stream ? stream->ReadLine() : ""; }

void streamWriteInt(const Stream& stream, int value) {
  if (stream) stream->WriteInt(value);
}

void streamWriteString(const Stream& stream, const std::string& bytes) {
  if (stream) stream->WriteString(bytes);
}

void streamWriteLine(const Stream& stream, const std::string& line) {
  if (stream) stream->WriteLine(line);
}

void platform_internal::filesReset() {
  gFailPattern.clear();
  gFault = platform::testing::WriteFault::AtClose;
  invalidatePathCache();
}

void platform::testing::failWrites(const std::string& pattern, WriteFault fault) {
  // Replaces the previous fault, and an empty pattern turns it off. ReadOnly is tested when a file
  // is opened, the other two in Close, so they also affect writers that are already open.
  gFailPattern = pattern;
  gFault = fault;
}
