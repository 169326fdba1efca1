// The disk file layer: numbered channels over POSIX files, safe
// replacement and locked appends.
#include "basics/file_layer.h"
#include "basics/local_paths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "basics/file_condition.h"
#include "basics/file_helpers.h"
#include "basics/open_beneath.h"
#include "basics/safe_replace.h"

namespace kv {

void FileLayer::WriteLine(int channel, std::string_view text) {
  std::string line;
  line.reserve(text.size() + 2);
  line.append(text);
  line.append("\r\n");
  WriteText(channel, line);
}

void FileLayer::OpenReadBeneath(const std::string& name, const std::vector<std::string>& /*folders*/,
                                int channel) {
  if (IsCompletePath(name)) throw FileError(FileCondition::FileAccessError, name, EACCES);
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = name.find_first_of("\\/", start);
    if (name.substr(start, end == std::string::npos ? std::string::npos : end - start) == "..") {
      throw FileError(FileCondition::FileAccessError, name, EACCES);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  OpenRead(name, channel);
}

std::string FileLayer::ReadWholeFile(const std::string& name) {
  const int channel = FirstFreeChannel(*this);
  OpenRead(name, channel);
  std::string contents;
  try {
    while (!AtEndOfFile(channel)) {
      contents += ReadFileLine(channel);
      contents += "\r\n";
    }
  } catch (...) {
    Close(channel);
    throw;
  }
  Close(channel);
  return contents;
}

void FileLayer::RewriteUnderLock(
    const std::string& name,
    const std::function<std::string(std::string_view current)>& make_new_contents) {
  std::string current = ReadWholeFile(name);
  std::string contents = make_new_contents(current);
  current.clear();
  current.shrink_to_fit();
  ReplaceFile(name, contents);
}

void FileLayer::RewriteUnderLockInPieces(
    const std::string& name,
    const std::function<ContentsWriter(const NextPiece& next_piece)>& make_new_contents) {
  RewriteUnderLock(name, [&](std::string_view current) {
    bool given = false;
    const ContentsWriter writer = make_new_contents([&]() -> std::string_view {
      if (given) return {};
      given = true;
      return current;
    });
    std::string contents;
    writer([&](std::string_view piece) { contents.append(piece); });
    return contents;
  });
}

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::size_t kWriteFlushAt = 64 * 1024;
constexpr std::size_t kRewritePiece = 1024 * 1024;
// A line longer than this is not text; reading it raises BufferOverflow
// instead of growing without bound (a device or a huge binary file).
constexpr std::size_t kMaxLineBytes = 1024 * 1024;

[[noreturn]] void Raise(FileCondition condition, const std::string& detail) {
  throw FileError(condition, detail);
}

[[noreturn]] void RaiseErrno(int error_number, const std::string& path) {
  throw FileError(ConditionFromErrno(error_number, path), path, error_number);
}

// True while `fd` is still the file at `path`: a rewrite renames a new
// file over the old one, and a lock on the old one then guards nothing.
bool StillAtPath(int fd, const std::string& path) {
  struct stat open_file {}, named {};
  if (::fstat(fd, &open_file) != 0 || ::stat(path.c_str(), &named) != 0) return false;
  return open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

// Takes a flock; returns 0 or errno.
int Lock(int fd, int operation) {
  while (::flock(fd, operation) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}
}  // namespace

namespace {

enum class ChannelMode { Closed, Read, Write };

struct Channel {
  ChannelMode mode = ChannelMode::Closed;
  int fd = -1;
  std::string path;
  std::string buffer;     // bytes read ahead, or bytes waiting to be written
  std::size_t read_position = 0;
  bool end_reached = false;
  // How the file's lines end, told by the first line end read: a line
  // feed (after a carriage return or alone), or a carriage return alone,
  // as old editors of one system wrote them.
  enum class LineEnds { NotYetSeen, LineFeed, CarriageReturn } line_ends = LineEnds::NotYetSeen;
  bool failed = false;    // a write failure has been raised already
  FileCondition failure = FileCondition::DiskFull;
};

class DiskFileLayer : public FileLayer {
 public:
  DiskFileLayer() = default;
  DiskFileLayer(const DiskFileLayer&) = delete;
  DiskFileLayer& operator=(const DiskFileLayer&) = delete;

  ~DiskFileLayer() override {
    // Last resort: write what is waiting, without raising.
    for (Channel& ch : channels_) {
      if (ch.mode == ChannelMode::Closed) continue;
      if (ch.mode == ChannelMode::Write && !ch.failed) {
        WriteAll(ch.fd, ch.buffer.data(), ch.buffer.size());
      }
      ::close(ch.fd);
    }
  }

  void OpenRead(const std::string& name, int channel) override {
    Channel& ch = FreeChannel(channel);
    const std::string path = ResolvePath(name);
    Take(ch, OpenPath(path, O_RDONLY), path, ChannelMode::Read);
  }

  void OpenReadBeneath(const std::string& name, const std::vector<std::string>& folders,
                       int channel) override {
    Channel& ch = FreeChannel(channel);
    int error = 0;
    const int fd = OpenFileBeneath(folders, name, error);
    if (fd < 0) {
      if (error == ENOENT) Raise(FileCondition::FileNotFound, name);
      RaiseErrno(error, name);
    }
    Take(ch, fd, name, ChannelMode::Read);
  }

  void OpenWrite(const std::string& name, int channel) override {
    Channel& ch = FreeChannel(channel);
    const std::string path = ResolvePath(name);
    Take(ch, OpenPath(path, O_WRONLY | O_CREAT | O_TRUNC), path, ChannelMode::Write);
  }

  void OpenAppend(const std::string& name, int channel) override {
    Channel& ch = FreeChannel(channel);
    const std::string path = ResolvePath(name);
    Take(ch, OpenPath(path, O_WRONLY | O_CREAT | O_APPEND), path, ChannelMode::Write);
  }

  std::string ReadFileLine(int channel) override {
    Channel& ch = OpenChannel(channel, ChannelMode::Read);
    if (ch.line_ends == Channel::LineEnds::NotYetSeen) SeeLineEnds(ch);
    const bool carriage_returns = ch.line_ends == Channel::LineEnds::CarriageReturn;
    std::size_t searched = ch.read_position;
    for (;;) {
      const auto line_end = ch.buffer.find(carriage_returns ? '\r' : '\n', searched);
      // A carriage return at the end of what is read ahead may have its
      // line feed still to come.
      if (carriage_returns && line_end != std::string::npos && line_end + 1 == ch.buffer.size() &&
          !ch.end_reached) {
        searched = line_end - ch.read_position;
        Fill(ch);
        searched += ch.read_position;
        continue;
      }
      if (line_end != std::string::npos) {
        std::size_t end = line_end;
        if (!carriage_returns && end > ch.read_position && ch.buffer[end - 1] == '\r') --end;
        std::string line = ch.buffer.substr(ch.read_position, end - ch.read_position);
        ch.read_position = line_end + 1;
        if (carriage_returns && ch.read_position < ch.buffer.size() && ch.buffer[ch.read_position] == '\n') {
          ++ch.read_position;
        }
        return line;
      }
      if (ch.buffer.size() - ch.read_position > kMaxLineBytes) {
        Raise(FileCondition::BufferOverflow, ch.path);
      }
      if (ch.end_reached) {
        if (ch.read_position == ch.buffer.size()) Raise(FileCondition::EndOfFile, ch.path);
        // A last line without a line end is still a line.
        std::string line = ch.buffer.substr(ch.read_position);
        ch.read_position = ch.buffer.size();
        return line;
      }
      searched = ch.buffer.size() - ch.read_position;
      Fill(ch);
      searched += ch.read_position;
    }
  }

  bool AtEndOfFile(int channel) override {
    Channel& ch = OpenChannel(channel, ChannelMode::Read);
    while (ch.read_position == ch.buffer.size() && !ch.end_reached) Fill(ch);
    return ch.read_position == ch.buffer.size();
  }

  void WriteText(int channel, std::string_view text) override {
    Channel& ch = OpenChannel(channel, ChannelMode::Write);
    if (ch.failed) Raise(ch.failure, ch.path);
    ch.buffer.append(text);
    if (ch.buffer.size() >= kWriteFlushAt) Flush(ch);
  }

  void Close(int channel) override {
    Channel& ch = OpenChannel(channel, std::nullopt);
    int error = 0;
    if (ch.mode == ChannelMode::Write && !ch.failed) {
      error = WriteAll(ch.fd, ch.buffer.data(), ch.buffer.size());
    }
    if (::close(ch.fd) != 0 && error == 0 && ch.mode == ChannelMode::Write && !ch.failed &&
        errno != EINTR) {
      error = errno;
    }
    const std::string path = ch.path;
    ch = Channel{};
    if (error != 0) RaiseErrno(error, path);
  }

  void CloseAll() override {
    std::optional<FileError> first;
    for (int channel = 1; channel <= kChannelCount; ++channel) {
      if (!IsOpen(channel)) continue;
      try {
        Close(channel);
      } catch (const FileError& error) {
        if (!first) first = error;
      }
    }
    if (first) throw *first;
  }

  bool OnLocalDisk() const override { return true; }
  bool IsOpen(int channel) const override {
    return channel >= 1 && channel <= kChannelCount &&
           channels_[channel - 1].mode != ChannelMode::Closed;
  }

  void DeleteFile(const std::string& name) override {
    const std::string path = ResolvePath(name);
    if (::unlink(path.c_str()) != 0) RaiseErrno(errno, path);
  }

  bool FileExists(const std::string& name) override {
    std::string path;
    try {
      path = ResolvePath(name);
    } catch (const FileError&) {
      return false;
    }
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
  }

  void ReplaceFile(const std::string& name, std::string_view contents) override {
    ReplaceFileAt(ResolvePath(name), contents);
  }

  void AppendRecord(const std::string& name, std::string_view record,
                    std::string_view heading) override {
    Append(name, record, heading, TornTail::End);
  }

  void AppendLogRecord(const std::string& name, std::string_view record,
                       std::string_view heading) override {
    Append(name, record, heading, TornTail::Drop);
  }

  // What an append does with a last line that has no line end.
  enum class TornTail { End, Drop };

  void Append(const std::string& name, std::string_view record, std::string_view heading, TornTail torn) {
    const std::string path = ResolvePath(name);
    int error = 0;
    const int fd = OpenForAppending(path, error);
    struct stat info {};
    if (error == 0 && ::fstat(fd, &info) != 0) error = errno;
    if (error == 0 && torn == TornTail::Drop && S_ISREG(info.st_mode) && info.st_size > 0) {
      const long long whole = WholeLinesSize(fd, info.st_size);
      if (whole < info.st_size && ::ftruncate(fd, static_cast<off_t>(whole)) == 0) info.st_size = whole;
    }
    if (error == 0) {
      std::string block;
      if (info.st_size == 0) block.append(heading);
      // A last line left without its line end (a file edited by hand) is
      // ended first, so the record stands on a line of its own.
      block.append(MissingLineEnd(fd, info.st_mode, info.st_size));
      block.append(record);
      error = WriteAll(fd, block.data(), block.size());
      // A record that could not be written whole is taken back, so the
      // file never keeps half a line.
      if (error != 0) {
        if (::ftruncate(fd, info.st_size) != 0) {
          // Nothing more can be done; the condition below is raised anyway.
        }
      }
    }
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error != 0) RaiseErrno(error, path);
  }

  std::string ReadWholeFile(const std::string& name) override {
    const std::string path = ResolvePath(name);
    int error = 0;
    const int fd = OpenLocked(path, O_RDONLY, LOCK_SH, error);
    std::string contents;
    if (error == 0) error = ReadToEnd(fd, contents);
    ::close(fd);
    if (error != 0) RaiseErrno(error, path);
    return contents;
  }

  void RewriteUnderLock(
      const std::string& name,
      const std::function<std::string(std::string_view current)>& make_new_contents) override {
    const std::string path = ResolvePath(name);
    const RewriteHold hold(path);
    const int fd = hold.fd;
    std::string current;
    if (const int error = ReadToEnd(fd, current); error != 0) RaiseErrno(error, path);
    std::string contents = make_new_contents(current);
    current.clear();
    current.shrink_to_fit();
    ReplaceFileAt(path, contents);
  }

  void RewriteUnderLockInPieces(
      const std::string& name,
      const std::function<ContentsWriter(const NextPiece& next_piece)>& make_new_contents) override {
    const std::string path = ResolvePath(name);
    const RewriteHold hold(path);
    const int fd = hold.fd;
    std::string buffer(kRewritePiece, '\0');
    const ContentsWriter writer = make_new_contents([&]() -> std::string_view {
      for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got >= 0) return std::string_view(buffer.data(), static_cast<std::size_t>(got));
        if (errno != EINTR) RaiseErrno(errno, path);
      }
    });
    std::string().swap(buffer);
    ReplaceFileInPieces(path, writer);
  }

 private:
  // A rewrite's hold on its file: opened and locked exclusively, so no
  // append or other rewrite comes between the reading and the rename; the
  // lock is let go when the descriptor closes, after the rename.
  struct RewriteHold {
    int fd;
    explicit RewriteHold(const std::string& path) {
      int error = 0;
      fd = OpenLocked(path, O_RDONLY, LOCK_EX, error);
      if (error != 0) {
        ::close(fd);
        RaiseErrno(error, path);
      }
    }
    ~RewriteHold() { ::close(fd); }
    RewriteHold(const RewriteHold&) = delete;
    RewriteHold& operator=(const RewriteHold&) = delete;
  };

  // Opens `path` and takes the lock, reopening when a rewrite replaced the
  // file while this one waited for it. Opening failures raise; a failing
  // lock leaves its errno in `error` with the file open.
  static int OpenLocked(const std::string& path, int flags, int operation, int& error) {
    for (;;) {
      const int fd = OpenPath(path, flags);
      error = Lock(fd, operation);
      if (error != 0 || StillAtPath(fd, path)) return fd;
      ::close(fd);
    }
  }

  // The bytes of the file up to and with its last line end (0 for none).
  static long long WholeLinesSize(int fd, long long size) {
    char piece[4096];
    for (long long end = size; end > 0;) {
      const long long start = end > static_cast<long long>(sizeof piece) ? end - static_cast<long long>(sizeof piece) : 0;
      const ssize_t got = ::pread(fd, piece, static_cast<std::size_t>(end - start), static_cast<off_t>(start));
      if (got < 0 && errno == EINTR) continue;
      if (got != end - start) return size;  // unreadable: keep the file as it is
      for (long long i = got - 1; i >= 0; --i) {
        if (piece[i] == '\n') return start + i + 1;
      }
      end = start;
    }
    return 0;
  }

  // Opens a record file locked for appending, for reading too where that
  // is allowed, so that its last byte can be looked at.
  static int OpenForAppending(const std::string& path, int& error) {
    try {
      return OpenLocked(path, O_RDWR | O_CREAT | O_APPEND, LOCK_EX, error);
    } catch (const FileError& refused) {
      if (refused.ErrorNumber() != EACCES) throw;
    }
    return OpenLocked(path, O_WRONLY | O_CREAT | O_APPEND, LOCK_EX, error);
  }

  static void CheckRange(int channel) {
    if (channel < 1 || channel > kChannelCount) {
      Raise(FileCondition::BadFileName, "channel " + std::to_string(channel));
    }
  }

  // A channel that may be opened; an open one raises "File already open".
  Channel& FreeChannel(int channel) {
    CheckRange(channel);
    Channel& ch = channels_[channel - 1];
    if (ch.mode != ChannelMode::Closed) {
      Raise(FileCondition::FileAccessError, "file already open on channel " + std::to_string(channel));
    }
    return ch;
  }

  // An open channel, opened in `mode` when one is given.
  Channel& OpenChannel(int channel, std::optional<ChannelMode> mode) {
    CheckRange(channel);
    Channel& ch = channels_[channel - 1];
    if (ch.mode == ChannelMode::Closed) {
      Raise(FileCondition::BadFileName, "channel " + std::to_string(channel) + " is not open");
    }
    if (mode && ch.mode != *mode) Raise(FileCondition::FileAccessError, ch.path);
    return ch;
  }

  // Opens without waiting: a file to read must be a regular file, one to
  // write may also be a device; anything else (a folder, a FIFO) raises
  // FileAccessError.
  static int OpenPath(const std::string& path, int flags) {
    const OpenedKind kind =
        (flags & O_ACCMODE) == O_RDONLY ? OpenedKind::RegularFile : OpenedKind::FileOrDevice;
    int error = 0;
    const int fd = OpenWithoutWaiting(path, flags, kind, error);
    if (fd >= 0) return fd;
    if (error != 0) RaiseErrno(error, path);
    Raise(FileCondition::FileAccessError, path);
  }

  static void Take(Channel& ch, int fd, const std::string& path, ChannelMode mode) {
    ch = Channel{};
    ch.mode = mode;
    ch.fd = fd;
    ch.path = path;
  }

  // Reads ahead until it is known how the file's lines end: in carriage
  // returns alone when a carriage return comes and no line feed is in what
  // is read ahead with it (so a stray carriage return inside a line of an
  // ordinary file stays part of the line).
  static void SeeLineEnds(Channel& ch) {
    for (;;) {
      const std::string_view ahead = std::string_view(ch.buffer).substr(ch.read_position);
      if (ahead.find('\n') != std::string_view::npos) {
        ch.line_ends = Channel::LineEnds::LineFeed;
        return;
      }
      const auto carriage_return = ahead.find('\r');
      if (carriage_return != std::string_view::npos &&
          (carriage_return + 1 < ahead.size() || ch.end_reached)) {
        ch.line_ends = Channel::LineEnds::CarriageReturn;
        return;
      }
      if (ch.end_reached || ahead.size() > kMaxLineBytes) {
        ch.line_ends = Channel::LineEnds::LineFeed;
        return;
      }
      Fill(ch);
    }
  }

  static void Fill(Channel& ch) {
    if (ch.read_position > 0) {
      ch.buffer.erase(0, ch.read_position);
      ch.read_position = 0;
    }
    // Read on the stack and keep only what came: growing the buffer by a
    // whole chunk first would clear a chunk of memory at every read.
    char chunk[kReadChunk];
    ssize_t got;
    do {
      got = ::read(ch.fd, chunk, sizeof chunk);
    } while (got < 0 && errno == EINTR);
    const int error = errno;
    if (got > 0) ch.buffer.append(chunk, static_cast<std::size_t>(got));
    if (got < 0) RaiseErrno(error, ch.path);
    if (got == 0) ch.end_reached = true;
  }

  static void Flush(Channel& ch) {
    const int error = WriteAll(ch.fd, ch.buffer.data(), ch.buffer.size());
    ch.buffer.clear();
    if (error != 0) {
      ch.failed = true;
      ch.failure = ConditionFromErrno(error, ch.path);
      Raise(ch.failure, ch.path);
    }
  }

  std::array<Channel, kChannelCount> channels_;
};

}  // namespace

std::unique_ptr<FileLayer> MakeDiskFileLayer() { return std::make_unique<DiskFileLayer>(); }

}  // namespace kv
