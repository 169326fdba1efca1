// A child process on a pseudo-terminal for the terminal benchmarks: its fds
// 0 and 1 are the slave side, it reports back through a pipe one line at a
// time, and the parent reads everything it draws.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace kvbench {

// Sends one line to the parent.
inline void Report(int fd, const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t ignored = write(fd, text.data(), text.size());
}

class PtySession {
 public:
  using Clock = std::chrono::steady_clock;

  // Runs `body` in the child (its return value is the exit code). The child
  // has TERM=xterm-256color and a UTF-8 locale.
  PtySession(int rows, int columns, const std::function<int(int report_fd)>& body) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
    const std::string slave_name = ptsname(master_);
    int reports[2];
    if (pipe(reports) != 0) return;
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      close(master_);
      close(reports[0]);
      setsid();
      const int slave = open(slave_name.c_str(), O_RDWR);
      if (slave < 0) _exit(120);
      dup2(slave, STDIN_FILENO);
      dup2(slave, STDOUT_FILENO);
      if (slave > STDOUT_FILENO) close(slave);
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      int code = 121;
      try {
        code = body(reports[1]);
      } catch (const std::exception& error) {
        Report(reports[1], std::string("exception: ") + error.what());
      }
      _exit(code);
    }
    close(reports[1]);
    reports_fd_ = reports[0];
    fcntl(master_, F_SETFL, O_NONBLOCK);
    fcntl(reports_fd_, F_SETFL, O_NONBLOCK);
  }

  ~PtySession() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      if (!WaitExit(1000)) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
    }
    if (master_ >= 0) close(master_);
    if (reports_fd_ >= 0) close(reports_fd_);
  }

  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  bool Started() const { return pid_ > 0; }

  void Type(std::string_view bytes) {
    [[maybe_unused]] const ssize_t ignored = write(master_, bytes.data(), bytes.size());
  }

  // Reads output until it holds `text` from `from` on; false after the time.
  bool WaitForOutput(std::string_view text, std::size_t from = 0, int timeout_ms = 5000) {
    return PumpUntil([&] { return output_.find(text, from) != std::string::npos; }, timeout_ms);
  }

  // The next report line, or "" after the time.
  std::string NextReport(int timeout_ms = 5000) {
    std::string line;
    PumpUntil(
        [&] {
          const std::size_t end = reports_.find('\n');
          if (end == std::string::npos) return false;
          line = reports_.substr(0, end);
          reports_.erase(0, end + 1);
          return true;
        },
        timeout_ms);
    return line;
  }

  bool WaitExit(int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < deadline) {
      Pump(5);
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return true;
      }
    }
    return false;
  }

  const std::string& Output() const { return output_; }

 private:
  void Pump(int timeout_ms) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {reports_fd_, POLLIN, 0}};
    if (poll(fds, 2, timeout_ms) <= 0) return;
    char buffer[8192];
    ssize_t n;
    while ((n = read(master_, buffer, sizeof buffer)) > 0) output_.append(buffer, static_cast<std::size_t>(n));
    while ((n = read(reports_fd_, buffer, sizeof buffer)) > 0) reports_.append(buffer, static_cast<std::size_t>(n));
  }

  bool PumpUntil(const std::function<bool()>& done, int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
      if (done()) return true;
      if (Clock::now() >= deadline) return false;
      Pump(5);
    }
  }

  int master_ = -1;
  int reports_fd_ = -1;
  pid_t pid_ = -1;
  std::string output_;
  std::string reports_;
};

}  // namespace kvbench
