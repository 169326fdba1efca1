#include "print/print_target.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>

#include "basics/sigpipe_ignored.h"
#include "basics/file_helpers.h"

namespace kv {
namespace {

using WaitClock = std::chrono::steady_clock;

// How long an ended command has to go before it is killed outright.
constexpr auto kEndGrace = std::chrono::milliseconds(500);


// Waits for the command until `deadline`; its exit status, or none when
// the deadline passed first.
std::optional<int> WaitUntil(pid_t pid, WaitClock::time_point deadline) {
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return status;
    if (done < 0 && errno != EINTR) return 0;
    if (WaitClock::now() >= deadline) return std::nullopt;
    ::poll(nullptr, 0, 10);
  }
}

// Ends the command's process group: asked first, then killed.
void EndCommand(pid_t pid) {
  ::kill(-pid, SIGTERM);
  if (WaitUntil(pid, WaitClock::now() + kEndGrace)) return;
  ::kill(-pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool IsCommandTarget(std::string_view target) { return !target.empty() && target.front() == '|'; }

std::string SendToCommand(const std::string& command, std::string_view job,
                          std::chrono::milliseconds limit) {
  if (command.find_first_not_of(" \t") == std::string::npos) return "no printer command";
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int sig : {SIGPIPE, SIGHUP, SIGTERM, SIGINT, SIGQUIT}) sigaddset(&defaults, sig);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::string text = command;
  char sh[] = "sh";
  char dash_c[] = "-c";
  char* argv[] = {sh, dash_c, text.data(), nullptr};
  pid_t pid = -1;
  const int started = ::posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipe_fds[0]);
  if (started != 0) {
    ::close(pipe_fds[1]);
    return "the printer command could not be started: " + std::string(std::strerror(started));
  }
  ::fcntl(pipe_fds[1], F_SETFL, ::fcntl(pipe_fds[1], F_GETFL) | O_NONBLOCK);

  const auto deadline = WaitClock::now() + limit;
  std::string failure;
  {
    SigpipeIgnored guard;
    while (!job.empty()) {
      const ssize_t n = ::write(pipe_fds[1], job.data(), job.size());
      if (n > 0) {
        job.remove_prefix(static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
        failure = "the printer command did not take the whole job";
        break;
      }
      if (WaitClock::now() >= deadline) {
        failure = "the printer command took no more of the job";
        break;
      }
      pollfd out{pipe_fds[1], POLLOUT, 0};
      ::poll(&out, 1, 50);
    }
  }
  ::close(pipe_fds[1]);
  const std::optional<int> status = WaitUntil(pid, deadline);
  if (!status) {
    EndCommand(pid);
    return "the printer command did not finish in time";
  }
  if (!failure.empty()) return failure;
  if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return {};
  if (WIFSIGNALED(*status)) return "the printer command was ended by signal " + std::to_string(WTERMSIG(*status));
  return "the printer command failed with status " + std::to_string(WEXITSTATUS(*status));
}

std::string AppendToFile(const std::string& path, std::string_view job) {
  if (path.empty() || path.find('\0') != std::string::npos) return "no printer file";
  int error = 0;
  const int fd = OpenWithoutWaiting(path, O_WRONLY | O_CREAT | O_APPEND, OpenedKind::FileOrDevice, error);
  if (fd < 0) return path + ": " + (error != 0 ? std::strerror(error) : "not a file or a device");
  const int written = WriteAll(fd, job.data(), job.size());
  const int closed = ::close(fd) == 0 ? 0 : errno;
  if (written != 0) return path + ": " + std::strerror(written);
  if (closed != 0 && closed != EINTR) return path + ": " + std::strerror(closed);
  return {};
}

}  // namespace kv
