#include "writer/files/command_runner.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string_view>

#include "writer/state/writer_program.h"

namespace kv {
namespace {

// A hang-up or termination while the command runs: the command is ended
// and the program goes on to end as it does in every other state.
volatile std::sig_atomic_t ending_signalled = 0;
struct sigaction ending_previous[NSIG];

void OnEndingSignal(int signal_number) {
  ending_signalled = 1;
  // The program's own handler (the terminal's wake-up) sees it too.
  const struct sigaction& previous = ending_previous[signal_number];
  if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler != SIG_DFL &&
      previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal_number);
  }
}

constexpr int kEndingSignals[] = {SIGHUP, SIGTERM};

// Ends the command after a hang-up: a hang-up to its whole process group
// first, then a kill when it has not ended within two seconds.
int EndCommand(pid_t pid) {
  kill(-pid, SIGHUP);
  kill(pid, SIGHUP);
  int wait_status = 0;
  for (int tries = 0; tries < 200; ++tries) {
    const pid_t done = waitpid(pid, &wait_status, WNOHANG);
    if (done == pid) return wait_status;
    if (done < 0 && errno != EINTR) return wait_status;
    usleep(10 * 1000);
  }
  kill(-pid, SIGKILL);
  kill(pid, SIGKILL);
  while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
  }
  return wait_status;
}

// Gives the terminal's keys to the process group `group` when the program
// has them; true when it did, so they are given back afterwards. The
// program, then in the background, must not be stopped for asking.
bool GiveTerminalTo(pid_t group) {
  if (!isatty(STDIN_FILENO) || tcgetpgrp(STDIN_FILENO) != getpgrp()) return false;
  sigset_t stop_signal, old;
  sigemptyset(&stop_signal);
  sigaddset(&stop_signal, SIGTTOU);
  sigprocmask(SIG_BLOCK, &stop_signal, &old);
  const bool given = tcsetpgrp(STDIN_FILENO, group) == 0;
  sigprocmask(SIG_SETMASK, &old, nullptr);
  return given;
}

void TakeTerminalBack() {
  sigset_t stop_signal, old;
  sigemptyset(&stop_signal);
  sigaddset(&stop_signal, SIGTTOU);
  sigprocmask(SIG_BLOCK, &stop_signal, &old);
  tcsetpgrp(STDIN_FILENO, getpgrp());
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Reads the terminal's line up to its end (or the end of input, or a
// hang-up).
void WaitForEnter() {
  char c = 0;
  for (;;) {
    if (ending_signalled) return;
    const ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || c == '\n' || c == '\r') return;
  }
}

}  // namespace

int ShellCommandRunner::Run(const std::string& line) {
  // As the C library's system() does: the program ignores the keys that
  // interrupt and quit while the command has the terminal, and the child
  // starts with the program's own settings of them.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction old_interrupt {};
  struct sigaction old_quit {};
  sigaction(SIGINT, &ignore, &old_interrupt);
  sigaction(SIGQUIT, &ignore, &old_quit);
  ending_signalled = 0;
  struct sigaction ending {};
  ending.sa_handler = OnEndingSignal;
  sigemptyset(&ending.sa_mask);
  ending.sa_flags = 0;  // a wait is interrupted, not started again
  for (const int sig : kEndingSignals) {
    sigaction(sig, &ending, &ending_previous[sig]);
    // A signal the program ignores stays ignored.
    if (ending_previous[sig].sa_handler == SIG_IGN) sigaction(sig, &ending_previous[sig], nullptr);
  }
  sigset_t child_signal;
  sigset_t old_mask;
  sigemptyset(&child_signal);
  sigaddset(&child_signal, SIGCHLD);
  sigprocmask(SIG_BLOCK, &child_signal, &old_mask);

  // The command runs in a process group of its own with the terminal's
  // keys, so that a hang-up can end it with everything it started.
  const char* command = line.c_str();
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    sigaction(SIGINT, &old_interrupt, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    for (const int sig : kEndingSignals) sigaction(sig, &ending_previous[sig], nullptr);
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = -1;
  if (pid > 0) {
    setpgid(pid, pid);
    const bool gave_terminal = GiveTerminalTo(pid);
    int wait_status = 0;
    pid_t done = 0;
    // Looked at every 20 ms, so that a hang-up at any moment is seen.
    for (;;) {
      if (ending_signalled) {
        wait_status = EndCommand(pid);
        done = pid;
        break;
      }
      done = waitpid(pid, &wait_status, WNOHANG | WUNTRACED);
      if (done == pid && WIFSTOPPED(wait_status)) {
        kill(-pid, SIGCONT);  // the program cannot take a stopped command back
        continue;
      }
      if (done == pid || (done < 0 && errno != EINTR)) break;
      usleep(20 * 1000);
    }
    if (gave_terminal) TakeTerminalBack();
    if (done == pid) {
      status = WIFEXITED(wait_status)     ? WEXITSTATUS(wait_status)
               : WIFSIGNALED(wait_status) ? 128 + WTERMSIG(wait_status)
                                          : -1;
    }
  }

  sigaction(SIGINT, &old_interrupt, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  sigprocmask(SIG_SETMASK, &old_mask, nullptr);

  if (wait_for_enter_ && !ending_signalled) {
    WriteAll(STDOUT_FILENO, std::string("\r\n") + kContinueText);
    WaitForEnter();
  }
  for (const int sig : kEndingSignals) {
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    if (now.sa_handler == OnEndingSignal) sigaction(sig, &ending_previous[sig], nullptr);
  }
  return status;
}

}  // namespace kv
