// The stamp of a file on the disk: its size and a hash of its bytes, read
// through the same name lookup as every other file operation.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "basics/file_stamp.h"

#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "basics/local_paths.h"

namespace kv {

namespace {

// FNV-1a, 64 bits: a change of any byte changes the hash.
constexpr std::uint64_t kHashPrime = 1099511628211ull;

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

void FileStamp::Add(std::string_view bytes) {
  for (const char c : bytes) {
    content_hash ^= static_cast<unsigned char>(c);
    content_hash *= kHashPrime;
  }
  size += bytes.size();
}

FileStamp StampOf(std::string_view bytes) {
  FileStamp stamp;
  stamp.Add(bytes);
  return stamp;
}

std::optional<FileStamp> FileLayer::Stamp(const std::string& name) {
  std::string path;
  try {
    path = ResolvePath(name);
  } catch (const FileError&) {
    return std::nullopt;
  }
  // Opened without waiting, and only a regular file is read: a FIFO or a
  // device under the name has no stamp.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  struct stat status {};
  if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  FileStamp stamp;
  char buffer[1 << 14];
  for (;;) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    stamp.Add(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  return stamp;
}

}  // namespace kv
