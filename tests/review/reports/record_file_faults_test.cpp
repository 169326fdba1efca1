// OLDREPRT.REC when it cannot be written, rewritten or read: a notice that
// names the file and the reason, a wait for ENTER, and the program goes on
// instead of ending with the record lost.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basics/file_condition.h"
#include "review/reports/game_scores.h"
#include "review/reports/report_records.h"
#include "review/review_fixture.h"
#include "support/bounded_child.h"
#include "support/failing_disk.h"

namespace kv {
namespace {

using testing::FailingDisk;

HandOverBlock GameBlock() {
  HandOverBlock block = testing::TestBlock();
  block.mode_word = "LOCALGAME";
  return block;
}

// A test record that qualifies for the game scores.
std::string QualifyingRecord() {
  ReportRecordFields fields;
  fields.completed = 40;
  fields.item_count = 60;
  fields.review_name = "BASICS.QST";
  fields.mode_tag = "PUP";
  fields.total_answers = 40;
  fields.percent_right = 80;
  fields.score_percent = 75;
  fields.right = 40;
  fields.level_figure = 1.5f;
  fields.time_text = "10:04:00";
  fields.date_text = "12-20-2026";
  fields.label = "Ann Lee";
  return ReportRecordLine(fields);
}

// A disk whose rewrite of OLDREPRT.REC fails after its new contents were
// made, as a full disk does when the new file is written.
class ReplaceFailingDisk : public FailingDisk {
 public:
  void RewriteUnderLock(
      const std::string& name,
      const std::function<std::string(std::string_view current)>& make_new_contents) override {
    if (name != kReportRecordsFile) {
      FailingDisk::RewriteUnderLock(name, make_new_contents);
      return;
    }
    FailingDisk::RewriteUnderLock(name, [&](std::string_view current) -> std::string {
      make_new_contents(current);
      throw FileError(FileCondition::DiskFull, name, ENOSPC);
    });
  }
};

// A review program over a disk whose appends or rewrites can be made to
// fail, ready to record a review of BASICS.QST.
struct RecordFixture : testing::ReviewFixture {
  explicit RecordFixture(HandOverBlock block = testing::TestBlock(),
                         std::unique_ptr<FailingDisk> disk = std::make_unique<FailingDisk>())
      : ReviewFixture(std::move(block), std::move(disk)) {
    console.SetView(1, 24);
    program.bank.review_name = "BASICS.QST";
    program.bank.items.resize(20);
    program.report_label = "Ann Lee";
    program.settings.mode_reply = "1";
  }
  FailingDisk& Disk() { return static_cast<FailingDisk&>(*files); }
  // The screen as the first reply was asked for.
  const Screen& FirstPrompt() const { return keys.Snapshots().at(0); }
  std::string HeadingAndRecord() const {
    return "x     y\r\n\r\n" + std::string(ReportColumnHeads()) + "\r\n" + QualifyingRecord() + "\r\n";
  }
};

struct RefusalCase {
  const char* what;
  FileError failure;
  const char* notice;
};

TEST(RecordFileFaultsTest, ARecordThatCannotBeWrittenIsReportedAndTheProgramGoesOn) {
  const std::vector<RefusalCase> cases = {
      {"another account's file", FileError(FileCondition::FileAccessError, "OLDREPRT.REC", EACCES),
       "OLDREPRT.REC could not be written: Permission denied"},
      {"a read-only disk", FileError(FileCondition::FileAccessError, "OLDREPRT.REC", EROFS),
       "OLDREPRT.REC could not be written: Read-only file system"},
      {"no system error", FileError(FileCondition::DiskNotReady, "OLDREPRT.REC"),
       "OLDREPRT.REC could not be written: Disk not ready"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    RecordFixture f;
    f.Disk().append_failure = c.failure;
    f.keys.Line("");
    WriteReportRecord(f.program);  // returns: the End Menu follows

    const Screen& notice = f.FirstPrompt();
    EXPECT_EQ(testing::TrimmedRow(notice, 10), std::string(18, ' ') + c.notice);
    EXPECT_EQ(notice.Text(12, 19, 31), "Press <ENTER> key to continue? ");
    for (const int row : {1, 5, 9, 11, 13, 24}) EXPECT_EQ(testing::TrimmedRow(notice, row), "") << row;
    EXPECT_EQ(f.keys.KeysLeft(), 0u);
    EXPECT_EQ(f.keys.Beeps(), 2);
    EXPECT_FALSE(f.folder.Exists("OLDREPRT.REC"));
  }
}

TEST(RecordFileFaultsTest, AGameScoreWriteBackThatFailsKeepsTheOldFileAndSaysSo) {
  const std::vector<RefusalCase> cases = {
      {"a full disk", FileError(FileCondition::DiskFull, "OLDREPRT.REC", ENOSPC),
       "OLDREPRT.REC could not be rewritten: No space left on device"},
      {"a read-only folder", FileError(FileCondition::FileAccessError, "OLDREPRT.REC", EACCES),
       "OLDREPRT.REC could not be rewritten: Permission denied"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    RecordFixture f(GameBlock());
    const std::string before = f.HeadingAndRecord();
    f.folder.WriteBytes("OLDREPRT.REC", before);
    f.Disk().rewrite_failure = c.failure;
    f.keys.Line("").Line("");  // leave the menu, then the notice
    GameScores(f.program);     // returns to the End Menu

    const Screen& notice = f.keys.Snapshots().back();
    EXPECT_EQ(testing::TrimmedRow(notice, 10), std::string(18, ' ') + c.notice);
    EXPECT_EQ(testing::TrimmedRow(notice, 11), std::string(18, ' ') + "The old file is kept unchanged.");
    EXPECT_EQ(notice.Text(12, 19, 31), "Press <ENTER> key to continue? ");
    EXPECT_EQ(f.keys.KeysLeft(), 0u);
    EXPECT_EQ(f.folder.Read("OLDREPRT.REC"), before);
  }
}

// When the records cannot be set aside, or the game file cannot be
// rewritten once they were, both files stay as they were: no record is
// lost and none stands in both.
TEST(RecordFileFaultsTest, SetAsideRecordsStandInOneFileWhateverFails) {
  struct Case {
    const char* what;
    bool replace_fails;
    const char* notice;
  };
  const std::vector<Case> cases = {
      {"OLDREPRT.OLD refused", false, "OLDREPRT.OLD could not be written: Permission denied"},
      {"OLDREPRT.REC not replaced", true, "OLDREPRT.REC could not be rewritten: No space left on device"},
  };
  for (const bool old_there : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (old_there ? ", OLDREPRT.OLD there" : ""));
      RecordFixture f(GameBlock(), c.replace_fails ? std::make_unique<ReplaceFailingDisk>()
                                                   : std::make_unique<FailingDisk>());
      if (!c.replace_fails) {
        f.Disk().append_failure = FileError(FileCondition::FileAccessError, "OLDREPRT.OLD", EACCES);
      }
      const std::string cram = QualifyingRecord().replace(21, 3, "CRM");
      const std::string before = f.HeadingAndRecord() + cram + "\r\n";
      const std::string old_before = "x     y\r\n\r\nheads\r\n" + cram + "\r\n";
      f.folder.WriteBytes("OLDREPRT.REC", before);
      if (old_there) f.folder.WriteBytes("OLDREPRT.OLD", old_before);
      f.keys.Line("").Line("");  // leave the menu, then the notice
      GameScores(f.program);

      const Screen& notice = f.keys.Snapshots().back();
      EXPECT_EQ(testing::TrimmedRow(notice, 10), std::string(18, ' ') + c.notice);
      EXPECT_EQ(testing::TrimmedRow(notice, 11), std::string(18, ' ') + "The old file is kept unchanged.");
      EXPECT_EQ(f.keys.KeysLeft(), 0u);
      EXPECT_EQ(f.folder.Read("OLDREPRT.REC"), before);
      if (old_there) {
        EXPECT_EQ(f.folder.Read("OLDREPRT.OLD"), old_before);
      } else if (f.folder.Exists("OLDREPRT.OLD")) {
        // Taken back, the new file keeps only its heading.
        EXPECT_EQ(f.folder.Read("OLDREPRT.OLD"), "x     y\r\n\r\n" + std::string(ReportColumnHeads()) + "\r\n");
      }
    }
  }
}

// OLDREPRT.REC made a FIFO: writing the record, the game scores and the
// listing each give their notice at once instead of waiting for ever.
TEST(RecordFileFaultsTest, ARecordFileThatWouldBlockGivesTheNoticeAtOnce) {
  struct Case {
    const char* what;
    std::function<void(RecordFixture&)> run;
    const char* notice;
  };
  const std::vector<Case> cases = {
      {"the record", [](RecordFixture& f) { WriteReportRecord(f.program); },
       "OLDREPRT.REC could not be written: Path/File access error"},
      {"the game scores", [](RecordFixture& f) { GameScores(f.program); },
       "OLDREPRT.REC could not be read: Path/File access error"},
      {"the listing",
       [](RecordFixture& f) {
         f.keys.Line("");  // to the screen
         ListOldReports(f.program);
       },
       "OLDREPRT.REC could not be read: Path/File access error"},
  };
  for (const Case& c : cases) {
    const int code = testing::ExitCodeWithin(std::chrono::milliseconds(5000), [&] {
      RecordFixture f(GameBlock());
      if (mkfifo("OLDREPRT.REC", 0666) != 0) return 10;
      f.keys.Line("");
      c.run(f);
      const Screen& notice = f.keys.Snapshots().back();
      if (testing::TrimmedRow(notice, 10) != std::string(18, ' ') + c.notice) return 11;
      return f.keys.KeysLeft() == 0 ? 0 : 12;
    });
    EXPECT_EQ(code, 0) << c.what;
  }
}

// A FIFO as the printer is a printer that cannot print: the listing asks
// to prepare it at once, then starts again.
TEST(RecordFileFaultsTest, AFifoAsThePrinterAsksToPrepareIt) {
  const int code = testing::ExitCodeWithin(std::chrono::milliseconds(5000), [] {
    RecordFixture f;
    f.folder.WriteBytes("OLDREPRT.REC", f.HeadingAndRecord());
    if (mkfifo("LPT1.PRN", 0666) != 0) return 10;
    f.program.printer.target = "LPT1.PRN";
    f.keys.Line("P").Line("").Line("S").Line("");
    ListOldReports(f.program);
    if (f.keys.KeysLeft() != 0) return 11;
    for (const Screen& shot : f.keys.Snapshots()) {
      if (shot.Text(10, 24, 28) == "Prepare printer for printing") return 0;
    }
    return 12;
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace kv
