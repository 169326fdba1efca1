// The selecting tasks on a scripted console: a manual selection pooled
// byte for byte, automatic selection in file and random sequence, items
// marked to erase, reject and pass, and BYE writing nothing; the test task
// with its formatted questions, the item edit at the accept prompt, the
// test file appended to and a test file that cannot be written.
#include "writer/select/selecting.h"

#include "writer/select/move_dialog.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "basics/file_condition.h"
#include "console/backend.h"
#include "support/failing_disk.h"
#include "writer/writer_fixture.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

const Lines kHeading = {"Animals", "A. Author 01-02-2026", "Chapter one"};

Lines ItemLines(const std::string& stem, int n) {
  const std::string k = std::to_string(n);
  return {stem, "", "Right " + k, "", "Wrong a", "Wrong b", "", ""};
}
std::string Stem(int n) { return "Question " + std::to_string(n); }

// A data file of `count` items; the items in `erased` have stems marked
// to erase.
Lines DataFile(int count, std::initializer_list<int> erased = {}) {
  Lines lines = kHeading;
  for (int n = 1; n <= count; ++n) {
    bool marked = false;
    for (int e : erased) marked = marked || e == n;
    const Lines item = ItemLines(marked ? "ERASE: " + Stem(n) : Stem(n), n);
    lines.insert(lines.end(), item.begin(), item.end());
  }
  return lines;
}

std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The stems of a written data file, in order.
Lines StemsOf(const std::string& bytes) {
  Lines lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  Lines stems;
  for (std::size_t i = 3; i < lines.size(); i += 8) stems.push_back(lines[i]);
  return stems;
}

struct SelectRun : testing::WriterFixture {
  SelectRun() {
    program.task_code = TaskCode::SelectAndPool;
    program.menu_text = MenuText(MenuLines());
  }
  // DATA.QST named and accepted, then the presentation and selection
  // replies.
  SelectRun& Open(const Lines& file, const std::string& presentation,
                  const std::string& selection) {
    folder.WriteLines("DATA.QST", file);
    Replies({"DATA.QST", "", presentation, selection});
    return *this;
  }
  bool Run() {
    try {
      outcome = RunSelectAndPool(program);
    } catch (const ScriptExhausted&) {
      return false;
    }
    return true;
  }
  int RowHolding(const Screen& screen, const std::string& text) const {
    for (int row = 1; row <= 25; ++row) {
      if (screen.RowText(row).find(text) != std::string::npos) return row;
    }
    return 0;
  }
};

// This command line fills the row; its "?" goes to the next.
const std::string kStageZero =
    "(S)elect, (R)eject, (F)ind, (D)ata edit, (M)ove, (C)reate, (E)nd, pass <ENTER>";
const std::string kStageOne =
    "(S)elect, (R)eject, (F)ind, (D)ata edit, (C)reate, (E)nd, pass <ENTER>  ?";

// Manual selection in file sequence: item 1 taken, item 2 passed, items 3
// and 4 taken, "E"; the pool goes to POOLED.FIL with the three items in
// the order taken.
TEST(SelectingTest, ManualSelectionPoolsTheItemsTaken) {
  SelectRun run;
  run.Open(DataFile(12), "", "").Replies({"S", "", "S", "S", "E", "", "M"});
  ASSERT_TRUE(run.Run());

  const Screen& first = run.AtReply(4);
  EXPECT_EQ(run.RowOf(first, 1), std::string(14, ' ') + "  SELECTING ONLY from DATA.QST");
  EXPECT_EQ(run.RowOf(first, 3), "Current Data #: 1     # selected: 0     # remaining: 12");
  EXPECT_EQ(run.RowOf(first, 5), "  1. Question 1");
  const int accept = run.RowHolding(first, "ACCEPT:  ");
  ASSERT_GT(accept, 7);
  EXPECT_EQ(run.RowOf(first, accept + 2), kStageZero);

  // Item 2 after the first select, at stage 1; item 3 after the pass is
  // presented as the second.
  EXPECT_EQ(run.RowOf(run.AtReply(5), 5), "  2. Question 2");
  EXPECT_EQ(run.RowOf(run.AtReply(5), 3), "Current Data #: 2     # selected: 1     # remaining: 11");
  EXPECT_NE(run.RowHolding(run.AtReply(5), kStageOne), 0);
  EXPECT_EQ(run.RowOf(run.AtReply(6), 5), "  2. Question 3");

  Lines expected = {"POOLED.FIL", "09:05:03  03-04-2026", "  DATA.QST:  3   3 total"};
  for (int n : {1, 3, 4}) {
    const Lines item = ItemLines(Stem(n), n);
    expected.insert(expected.end(), item.begin(), item.end());
  }
  EXPECT_EQ(run.folder.Read("POOLED.FIL"), Joined(expected));
  EXPECT_EQ(run.folder.Read("DATA.QST"), Joined(DataFile(12)));
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
}

// The browse of a UTF-8 file: a Greek and a Japanese stem wrapped by their
// columns (70 from column 6, a wide character two, none cut), and the
// options and ACCEPT line in their places after them.
TEST(SelectingTest, GreekAndJapaneseItemsAreShownByTheirColumns) {
  const auto repeated = [](std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
  };
  const std::string greek = repeated("Ωμέγα ", 13) + "τέλος";  // 83 columns
  const std::string japanese = repeated("日本語", 17);          // 102 columns
  Lines file = {"Λέξεις", "A. Author", ""};
  for (const std::string& stem : {greek, japanese}) {
    for (const std::string& line : Lines{stem, "", "TRUE", "", "FALSE", "", "", ""}) file.push_back(line);
  }
  SelectRun run;
  run.Open(file, "", "").Replies({"S", "E", "", "M"});
  ASSERT_TRUE(run.Run());

  const Screen& first = run.AtReply(4);
  EXPECT_EQ(run.RowOf(first, 5), "  1. " + repeated("Ωμέγα ", 10) + "Ωμέγα");
  EXPECT_EQ(run.RowOf(first, 6), "     Ωμέγα Ωμέγα τέλος");
  EXPECT_EQ(run.RowOf(first, 8), "  A. true");
  EXPECT_EQ(run.RowOf(first, 9), "  B. false");
  EXPECT_EQ(run.RowOf(first, 11), "ACCEPT:  A");

  const Screen& second = run.AtReply(5);
  EXPECT_EQ(run.RowOf(second, 5), "  2. " + repeated("日本語", 11) + "日本");
  EXPECT_EQ(run.RowOf(second, 6), "     語" + repeated("日本語", 5));
  EXPECT_EQ(run.RowOf(second, 8), "  A. true");
  EXPECT_EQ(run.RowOf(second, 11), "ACCEPT:  A");
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
}

// Automatic selection takes N items without showing any: in file
// sequence the first N not marked to erase, in random sequence the places
// INT(r x (n - 1) + 1.5) of the items still in the order; "0" ends the
// data file with nothing taken.
TEST(SelectingTest, AutomaticSelection) {
  struct Case {
    const char* what;
    std::string presentation;
    std::string count;
    std::vector<double> draws;
    Lines stems;
  };
  const std::vector<Case> cases = {
      {"file sequence", "1", "3", {}, {Stem(1), Stem(3), Stem(5)}},
      // 12 items: 0.5 -> place 7 (row 7); 11 left: 0.5 -> place 6 (row 6);
      // 10 left: 0 -> place 1 (row 1).
      {"random sequence", "2", "3", {0.5, 0.5, 0.0}, {Stem(7), Stem(6), Stem(1)}},
      {"all items", "1", "", {}, {Stem(1), Stem(3), Stem(5), Stem(6), Stem(7), Stem(8), Stem(9),
                                  Stem(10), Stem(11), Stem(12)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectRun run;
    for (double draw : c.draws) run.random.Queue(draw);
    const bool random = c.presentation == "2";
    run.Open(random ? DataFile(12) : DataFile(12, {2, 4}), c.presentation, "1")
        .Replies({c.count, "", "M"});
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(run.RowHolding(run.AtReply(5), "SELECTING ONLY"), 0);
    EXPECT_EQ(StemsOf(run.folder.Read("POOLED.FIL")), c.stems);
    EXPECT_EQ(run.keys.KeysLeft(), 0u);
  }

  SelectRun none;
  none.Open(DataFile(12), "1", "1").Replies({"0"});
  ASSERT_TRUE(none.Run());
  EXPECT_FALSE(none.folder.Exists("POOLED.FIL"));
  EXPECT_FALSE(none.Left());
}

// Items already marked to erase when the file is loaded are never shown;
// when only they are left the notice shows and "E" ends the file.
TEST(SelectingTest, OnlyErasedItemsLeftShowsTheNotice) {
  SelectRun skipped;
  skipped.Open(DataFile(4, {1, 2}), "", "").Replies({"E"});
  ASSERT_TRUE(skipped.Run());
  EXPECT_EQ(skipped.RowOf(skipped.AtReply(4), 5), "  1. Question 3");
  EXPECT_EQ(skipped.RowOf(skipped.AtReply(4), 3),
            "Current Data #: 3     # selected: 0     # remaining: 2");

  SelectRun all;
  all.Open(DataFile(3, {1, 2, 3}), "", "").Replies({"E"});
  ASSERT_TRUE(all.Run());
  const Screen& notice = all.AtReply(4);
  EXPECT_EQ(all.RowOf(notice, 20),
            std::string(28, '-') + " ONLY ERASED ITEMS LEFT " + std::string(28, '-'));
  EXPECT_EQ(all.RowOf(notice, 21), "  (D)ata edit, (F)ind, (C)reate or (E)nd");
  EXPECT_EQ(all.RowHolding(notice, "(S)elect"), 0);
  EXPECT_FALSE(all.folder.Exists("POOLED.FIL"));
  EXPECT_EQ(all.folder.Read("DATA.QST"), Joined(DataFile(3, {1, 2, 3})));
  EXPECT_EQ(all.keys.KeysLeft(), 0u);
}

// A pass moves the item to the end of the order, a reject drops it; once
// every item left was presented the file ends by itself. "ENTER" typed
// out is told off and counts as a pass; "M" after a select only beeps.
TEST(SelectingTest, RejectAndPass) {
  SelectRun run;
  run.Open(DataFile(3), "", "").Replies({"ENTER", "R", "M", "S", "S", "", "M"});
  ASSERT_TRUE(run.Run());
  ASSERT_FALSE(run.keys.PauseSnapshots().empty());
  const Screen& told = run.keys.PauseSnapshots().front();
  const int asked = run.RowHolding(run.AtReply(4), "(S)elect");
  // The "?" of the reply is on the row after the command line.
  EXPECT_EQ(told.Text(asked + 4, 15, 34), "Just press the <ENTER> key please.");
  EXPECT_EQ(run.keys.Pauses().front(), 3);
  EXPECT_EQ(run.RowOf(run.AtReply(5), 5), "  1. Question 2");  // item 1 was passed
  EXPECT_EQ(run.RowOf(run.AtReply(7), 5), "  1. Question 3");  // "M" showed nothing new
  EXPECT_EQ(run.RowOf(run.AtReply(8), 5), "  2. Question 1");
  EXPECT_EQ(run.RowOf(run.AtReply(8), 3),
            "Current Data #: 1     # selected: 1     # remaining: 1");
  EXPECT_EQ(StemsOf(run.folder.Read("POOLED.FIL")), (Lines{Stem(3), Stem(1)}));
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
}

// The move dialog: item 2 of five moved in front of item 5 and written
// back on "Y"; the file keeps its heading and holds 1, 3, 4, 2, 5. After
// the move "S" and "R" only beep and the command line offers "(U)p".
TEST(SelectingTest, MoveThenWriteBack) {
  SelectRun run;
  run.Open(DataFile(5), "", "").Replies({"", "M"});
  // The target starts at item 3: up to item 1 (past the moved item 2),
  // up again beeps, to the bottom, up to item 5, here.
  for (const char* key : {"u", "u", "b", "u", "H"}) {
    run.keys.Key(key);
    ++run.keys_queued;
  }
  run.Replies({"S", "R", "E", "Y"});
  ASSERT_TRUE(run.Run());

  const Screen& dialog = run.keys.Snapshots().at(run.reply_starts.at(5) + 2);
  const std::string rule18 = testing::GlyphRun(18, '\xC4');
  EXPECT_EQ(run.RowOf(dialog, 1), rule18 + " MOVE: Place this selected question [ 2 ] " + rule18);
  EXPECT_EQ(run.RowOf(dialog, 3), "<Q1>  Question 2");
  EXPECT_EQ(run.RowOf(dialog, 12), testing::GlyphRun(22, '\xC4') + " In front of this question? [ 3 ] " +
                                       testing::GlyphRun(21, '\xC4'));
  EXPECT_EQ(run.RowOf(dialog, 14), "<Q1>  Question 3");
  EXPECT_EQ(run.RowOf(dialog, 23), std::string(11, ' ') +
                                       "(U)p, (D)own, (T)op, (B)ottom, (H)ere or (N)o move");

  const Screen& moved = run.AtReply(6);
  EXPECT_EQ(run.RowOf(moved, 3), "Current Data #: 4     # selected: 0     # remaining: 5");
  EXPECT_NE(run.RowHolding(moved, "(F)ind, (D)ata edit, (M)ove, (C)reate, (E)nd, pass <ENTER>, or (U)p"),
            0);
  EXPECT_EQ(run.keys.Beeps(), 3);  // "u" above item 1, "S" and "R"
  EXPECT_NE(run.RowHolding(run.AtReply(9), " 1 Items changed in data file DATA.QST"), 0);

  Lines expected = kHeading;
  for (int n : {1, 3, 4, 2, 5}) {
    const Lines item = ItemLines(Stem(n), n);
    expected.insert(expected.end(), item.begin(), item.end());
  }
  EXPECT_EQ(run.folder.Read("DATA.QST"), Joined(expected));
  EXPECT_FALSE(run.folder.Exists("POOLED.FIL"));
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
}

// The target never lands on the moved row nor outside rows 1 to total + 1;
// a step past an end is refused.
TEST(SelectingTest, MoveTargetStaysWithinTheRows) {
  struct Case {
    int target, moved, total;
    char key;
    bool taken;
    int after;
  };
  const Case cases[] = {
      {3, 2, 5, 'U', true, 1}, {2, 1, 5, 'U', false, 2}, {6, 5, 5, 'D', false, 6},
      {4, 5, 5, 'D', true, 6}, {3, 1, 5, 'T', true, 2},  {2, 4, 5, 'T', true, 1},
      {2, 4, 5, 'B', true, 6}, {2, 4, 5, 'X', true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.key) + " from " + std::to_string(c.target));
    int target = c.target;
    EXPECT_EQ(StepTarget(target, c.key, c.moved, c.total), c.taken);
    EXPECT_EQ(target, c.after);
  }
}

// "C" after pooling goes on with another data file; the pool gathers the
// items of both and the name is asked only once.
TEST(SelectingTest, PoolingContinuesWithAnotherDataFile) {
  SelectRun run;
  run.folder.WriteLines("B.QST", DataFile(4));
  run.Open(DataFile(3), "", "")
      .Replies({"", "S", "E", "", "C", "B.QST", "", "", "", "S", "S", "E", "M"});
  ASSERT_TRUE(run.Run());

  const Screen& next = run.AtReply(9);
  EXPECT_EQ(run.RowOf(next, 4), std::string(19, ' ') + "Enter New Data File Name");
  EXPECT_EQ(run.RowOf(run.AtReply(13), 1), std::string(14, ' ') + "  SELECTING ONLY from B.QST");
  EXPECT_EQ(run.RowHolding(run.AtReply(16), "Enter new file name"), 0);

  const std::string pooled = run.folder.Read("POOLED.FIL");
  EXPECT_EQ(StemsOf(pooled), (Lines{Stem(2), Stem(1), Stem(2)}));
  EXPECT_NE(pooled.find("\r\n  DATA.QST:  1  B.QST:  2   3 total\r\n"), std::string::npos);
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
}

// Selecting and formatting: task "1" with style "S", first number 6,
// T.TXT and 4 options; item 1 passed, the true/false item 2 selected and
// taken at the accept prompt, "E", "M": T.TXT holds question 6 and its key.
TEST(SelectingTest, FormattedQuestionAndKeyGoToTheTestFile) {
  Lines file = DataFile(1);
  for (const char* line : {"The sun is a star.", "", "TRUE", "", "FALSE", "", "", ""}) {
    file.push_back(line);
  }
  SelectRun run;
  run.program.task_code = TaskCode::TestFile;
  run.folder.WriteLines("DATA.QST", file);
  run.Replies({"DATA.QST", "", "S", "6", "T.TXT", "4", "", "", "", "S", "S", "E", "M", "N"});
  try {
    RunSelectAndFormat(run.program);
  } catch (const ScriptExhausted&) {
    FAIL() << "the script ran out";
  }

  const Screen& shown = run.AtReply(9);
  EXPECT_EQ(run.RowOf(shown, 1), std::string(14, ' ') + "  SELECTING AND FORMATTING from DATA.QST");
  EXPECT_EQ(run.RowOf(shown, 3), "Current Data #: 2     # formatted: 0     # remaining: 2");
  EXPECT_NE(run.RowHolding(shown, "(S)elect, (R)eject, (F)ind, (2,3,J,5)iggle, (C)reate, (E)nd, pass <ENTER>"),
            0);
  const Screen& asked = run.AtReply(10);
  const int band = run.RowHolding(asked, " Formatted Item ");
  ASSERT_GT(band, 0);
  EXPECT_EQ(run.RowOf(asked, band),
            testing::GlyphRun(31, '\xC4') + " Formatted Item " + testing::GlyphRun(31, '\xC4'));
  EXPECT_NE(run.RowHolding(asked, "(S)elect, (R)eject, (I)tem edit, (D)ata edit, (ER)ase, (C)reate, pass <Ent>"),
            0);
  EXPECT_EQ(run.folder.Read("T.TXT"),
            "  6. The sun is a star.  A) true  B) false\r\n\r\n 6  A\r\n");
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
}

// The test of a UTF-8 bank is UTF-8, its Greek question cut by columns:
// the first line within 75 at its last blank, the rest five blanks in.
TEST(SelectingTest, AGreekQuestionGoesToTheTestFileInItsOwnText) {
  std::string stem;
  for (int i = 0; i < 13; ++i) stem += "Ωμέγα ";
  stem += "τέλος";
  SelectRun run;
  run.program.task_code = TaskCode::TestFile;
  run.folder.WriteLines("DATA.QST", {"Λέξεις", "A. Author", "", stem, "", "TRUE", "", "FALSE", "", "", ""});
  run.Replies({"DATA.QST", "", "S", "6", "T.TXT", "4", "", "", "S", "S", "M", "N"});
  try {
    RunSelectAndFormat(run.program);
  } catch (const ScriptExhausted&) {
    FAIL() << "the script ran out";
  }
  std::string first = "  6. ";
  for (int i = 0; i < 11; ++i) first += "Ωμέγα ";
  EXPECT_EQ(run.folder.Read("T.TXT"),
            first + "\r\n     Ωμέγα Ωμέγα τέλος  A) true  B) false\r\n\r\n 6  A\r\n");
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
}

// A data file of `count` numbered items followed by a true/false item,
// whose options never depend on a draw.
Lines WithTrueFalse(int count) {
  Lines file = DataFile(count);
  for (const char* line : {"The sun is a star.", "", "TRUE", "", "FALSE", "", "", ""}) {
    file.push_back(line);
  }
  return file;
}

// Task "1" from its first reply: the data file, the test file dialog, the
// presentation and the selection (both their defaults: file sequence,
// manual).
void OpenTest(SelectRun& run, const std::string& first_number, const std::string& file_name) {
  run.program.task_code = TaskCode::TestFile;
  run.Replies({"DATA.QST", "", "S", first_number, file_name, "4", "", ""});
}

bool RunTest(SelectRun& run) {
  try {
    run.outcome = RunSelectAndFormat(run.program);
  } catch (const ScriptExhausted&) {
    return false;
  }
  return true;
}

// "M" at the command line of task "1" only beeps. At the accept prompt the
// item edit changes the formatted question 100 (its stem keeps its first
// letter behind the number): the browse and the edited question are shown
// again below the band, and "S" writes the question as edited.
TEST(SelectingTest, ItemEditAtTheAcceptPromptChangesTheQuestionWritten) {
  SelectRun run;
  run.folder.WriteLines("DATA.QST", WithTrueFalse(0));
  OpenTest(run, "100", "T.TXT");
  run.Replies({"M", "S", "I"});
  run.keys.Type("Now: ");
  run.keys.Key(keys::kEnter);
  run.keys.Key(keys::kEnter);
  run.keys_queued += 7;
  run.Replies({"S", "M", "N"});
  ASSERT_TRUE(RunTest(run));

  EXPECT_EQ(run.keys.Beeps(), 1);
  const Screen& after_m = run.AtReply(9);
  EXPECT_EQ(run.RowOf(after_m, 5), "  1. The sun is a star.");
  EXPECT_EQ(run.RowHolding(after_m, "Formatted Item"), 0);

  const Screen& editor = run.keys.Snapshots().at(run.reply_starts.at(10) + 2);
  EXPECT_EQ(run.RowOf(editor, 2), std::string(25, ' ') + "Current Item Editor");
  EXPECT_EQ(run.RowOf(editor, 5), "     The sun is a star.  A) true  B) false");

  const Screen& again = run.AtReply(11);
  const int band = run.RowHolding(again, std::string(32, '-') + "Formatted Item" + std::string(32, '-'));
  ASSERT_GT(band, 5);
  EXPECT_EQ(run.RowOf(again, 1), std::string(14, ' ') + "  SELECTING AND FORMATTING from DATA.QST");
  EXPECT_EQ(run.RowOf(again, band + 2), "100 Now: The sun is a star.  A) true  B) false");
  EXPECT_NE(run.RowHolding(again, "(S)elect, (R)eject, (I)tem edit, (D)ata edit, (ER)ase, (C)reate, pass <Ent>"),
            0);
  EXPECT_EQ(run.folder.Read("T.TXT"),
            "100 Now: The sun is a star.  A) true  B) false\r\n\r\n 100 \r\n    A\r\n");
  EXPECT_EQ(run.folder.Read("DATA.QST"), Joined(WithTrueFalse(0)));
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
}

// Automatic selection in task "1" takes every item not marked to erase as
// the next test question without showing it, numbered on from the first.
TEST(SelectingTest, AutomaticSelectionWritesTheTestUnseen) {
  Lines file = DataFile(1, {1});
  for (const char* line : {"The sun is a star.", "", "TRUE", "", "FALSE", "", "", "",
                           "Ice is hot.", "", "FALSE", "", "TRUE", "", "", ""}) {
    file.push_back(line);
  }
  SelectRun run;
  run.program.task_code = TaskCode::TestFile;
  run.folder.WriteLines("DATA.QST", file);
  run.Replies({"DATA.QST", "", "S", "9", "T.TXT", "", "", "1", "", "M", "N"});
  ASSERT_TRUE(RunTest(run));
  EXPECT_EQ(run.FirstScreenWith(1, 15, "  SELECTING AND FORMATTING"), nullptr);
  EXPECT_NE(run.RowHolding(run.AtReply(9), " 2 items in T.TXT"), 0);
  EXPECT_EQ(run.folder.Read("T.TXT"),
            "  9. The sun is a star.  A) true  B) false\r\n\r\n"
            " 10. Ice is hot.  A) true  B) false\r\n\r\n"
             " 9  A\r\n 10 B\r\n");
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
}

// Main-menu reply 4 twice with the default KVTEST.FIL: the second test and
// its key follow the first run's bytes.
TEST(SelectingTest, ASecondTestIsAppendedAfterTheFirst) {
  testing::WriterFixture run;
  run.InstallMenuFile();
  run.folder.WriteLines("DATA.QST", WithTrueFalse(0));
  for (int pass = 0; pass < 2; ++pass) {
    run.Replies({"4", "DATA.QST", "", "", "", "", "", "", "", "S", "S", "M", "N"});
  }
  run.Reply("Bye");
  ASSERT_TRUE(run.Run().has_value());
  EXPECT_NE(run.FirstScreenWith(1, 15, "  SELECTING AND FORMATTING from DATA.QST"), nullptr);
  const std::string test = "  1. The sun is a star.  A) true  B) false\r\n\r\n 1  A\r\n";
  EXPECT_EQ(run.folder.Read("KVTEST.FIL"), test + test);
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
}

// A disk that takes the test file's opening but not the test itself.
class FullAtTheKey : public testing::FailingDisk {
 public:
  void AppendRecord(const std::string& name, std::string_view record,
                    std::string_view heading) override {
    if (!record.empty()) throw FileError(FileCondition::DiskFull, name);
    FailingDisk::AppendRecord(name, record, heading);
  }
};

// A test file that cannot be written at "M": the reason on a cleared
// screen, Enter, and another name asked for, the test kept; BYE there gives
// it up and the main menu follows. The data file's changes, written back
// before, are kept.
TEST(SelectingTest, ATestThatCannotBeWrittenSaysSoAndAsksForAnotherName) {
  testing::WriterFixture run(testing::TestBlock(), std::make_unique<FullAtTheKey>());
  run.InstallMenuFile();
  run.folder.WriteLines("DATA.QST", WithTrueFalse(1));
  // Item 1 erased at the accept prompt and passed; the true/false item
  // taken; the change made permanent; "M".
  run.Replies({"4", "DATA.QST", "", "", "", "T.TXT", "", "", "", "S", "ER", "", "S", "S", "Y", "M", ""});
  run.Reply("bye");
  run.Reply("Bye");
  ASSERT_TRUE(run.Run().has_value());

  const Screen& told = run.AtReply(16);
  EXPECT_EQ(run.RowOf(told, 8), std::string(9, ' ') + "The test could not be written to T.TXT");
  EXPECT_NE(run.RowOf(told, 9), "");
  EXPECT_NE(run.FirstScreenWith(9, 1, "    Name for test text file or press <ENTER> if KVTEST.FIL?"), nullptr);
  EXPECT_EQ(run.AtReply(18).Text(2, 28, 17), "VELLICOR SOFTWARE");
  // The data file was written back without the item erased.
  EXPECT_EQ(run.folder.Read("DATA.QST"), Joined(WithTrueFalse(0)));
  EXPECT_FALSE(run.folder.Exists("T.TXT"));
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
}

// BYE in the presentation dialog or at the pool's name ends the task with
// nothing written.
TEST(SelectingTest, ByeWritesNothing) {
  SelectRun dialog;
  dialog.folder.WriteLines("DATA.QST", DataFile(3));
  dialog.Replies({"DATA.QST", "", "bye"});
  ASSERT_TRUE(dialog.Run());
  EXPECT_TRUE(dialog.Left());

  SelectRun pool;
  pool.Open(DataFile(3), "", "").Replies({"S", "E", "BYE"});
  ASSERT_TRUE(pool.Run());
  EXPECT_TRUE(pool.Left());
  EXPECT_FALSE(pool.folder.Exists("POOLED.FIL"));
  EXPECT_EQ(pool.folder.Read("DATA.QST"), Joined(DataFile(3)));
  EXPECT_EQ(pool.keys.KeysLeft(), 0u);
}

}  // namespace
}  // namespace kv
