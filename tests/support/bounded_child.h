// Runs a piece of a test in a forked child with a time limit, for work that
// might wait for ever (a FIFO, a printer command that never ends): the
// test then fails instead of hanging.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace kv::testing {

inline constexpr int kStillRunning = -1;

// The exit code of `body` run in a child process, or kStillRunning when
// the child had not ended after `limit` (it is killed then); -2 when it
// died by a signal. An exception out of `body` exits with 99.
inline int ExitCodeWithin(std::chrono::milliseconds limit, const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    int code = 99;
    try {
      code = body();
    } catch (...) {
    }
    _exit(code);
  }
  if (pid < 0) return -3;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return kStillRunning;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

}  // namespace kv::testing
