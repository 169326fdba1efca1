// Report sinks: the screen, disk files and the printer (a file to append
// to or a command to pipe the job into), all written the same way.
#include "console/report_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "console/console.h"
#include "basics/file_condition.h"
#include "basics/sigpipe_ignored.h"
#include "basics/file_helpers.h"
#include "basics/file_layer.h"
#include "basics/local_paths.h"
#include "basics/piped_command.h"
#include "basics/unicode_text.h"

namespace kv {
namespace {

constexpr std::size_t kSinkFlushAt = 16 * 1024;
// Files and printers have no right margin; a tab stop past this is a slip.
constexpr int kWidestColumn = 255;

class ScreenSink : public ReportSink {
 public:
  explicit ScreenSink(Console& console) : console_(console) {}
  void PutText(std::string_view text) override { console_.PutText(text); }
  void PutLine(std::string_view text) override { console_.PutLine(text); }
  void TabTo(int column) override { console_.TabTo(column); }
  void Close() override {}
  bool IsScreen() const override { return true; }

 private:
  Console& console_;
};

// A sink that sends bytes somewhere, keeping the column for TabTo. In text
// form every line ends with CR LF (a bare LF in a text becomes CR LF); in
// binary form the bytes of PutText pass unchanged.
class ByteSink : public ReportSink {
 public:
  explicit ByteSink(bool binary) : binary_(binary) {}

  void PutText(std::string_view text) override {
    CheckUsable();
    if (binary_) {
      for (const char c : text) Put(c);
    } else {
      // A character at a time in the sink's encoding, a wide one taking
      // two columns.
      for (std::size_t at = 0; at < text.size();) {
        const Utf8Char ch = DecodeUtf8At(text, at);
        const std::string_view character = text.substr(at, ch.length);
        at += ch.length;
        if (ch.length == 1) {
          Put(character[0]);
          continue;
        }
        // In code page 437 a character it lacks goes out in UTF-8 rather
        // than be lost.
        const bool cp437 = encoding_ == TextEncoding::Cp437 && HasCp437Form(character);
        pending_ += cp437 ? EncodeLine(character, encoding_) : std::string(character);
        last_byte_ = pending_.back();
        column_ += CharWidth(ch.code_point) == 2 ? 2 : 1;
      }
    }
    FlushIfFull();
  }

  void SetEncoding(TextEncoding encoding) override { encoding_ = encoding; }

  void PutLine(std::string_view text) override {
    PutText(text);
    pending_ += "\r\n";
    last_byte_ = '\n';
    column_ = 1;
    FlushIfFull();
  }

  // As on the screen: blanks up to the column, or a line end first when
  // the write position already stands right of it.
  void TabTo(int column) override {
    CheckUsable();
    column = std::clamp(column, 1, kWidestColumn);
    if (column < column_) PutLine({});
    pending_.append(static_cast<std::size_t>(column - column_), ' ');
    if (column > column_) last_byte_ = ' ';
    column_ = column;
    FlushIfFull();
  }

  void Close() override {
    if (closed_) return;
    closed_ = true;
    std::optional<FileCondition> failure;
    if (!failed_) failure = Deliver(pending_);
    pending_.clear();
    const std::optional<FileCondition> finish = Finish(!failed_ && !failure);
    if (failed_) return;  // already raised to the caller
    if (!failure) failure = finish;
    if (failure) throw FileError(*failure, Where());
  }

  bool IsScreen() const override { return false; }

 protected:
  // Sends bytes on; returns the condition when they could not be sent.
  virtual std::optional<FileCondition> Deliver(std::string_view bytes) = 0;
  // Releases the file or command; `report` is false after a failure, when
  // only the resources need freeing.
  virtual std::optional<FileCondition> Finish(bool report) = 0;
  virtual std::string Where() const = 0;

  // For a destructor that ends its sink without delivering what waits.
  void MarkClosed() noexcept { closed_ = true; }

  // For destructors of derived sinks: end quietly when not closed.
  void CloseQuietly() noexcept {
    if (closed_) return;
    closed_ = true;
    if (!failed_) Deliver(pending_);
    Finish(false);
  }

 private:
  void Put(char c) {
    if (c == '\n' && !binary_ && last_byte_ != '\r') pending_ += '\r';
    pending_ += c;
    last_byte_ = c;
    column_ = (c == '\r' || c == '\n') ? 1 : column_ + 1;
  }

  void CheckUsable() {
    if (closed_) throw FileError(FileCondition::BadFileName, Where() + " is closed");
    if (failed_) throw FileError(*failed_, Where());
  }

  void FlushIfFull() {
    if (pending_.size() < kSinkFlushAt) return;
    const std::optional<FileCondition> failure = Deliver(pending_);
    pending_.clear();
    if (failure) {
      failed_ = failure;
      throw FileError(*failure, Where());
    }
  }

  bool binary_;
  TextEncoding encoding_ = TextEncoding::Cp437;
  int column_ = 1;
  char last_byte_ = '\n';
  std::string pending_;
  bool closed_ = false;
  std::optional<FileCondition> failed_;
};

// A disk file, or the printer when it is a file (then every failure is a
// DeviceFault).
class FileSink : public ByteSink {
 public:
  FileSink(int fd, std::string path, bool binary, bool is_printer)
      : ByteSink(binary), fd_(fd), path_(std::move(path)), is_printer_(is_printer) {}
  ~FileSink() override { CloseQuietly(); }

 protected:
  std::optional<FileCondition> Deliver(std::string_view bytes) override {
    const int error = WriteAll(fd_, bytes.data(), bytes.size());
    if (error == 0) return std::nullopt;
    return Condition(error);
  }

  std::optional<FileCondition> Finish(bool report) override {
    const int result = ::close(fd_);
    const int error = errno;
    if (!report || result == 0 || error == EINTR) return std::nullopt;
    return Condition(error);
  }

  std::string Where() const override { return path_; }

 private:
  FileCondition Condition(int error) const {
    return is_printer_ ? FileCondition::DeviceFault : ConditionFromErrno(error, path_);
  }

  int fd_;
  std::string path_;
  bool is_printer_;
};

using WaitClock = std::chrono::steady_clock;

// A wait shorter than this shows nothing: most commands take a job at once.
constexpr auto kShowPrintingAfter = std::chrono::milliseconds(250);
// The longest sleep between two looks at the command and the terminal.
constexpr int kLongestLookMs = 50;
// How long an ended command has to go before it is killed outright.
constexpr auto kEndGrace = std::chrono::milliseconds(200);

// The waits for a printer command: row 24 says the job is printing once a
// wait has lasted a moment, and from then on every look shows the screen,
// which notices a terminal that has gone (TerminalGone).
class PrintingWait {
 public:
  explicit PrintingWait(Console& console) : console_(console) {}

  // One look in a wait that began at `since`; false once `limit` has passed.
  bool Look(WaitClock::time_point since, std::chrono::milliseconds limit) {
    const auto waited = WaitClock::now() - since;
    if (waited >= kShowPrintingAfter) Show();
    return waited < limit;
  }

  // Puts row 24 back as it was before the notice.
  void Hide() {
    if (!shown_) return;
    shown_ = false;
    Screen& screen = console_.GetScreen();
    for (int column = 1; column <= kScreenColumns; ++column) {
      screen.At(24, column) = saved_[static_cast<std::size_t>(column - 1)];
    }
  }

 private:
  void Show() {
    if (!shown_) {
      shown_ = true;
      Screen& screen = console_.GetScreen();
      const int first = 1 + (kScreenColumns - static_cast<int>(kPrintingNotice.size())) / 2;
      for (int column = 1; column <= kScreenColumns; ++column) {
        Cell& cell = screen.At(24, column);
        saved_[static_cast<std::size_t>(column - 1)] = cell;
        const int at = column - first;
        cell = Cp437Cell(at >= 0 && at < static_cast<int>(kPrintingNotice.size())
                             ? static_cast<std::uint8_t>(kPrintingNotice[static_cast<std::size_t>(at)])
                             : std::uint8_t{' '},
                         screen.Attribute());
      }
    }
    console_.Flush();
  }

  Console& console_;
  bool shown_ = false;
  std::array<Cell, kScreenColumns> saved_{};
};

// Sleeps up to `ms`; a signal (a hang-up) ends the sleep early.
void Nap(int ms) { ::poll(nullptr, 0, ms); }

// The printer as a command that the job is piped into. The command runs
// in a process group of its own, so that the whole of it can be ended.
class PipeSink : public ByteSink {
 public:
  PipeSink(Console& console, pid_t pid, int fd, std::string command, bool binary,
           std::chrono::milliseconds limit)
      : ByteSink(binary),
        wait_(console),
        pid_(pid),
        fd_(fd),
        command_(std::move(command)),
        limit_(limit) {}
  ~PipeSink() override {
    // Left without Close (the terminal went, or another failure): the job
    // is incomplete, so the command is ended rather than waited for.
    MarkClosed();
    CloseInput();
    EndCommand();
  }

 protected:
  std::optional<FileCondition> Deliver(std::string_view bytes) override {
    SigpipeIgnored guard;
    auto since = WaitClock::now();
    int nap = 1;
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
        since = WaitClock::now();
        nap = 1;
        continue;
      }
      if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
        return FileCondition::DeviceFault;
      }
      // The command takes no more for now.
      if (!wait_.Look(since, limit_)) return Fail();
      pollfd out{fd_, POLLOUT, 0};
      ::poll(&out, 1, nap);
      nap = std::min(nap * 2, kLongestLookMs);
    }
    return std::nullopt;
  }

  std::optional<FileCondition> Finish(bool report) override {
    CloseInput();
    if (!report) {
      EndCommand();
      wait_.Hide();
      return std::nullopt;
    }
    const auto since = WaitClock::now();
    int nap = 1;
    int status = 0;
    for (;;) {
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_ || (done < 0 && errno != EINTR)) break;
      if (!wait_.Look(since, limit_)) return Fail();
      Nap(nap);
      nap = std::min(nap * 2, kLongestLookMs);
    }
    pid_ = -1;
    wait_.Hide();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return FileCondition::DeviceFault;
    return std::nullopt;
  }

  std::string Where() const override { return "|" + command_; }

 private:
  // The command has taken too long: it is ended and the job fails.
  FileCondition Fail() {
    CloseInput();
    EndCommand();
    wait_.Hide();
    return FileCondition::DeviceFault;
  }

  void CloseInput() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  // Ends the command's whole process group, asking first, then killing,
  // and collects it.
  void EndCommand() noexcept {
    kv::EndCommand(pid_, kEndGrace);
    pid_ = -1;
  }

  PrintingWait wait_;
  pid_t pid_;
  int fd_;
  std::string command_;
  std::chrono::milliseconds limit_;
};

// Starts `command` through the shell with its input from a new pipe, in a
// process group of its own, its output going nowhere (it would land on the
// text screen). Returns the child and the pipe's write end, which never
// blocks; none when the command could not be started.
std::optional<std::pair<pid_t, int>> StartPrinterCommand(const std::string& command) {
  int error = 0;
  const std::optional<PipedCommand> started = StartPipedCommand("exec >/dev/null 2>&1\n" + command, error);
  if (!started) return std::nullopt;
  return std::make_pair(started->pid, started->input);
}


std::unique_ptr<ReportSink> OpenPrinter(const PrinterSetting& printer, Console& console, bool binary) {
  const std::string& target = printer.target;
  if (!target.empty() && target.front() == '|') {
    const std::string command = target.substr(1);
    if (command.find_first_not_of(" \t") == std::string::npos) {
      throw FileError(FileCondition::DeviceFault, "no printer command");
    }
    const auto started = StartPrinterCommand(command);
    if (!started) throw FileError(FileCondition::DeviceFault, target);
    return std::make_unique<PipeSink>(console, started->first, started->second, command, binary,
                                      printer.command_limit);
  }
  if (target.empty() || target.find('\0') != std::string::npos) {
    throw FileError(FileCondition::DeviceFault, "no printer file");
  }
  // A printer port is a character device; a FIFO is no printer.
  int error = 0;
  const int fd =
      OpenWithoutWaiting(target, O_WRONLY | O_CREAT | O_APPEND, OpenedKind::FileOrDevice, error);
  if (fd < 0) throw FileError(FileCondition::DeviceFault, target, error);
  return std::make_unique<FileSink>(fd, target, binary, true);
}

}  // namespace

std::unique_ptr<ReportSink> OpenReportSink(std::string_view name, Console& console,
                                           FileLayer& /*files*/, const PrinterSetting& printer,
                                           bool append) {
  if (AsciiEqualIgnoringCase(name, "CONS:") || AsciiEqualIgnoringCase(name, "SCRN:")) {
    return std::make_unique<ScreenSink>(console);
  }
  if (AsciiEqualIgnoringCase(name, "LPT1:")) return OpenPrinter(printer, console, false);
  if (AsciiEqualIgnoringCase(name, "LPT1:BIN")) return OpenPrinter(printer, console, true);

  // A disk file on a handle of its own, so a report can be written while
  // the numbered channels are in use.
  const std::string path = ResolvePath(name);
  const int flags = O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC);
  int error = 0;
  const int fd = OpenWithoutWaiting(path, flags, OpenedKind::FileOrDevice, error);
  if (fd < 0 && error == 0) throw FileError(FileCondition::FileAccessError, path);
  if (fd < 0) throw FileError(ConditionFromErrno(error, path), path, error);
  return std::make_unique<FileSink>(fd, path, false, false);
}

}  // namespace kv
