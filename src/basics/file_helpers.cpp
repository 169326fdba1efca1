// The channel guard, line-list reading, files saved as UTF-8, and the work
// on descriptors: opening without waiting, whole writes and stale
// temporary files.
#include "basics/file_helpers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "basics/cp437.h"
#include "basics/file_layer.h"

namespace kv {

ChannelGuard::~ChannelGuard() {
  if (!open_) return;
  try {
    files_.Close(channel_);
  } catch (...) {
    // Already unwinding or closing after a failure: the first condition wins.
  }
}

void ChannelGuard::Close() {
  open_ = false;
  files_.Close(channel_);
}

int FirstFreeChannel(const FileLayer& files) {
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    if (!files.IsOpen(channel)) return channel;
  }
  throw FileError(FileCondition::FileAccessError, "no free channel");
}

std::optional<FileError> ForEachTextLine(FileLayer& files, const std::string& name,
                                         const std::function<bool(std::string&)>& take) {
  const int channel = FirstFreeChannel(files);
  files.OpenRead(name, channel);
  ChannelGuard guard(files, channel);
  std::optional<FileError> failure;
  try {
    while (!files.AtEndOfFile(channel)) {
      std::string line = files.ReadFileLine(channel);
      if (!take(line)) break;
    }
  } catch (const FileError& error) {
    if (error.Condition() != FileCondition::EndOfFile) failure = error;
  }
  guard.Close();
  return failure;
}

TextFileLines ReadTextLines(FileLayer& files, const std::string& name, std::size_t limit) {
  TextFileLines read;
  read.failure = ForEachTextLine(files, name, [&read, limit](std::string& line) {
    if (read.lines.size() >= limit) return false;
    read.lines.push_back(std::move(line));
    return read.lines.size() < limit;
  });
  return read;
}

bool TakeUtf8AsCp437(std::vector<std::string>& lines) {
  // Lines end at ASCII bytes, so the file is UTF-8 when every line is.
  // Most lines are plain ASCII: one scan for a high byte passes them.
  bool high = false;
  for (const std::string& line : lines) {
    unsigned char bits = 0;  // the bytes or-ed together: a loop the compiler widens
    for (const char c : line) bits |= static_cast<unsigned char>(c);
    if (bits < 128) continue;
    if (!IsUtf8WithHighBytes(line)) return false;
    high = true;
  }
  if (!high) return false;
  for (std::string& line : lines) line = Utf8LineToCp437(line);
  return true;
}

TextEncoding TakeFileLinesAsCp437(std::vector<std::string>& lines) {
  const bool mark = !lines.empty() && lines.front().starts_with(kUtf8ByteOrderMark);
  if (mark) lines.front().erase(0, kUtf8ByteOrderMark.size());
  if (TakeUtf8AsCp437(lines)) return mark ? TextEncoding::Utf8WithBom : TextEncoding::Utf8;
  if (!mark) return TextEncoding::Cp437;
  for (std::string& line : lines) line = Utf8LineToCp437(line);
  return TextEncoding::Utf8WithBom;
}

TextEncoding TakeFileLinesAsUtf8(std::vector<std::string>& lines) {
  const bool mark = !lines.empty() && lines.front().starts_with(kUtf8ByteOrderMark);
  if (mark) {
    lines.front().erase(0, kUtf8ByteOrderMark.size());
    return TextEncoding::Utf8WithBom;
  }
  const TextEncoding encoding = DetectEncoding(lines);
  if (encoding == TextEncoding::Cp437) {
    // Most lines are plain ASCII, the same in both: only the others change.
    for (std::string& line : lines) {
      unsigned char bits = 0;  // the bytes or-ed together: a loop the compiler widens
      for (const char c : line) bits |= static_cast<unsigned char>(c);
      if (bits >= 0x80) line = DecodeLine(line, encoding);
    }
  }
  return encoding;
}

int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

void AdviseLargePages(const void* data, std::size_t size) {
  constexpr std::size_t kLarge = std::size_t{8} << 20;
  if (size < kLarge) return;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto start = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) / page * page;
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

int ReadToEnd(int fd, std::string& contents) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) {
    // The file's bytes go straight into the string, whose pages are
    // advised before they are first touched.
    const std::size_t held = contents.size();
    contents.reserve(held + static_cast<std::size_t>(info.st_size));
    AdviseLargePages(contents.data(), contents.capacity());
    contents.resize(held + static_cast<std::size_t>(info.st_size));
    std::size_t filled = held;
    while (filled < contents.size()) {
      const ssize_t got = ::read(fd, contents.data() + filled, contents.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        const int error = got < 0 ? errno : 0;
        contents.resize(filled);
        return error;
      }
      filled += static_cast<std::size_t>(got);
    }
  }
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    contents.append(chunk, static_cast<std::size_t>(got));
  }
}

bool AsciiEqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

namespace {

bool KindAccepted(mode_t mode, OpenedKind kind) {
  return S_ISREG(mode) || (kind == OpenedKind::FileOrDevice && S_ISCHR(mode));
}

}  // namespace

int OpenWithoutWaiting(const std::string& path, int flags, OpenedKind kind, int& error) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = errno;
    // Writing to a FIFO that no one reads fails at once (ENXIO): it is a
    // file of the wrong kind, not a missing device.
    struct stat info {};
    if (error == ENXIO && ::stat(path.c_str(), &info) == 0 && !KindAccepted(info.st_mode, kind)) {
      error = 0;
    }
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !KindAccepted(info.st_mode, kind)) {
    ::close(fd);
    error = 0;
    return -1;
  }
  if ((flags & O_ACCMODE) != O_RDONLY) {
    const int status = ::fcntl(fd, F_GETFL);
    if (status != -1) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  }
  error = 0;
  return fd;
}

std::string_view MissingLineEnd(int fd, unsigned mode, long long size) {
  if (!S_ISREG(mode) || size <= 0) return {};
  char last = '\n';
  ssize_t got;
  do {
    got = ::pread(fd, &last, 1, static_cast<off_t>(size - 1));
  } while (got < 0 && errno == EINTR);
  if (got != 1 || last == '\n') return {};
  return last == '\r' ? "\n" : "\r\n";
}

}  // namespace kv
