// Files, streams, paths and directories.
//
// Paths are relative to the program's folder; "\" and "/" both separate components, runs of
// separators collapse, and names match without regard to ASCII letter case (an exact match wins,
// otherwise the byte-wise smallest folded match). A read stream holds the whole file in memory
// (every file the game reads is small), so bounds checks and reading a picture from the middle of
// a stream are cheap. Write streams are atomic: they write a fresh temporary file in the same
// folder ("<target>.tmp", created exclusively and never through a link) and rename it over the
// target when closed, so a crash mid-save leaves the old file intact and a symlinked target is
// replaced by a regular file, its link target left as it was.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TStream {
 public:
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  // A write stream destroyed without Close removes its temporary file.
  ~TStream();

  // Reading. ReadInt (4 bytes, signed little-endian) and ReadString (n bytes, each one Latin-1
  // character; n <= 0 gives "") raise TStreamReadException on a short read, after moving the
  // position to the end. ReadLine returns the bytes up to LF or NUL (consumed), CR bytes dropped,
  // "" at the end; it never raises.
  bool Eof() const;
  int ReadInt();
  std::string ReadString(int n);
  std::string ReadLine();

  // Writing never raises: a failed write sets a sticky error that Close reports.
  void WriteInt(int value);
  void WriteString(const std::string& bytes);  // the low 8 bits of each character
  void WriteLine(const std::string& line);     // line + CR LF

  std::size_t Pos() const { return pos_; }
  void Seek(std::size_t pos);  // clamped to the size
  std::size_t Size() const { return bytes_.size(); }
  const std::string& Bytes() const { return bytes_; }  // the whole content of a read stream
  bool Writable() const { return fd_ >= 0; }
  // What the stream was opened from: a path or "memory" (draw logs and diagnostics).
  const std::string& Source() const { return source_; }

  // Read stream: nothing more to do. Write stream: flush, fsync and rename over the target;
  // returns 1 when the file is in place, 0 when anything failed (the temp file is then removed).
  int Close();

  static std::shared_ptr<TStream> makeReader(std::string bytes, std::string source);
  static std::shared_ptr<TStream> makeWriter(int fd, std::string tempPath, std::string targetPath);

 private:
  TStream() = default;
  std::string bytes_;  // read content, or pending writes
  std::size_t pos_ = 0;
  int fd_ = -1;
  bool failed_ = false;
  bool closed_ = false;
  int closeResult_ = 1;  // what a repeated Close reports
  std::string tempPath_;
  std::string targetPath_;
  std::string source_;
};

using Stream = std::shared_ptr<TStream>;

// Opening. A directory, a missing file or an empty name gives none; nothing here throws.
Stream openFileRead(const std::string& path);
Stream openFileWrite(const std::string& path);
Stream openMemoryStream(std::string bytes);
std::optional<std::string> readFile(const std::string& path);
// Closes and drops the stream; the result of TStream::Close (1 when none was open).
int closeFile(Stream& stream);
// Removes what saves of `path` that never reached their rename left behind: files and symlinks
// (the link, never its target) under any temporary name, in any letter case; folders stay.
// Returns the paths removed.
std::vector<std::string> removeLeftoverTemps(const std::string& path);

// The game's free-function spellings of the stream calls; none streams read as empty.
bool streamEof(const Stream& stream);
int streamReadInt(const Stream& stream);
std::string streamReadString(const Stream& stream, int n);
std::string streamReadLine(const Stream& stream);
void streamWriteInt(const Stream& stream, int value);
void streamWriteString(const Stream& stream, const std::string& bytes);
void streamWriteLine(const Stream& stream, const std::string& line);

// Paths and directories.
// The absolute path an existing entry resolves to, case-insensitively; nullopt when missing.
std::optional<std::string> resolveExistingPath(const std::string& path);
// The absolute path to create an entry at: existing components resolved, the rest as given.
std::string resolveWritePath(const std::string& path);
// 1 when the path is a directory that can be opened, else 0.
int openDirectory(const std::string& path);
// Creates the folder (and, with recurse 1, every missing parent); 1 when it exists afterwards.
int createDirectory(const std::string& path, int recurse);
// 0 missing, 1 file, 2 directory.
int fileType(const std::string& path);
int deleteFile(const std::string& path);
// The program's folder, ending in "/".
const std::string& baseDir();
// Id 26: the per-user data folder ($XDG_DATA_HOME, else ~/.local/share) plus "/"; "" otherwise.
std::string getSpecialFolder(int id);
// Forget cached folder listings after files changed behind the layer's back.
void invalidatePathCache();
