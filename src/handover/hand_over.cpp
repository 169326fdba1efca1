#include "handover/hand_over.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kv {

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  return S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The folder holding the running program, or "" when it cannot be told.
std::string OwnFolder() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash == 0 ? 1 : slash);
}

std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

// Tries to start `program` in place of this process. Returns only when it
// could not, with the reason.
std::string TryExec(const std::string& program, const std::string& encoded_block) {
  const std::string path = FindProgram(program);
  if (path.empty()) return "not found";
  if (::setenv(kHandOverVariable, encoded_block.c_str(), 1) != 0) return std::strerror(errno);
  // The C++ streams write through the C ones, so this flushes them too.
  std::fflush(nullptr);
  std::string argument0 = program;
  char* const arguments[] = {argument0.data(), nullptr};
  ::execv(path.c_str(), arguments);
  return std::strerror(errno);
}

}  // namespace

std::string FindProgram(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) {
    return IsExecutableFile(program) ? program : std::string();
  }
  const std::string own = OwnFolder();
  if (!own.empty() && IsExecutableFile(Joined(own, program))) return Joined(own, program);

  const char* search = std::getenv("PATH");
  if (search == nullptr) return {};
  const std::string_view entries(search);
  std::size_t start = 0;
  while (start <= entries.size()) {
    std::size_t end = entries.find(':', start);
    if (end == std::string_view::npos) end = entries.size();
    // An empty entry would mean the current folder; we never look there.
    const std::string folder(entries.substr(start, end - start));
    if (!folder.empty() && IsExecutableFile(Joined(folder, program))) return Joined(folder, program);
    start = end + 1;
  }
  return {};
}

void ExecHandOver::HandOverTo(const std::string& program, const HandOverBlock& block) {
  if (end_terminal_) {
    const std::function<void()> end_terminal = std::move(end_terminal_);
    end_terminal_ = nullptr;
    try {
      end_terminal();
    } catch (...) {
      // The terminal is going away in any case; the hand-over goes on.
    }
  }
  const std::string encoded = EncodeHandOverBlock(block);
  std::string target = program;
  for (;;) {
    const std::string reason = TryExec(target, encoded);
    WriteAll(STDERR_FILENO, "Cannot start " + target + ": " + reason + "\n");
    ::sleep(2);
    if (target == "kv") ::_exit(1);
    target = "kv";
  }
}

}  // namespace kv
