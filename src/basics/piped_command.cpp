/*
 * Starts a shell command that reads from a pipe, waits for it with a time limit, and ends it. The
 * process group made at the start is what EndCommand later signals, so programs the shell started
 * in it are reached too. The caller keeps the pid and the pipe's write end, and closing that end
 * gives the command its end of input.
 */
#include "basics/piped_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace kv {

std::optional<PipedCommand> StartPipedCommand(const std::string& shell_text, int& error) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    error = errno;
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  // The copy made by dup2 loses close-on-exec, so only standard input survives into the shell.
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int sig : {SIGPIPE, SIGHUP, SIGTERM, SIGINT, SIGQUIT}) sigaddset(&defaults, sig);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  // Group 0 means a new group numbered like the child's pid, which makes kill(-pid) work.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  char sh[] = "sh";
  char dash_c[] = "-c";
  std::string text = shell_text;
  char* argv[] = {sh, dash_c, text.data(), nullptr};
  pid_t pid = -1;
  const int started = ::posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipe_fds[0]);
  if (started != 0) {
    ::close(pipe_fds[1]);
    // posix_spawn returns its error number instead of setting errno.
    error = started;
    return std::nullopt;
  }
  ::fcntl(pipe_fds[1], F_SETFL, ::fcntl(pipe_fds[1], F_GETFL) | O_NONBLOCK);
  return PipedCommand{pid, pipe_fds[1]};
}

// Gives waitpid's undecoded status: exit code 3 arrives as 768.
std::optional<int> WaitForCommand(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return status;
    if (done < 0 && errno != EINTR) return 0;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    ::poll(nullptr, 0, 5);
  }
}

void EndCommand(pid_t pid, std::chrono::milliseconds grace) noexcept {
  // Zero would signal the caller's own group.
  if (pid <= 0) return;
  ::kill(-pid, SIGTERM);
  if (WaitForCommand(pid, std::chrono::steady_clock::now() + grace)) return;
  ::kill(-pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace kv
