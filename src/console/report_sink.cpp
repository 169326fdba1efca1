// Report sinks: the screen, disk files and the printer (a file to append
// to or a command to pipe the job into), all written the same way.
#include "console/report_sink.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/file_condition.h"
#include "console/file_helpers.h"
#include "console/file_layer.h"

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
    for (const char c : text) {
      if (c == '\n' && !binary_ && last_byte_ != '\r') pending_ += '\r';
      pending_ += c;
      last_byte_ = c;
      column_ = (c == '\r' || c == '\n') ? 1 : column_ + 1;
    }
    FlushIfFull();
  }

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

  // For destructors of derived sinks: end quietly when not closed.
  void CloseQuietly() noexcept {
    if (closed_) return;
    closed_ = true;
    if (!failed_) Deliver(pending_);
    Finish(false);
  }

 private:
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

// Ignores SIGPIPE while it lives, so writing to a command that has ended
// gives an error instead of ending the program.
class SigpipeIgnored {
 public:
  SigpipeIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &old_);
  }
  ~SigpipeIgnored() { ::sigaction(SIGPIPE, &old_, nullptr); }
  SigpipeIgnored(const SigpipeIgnored&) = delete;
  SigpipeIgnored& operator=(const SigpipeIgnored&) = delete;

 private:
  struct sigaction old_ {};
};

// The printer as a command that the job is piped into.
class PipeSink : public ByteSink {
 public:
  PipeSink(FILE* pipe, std::string command, bool binary)
      : ByteSink(binary), pipe_(pipe), command_(std::move(command)) {}
  ~PipeSink() override { CloseQuietly(); }

 protected:
  std::optional<FileCondition> Deliver(std::string_view bytes) override {
    SigpipeIgnored guard;
    if (WriteAll(::fileno(pipe_), bytes.data(), bytes.size()) != 0) {
      return FileCondition::DeviceFault;
    }
    return std::nullopt;
  }

  std::optional<FileCondition> Finish(bool report) override {
    const int status = ::pclose(pipe_);
    if (!report) return std::nullopt;
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      return FileCondition::DeviceFault;
    }
    return std::nullopt;
  }

  std::string Where() const override { return "|" + command_; }

 private:
  FILE* pipe_;
  std::string command_;
};

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

std::unique_ptr<ReportSink> OpenPrinter(const PrinterSetting& printer, bool binary) {
  const std::string& target = printer.target;
  if (!target.empty() && target.front() == '|') {
    const std::string command = target.substr(1);
    if (command.find_first_not_of(" \t") == std::string::npos) {
      throw FileError(FileCondition::DeviceFault, "no printer command");
    }
    // The command's own output would land on the text screen; it goes nowhere.
    const std::string shell_text = "exec >/dev/null 2>&1\n" + command;
    FILE* pipe = ::popen(shell_text.c_str(), "we");
    if (pipe == nullptr) throw FileError(FileCondition::DeviceFault, target);
    return std::make_unique<PipeSink>(pipe, command, binary);
  }
  if (target.empty() || target.find('\0') != std::string::npos) {
    throw FileError(FileCondition::DeviceFault, "no printer file");
  }
  int fd;
  do {
    fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw FileError(FileCondition::DeviceFault, target);
  return std::make_unique<FileSink>(fd, target, binary, true);
}

}  // namespace

std::unique_ptr<ReportSink> OpenReportSink(std::string_view name, Console& console,
                                           FileLayer& /*files*/, const PrinterSetting& printer,
                                           bool append) {
  if (SameNameIgnoringCase(name, "CONS:") || SameNameIgnoringCase(name, "SCRN:")) {
    return std::make_unique<ScreenSink>(console);
  }
  if (SameNameIgnoringCase(name, "LPT1:")) return OpenPrinter(printer, false);
  if (SameNameIgnoringCase(name, "LPT1:BIN")) return OpenPrinter(printer, true);

  // A disk file on a handle of its own, so a report can be written while
  // the numbered channels are in use.
  const std::string path = ResolvePath(name);
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | (append ? O_APPEND : O_TRUNC);
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error = errno;
    throw FileError(ConditionFromErrno(error, path), path);
  }
  return std::make_unique<FileSink>(fd, path, false, false);
}

}  // namespace kv
