// Read and write streams: whole-file readers and atomic, temp-file-and-rename writers.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/internal.h"
#include "platform/testing.h"

namespace {

std::string gFailPattern;  // test hook: Close fails for targets containing it

// write may accept fewer bytes than asked, so done carries the offset: if 6 of 10 bytes go out,
// the next call sends the last 4. A return of 0 counts as failure, which keeps the loop from
// spinning without progress.
bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The rename is only durable once the folder itself is synced.
void syncFolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  // The slash is kept so that a file directly under the root gives "/" and not an empty name.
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
  // A directory also opens read-only without error, so the type has to be checked here.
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
  // A writer dropped without Close is abandoned: its buffered text is lost, the temp file goes and
  // the target keeps its old content.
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
  // Copied before targetPath is moved from below.
  s->source_ = targetPath;
  s->tempPath_ = std::move(tempPath);
  s->targetPath_ = std::move(targetPath);
  return s;
}

// A write stream has nothing to read: its pending bytes are not content.
bool TStream::Eof() const { return Writable() || pos_ >= bytes_.size(); }

int TStream::ReadInt() {
  // For a reader, pos_ stays at or below the size, so the subtraction can't wrap. A short read
  // also jumps to the end, so Eof is true once the exception is caught.
  if (Writable() || bytes_.size() - pos_ < 4) {
    pos_ = bytes_.size();
    throw TStreamReadException();
  }
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    // Lowest byte first: 2C 01 00 00 gives 0x2C + 0x100 = 300. Without the unsigned char cast, a
    // byte of 0x80 or above could sign-extend and set the higher bits too.
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
  }
  pos_ += 4;
  return static_cast<std::int32_t>(v);
}

std::string TStream::ReadString(int n) {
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

std::string TStream::ReadLine() {
  std::string line;
  if (Writable()) return line;
  while (pos_ < bytes_.size()) {
    char c = bytes_[pos_++];
    // The terminator is consumed but not returned, and '\r' is dropped wherever it stands:
    // "a\r\nb" yields "a", then "b". A blank line and the end of the data both return "", so
    // callers need Eof to tell them apart.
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

void TStream::WriteString(const std::string& bytes) {
  // Bytes only gather in memory here; the temp file stays empty until Close.
  if (!Writable() || closed_ || failed_) return;
  try {
    bytes_ += bytes;
  } catch (const std::bad_alloc&) {
    // Remembered so that Close fails and incomplete content never replaces the target.
    failed_ = true;
  }
}

void TStream::WriteLine(const std::string& line) { WriteString(line + "\r\n"); }

void TStream::Seek(std::size_t pos) { pos_ = pos < bytes_.size() ? pos : bytes_.size(); }

int TStream::Close() {
  // A repeated Close returns the first result and touches no file.
  if (closed_) return closeResult_;
  closed_ = true;
  if (!Writable()) return closeResult_ = 1;
  // The data is synced before the rename, otherwise a crash could leave the target's name on
  // incomplete content.
  bool ok = !failed_ && writeAll(fd_, bytes_) && fsync(fd_) == 0;
  // close stands first in the expression so the descriptor is released even after a failed write.
  ok = close(fd_) == 0 && ok;
  fd_ = -1;
  bytes_.clear();
  bytes_.shrink_to_fit();
  // The empty check matters because find reports a match for an empty pattern in every path.
  if (ok && !gFailPattern.empty() && targetPath_.find(gFailPattern) != std::string::npos) ok = false;
  // rename swaps the target in one step, so a reader sees either the old file or the whole new
  // one.
  ok = ok && rename(tempPath_.c_str(), targetPath_.c_str()) == 0;
  if (ok) {
    syncFolderOf(targetPath_);
  } else {
    unlink(tempPath_.c_str());
  }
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
  // A folder is refused now, since the rename onto it would otherwise fail only at Close.
  if (target.back() == '/' || (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) return nullptr;
  // Placed beside the target because rename can't cross file systems.
  std::string temp = target + ".tmp";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  platform_internal::invalidateFolderOf(temp);
  return TStream::makeWriter(fd, temp, target);
}

Stream openMemoryStream(std::string bytes) { return TStream::makeReader(std::move(bytes), "memory"); }

std::optional<std::string> readFile(const std::string& path) {
  auto resolved = resolveExistingPath(path);
  if (!resolved) return std::nullopt;
  return readWhole(*resolved);
}

// Closing none counts as success. Only the caller's handle is cleared; other holders of the same
// stream keep a closed one.
int closeFile(Stream& stream) {
  if (!stream) return 1;
  int result = stream->Close();
  stream.reset();
  return result;
}

// --- The game's spellings; none reads as empty and ignores writes ---

bool streamEof(const Stream& stream) { return !stream || stream->Eof(); }

// None gives 0, but an existing stream with fewer than 4 bytes left throws.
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
  invalidatePathCache();
}

// Matched as a plain substring of the resolved target path, and in force until replaced or cleared
// by filesReset.
void platform::testing::failWrites(const std::string& pattern) { gFailPattern = pattern; }
