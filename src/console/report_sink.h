// The destination a report or listing is written to: the screen, the
// printer or a file, behind one interface, so a report is produced once.
#pragma once

#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "basics/using_template.h"

namespace kv {

class Console;
class FileLayer;

// Where "LPT1:" goes: a file to append to (by default LPT1.PRN in the
// current folder; a character device serves too), or, when the setting
// begins with "|", a command that each print job is piped into.
struct PrinterSetting {
  std::string target = "LPT1.PRN";
  // How long the program waits for a printer command that takes no more
  // of the job, or has not finished once it has all of it; then the
  // command is ended and the job fails with DeviceFault.
  std::chrono::milliseconds command_limit{30'000};
};

// What stands on row 24 while the program waits for a printer command.
inline constexpr std::string_view kPrintingNotice = "Printing on attached printer.  One moment please.";

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  virtual void PutText(std::string_view text) = 0;
  virtual void PutLine(std::string_view text = {}) = 0;
  virtual void TabTo(int column) = 0;
  void PutUsing(std::string_view pattern, std::span<const TemplateValue> values) {
    PutText(UsingTemplate(pattern, values));
  }
  // Ends the job: flushes and closes a file or printer.
  virtual void Close() = 0;
  virtual bool IsScreen() const = 0;
};

// Opens a sink by the system's name: "CONS:" and "SCRN:" the screen at the
// cursor, "LPT1:" the printer as text lines, "LPT1:BIN" every byte
// unchanged, any other name a disk file opened for appending (or for
// writing when `append` is false). A printer that cannot be opened or
// written raises DeviceFault; a file raises its own condition. Files are
// opened without waiting and must be regular files (or devices); a FIFO
// is refused. While the program waits for a printer command, row 24 says
// the job is printing, and a terminal that closes meanwhile ends the wait
// (TerminalGone) and the command.
std::unique_ptr<ReportSink> OpenReportSink(std::string_view name, Console& console,
                                           FileLayer& files, const PrinterSetting& printer,
                                           bool append = true);

}  // namespace kv
