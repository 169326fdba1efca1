// An author's edit of a stem or a right answer gives the item a new key;
// the rewrite of the data file appends "KEY old new" to the answer log
// beside it, and nothing for items only added, taken out or moved.
#include "writer/items/answer_log_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "questions/answer_log_line.h"
#include "questions/item_key.h"
#include "writer/data_file_lines.h"
#include "writer/files/data_file_dialog.h"
#include "writer/items/write_back.h"
#include "writer/writer_fixture.h"
#include "writer/state/writer_program.h"

namespace kv {
namespace {

using testing::Bytes;
using testing::DataFile;
using testing::WriterFixture;

QuestionItem Row(const std::string& stem, const std::string& right) {
  return QuestionItem{stem, right, "", {"Wrong a", "", "", ""}};
}

// The eight lines an item is written as.
std::vector<std::string> Lines(const std::string& stem, const std::string& right) {
  // The stem takes two lines, the second one empty here; then come R1, R2 and the four wrong
  // answers.
  return {stem, "", right, "", "Wrong a", "", "", ""};
}

std::string Key(const std::string& stem, const std::string& right) { return ItemKey(stem, right); }

TEST(AnswerLogKeys, OnlyAnEditedStemOrAnswerGivesALine) {
  LoadedDataFile loaded;
  loaded.items.Assign({Row("Capital of France?", "Paris"), Row("Capital of Spain?", "Madrid"),
                       Row("Capital of Italy?", "Rome")});
  struct Written {
    int from;  // the loaded item it came from; 0 for a new item
    std::vector<std::string> lines;
  };
  struct Case {
    const char* what;
    std::vector<Written> written;
    std::vector<std::string> expected;
  };
  // A line is due only where an old key is gone from the written items and a changed one stands in
  // its place. When an item's old text is written elsewhere, moved or swapped, its key still lives
  // and nothing is logged. An item written as no lines counts as taken out.
  const Case cases[] = {
      {"nothing changed",
       {{1, Lines("Capital of France?", "Paris")}, {2, Lines("Capital of Spain?", "Madrid")}},
       {}},
      {"a stem edited",
       {{1, Lines("What is the capital of France?", "Paris")}},
       {KeyChangeLine(Key("Capital of France?", "Paris"), Key("What is the capital of France?", "Paris"))}},
      {"an answer edited",
       {{2, Lines("Capital of Spain?", "Madrid, on the Manzanares")}},
       {KeyChangeLine(Key("Capital of Spain?", "Madrid"), Key("Capital of Spain?", "Madrid, on the Manzanares"))}},
      {"letter case and blanks only", {{1, Lines("capital  of FRANCE? ", "paris")}}, {}},
      {"an item taken out", {{1, {}}, {2, Lines("Capital of Spain?", "Madrid")}}, {}},
      {"a new item put in the place of one that moved on",
       {{1, Lines("Capital of Peru?", "Lima")}, {0, Lines("Capital of France?", "Paris")}},
       {}},
      {"two items swapping places", {{1, Lines("Capital of Spain?", "Madrid")}, {2, Lines("Capital of France?", "Paris")}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnswerLogKeys keys(loaded);
    for (const Written& w : c.written) {
      // ItemAt counts from 1 and gives the loaded item itself, so the address tells which item the
      // lines came from; null marks a new item.
      keys.Written(w.from == 0 ? nullptr : &loaded.items.ItemAt(w.from), w.lines);
    }
    EXPECT_EQ(keys.Lines(), c.expected);
  }
}

struct KeyLogRun : WriterFixture {
  void Load(const std::string& bytes) {
    folder.WriteBytes("DATA.QST", bytes);
    Replies({"DATA.QST", ""});
    outcome = LoadDataFile(program);
    // A failed ASSERT here leaves only Load, not the test that called it.
    ASSERT_FALSE(Left());
  }
  QuestionItem& Item(int r) { return program.item_table.ItemAt(r); }
};

TEST(AnswerLogKeys, TheRewriteOfAnEditedStemAppendsTheKeyLine) {
  KeyLogRun run;
  const std::string log = std::string(AnswerLogHeading()) + "\r\n";
  // The log has to be there before the rewrite, which adds to a log but does not start one.
  run.folder.WriteBytes(kAnswerLogFile, log);
  run.Load(Bytes(DataFile(3)));
  run.Item(2).stem = "Question two, reworded";
  // The stem was set in the item table directly, past the editor, so the change count is set by
  // hand as well.
  run.program.change_count = 1;
  run.Reply("Y");
  ASSERT_EQ(WriteBack(run.program, WriteBackTask::kOtherTask), WriteBackResult::kWritten);
  EXPECT_EQ(run.folder.Read(kAnswerLogFile),
            log + KeyChangeLine(Key("Question 2", "Right 2"), Key("Question two, reworded", "Right 2")) + "\r\n");

  // Written again unchanged: no further line.
  run.program.change_count = 1;
  // A wrong answer is no part of the key. The second rewrite must also start from the new key of
  // item 2: measured against the stem first loaded, it would append the same line again.
  run.Item(1).wrong[0] = "Wrong now";
  run.Reply("Y");
  ASSERT_EQ(WriteBack(run.program, WriteBackTask::kOtherTask), WriteBackResult::kWritten);
  EXPECT_EQ(run.folder.Read(kAnswerLogFile),
            log + KeyChangeLine(Key("Question 2", "Right 2"), Key("Question two, reworded", "Right 2")) + "\r\n");
}

// The whole road: answers to an item, its stem edited in the write
// program, answers after the edit; kv stats counts them as one item.
TEST(AnswerLogKeys, KvStatsJoinsTheAnswersAcrossTheEdit) {
  KeyLogRun run;
  // The answers are all for item 2 with the right answer "Right 2"; only the stem given here
  // decides whether one is logged under the old key or the new.
  auto answer = [](int learner, const std::string& stem, bool right) {
    AnswerLogEntry e;
    e.time = "2027-01-04T10:00:00Z";
    e.name = "Learner " + std::to_string(learner);
    e.site = "Hill School";
    e.file = "DATA.QST";
    e.key = Key(stem, "Right 2");
    e.item = 2;
    e.mode = "PRACTICE";
    e.style = "Student";
    e.verdict = right ? "RIGHT" : "WRONG";
    return AnswerLogLine(e) + "\r\n";
  };
  run.folder.WriteBytes(kAnswerLogFile, std::string(AnswerLogHeading()) + "\r\n" + answer(1, "Question 2", false) +
                                            answer(2, "Question 2", true));
  run.Load(Bytes(DataFile(3)));
  run.Item(2).stem = "Question two, reworded";
  run.program.change_count = 1;
  run.Reply("Y");
  ASSERT_EQ(WriteBack(run.program, WriteBackTask::kOtherTask), WriteBackResult::kWritten);
  const std::string log = run.folder.Read(kAnswerLogFile) + answer(3, "Question two, reworded", true);
  run.folder.WriteBytes(kAnswerLogFile, log);

  // The command runs in the test's folder, where DATA.QST and the log lie. The ASAN_OPTIONS
  // setting turns leak checking off in the child if it is built with AddressSanitizer.
  const std::string command = "cd '" + run.folder.Path().string() + "' && ASAN_OPTIONS=detect_leaks=0 '" +
                              std::string(KV_BIN_DIR) + "/kv' stats DATA.QST --csv";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string report;
  char piece[4096];
  // The report is read to its end before pclose, which would otherwise close the pipe on a child
  // still writing and could spoil its exit status.
  for (std::size_t got; (got = std::fread(piece, 1, sizeof piece, pipe)) > 0;) report.append(piece, got);
  ASSERT_EQ(::pclose(pipe), 0) << report;
  // One row for the item, under its new key and stem: three attempts, two right.
  EXPECT_NE(report.find("\nDATA.QST,2," + Key("Question two, reworded", "Right 2") +
                        ",\"Question two, reworded\",3,0.666667,"),
            std::string::npos)
      << report;
  // The old key may not show up at all; a row for it would mean that the answers were split
  // between two items.
  EXPECT_EQ(report.find(Key("Question 2", "Right 2")), std::string::npos) << report;
}

// Without a log the rewrite must not create one; with a log present but the answer log field set
// to off, the log must stay at its heading. The edit changes a key in both runs, so a line would
// be due otherwise.
TEST(AnswerLogKeys, AFolderWithoutALogOrWithTheLogOffGetsNone) {
  for (const bool log_off : {false, true}) {
    KeyLogRun run;
    if (log_off) {
      run.folder.WriteBytes(kAnswerLogFile, std::string(AnswerLogHeading()) + "\r\n");
      run.program.block.extra[kAnswerLogField] = "off";
    }
    run.Load(Bytes(DataFile(2)));
    run.Item(1).stem = "Question one, reworded";
    run.program.change_count = 1;
    run.Reply("Y");
    ASSERT_EQ(WriteBack(run.program, WriteBackTask::kOtherTask), WriteBackResult::kWritten);
    if (log_off) {
      EXPECT_EQ(run.folder.Read(kAnswerLogFile), std::string(AnswerLogHeading()) + "\r\n");
    } else {
      EXPECT_FALSE(run.files->FileExists(kAnswerLogFile));
    }
  }
}

}  // namespace
}  // namespace kv
