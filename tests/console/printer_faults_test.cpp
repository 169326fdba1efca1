// The printer and report files when they would hold the program up: a
// FIFO as the printer or the report file, a printer command that never
// ends or never reads, and the modes new report files are created with.
#include "console/report_sink.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "console/scripted_backend.h"
#include "support/bounded_child.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

int RaisedNumber(const std::function<void()>& action) {
  try {
    action();
  } catch (const FileError& error) {
    return error.Number();
  }
  return 0;
}

// Keeps row 24 as it stood each time the screen was shown.
class ShownRows : public ScriptedBackend {
 public:
  void Present(const Screen& screen) override {
    ScriptedBackend::Present(screen);
    shown_.push_back(screen.RowText(24));
  }
  const std::vector<std::string>& Shown() const { return shown_; }

 private:
  std::vector<std::string> shown_;
};

// True once no process has the number in the file (the command is gone).
bool CommandGone(const std::string& pid_file) {
  std::ifstream in(pid_file);
  pid_t pid = 0;
  if (!(in >> pid) || pid <= 0) return false;
  for (int i = 0; i < 100; ++i) {
    if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return false;
}

class PrinterFaultsTest : public ::testing::Test {
 protected:
  std::unique_ptr<ReportSink> Open(std::string_view name, PrinterSetting printer = {}) {
    return OpenReportSink(name, console_, *files_, printer);
  }

  testing::TempFolder folder_{testing::TempFolder::Current::Enter};
  ShownRows backend_;
  Console console_{backend_};
  std::unique_ptr<FileLayer> files_ = MakeDiskFileLayer();
};

TEST_F(PrinterFaultsTest, AFifoIsNeitherPrinterNorReportFile) {
  ASSERT_EQ(mkfifo("LPT1.PRN", 0666), 0);
  ASSERT_EQ(mkfifo("NEWPROG.REC", 0666), 0);
  struct Case {
    const char* what;
    std::function<void()> action;
    FileCondition expected;
  };
  const std::vector<Case> cases = {
      {"the printer", [&] { Open("LPT1:", {"LPT1.PRN"})->Close(); }, FileCondition::DeviceFault},
      {"the report file", [&] { Open("NEWPROG.REC")->Close(); }, FileCondition::FileAccessError},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testing::ExitCodeWithin(milliseconds(3000), [&] { return RaisedNumber(c.action); }),
              static_cast<int>(c.expected))
        << c.what;
  }
  // Someone reading the FIFO makes it no printer either.
  const int reader = ::open("LPT1.PRN", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(RaisedNumber([&] { Open("LPT1:", {"LPT1.PRN"}); }), 25);
  ::close(reader);
  // A character device still serves as the printer.
  EXPECT_EQ(RaisedNumber([&] { Open("LPT1:", {"/dev/null"})->Close(); }), 0);
}

// A command that does not finish, or does not take the job, is ended after
// the printer's limit and the job fails as a printer fault; meanwhile row
// 24 says the job is printing, and afterwards it is as it was.
TEST_F(PrinterFaultsTest, ACommandPastItsLimitIsEndedWithAPrinterFault) {
  struct Case {
    const char* what;
    std::size_t job_bytes;
  };
  const std::vector<Case> cases = {{"never ends", 100}, {"never reads", 4 * 1024 * 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string pid_file = folder_.File(std::string("cmd-") + std::to_string(c.job_bytes));
    console_.MoveCursor(24, 1);
    console_.PutText("row 24 before");
    const std::size_t shown_before = backend_.Shown().size();
    PrinterSetting printer{"|echo $$ > " + pid_file + "; exec sleep 30"};
    printer.command_limit = milliseconds(600);

    const auto start = Clock::now();
    EXPECT_EQ(RaisedNumber([&] {
                auto sink = Open("LPT1:BIN", printer);
                sink->PutText(std::string(c.job_bytes, 'x'));
                sink->Close();
              }),
              25);
    const auto took = Clock::now() - start;
    EXPECT_GE(took, milliseconds(600));
    EXPECT_LT(took, milliseconds(3000));
    EXPECT_TRUE(CommandGone(pid_file));

    ASSERT_GT(backend_.Shown().size(), shown_before);
    const std::string shown = backend_.Shown().back();
    EXPECT_NE(shown.find(kPrintingNotice), std::string::npos) << shown;
    EXPECT_EQ(console_.GetScreen().RowText(24).substr(0, 13), "row 24 before");
  }
}

// A command that takes its job at once shows nothing at all.
TEST_F(PrinterFaultsTest, AQuickCommandShowsNoNotice) {
  auto sink = Open("LPT1:", {"|cat > piped.txt"});
  sink->PutLine("job");
  sink->Close();
  EXPECT_EQ(folder_.Read("piped.txt"), "job\r\n");
  EXPECT_TRUE(backend_.Shown().empty());
}

// New report files and printer files are for everyone the umask lets in.
TEST_F(PrinterFaultsTest, NewReportAndPrinterFilesTakeTheModeTheUmaskLeaves) {
  for (const mode_t mask : {mode_t{002}, mode_t{022}}) {
    fs::remove("NEWPROG.REC");
    fs::remove("LPT1.PRN");
    const mode_t old_mask = umask(mask);
    Open("NEWPROG.REC")->Close();
    Open("LPT1:")->Close();
    umask(old_mask);
    for (const char* name : {"NEWPROG.REC", "LPT1.PRN"}) {
      struct stat info {};
      ASSERT_EQ(stat(name, &info), 0) << name;
      EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << name << " " << std::oct << mask;
    }
  }
}

}  // namespace
}  // namespace kv
