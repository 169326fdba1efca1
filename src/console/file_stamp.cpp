// The stamp of a file on the disk: its size and a hash of its bytes, read
// through the same name lookup as every other file operation.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "console/file_condition.h"
#include "console/file_layer.h"

namespace kv {

namespace {

// FNV-1a, 64 bits: a change of any byte changes the hash.
constexpr std::uint64_t kHashStart = 14695981039346656037ull;
constexpr std::uint64_t kHashPrime = 1099511628211ull;

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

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
  stamp.content_hash = kHashStart;
  char buffer[1 << 14];
  for (;;) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    for (ssize_t i = 0; i < got; ++i) {
      stamp.content_hash ^= static_cast<unsigned char>(buffer[i]);
      stamp.content_hash *= kHashPrime;
    }
    stamp.size += static_cast<std::uint64_t>(got);
  }
  return stamp;
}

}  // namespace kv
