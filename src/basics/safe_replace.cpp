// Whole-file replacement that keeps the file's identity, and the clearing
// of what killed replacements left behind.
#include "basics/safe_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "basics/file_condition.h"
#include "basics/file_helpers.h"
#include "basics/file_stamp.h"

namespace kv {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kCopySuffix = ".kvcopy";
constexpr std::string_view kCopyMark = "KV SAFE COPY";
constexpr std::size_t kTagLength = 8;

[[noreturn]] void RaiseErrno(int error_number, const std::string& path) {
  throw FileError(ConditionFromErrno(error_number, path), path, error_number);
}

void Split(const std::string& path, std::string& folder, std::string& base) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) {
    folder = ".";
    base = path;
  } else {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    base = path.substr(slash + 1);
  }
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder == ".") return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

int Lock(int fd, int operation) {
  while (::flock(fd, operation) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// Writes `data` at offset 0 onwards; returns 0 or errno.
int WriteAllAt(int fd, std::string_view data, std::size_t at = 0) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t put =
        ::pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(at + done));
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (put == 0) return ENOSPC;
    done += static_cast<std::size_t>(put);
  }
  return 0;
}

void SyncFolderNow(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

bool MayWriteFolder(const std::string& folder) {
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// The name of a replacement's own file next to `base`:
// ".<base>.<process id>.<8 letters or digits><suffix>".
std::string OwnName(const std::string& base, std::string_view suffix) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device source;
  std::string tag;
  for (std::size_t i = 0; i < kTagLength; ++i) tag += kLetters[source() % (sizeof kLetters - 1)];
  return "." + base.substr(0, 200) + "." + std::to_string(::getpid()) + "." + tag + std::string(suffix);
}

// Creates a new file of the replacement's own next to `base` in `folder`,
// locked while it is in use, so that no clearing takes it for a killed
// one. Returns the descriptor; `name` gets its path.
int CreateOwnFile(const std::string& folder, const std::string& base, std::string_view suffix,
                  mode_t mode, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = Join(folder, OwnName(base, suffix));
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd >= 0) {
      Lock(fd, LOCK_EX);  // a fresh file: no one else holds it
      return fd;
    }
    if (errno != EEXIST && errno != EINTR) return -errno;
  }
  return -EEXIST;
}

bool IsTag(std::string_view tag) {
  if (tag.size() != kTagLength) return false;
  for (const char c : tag) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

bool IsDigits(std::string_view text) {
  if (text.empty() || text.size() > 10) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

struct OwnFileName {
  bool matches = false;
  bool copy = false;      // a safe copy, not a temporary file
  long process_id = 0;    // 0: a name of the older form, without one
};

// Reads a name of a replacement's own file: ".<base>.<pid>.<tag>.tmp",
// ".<base>.<pid>.<tag>.kvcopy", or the older ".<base>.<tag>.tmp".
OwnFileName ReadOwnName(std::string_view name) {
  OwnFileName read;
  if (name.size() < 2 || name[0] != '.') return read;
  std::string_view rest = name;
  if (rest.ends_with(kCopySuffix)) {
    read.copy = true;
    rest.remove_suffix(kCopySuffix.size());
  } else if (rest.ends_with(kTemporarySuffix)) {
    rest.remove_suffix(kTemporarySuffix.size());
  } else {
    return read;
  }
  if (rest.size() < kTagLength + 3 || rest[rest.size() - kTagLength - 1] != '.') return read;
  if (!IsTag(rest.substr(rest.size() - kTagLength))) return read;
  rest.remove_suffix(kTagLength + 1);
  const auto dot = rest.rfind('.');
  if (dot != std::string_view::npos && dot > 1 && IsDigits(rest.substr(dot + 1))) {
    read.process_id = std::strtol(std::string(rest.substr(dot + 1)).c_str(), nullptr, 10);
    rest = rest.substr(0, dot);
  } else if (read.copy) {
    return read;  // a safe copy always carries its writer's process id
  }
  read.matches = rest.size() > 1;  // "." and a base of at least one character
  return read;
}

bool ProcessGone(long process_id) {
  if (process_id <= 0) return false;
  return ::kill(static_cast<pid_t>(process_id), 0) != 0 && errno == ESRCH;
}

struct SafeCopy {
  std::string target;
  std::size_t old_size = 0;
  std::size_t new_size = 0;
  std::uint64_t new_fingerprint = 0;
  std::string old_bytes;
  bool whole = false;  // the copy was written to its end
};

// Writes the contents to `fd`, from the file's start when `from_start`,
// else where it stands, up to `limit` bytes. Returns the first error.
int WriteContents(int fd, const ContentsWriter& contents, bool from_start,
                  std::size_t limit = std::string_view::npos) {
  int error = 0;
  std::size_t done = 0;
  contents([&](std::string_view piece) {
    if (error != 0 || done >= limit) return;
    piece = piece.substr(0, limit - done);
    error = from_start ? WriteAllAt(fd, piece, done) : WriteAll(fd, piece.data(), piece.size());
    done += piece.size();
  });
  return error;
}

FileStamp StampOfContents(const ContentsWriter& contents) {
  FileStamp stamp;
  contents([&](std::string_view piece) { stamp.Add(piece); });
  return stamp;
}

std::string CopyHeader(const std::string& target, std::size_t old_size, const FileStamp& contents) {
  char numbers[80];
  std::snprintf(numbers, sizeof numbers, "%zu %llu %016llx", old_size,
                static_cast<unsigned long long>(contents.size),
                static_cast<unsigned long long>(contents.content_hash));
  return std::string(kCopyMark) + "\n" + target + "\n" + numbers + "\n";
}

bool ReadCopy(std::string_view bytes, SafeCopy& copy) {
  const auto first = bytes.find('\n');
  if (first == std::string_view::npos || bytes.substr(0, first) != kCopyMark) return false;
  const auto second = bytes.find('\n', first + 1);
  if (second == std::string_view::npos) return false;
  const auto third = bytes.find('\n', second + 1);
  if (third == std::string_view::npos) return false;
  copy.target = std::string(bytes.substr(first + 1, second - first - 1));
  const std::string numbers(bytes.substr(second + 1, third - second - 1));
  unsigned long long fingerprint = 0;
  if (std::sscanf(numbers.c_str(), "%zu %zu %llx", &copy.old_size, &copy.new_size, &fingerprint) != 3) {
    return false;
  }
  copy.new_fingerprint = fingerprint;
  copy.old_bytes = std::string(bytes.substr(third + 1));
  copy.whole = copy.old_bytes.size() == copy.old_size;
  return !copy.target.empty() && copy.target[0] == '/';
}

std::string RealFolder(const std::string& folder) {
  char* real = ::realpath(folder.c_str(), nullptr);
  if (real == nullptr) return {};
  std::string result = real;
  std::free(real);
  return result;
}

// Puts a killed in-place write right: the old bytes back unless the new
// ones were all written. Returns true when the copy may go.
bool SettleCopy(const SafeCopy& copy) {
  if (!copy.whole) return true;  // killed while copying: the file was not touched yet
  const int fd = ::open(copy.target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT;
  struct stat info {};
  std::string now;
  bool settled = false;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ReadToEnd(fd, now) == 0) {
    if ((now.size() == copy.new_size && StampOf(now).content_hash == copy.new_fingerprint) || now == copy.old_bytes) {
      settled = true;
    } else {
      settled = WriteAllAt(fd, copy.old_bytes) == 0 &&
                ::ftruncate(fd, static_cast<off_t>(copy.old_bytes.size())) == 0 && ::fsync(fd) == 0;
    }
  }
  ::close(fd);
  return settled;
}

void WriteInPlace(const std::string& path, const std::string& folder, const std::string& base,
                  const ContentsWriter& contents, const ReplaceObserver& observer) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) RaiseErrno(errno, path);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  std::string old;
  if (const int error = ReadToEnd(fd, old); error != 0) RaiseErrno(error, path);

  const std::string copy_folder = MayWriteFolder(folder) ? folder : PrivateCopyFolder();
  if (copy_folder.empty()) RaiseErrno(EACCES, path);
  std::string copy_name;
  const int copy_fd = CreateOwnFile(copy_folder, base, kCopySuffix, 0600, copy_name);
  if (copy_fd < 0) RaiseErrno(-copy_fd, path);
  struct CopyCloser {
    int fd;
    ~CopyCloser() { ::close(fd); }
  } copy_closer{copy_fd};
  const std::string target = Join(RealFolder(folder), base);
  const FileStamp made = StampOfContents(contents);
  std::string copy = CopyHeader(target, old.size(), made);
  copy += old;
  int error = WriteAll(copy_fd, copy.data(), copy.size());
  if (error == 0 && ::fsync(copy_fd) != 0) error = errno;
  copy.clear();
  copy.shrink_to_fit();
  if (error != 0) {
    ::unlink(copy_name.c_str());
    RaiseErrno(error, path);
  }
  SyncFolderNow(copy_folder);
  if (observer) observer(ReplaceStep::SafeCopyWritten);

  if (observer) {
    error = WriteContents(fd, contents, true, made.size / 2);
    if (error == 0) observer(ReplaceStep::HalfWrittenInPlace);
  }
  if (error == 0) error = WriteContents(fd, contents, true);
  if (error == 0 && ::ftruncate(fd, static_cast<off_t>(made.size)) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error != 0) {
    // The old bytes go back where they stood; they fit, since the space
    // they took is still the file's. Should even that fail, the copy stays
    // for the next start to put back.
    if (WriteAllAt(fd, old) == 0 && ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 &&
        ::fsync(fd) == 0) {
      ::unlink(copy_name.c_str());
    }
    RaiseErrno(error, path);
  }
  if (observer) observer(ReplaceStep::WrittenInPlace);
  ::unlink(copy_name.c_str());
}

void WriteToDevice(const std::string& path, const ContentsWriter& contents) {
  int error = 0;
  const int fd = OpenWithoutWaiting(path, O_WRONLY, OpenedKind::FileOrDevice, error);
  if (fd < 0) {
    if (error == 0) throw FileError(FileCondition::FileAccessError, path);
    RaiseErrno(error, path);
  }
  error = WriteContents(fd, contents, false);
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) RaiseErrno(error, path);
}

enum class Renamed { Done, KeepsNoIdentity };

Renamed WriteAndRename(const std::string& path, const std::string& folder, const std::string& base,
                       const ContentsWriter& contents, const struct stat* old,
                       const ReplaceObserver& observer, bool sync_folder = true) {
  std::string temp;
  const int fd = CreateOwnFile(folder, base, kTemporarySuffix, 0666, temp);
  if (fd < 0) RaiseErrno(-fd, path);
  int error = 0;
  if (old != nullptr) {
    struct stat made {};
    // The new file must be the old one's owner's and group's, or the
    // rename would hand the file to this user.
    if (::fstat(fd, &made) != 0 ||
        ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
         ::fchown(fd, old->st_uid, old->st_gid) != 0)) {
      ::close(fd);
      ::unlink(temp.c_str());
      return Renamed::KeepsNoIdentity;
    }
    ::fchmod(fd, old->st_mode & 07777);
  }
  error = WriteContents(fd, contents, false);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error == 0 && observer) observer(ReplaceStep::TemporaryWritten);
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  // The lock goes with the descriptor, after the rename.
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    RaiseErrno(error, path);
  }
  if (sync_folder) SyncFolderNow(folder);  // the new name itself durable; a failure changes nothing
  return Renamed::Done;
}

}  // namespace

std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t got = ::readlink(current.c_str(), target.data(), target.size());
    if (got < 0) RaiseErrno(errno, path);
    if (static_cast<std::size_t>(got) >= target.size()) continue;  // changed meanwhile: read again
    const std::string next(target.data(), static_cast<std::size_t>(got));
    if (next.empty()) RaiseErrno(ENOENT, path);
    if (next[0] == '/') {
      current = next;
    } else {
      std::string folder, base;
      Split(current, folder, base);
      current = Join(folder, next);
    }
  }
  RaiseErrno(ELOOP, path);
}

namespace {

// Where the user's safe copies may go, best first: the user's state folder,
// then a folder of the user's own in the temporary folder.
std::vector<std::string> PrivateCopyCandidates() {
  std::vector<std::string> candidates;
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg != nullptr && xdg[0] == '/') {
    candidates.push_back(std::string(xdg) + "/kv");
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    candidates.push_back(std::string(home) + "/.local/state/kv");
  }
  const char* temp = std::getenv("TMPDIR");
  const std::string temp_folder = temp != nullptr && temp[0] == '/' ? temp : "/tmp";
  candidates.push_back(temp_folder + "/kv-copies-" + std::to_string(::geteuid()));
  return candidates;
}

// True when `folder` is a folder of the user's alone (not a link).
bool IsPrivateFolder(const std::string& folder) {
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & 0077) == 0;
}

void MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
       slash = folder.find('/', slash + 1)) {
    ::mkdir(folder.substr(0, slash).c_str(), 0755);
  }
  ::mkdir(folder.c_str(), 0700);
}

}  // namespace

std::string PrivateCopyFolder(bool make) {
  for (const std::string& folder : PrivateCopyCandidates()) {
    if (make) MakeFolders(folder);
    if (IsPrivateFolder(folder)) return folder;
  }
  return {};
}

void ReplaceFileAt(const std::string& name, std::string_view contents, const ReplaceObserver& observer) {
  ReplaceFileInPieces(name, [contents](const ContentsPut& put) { put(contents); }, observer);
}

namespace {

// A replacement; `one_of_many` when the caller clears the folder's killed
// rewrites and syncs the folder itself, once for all its files.
void Replace(const std::string& name, const ContentsWriter& contents, const ReplaceObserver& observer,
             bool one_of_many) {
  const std::string path = FollowLinks(name);
  std::string folder, base;
  Split(path, folder, base);
  if (base.empty() || base == "." || base == "..") throw FileError(FileCondition::BadFileName, path);
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) throw FileError(FileCondition::FileAccessError, path, EISDIR);
  // A device (a printer port, a full disk, a pipe) cannot be replaced:
  // renaming over it would take away the device itself. It gets the
  // contents as it would get any write.
  if (exists && !S_ISREG(old.st_mode)) {
    WriteToDevice(path, contents);
    return;
  }
  if (exists) {
    // A file its user may not write is never replaced, whatever the
    // folder allows; a file with no write bit at all is read-only even for
    // the system's administrator.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) RaiseErrno(errno, path);
    if ((old.st_mode & 0222) == 0) RaiseErrno(EACCES, path);
  }

  if (!one_of_many) ClearKilledRewrites(folder);
  const bool rename_keeps_identity = !exists || (old.st_nlink <= 1 && MayWriteFolder(folder));
  if (rename_keeps_identity && WriteAndRename(path, folder, base, contents, exists ? &old : nullptr, observer,
                                              !one_of_many) == Renamed::Done) {
    return;
  }
  WriteInPlace(path, folder, base, contents, observer);
}

}  // namespace

void ReplaceFileInPieces(const std::string& name, const ContentsWriter& contents,
                         const ReplaceObserver& observer) {
  Replace(name, contents, observer, false);
}

void ReplaceFileOfMany(const std::string& path, std::string_view contents) {
  Replace(path, [contents](const ContentsPut& put) { put(contents); }, {}, true);
}

void SyncFolder(const std::string& folder) { SyncFolderNow(folder); }

void ClearKilledRewrites(const std::string& folder_in) {
  if (folder_in.empty()) return;
  const std::string folder = folder_in;
  bool is_private = false;
  for (const std::string& candidate : PrivateCopyCandidates()) {
    is_private = is_private || (IsPrivateFolder(candidate) && RealFolder(candidate) == RealFolder(folder));
  }
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.' && ReadOwnName(entry->d_name).matches) names.emplace_back(entry->d_name);
  }
  ::closedir(dir);

  const std::time_t now = std::time(nullptr);
  const auto stale_seconds = std::chrono::seconds(kStaleTemporaryAge).count();
  const std::string real_folder = is_private ? std::string() : RealFolder(folder);
  for (const std::string& name : names) {
    const OwnFileName own = ReadOwnName(name);
    const std::string path = Join(folder, name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) continue;
    struct stat info {};
    // A replacement holds a lock on its own file while it works; one whose
    // process is gone was killed, and one of the older names without a
    // process id counts as killed after some minutes.
    const bool abandoned = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                           (ProcessGone(own.process_id) || now - info.st_mtime > stale_seconds) &&
                           ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (abandoned && !own.copy) {
      ::unlink(path.c_str());
    } else if (abandoned && info.st_uid == ::geteuid()) {
      std::string bytes;
      SafeCopy copy;
      if (ReadToEnd(fd, bytes) == 0 && ReadCopy(bytes, copy)) {
        std::string target_folder, target_base;
        Split(copy.target, target_folder, target_base);
        if ((is_private || RealFolder(target_folder) == real_folder) && SettleCopy(copy)) {
          ::unlink(path.c_str());
        }
      } else {
        ::unlink(path.c_str());  // killed before its heading was written: nothing was touched
      }
    }
    ::close(fd);
  }
}

void ClearKilledRewritesAtStart() {
  ClearKilledRewrites(".");
  for (const std::string& folder : PrivateCopyCandidates()) {
    if (IsPrivateFolder(folder)) ClearKilledRewrites(folder);
  }
}

}  // namespace kv
