// A child process on a pseudo-terminal, for the tests and the benchmarks of
// the terminal back end: its fds 0 and 1 are the slave side of a terminal
// of the given size, it sends reports back through a pipe one line at a
// time, and the parent reads everything it draws. No test framework here,
// so that the benchmarks use the same child.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace kv::testing {

// Sends one line to the parent.
inline void Report(int fd, const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t ignored = write(fd, text.data(), text.size());
}

// How a PtyChild waits and ends: tests give up sooner and end the child at
// once; benchmarks poll finer and let the child end itself first.
struct PtyTiming {
  int wait_ms = 3000;                     // a wait for output or a report unless told
  int poll_ms = 10;                       // one look at the terminal and the pipe
  std::string_view no_report = "(none)";  // NextReport after the time
  int end_grace_ms = 0;                   // SIGTERM and this long before SIGKILL; 0: SIGKILL
};

class PtyChild {
 public:
  using Clock = std::chrono::steady_clock;

  // Runs `body` in the child (its return value is the exit code; an
  // exception is reported as "exception: <what>"). The child has
  // TERM=xterm-256color and a UTF-8 locale. Failure() tells when no child
  // could be started.
  PtyChild(int rows, int columns, const std::function<int(int report_fd)>& body,
           PtyTiming timing = {})
      : timing_(timing) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
      failure_ = "no pseudo-terminal";
      return;
    }
    Resize(rows, columns);
    const std::string slave_name = ptsname(master_);
    int reports[2];
    if (pipe(reports) != 0) {
      failure_ = "no pipe";
      return;
    }
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      close(master_);
      close(reports[0]);
      setsid();
      const int slave = open(slave_name.c_str(), O_RDWR);  // becomes the controlling terminal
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

  ~PtyChild() {
    if (pid_ > 0 && !exited_) {
      if (timing_.end_grace_ms > 0) kill(pid_, SIGTERM);
      if (timing_.end_grace_ms <= 0 || !WaitExit(timing_.end_grace_ms)) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
    }
    CloseTerminal();
    if (reports_fd_ >= 0) close(reports_fd_);
  }

  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  bool Started() const { return pid_ > 0; }
  const std::string& Failure() const { return failure_; }

  void Resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
  }

  // Types `bytes` on the terminal; the number of bytes written.
  ssize_t Type(std::string_view bytes) { return write(master_, bytes.data(), bytes.size()); }

  // Reads output until it holds `text` (from `from` on); false after the time.
  bool WaitForOutput(std::string_view text, std::size_t from = 0, int timeout_ms = -1) {
    return PumpUntil([&] { return output_.find(text, from) != std::string::npos; }, timeout_ms);
  }

  // The next report line, or the timing's no_report after the time.
  std::string NextReport(int timeout_ms = -1) {
    std::string line(timing_.no_report);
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

  void CloseTerminal() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

  // Waits for the child to end; false when it is still running after the time.
  bool WaitExit(int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < deadline) {
      Pump(timing_.poll_ms);
      rusage usage{};
      const pid_t done = wait4(pid_, &status_, WNOHANG, &usage);
      if (done == pid_) {
        exited_ = true;
        cpu_seconds_ = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        Pump(0);
        return true;
      }
    }
    return false;
  }

  termios TerminalModes() const {
    termios modes{};
    tcgetattr(master_, &modes);
    return modes;
  }

  pid_t Pid() const { return pid_; }
  int Status() const { return status_; }
  double CpuSeconds() const { return cpu_seconds_; }
  const std::string& Output() const { return output_; }

 private:
  // Collects output and reports for up to timeout_ms.
  void Pump(int timeout_ms) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {reports_fd_, POLLIN, 0}};
    if (poll(fds, 2, timeout_ms) <= 0) return;
    char buffer[8192];
    ssize_t n;
    if (master_ >= 0) {
      while ((n = read(master_, buffer, sizeof buffer)) > 0) output_.append(buffer, static_cast<std::size_t>(n));
    }
    while ((n = read(reports_fd_, buffer, sizeof buffer)) > 0) reports_.append(buffer, static_cast<std::size_t>(n));
  }

  // A timeout_ms below 0 is the timing's wait.
  bool PumpUntil(const std::function<bool()>& done, int timeout_ms) {
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? timing_.wait_ms : timeout_ms);
    for (;;) {
      if (done()) return true;
      if (Clock::now() >= deadline) return false;
      Pump(timing_.poll_ms);
    }
  }

  PtyTiming timing_;
  std::string failure_;
  int master_ = -1;
  int reports_fd_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
  double cpu_seconds_ = 0;
  std::string output_;
  std::string reports_;
};

}  // namespace kv::testing
