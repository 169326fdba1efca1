// Report sinks: files with tab stops and CR LF, the printer as a file and
// as a command, printers that fail, and the screen.
#include "console/report_sink.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "console/scripted_backend.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Returns the number of the FileError that the action raises, or 0 if it raises nothing. Other
// exceptions pass through and fail the test.
int RaisedNumber(const std::function<void()>& action) {
  try {
    action();
  } catch (const FileError& error) {
    return error.Number();
  }
  return 0;
}

class ReportSinkTest : public ::testing::Test {
 protected:
  // The default target is a relative name, so the printer file lands in the temporary folder that
  // the fixture has entered.
  std::unique_ptr<ReportSink> Open(std::string_view name, const std::string& printer_target = "LPT1.PRN",
                                   bool append = true) {
    return OpenReportSink(name, console_, *files_, PrinterSetting{printer_target}, append);
  }

  // A small report that uses every way of writing.
  static void WriteSample(ReportSink& sink) {
    sink.PutText("Name");
    sink.TabTo(10);
    sink.PutText("Score");
    sink.TabTo(5);  // left of the write position: next line, then blanks
    sink.PutText("x");
    sink.TabTo(6);  // already there: nothing
    sink.PutLine("y");
    sink.PutLine();
    sink.PutText("two\nlines");
    sink.PutLine();
  }
  // "Name" ends at column 4, so the tab to 10 adds five blanks. "Score" leaves the position at 15;
  // the tab back to 5 ends the line and adds four blanks before "x". The lone line feed inside
  // "two\nlines" becomes CR LF as well.
  static constexpr const char* kSampleText = "Name     Score\r\n    xy\r\n\r\ntwo\r\nlines\r\n";

  // Declared first, so the folder is entered before the other members are built and is the last of
  // them to go.
  testing::TempFolder folder_{testing::TempFolder::Current::Enter};
  ScriptedBackend backend_;
  Console console_{backend_};
  std::unique_ptr<FileLayer> files_ = MakeDiskFileLayer();
};

TEST_F(ReportSinkTest, AFileSinkTabsAndEndsLinesWithCrLf) {
  auto sink = Open("NEWPROG.REC");
  EXPECT_FALSE(sink->IsScreen());
  WriteSample(*sink);
  sink->Close();
  EXPECT_EQ(folder_.Read("NEWPROG.REC"), kSampleText);

  // Appending adds to the end; writing starts the file afresh.
  sink = Open("newprog.rec");
  // The lower-case name must reach the file made as NEWPROG.REC, or this line would be missing
  // from the text read back.
  sink->PutLine("more");
  sink->Close();
  EXPECT_EQ(folder_.Read("NEWPROG.REC"), std::string(kSampleText) + "more\r\n");
  sink = Open("NEWPROG.REC", "LPT1.PRN", false);
  sink->PutLine("only");
  sink->Close();
  EXPECT_EQ(folder_.Read("NEWPROG.REC"), "only\r\n");
}

TEST_F(ReportSinkTest, AFileSinkWorksWhileEveryChannelIsOpen) {
  // Takes up each channel number, so opening the sink would fail if it needed one of them.
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    files_->OpenWrite("c" + std::to_string(channel), channel);
  }
  auto sink = Open("REPORT.TXT");
  sink->PutLine("report");
  sink->Close();
  files_->CloseAll();
  EXPECT_EQ(folder_.Read("REPORT.TXT"), "report\r\n");
}

TEST_F(ReportSinkTest, ThePrinterAsAFileOrACommand) {
  const std::string printer_file = folder_.File("LPT1.PRN");
  auto sink = Open("LPT1:", printer_file);
  WriteSample(*sink);
  sink->Close();
  sink = Open("lpt1:", printer_file);  // each job is appended
  sink->PutLine("second job");
  sink->Close();
  EXPECT_EQ(folder_.Read(printer_file), std::string(kSampleText) + "second job\r\n");

  sink = Open("LPT1:", "|cat > piped.txt");
  // The file is read right after Close, so Close must not return before the command has finished
  // writing it.
  WriteSample(*sink);
  sink->Close();
  EXPECT_EQ(folder_.Read("piped.txt"), kSampleText);

  // A big job through a command arrives whole.
  std::string big;
  // This comes to nearly 129,000 bytes, more than a Linux pipe holds by default, so the job passes
  // only if writing goes on while the command reads. BIN keeps the line ends as they are.
  for (int i = 0; i < 20000; ++i) big += std::to_string(i) + "\r\n";
  sink = Open("LPT1:BIN", "|cat > big.txt");
  sink->PutText(big);
  sink->Close();
  EXPECT_EQ(folder_.Read("big.txt"), big);
}

TEST_F(ReportSinkTest, BinaryPrintingPassesEveryByteUnchanged) {
  // The literal is split after \x1b because "E" is a hex digit and would be read as part of the
  // escape. The length of 13 keeps the zero byte and what follows it.
  const std::string codes = std::string("\x1b" "E bold\n\x0c\0end", 13);
  struct Case {
    const char* name;
    std::string expected;
  };
  // Plain printing turns the lone line feed into CR LF, one byte more, and PutLine adds two: 13
  // becomes 16. BIN leaves the text alone, yet PutLine still ends the line with CR LF.
  const std::vector<Case> cases = {
      {"LPT1:", std::string("\x1b" "E bold\r\n\x0c\0end\r\n", 16)},
      {"LPT1:BIN", codes + "\r\n"},
  };
  for (const Case& c : cases) {
    // Printer jobs are appended, so the file of the case before has to go first.
    fs::remove("LPT1.PRN");
    auto sink = Open(c.name);
    sink->PutText(codes);
    sink->PutLine();
    sink->Close();
    EXPECT_EQ(folder_.Read("LPT1.PRN"), c.expected) << c.name;
  }
}

TEST_F(ReportSinkTest, AFailingPrinterRaisesDeviceFault) {
  struct sigaction before {};
  // Writing to a command that has ended raises SIGPIPE, which by default ends the process. The
  // sink has to survive that and leave the program's own handling of the signal as it found it.
  sigaction(SIGPIPE, nullptr, &before);
  const std::string lots(1024 * 1024, 'x');
  struct Case {
    const char* what;
    std::string target;
  };
  // The fault may come from opening, writing or closing, so all three run inside the action. The
  // command "true" succeeds without reading; four megabytes are more than the pipe takes, so the
  // failed write gives it away.
  const std::vector<Case> cases = {
      {"command fails", "|exit 3"},
      {"command missing", "|kv-no-such-printer-command"},
      {"command ends without reading", "|true"},
      {"empty command", "|  "},
      {"file in a missing folder", "nowhere/LPT1.PRN"},
      {"full disk", "/dev/full"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RaisedNumber([&] {
                auto sink = Open("LPT1:", c.target);
                for (int i = 0; i < 4; ++i) sink->PutText(lots);
                sink->Close();
              }),
              25)
        << c.what;
  }
  struct sigaction after {};
  sigaction(SIGPIPE, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(ReportSinkTest, AFileSinkRaisesTheFilesOwnCondition) {
  // The backslash separates folder and file. This case and the next must fail in Open, since
  // nothing is written or closed.
  EXPECT_EQ(RaisedNumber([&] { Open("nowhere\\REPORT.TXT"); }), 76);
  EXPECT_EQ(RaisedNumber([&] { Open(std::string("RE\0PORT", 7)); }), 52);
  EXPECT_EQ(RaisedNumber([&] {
              // The same full device gives 25 when it is the printer; as a report file it keeps
              // its own number.
              auto sink = Open("/dev/full");
              sink->PutLine("lost");
              sink->Close();
            }),
            61);
}

TEST_F(ReportSinkTest, TheConsoleSinkWritesOnTheScreen) {
  for (const char* name : {"CONS:", "SCRN:", "cons:"}) {
    // Clearing the view also puts the cursor at its top left, so each name starts from row 5,
    // column 1.
    console_.SetView(5, 14);
    console_.ClearView();
    auto sink = Open(name);
    EXPECT_TRUE(sink->IsScreen()) << name;
    sink->PutText("Name");
    sink->TabTo(10);
    sink->PutLine("Score");
    // PutLine has moved to row 6, so the tab skips two columns and "next" takes columns 3 to 6,
    // which leaves the cursor at 7.
    sink->TabTo(3);
    sink->PutText("next");
    sink->Close();
    const Screen& screen = console_.GetScreen();
    EXPECT_EQ(screen.Text(5, 1, 16), "Name     Score  ") << name;
    EXPECT_EQ(screen.Text(6, 1, 8), "  next  ") << name;
    EXPECT_EQ(screen.CursorRow(), 6);
    EXPECT_EQ(screen.CursorColumn(), 7);
  }
}

}  // namespace
}  // namespace kv
