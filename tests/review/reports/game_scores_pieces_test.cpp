// The game scores' write-back in pieces: the file as it stands taken in
// pieces of any size gives the same new contents and set-aside records as
// the whole file, and on the disk a set-aside larger than one piece is
// appended whole or not at all.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "review/engine/game_score_rules.h"
#include "review/reports/game_scores.h"
#include "review/reports/report_records.h"
#include "support/failing_disk.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

// Each record covers 40 of 60 items, about 66 percent. That meets the coverage a PUP record needs
// (50) but not that of STU (70) or PRO (90), so a STU or PRO record made here qualifies only once
// it carries a stored score. The level of 1.5 and the 80 percent right are the same throughout.
std::string Record(const std::string& tag, int score_percent, const std::string& label) {
  ReportRecordFields fields;
  fields.completed = 40;
  fields.item_count = 60;
  fields.review_name = "BASICS.QST";
  fields.mode_tag = tag;
  fields.total_answers = 40;
  fields.percent_right = 80;
  fields.score_percent = score_percent;
  fields.right = 40;
  fields.level_figure = 1.5f;
  fields.time_text = "10:04:00";
  fields.date_text = "12-20-2026";
  fields.label = label;
  return ReportRecordLine(fields);
}

// Puts the three heading lines before the records and ends every line with CR LF. With no records
// it gives the heading alone, which is what a newly made OLDREPRT.OLD holds after a failed
// set-aside.
std::string FileText(const Lines& records) {
  std::string text = "Ann Lee     Hill School\r\n\r\n" + std::string(ReportColumnHeads()) + "\r\n";
  for (const std::string& record : records) text += record + "\r\n";
  return text;
}

TEST(GameScoresRewriteTest, PiecesOfAnySizeGiveTheBytesOfTheWholeFile) {
  const std::string low = Record("PUP", 60, "low");
  const std::string high = Record("PRO", 95, "high");
  const std::string tie = Record("PUP", 60, "tie");
  const std::string cram = Record("CRM", 75, "cram");
  const std::string late = Record("STU", 80, "late");
  const std::string loaded = FileText({low, cram, high, tie});
  struct Case {
    const char* what;
    std::string current;
  };
  // The load saw `loaded`; each case is what the file holds by the time of the write-back. Only
  // the first two still begin with the loaded bytes. Cutting 50 bytes takes the CR LF and 48
  // columns off the last record, so that text ends inside a line.
  const Case cases[] = {
      {"unchanged", loaded},
      {"appended since the load", loaded + late + "\r\n" + cram + "\r\n"},
      {"rewritten meanwhile", FileText({ScoredLine(high, 648000), late, cram})},
      {"cut short meanwhile", loaded.substr(0, loaded.size() - 50)},
      {"emptied meanwhile", ""},
  };
  for (const Case& c : cases) {
    // Every run loads a table of its own, so one write-back cannot colour the next.
    GameScoreTable whole_table = LoadGameScores(loaded);
    std::string whole_set_aside;
    const std::string whole = GameScoresWriteBack(whole_table, c.current, &whole_set_aside);
    // Pieces of 1 part CR from LF. An unscored record is 101 columns and CR LF, 103 bytes, so
    // pieces of 103 cut each such record at the same place, and pieces of 1000 span several.
    for (const std::size_t size : {std::size_t{1}, std::size_t{7}, std::size_t{103}, std::size_t{1000}}) {
      SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(size));
      GameScoreTable table = LoadGameScores(loaded);
      GameScoresRewrite rewrite(table);
      // The last piece may be shorter, and for the emptied file Take is not called at all.
      for (std::size_t at = 0; at < c.current.size(); at += size) {
        rewrite.Take(std::string_view(c.current).substr(at, size));
      }
      rewrite.Finish();
      std::string contents, again, set_aside;
      rewrite.WriteContents([&](std::string_view piece) { contents += piece; });
      // Writing the contents a second time must give the same bytes: the first pass may not use
      // them up.
      rewrite.WriteContents([&](std::string_view piece) { again += piece; });
      rewrite.WriteLeftOut([&](std::string_view piece) { set_aside += piece; });
      EXPECT_EQ(contents, whole);
      EXPECT_EQ(again, whole);
      EXPECT_EQ(set_aside, whole_set_aside);
    }
  }
}

// More CRAM records than one piece of the set-aside holds, around two
// qualifying ones.
struct LargeRecordsFile {
  // 10,400 CRAM records of 103 bytes come to 1,071,200 bytes. `crams` keeps them in file order, as
  // the set-aside must hold them.
  LargeRecordsFile() {
    records.push_back(Record("PUP", 60, "low"));
    for (int i = 0; i < 10400; ++i) {
      crams.push_back(Record("CRM", 75, "cram " + std::to_string(i)));
      records.push_back(crams.back());
    }
    records.push_back(Record("PUP", 95, "high"));
    text = FileText(records);
  }
  Lines records;
  Lines crams;
  std::string text;
};

// A disk whose appends fail from the `failing`-th on.
class AppendsFailFrom : public testing::FailingDisk {
 public:
  explicit AppendsFailFrom(int failing) : failing_(failing) {}
  void AppendRecord(const std::string& name, std::string_view record, std::string_view heading) override {
    // The count goes up before the test, so with `failing` 2 the first append reaches the disk and
    // the second throws with nothing of it written.
    if (++appends_ >= failing_) throw FileError(FileCondition::DiskFull, name, ENOSPC);
    FailingDisk::AppendRecord(name, record, heading);
  }
  int appends_ = 0;

 private:
  int failing_;
};

TEST(GameScoresRewriteTest, ALargeSetAsideIsAppendedWholeBesideTheRewrittenFile) {
  const LargeRecordsFile file;
  for (const bool in_pieces : {true, false}) {
    SCOPED_TRACE(in_pieces ? "the disk's own layer" : "a layer over it");
    testing::TempFolder folder(testing::TempFolder::Current::Enter);
    folder.WriteBytes("OLDREPRT.REC", file.text);
    std::unique_ptr<FileLayer> disk = MakeDiskFileLayer();
    // A limit of 1000 is there only to count the appends, not to make one fail.
    AppendsFailFrom counting(1000);
    FileLayer& files = in_pieces ? *disk : static_cast<FileLayer&>(counting);
    GameScoreTable table = LoadGameScores(files.ReadWholeFile(kReportRecordsFile));
    GameScoreTable expected_table = LoadGameScores(file.text);
    const std::string expected = GameScoresWriteBack(expected_table, file.text);

    EXPECT_EQ(WriteGameScoresFile(files, table).result, GameScoresWrite::Written);
    EXPECT_EQ(folder.Read("OLDREPRT.REC"), expected);
    // The heading must stand once, at the top, however many appends brought the records.
    EXPECT_EQ(folder.Read("OLDREPRT.OLD"), FileText(file.crams));
    if (!in_pieces) {
      EXPECT_GT(counting.appends_, 1);
    }
  }
}

TEST(GameScoresRewriteTest, ASetAsideCutShortIsTakenBackAndBothFilesStayAsTheyWere) {
  const LargeRecordsFile file;
  const std::string earlier = FileText({Record("CRM", 75, "set aside before")});
  for (const bool old_file : {false, true}) {
    SCOPED_TRACE(old_file ? "OLDREPRT.OLD there before" : "OLDREPRT.OLD new");
    testing::TempFolder folder(testing::TempFolder::Current::Enter);
    folder.WriteBytes("OLDREPRT.REC", file.text);
    if (old_file) folder.WriteBytes("OLDREPRT.OLD", earlier);
    // The first piece gets through and the second meets the full disk, so there is something to
    // take back.
    AppendsFailFrom disk(2);
    GameScoreTable table = LoadGameScores(disk.ReadWholeFile(kReportRecordsFile));

    const GameScoresWriteOutcome outcome = WriteGameScoresFile(disk, table);
    EXPECT_EQ(outcome.result, GameScoresWrite::SetAsideNotWritten);
    // The records file may be replaced only after the set-aside is complete; otherwise the CRAM
    // records would be in neither file.
    EXPECT_EQ(folder.Read("OLDREPRT.REC"), file.text);
    // The records the first piece appended are taken back out; a new
    // OLDREPRT.OLD keeps the heading that piece brought.
    const std::string heading = FileText({});
    EXPECT_EQ(folder.Read("OLDREPRT.OLD"), old_file ? earlier : heading);
  }
}

}  // namespace
}  // namespace kv
