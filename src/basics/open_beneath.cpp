// Opening a named file beneath allowed folders, one part at a time.
#include "basics/open_beneath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <optional>

#include "basics/file_condition.h"
#include "basics/file_helpers.h"
#include "basics/file_layer.h"
#include "basics/local_paths.h"

namespace kv {
namespace {

// One count for links followed and opens tried again within a single Walk: the 40th still passes,
// the 41st link ends in ELOOP, so two links that point at each other cannot keep the loop going.
constexpr int kMostLinks = 40;

struct Root {
  std::string real;  // the folder's real path: no links, no ".."
  int fd = -1;
};

// Owns the descriptors in its list and closes them on every return of OpenFileBeneath. A Root
// closes nothing itself, so it can be moved into the list without losing its descriptor.
struct Roots {
  std::vector<Root> list;
  ~Roots() {
    for (const Root& root : list) ::close(root.fd);
  }
};

// Empty parts and "." are dropped, so "a//./b" gives {"a", "b"}; ".." is kept for the caller to
// judge.
std::vector<std::string> SplitParts(std::string_view name, std::string_view separators) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = name.find_first_of(separators, start);
    const std::string_view part =
        name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!part.empty() && part != ".") parts.emplace_back(part);
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// `path` (complete) with "." and ".." taken away as written.
std::vector<std::string> LexicalParts(std::string_view path) {
  std::vector<std::string> parts;
  for (std::string& part : SplitParts(path, "/")) {
    if (part == "..") {
      // A ".." at the top has nothing to take away: "/../a" gives {"a"}.
      if (!parts.empty()) parts.pop_back();
    } else {
      parts.push_back(std::move(part));
    }
  }
  return parts;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string path;
  for (const std::string& part : parts) path += "/" + part;
  return path.empty() ? "/" : path;
}

// The first entry of the open folder `dir_fd` (in sorted order) whose
// name is one of `forms` without regard to letter case.
std::optional<std::string> FindIgnoringCase(int dir_fd, const std::vector<std::string>& forms) {
  // Opened afresh and not with dup, because a duplicate shares its read position with the
  // original, and a second listing would then start where the first one ended.
  const int list_fd = ::openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (list_fd < 0) return std::nullopt;
  DIR* dir = ::fdopendir(list_fd);
  if (dir == nullptr) {
    ::close(list_fd);
    return std::nullopt;
  }
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    const auto matching = [name](const std::string& form) { return AsciiEqualIgnoringCase(name, form); };
    if (name == "." || name == ".." || std::none_of(forms.begin(), forms.end(), matching)) continue;
    if (!best || name < *best) best = std::string(name);
  }
  ::closedir(dir);
  return best;
}

// The root beneath which the complete lexical path `parts` lies, with the
// parts below it; none when it lies beneath none of them.
std::optional<std::size_t> RootHolding(const Roots& roots, const std::vector<std::string>& parts,
                                       std::deque<std::string>& below) {
  for (std::size_t k = 0; k < roots.list.size(); ++k) {
    const std::vector<std::string> root_parts = LexicalParts(roots.list[k].real);
    // Whole parts are compared, not characters, so "/srv/bank2" is not beneath "/srv/bank". For
    // "/srv/bank/a/b" the parts left in `below` are {"a", "b"}. A root of "/" has no parts and
    // holds every path.
    if (parts.size() < root_parts.size() ||
        !std::equal(root_parts.begin(), root_parts.end(), parts.begin())) {
      continue;
    }
    below.assign(parts.begin() + static_cast<std::ptrdiff_t>(root_parts.size()), parts.end());
    return k;
  }
  return std::nullopt;
}

int Fail(int& error, int value) {
  error = value;
  return -1;
}

int Walk(const Roots& roots, std::size_t root, std::deque<std::string> todo, int& error,
         const BeneathStepObserver& observer) {
  std::vector<std::string> stack;  // the folders walked below the root
  int dir_fd = ::dup(roots.list[root].fd);
  if (dir_fd < 0) return Fail(error, errno);
  // Refers to the variable itself, so it closes whichever folder is current on return, and nothing
  // after a failed dup has left -1 there.
  struct Closer {
    int& fd;
    ~Closer() {
      if (fd >= 0) ::close(fd);
    }
  } closer{dir_fd};
  int links = 0;
  while (!todo.empty()) {
    std::string part = todo.front();
    todo.pop_front();
    if (observer) observer(part);
    struct stat info {};
    if (::fstatat(dir_fd, part.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      const int first = errno;
      if (first != ENOENT) return Fail(error, first == ENOTDIR ? ENOENT : first);
      // Its code page 437 form exactly, else any form by letter case.
      const std::vector<std::string> forms = DiskNameForms(part);
      std::optional<std::string> match;
      for (std::size_t k = 1; k < forms.size() && !match; ++k) {
        if (::fstatat(dir_fd, forms[k].c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) match = forms[k];
      }
      if (!match) match = FindIgnoringCase(dir_fd, forms);
      if (!match || ::fstatat(dir_fd, match->c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return Fail(error, ENOENT);
      }
      // From here on the name as the disk has it is used, for the open and for `stack`.
      part = *match;
    }
    if (S_ISLNK(info.st_mode)) {
      if (++links > kMostLinks) return Fail(error, ELOOP);
      char target[4096];
      const ssize_t got = ::readlinkat(dir_fd, part.c_str(), target, sizeof target - 1);
      if (got <= 0) return Fail(error, got == 0 ? ENOENT : errno);
      const std::string_view to(target, static_cast<std::size_t>(got));
      // Where the link leads, as a complete path: the folders walked so far
      // are real ones, so the link's folder is the root and the walk.
      const std::string leads = to.front() == '/'
                                    ? std::string(to)
                                    : roots.list[root].real + Joined(stack) + "/" + std::string(to);
      std::deque<std::string> below;
      // With root "/srv/bank", `stack` {"old"} and target "../new/q", `leads` is
      // "/srv/bank/old/../new/q", which leaves {"new", "q"} in `below`.
      const std::optional<std::size_t> holder = RootHolding(roots, LexicalParts(leads), below);
      if (!holder) return Fail(error, ENOENT);  // out of the folders: not there
      // The target may lie beneath a different root than the one the walk began in, so the root,
      // the stack and the descriptor must change together.
      root = *holder;
      stack.clear();
      ::close(dir_fd);
      dir_fd = ::dup(roots.list[root].fd);
      if (dir_fd < 0) return Fail(error, errno);
      // The target's parts go before what is left of the name and are walked like any others, so
      // links among them are checked too.
      todo.insert(todo.begin(), below.begin(), below.end());
      continue;
    }
    if (todo.empty()) {
      // O_NOFOLLOW refuses a link put there after the fstatat, O_NONBLOCK keeps a FIFO with no
      // writer from holding up the open, and O_NOCTTY keeps a terminal from becoming the
      // controlling one.
      const int fd =
          ::openat(dir_fd, part.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
      if (fd < 0) {
        // Made a link since it was looked at: look again.
        if (errno == ELOOP && ++links <= kMostLinks) {
          todo.push_front(part);
          continue;
        }
        return Fail(error, errno == ENOTDIR ? ENOENT : errno);
      }
      struct stat opened {};
      // Asked of the open descriptor, so the answer is about the very file that is returned. A
      // folder also opens with O_RDONLY and is turned away here.
      if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return Fail(error, EACCES);
      }
      error = 0;
      return fd;
    }
    const int next = ::openat(dir_fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      if (errno == ELOOP && ++links <= kMostLinks) {
        todo.push_front(part);
        continue;
      }
      // A plain file in the middle of a name gives ENOTDIR, which is reported as not found.
      return Fail(error, errno == ENOTDIR ? ENOENT : errno);
    }
    ::close(dir_fd);
    dir_fd = next;
    stack.push_back(part);
  }
  return Fail(error, ENOENT);  // the name was only folders
}

}  // namespace

// Checks the name's form before touching the disk, then opens the folders that exist and walks
// each in the order given until one yields a file. The caller owns the descriptor returned.
int OpenFileBeneath(const std::vector<std::string>& folders, std::string_view name, int& error,
                    const BeneathStepObserver& observer) {
  // A NUL would cut the name short once it is passed on as a C string.
  if (name.find('\0') != std::string_view::npos || IsCompletePath(name)) return Fail(error, EACCES);
  const std::vector<std::string> parts = SplitParts(name, "\\/");
  if (std::find(parts.begin(), parts.end(), "..") != parts.end()) return Fail(error, EACCES);
  if (parts.empty()) return Fail(error, ENOENT);

  Roots roots;
  for (const std::string& folder : folders) {
    std::string local;
    try {
      local = folder.empty() ? "." : ResolvePath(folder);
    } catch (const FileError&) {
      continue;
    }
    // The real path is needed because RootHolding compares link targets with it part by part. A
    // folder that cannot be resolved or opened is skipped.
    char* real = ::realpath(local.c_str(), nullptr);
    if (real == nullptr) continue;
    Root root{real, -1};
    std::free(real);
    root.fd = ::open(root.real.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root.fd >= 0) roots.list.push_back(std::move(root));
  }
  int last = ENOENT;
  for (std::size_t k = 0; k < roots.list.size(); ++k) {
    const int fd = Walk(roots, k, std::deque<std::string>(parts.begin(), parts.end()), error, observer);
    if (fd >= 0) return fd;
    // A more telling error outlasts ENOENT: EACCES in the first folder and ENOENT in the second
    // gives EACCES, though a file found in a later folder still wins.
    if (error != ENOENT) last = error;
  }
  return Fail(error, last);
}

}  // namespace kv
