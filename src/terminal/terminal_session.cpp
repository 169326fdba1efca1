// Terminal modes, signals and keys for the terminal back end.
#include "terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include "console/backend.h"
#include "terminal/key_decoder.h"

namespace kv {
namespace {

using Clock = std::chrono::steady_clock;

// How long an Escape waits for the rest of a key sequence.
constexpr auto kEscapeDelay = std::chrono::milliseconds(20);

// Signals that end the session: the wait in progress throws TerminalGone.
constexpr int kEndingSignals[] = {SIGHUP, SIGTERM};
// Signals that end the process: the terminal is put back first.
constexpr int kFatalSignals[] = {SIGINT, SIGQUIT, SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGSEGV};

// Signal handlers can reach only static storage. These hold the write end
// of the wake-up pipe and what the fatal path needs to put the terminal
// back; they are filled while a session runs and cleared when it ends.
volatile std::sig_atomic_t wake_fd = -1;
volatile std::sig_atomic_t session_running = 0;
struct FatalRestore {
  termios tty{};
  volatile std::sig_atomic_t has_tty = 0;
  char reset[256] = {};
  volatile std::sig_atomic_t reset_length = 0;
  struct sigaction previous[NSIG] = {};
};
FatalRestore fatal_restore;

void OnSessionSignal(int signal_number) {
  const int saved_errno = errno;
  const char code = signal_number == SIGWINCH ? 'W' : 'H';
  if (wake_fd >= 0) {
    [[maybe_unused]] const ssize_t ignored = write(wake_fd, &code, 1);
  }
  errno = saved_errno;
}

// Async-signal-safe only: write the reset, restore the modes, then let the
// handler that was there before (or the default action) take the signal.
// A fault raised by the processor comes back by itself when the faulting
// instruction runs again; a signal that was sent is sent once more.
void OnFatalSignal(int signal_number, siginfo_t* info, void*) {
  if (session_running) {
    [[maybe_unused]] const ssize_t ignored =
        write(STDOUT_FILENO, fatal_restore.reset, static_cast<std::size_t>(fatal_restore.reset_length));
    if (fatal_restore.has_tty) tcsetattr(STDIN_FILENO, TCSANOW, &fatal_restore.tty);
  }
  sigaction(signal_number, &fatal_restore.previous[signal_number], nullptr);
  if (info == nullptr || info->si_code <= 0) raise(signal_number);
}

// A signal that the parent process set to be ignored stays ignored.
void InstallHandler(int sig, const struct sigaction& action) {
  struct sigaction& previous = fatal_restore.previous[sig];
  sigaction(sig, &action, &previous);
  if (sig != SIGWINCH && previous.sa_handler == SIG_IGN) sigaction(sig, &previous, nullptr);
}

void InstallHandlers() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnSessionSignal;
  action.sa_flags = SA_RESTART;
  InstallHandler(SIGWINCH, action);
  // A hang-up must not be sat out: a call that waits (for a printer
  // command, say) is interrupted instead of started again, so the wait
  // looks at the terminal at once.
  action.sa_flags = 0;
  for (const int sig : kEndingSignals) InstallHandler(sig, action);
  struct sigaction fatal {};
  sigemptyset(&fatal.sa_mask);
  fatal.sa_sigaction = OnFatalSignal;
  fatal.sa_flags = SA_RESETHAND | SA_SIGINFO;
  for (const int sig : kFatalSignals) InstallHandler(sig, fatal);
}

void RestoreHandlers() {
  sigaction(SIGWINCH, &fatal_restore.previous[SIGWINCH], nullptr);
  for (const int sig : kEndingSignals) sigaction(sig, &fatal_restore.previous[sig], nullptr);
  for (const int sig : kFatalSignals) sigaction(sig, &fatal_restore.previous[sig], nullptr);
}

}  // namespace

TerminalSession::TerminalSession() {
  if (session_running) throw std::logic_error("a terminal session is already running");
  if (pipe2(wake_pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error("cannot start the terminal: no pipe");
  }
  session_running = 1;
  wake_fd = wake_pipe_[1];
  InstallHandlers();

  // Raw keys, no echo, no CR/LF translation either way (the screen output
  // counts on a line feed moving straight down).
  if (tcgetattr(STDIN_FILENO, &saved_tty_) != 0) return;
  tty_saved_ = true;
  fatal_restore.tty = saved_tty_;
  fatal_restore.has_tty = 1;
  raw_tty_ = saved_tty_;
  raw_tty_.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF | BRKINT | PARMRK | ISTRIP);
  raw_tty_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  raw_tty_.c_oflag &= ~static_cast<tcflag_t>(ONLCR | OCRNL | ONLRET);
  raw_tty_.c_cflag |= CS8;
  raw_tty_.c_cc[VMIN] = 1;
  raw_tty_.c_cc[VTIME] = 0;
  EnterRawModes();
}

void TerminalSession::LeaveRawModes() {
  if (tty_saved_ && !restored_) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_tty_);
}

void TerminalSession::EnterRawModes() {
  if (tty_saved_ && !restored_) tcsetattr(STDIN_FILENO, TCSANOW, &raw_tty_);
}

void TerminalSession::Restore() {
  if (restored_) return;
  restored_ = true;
  if (tty_saved_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_tty_);
  fatal_restore.has_tty = 0;
  fatal_restore.reset_length = 0;
  RestoreHandlers();
  wake_fd = -1;
  for (int& fd : wake_pipe_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  session_running = 0;
}

void TerminalSession::SetFatalReset(std::string_view bytes) {
  const std::size_t length = std::min(bytes.size(), sizeof fatal_restore.reset);
  fatal_restore.reset_length = 0;
  std::memcpy(fatal_restore.reset, bytes.data(), length);
  fatal_restore.reset_length = static_cast<std::sig_atomic_t>(length);
}

void TerminalSession::CheckWakeups() {
  if (restored_) throw TerminalGone();
  char codes[64];
  ssize_t n;
  while ((n = read(wake_pipe_[0], codes, sizeof codes)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      if (codes[i] == 'W') resize_pending_ = true;
      if (codes[i] == 'H') gone_ = true;
    }
  }
  if (gone_) throw TerminalGone();
}

bool TerminalSession::TakeResize() {
  CheckWakeups();
  const bool pending = resize_pending_;
  resize_pending_ = false;
  return pending;
}

bool TerminalSession::WaitForInput(int timeout_ms, bool want_keys) {
  pollfd fds[2] = {{STDIN_FILENO, static_cast<short>(want_keys ? POLLIN : 0), 0},
                   {wake_pipe_[0], POLLIN, 0}};
  // A wait for the learner may last hours: nothing below it is needed.
  if (timeout_ms < 0) idle_memory_.Release();
  const int ready = poll(fds, 2, timeout_ms);
  if (ready < 0) {
    if (errno != EINTR && ++failed_reads_ > 3) throw TerminalGone();
    return true;
  }
  if (ready == 0) return false;
  if (fds[1].revents != 0) CheckWakeups();
  const short typed = fds[0].revents;
  if (typed & POLLNVAL) throw TerminalGone();
  if (want_keys && (typed & (POLLIN | POLLHUP | POLLERR))) {
    ReadTyped();
  } else if (typed & (POLLHUP | POLLERR)) {
    // Only a hang-up can wake a wait that leaves the keys alone.
    throw TerminalGone();
  }
  return true;
}

void TerminalSession::ReadTyped() {
  char bytes[1024];
  const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
  if (n > 0) {
    input_.append(bytes, static_cast<std::size_t>(n));
    failed_reads_ = 0;
    return;
  }
  if (n < 0 && errno == EINTR) return;
  // Ready yet nothing to read, again and again: give up rather than spin.
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && ++failed_reads_ <= 3) return;
  // End of input, EIO after a hang-up, or any other error.
  throw TerminalGone();
}

std::optional<std::string> TerminalSession::TakeKey() {
  while (!input_.empty()) {
    DecodedKey decoded = DecodeKey(input_, false);
    if (decoded.status == DecodedKey::Status::NeedMore) {
      const auto deadline = Clock::now() + kEscapeDelay;
      while (decoded.status == DecodedKey::Status::NeedMore) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
          decoded = DecodeKey(input_, true);
          break;
        }
        WaitForInput(static_cast<int>(left), true);
        decoded = DecodeKey(input_, false);
      }
    }
    input_.erase(0, std::max<std::size_t>(decoded.consumed, 1));
    if (decoded.status == DecodedKey::Status::Key) return std::move(decoded.key);
  }
  return std::nullopt;
}

}  // namespace kv
