// Pooling selected items into one data file: the heading texts, the name
// choice with its screens, adding to an old pooled file, the writing and a
// write that fails.
#include "writer/select/pool_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basics/text_space.h"
#include "basics/text_trim.h"
#include "writer/writer_fixture.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

// As wide as the Text(row, 1, 79) reads it is compared with, so the length here and the one in
// those calls must change together.
const std::string kRule = testing::GlyphRun(79, '\xC4');

// Gives the blanks in front of a text that starts at the 1-based `column`: Pad(16) is 15 blanks.
// The column must be at least 1, since 0 would turn into a huge length in the cast.
std::string Pad(int column) { return std::string(static_cast<std::size_t>(column - 1), ' '); }

// The last line gets its CR LF as well, so a comparison with a written file also demands the final
// line end. An empty line still counts for two bytes.
std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The heading lines a pool written at the fixture's time gets.
Lines PoolHeadingLines(const std::string& name, const std::string& third_line) {
  return {name, "09:05:03  03-04-2026", third_line};
}

// Item i of a data file as the table holds it: the answers end in blanks
// and R2 is a lone blank, which the writing cuts.
QuestionItem DataRow(const std::string& file, int i) {
  // The blanks matter in both directions: a row still held in a table is compared with them, and
  // only the written file is compared with DataLines, where they are gone.
  return QuestionItem{file + " question " + std::to_string(i), "right " + std::to_string(i) + " ", " ",
                      {"wrong a", "wrong b  ", "", ""}};
}
// The eight lines the writing makes of DataRow(file, i).
Lines DataLines(const std::string& file, int i) {
  // The item holds seven texts but fills eight lines in the file. Offsets into a written pool are
  // therefore 3 heading lines plus 8 for each item before it.
  return {file + " question " + std::to_string(i), "", "right " + std::to_string(i), "",
          "wrong a", "wrong b", "", ""};
}

// An old pooled file: its heading with `third_line`, then `count` items.
Lines OldPooledFile(const std::string& third_line, int count) {
  // The time differs from the one in PoolHeadingLines, so a heading left over from the old file
  // can't pass for a newly written one.
  Lines lines = {"POOLED.FIL", "08:00:00  01-01-2026", third_line};
  for (int i = 1; i <= count; ++i) {
    const Lines item = {"Old " + std::to_string(i), "", "old right", "", "old wrong", "", "", ""};
    lines.insert(lines.end(), item.begin(), item.end());
  }
  return lines;
}
// Both ends are included. The texts must match those of OldPooledFile, because OldItemLines(1, n)
// stands for the n items of such a file once it has been read and written again.
Lines OldItemLines(int first, int last) {
  Lines lines;
  for (int i = first; i <= last; ++i) {
    const Lines item = {"Old " + std::to_string(i), "", "old right", "", "old wrong", "", "", ""};
    lines.insert(lines.end(), item.begin(), item.end());
  }
  return lines;
}

// Lets the plain TEST bodies, which don't derive from the fixture, read a row the same way as
// those that do.
std::string ScreenRow(const Screen& screen, int row) {
  return testing::WriterFixture::RowOf(screen, row);
}

// Searches row by row, so a text that runs over from one row to the next isn't found.
bool Shows(const Screen& screen, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (screen.RowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// Fills items 1..count of the item table from `file` and selects them in
// order.
void Select(WriterProgram& program, const std::string& file, int count) {
  // Table and selection start afresh because a test may call this again between two StorePool
  // calls. The pool fields are left alone, so a pool kept by "C" lives on. With a count of 0
  // nothing is selected, yet the file name still changes.
  program.EmptyItemTable();
  ClearSelection(program.selection);
  for (int i = 1; i <= count; ++i) {
    program.item_table.ItemAt(i) = DataRow(file, i);
    SelectItem(program.selection, i);
  }
  program.data_file_name = file;
}

// The lines of items 1..count of `file` as written.
Lines Written(const std::string& file, int count) {
  Lines lines;
  for (int i = 1; i <= count; ++i) {
    const Lines item = DataLines(file, i);
    lines.insert(lines.end(), item.begin(), item.end());
  }
  return lines;
}

// Takes `first` by value, so the caller's list stays as it was and calls can be nested to put
// heading, old items and new items in file order.
Lines Concat(Lines first, const Lines& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// These four fields carry the pool from one StorePool call to the next. They are expected to be
// reset after "M" and after BYE, but to stay after "C".
void ExpectPoolForgotten(const WriterProgram& program) {
  EXPECT_EQ(program.pool_count, 0);
  EXPECT_EQ(program.pool_total, 0);
  EXPECT_EQ(program.pool_comments, "");
  EXPECT_EQ(program.pool_file_name, "");
}

class PoolStoreTest : public ::testing::Test, public testing::WriterFixture {
 protected:
  // The kv:: is needed: inside the class the plain name finds this two-argument member first and
  // hides the function of the namespace. The same goes for ExpectPoolForgotten below.
  void Select(const std::string& file, int count) { kv::Select(program, file, count); }
  void ExpectPoolForgotten() const { kv::ExpectPoolForgotten(program); }
  PoolOutcome pooled = PoolOutcome::kMenu;  // what the last StorePool decided
};

// --- the heading texts ---

TEST(PoolHeadingTest, ContributionEntriesNameTheFileWithoutItsFolders) {
  struct Case {
    const char* data_file;
    int count;
    const char* entry;
  };
  // Both kinds of slash end a folder, and the name keeps its case: C:\COURSES\bio.qst with 7 items
  // gives "  bio.qst:  7".
  for (const Case& c : {Case{"BIO.QST", 12, "  BIO.QST:  12"},
                        Case{"C:\\COURSES\\bio.qst", 7, "  bio.qst:  7"},
                        Case{"tests/CHEM.QST", 150, "  CHEM.QST:  150"}}) {
    EXPECT_EQ(ContributionEntry(c.data_file, c.count), c.entry) << c.data_file;
  }
}

TEST(PoolHeadingTest, ThirdLineIsTheEntriesTwoBlanksTheTotalAndTotal) {
  // Three blanks stand before the total: two as separator and one that belongs to the number, as
  // in the " 12 total" of the pool screen.
  EXPECT_EQ(PoolTotalLine(ContributionEntry("BIO.QST", 12), 12), "  BIO.QST:  12   12 total");
  EXPECT_EQ(PoolTotalLine(ContributionEntry("A.QST", 12) + ContributionEntry("B.QST", 7), 19),
            "  A.QST:  12  B.QST:  7   19 total");
  // The seconds are cut, not rounded: 3.75 is shown as 03.
  const FixedClock clock(TimeOfDay{2026, 3, 4, 9, 5, 3.75});
  EXPECT_EQ(PoolHeading("POOLED.FIL", clock, "  BIO.QST:  12", 12),
            (QuestionHeading{"POOLED.FIL", "09:05:03  03-04-2026", "  BIO.QST:  12   12 total"}));
}

TEST(PoolHeadingTest, TallyIsRecoveredFromTheThirdBlankFromTheEnd) {
  struct Case {
    const char* line;  // blanks at both ends already removed
    PoolTally tally;
  };
  // In "BIO.QST:  12   12 total" the third blank from the end is the middle one of the three
  // between the numbers. The comments end two characters before it, which leaves "BIO.QST:  12",
  // and the total is read after it. "x 10 total" has just two blanks, so no tally is found. "A B C
  // total" has three: the tally counts as found, but with no comments and a total of 0.
  for (const Case& c : {
           Case{"BIO.QST:  12   12 total", {true, "BIO.QST:  12", 12}},
           Case{"A.QST:  12  B.QST:  7   19 total", {true, "A.QST:  12  B.QST:  7", 19}},
           Case{"OLD.QST:  10   10 total", {true, "OLD.QST:  10", 10}},
           Case{"12 total", {}},
           Case{"x 10 total", {}},
           Case{"Chapter one", {}},
           Case{"", {}},
           Case{"A B C total", {true, "", 0}},
       }) {
    EXPECT_EQ(RecoverPoolTally(c.line), c.tally) << '"' << c.line << '"';
  }
}

TEST(PoolHeadingTest, ThirdLineWrittenIsReadBackWithItsTotal) {
  for (const Lines& files : {Lines{"BIO.QST"}, Lines{"A.QST", "C:\\X\\LONG NAME.QST"}}) {
    std::string comments;
    int total = 0;
    for (const std::string& file : files) {
      // The entry must be made before the total grows, as both use the old total. Two files give
      // entries of 40 and 80 and a total of 120, so no two numbers in the line are alike.
      comments += ContributionEntry(file, 40 + total);
      total += 40 + total;
    }
    // The line is trimmed first because RecoverPoolTally expects no blanks at either end. The
    // blank inside LONG NAME.QST does no harm, since blanks are counted from the end of the line.
    const PoolTally tally = RecoverPoolTally(TrimBlanks(PoolTotalLine(comments, total)));
    EXPECT_TRUE(tally.found);
    EXPECT_EQ(tally.total, total);
    EXPECT_EQ(tally.comments, std::string(TrimBlanks(comments)));
  }
}

// --- storing ---

TEST_F(PoolStoreTest, TwelveItemsFromOneFileMakeANewPooledFile) {
  Select("BIO.QST", 12);
  program.item_table.ItemAt(5).stem += "  ";  // a stem keeps its trailing blanks
  // The empty reply accepts the offered POOLED.FIL, and "M" has the pool written.
  Replies({"", "M"});
  pooled = StorePool(program);

  // AtReply(n) is the screen as it stood when reply n was read. The numbering runs on over several
  // StorePool calls in one test.
  const Screen& name = AtReply(0);
  EXPECT_EQ(RowOf(name, 3), Pad(16) + "Name for File to Receive Questions");
  EXPECT_EQ(name.Text(5, 1, 79), kRule);
  EXPECT_EQ(RowOf(name, 7), Pad(16) + "File names are limited to eight characters");
  EXPECT_EQ(RowOf(name, 8), Pad(16) + "plus a three character extension.");
  EXPECT_EQ(name.Text(10, 1, 79), kRule);
  EXPECT_EQ(RowOf(name, 11), Pad(16) + "Enter new file name or press (ENTER> for POOLED.FIL");
  EXPECT_EQ(name.Text(12, 20, 2), "? ");

  const Screen& pool = AtReply(1);
  EXPECT_EQ(RowOf(pool, 3), Pad(16) + "   12 items added to  POOLED.FIL  from BIO.QST");
  EXPECT_EQ(pool.Text(5, 1, 79), kRule);
  EXPECT_EQ(RowOf(pool, 7), "    File Name & Title:   POOLED.FIL");
  EXPECT_EQ(RowOf(pool, 8), "    Time and Date:       09:05:03  03-04-2026");
  EXPECT_EQ(RowOf(pool, 9), "    Comments:            BIO.QST:  12");
  EXPECT_EQ(RowOf(pool, 10), Pad(25) + " 12 total");
  EXPECT_EQ(pool.Text(12, 1, 79), kRule);
  EXPECT_EQ(RowOf(pool, 13), "     (M)enu or (C)ontinue adding to POOLED.FIL from new data files?");
  // Read from the screen after the return, not from a reply's screen, because this line comes up
  // only once "M" has been given.
  EXPECT_EQ(Row(15), "Storing POOLED.FIL on disk");

  Lines expected = Concat(PoolHeadingLines("POOLED.FIL", "  BIO.QST:  12   12 total"),
                          Written("BIO.QST", 12));
  expected[3 + 4 * 8] += "  ";
  EXPECT_EQ(folder.Read("POOLED.FIL"), Joined(expected));
  EXPECT_EQ(expected.size(), 3u + 96u);
  EXPECT_EQ(pooled, PoolOutcome::kMenu);
  EXPECT_NE(pooled, PoolOutcome::kLeave);
  ExpectPoolForgotten();
  // A row that went into the pool is left equal to a default item in the table.
  EXPECT_EQ(program.item_table.ItemAt(1), QuestionItem{});
  EXPECT_EQ(program.item_table.ItemAt(12), QuestionItem{});
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(PoolStoreTest, SelectedRowsAreTakenInTheOrderSelectedAndEmptied) {
  Select("BIO.QST", 4);
  ClearSelection(program.selection);
  // Selected against the table order, so that the pool order can be told from the row order: item
  // 3 must become pool row 1 and item 1 pool row 2.
  SelectItem(program.selection, 3);
  SelectItem(program.selection, 1);
  Replies({"P.FIL", "C"});
  pooled = StorePool(program);

  EXPECT_EQ(pooled, PoolOutcome::kContinue);
  ASSERT_EQ(program.pool_count, 2);
  EXPECT_EQ(program.pool_table.ItemAt(1), DataRow("BIO.QST", 3));
  EXPECT_EQ(program.pool_table.ItemAt(2), DataRow("BIO.QST", 1));
  EXPECT_EQ(program.item_table.ItemAt(1), QuestionItem{});
  EXPECT_EQ(program.item_table.ItemAt(3), QuestionItem{});
  EXPECT_EQ(program.item_table.ItemAt(2), DataRow("BIO.QST", 2));
  EXPECT_EQ(program.item_table.ItemAt(4), DataRow("BIO.QST", 4));
  // "C" keeps the pool in memory; the file appears on disk only with "M".
  EXPECT_FALSE(folder.Exists("P.FIL"));
}

TEST_F(PoolStoreTest, ContinuingKeepsThePoolAndAddsAnEntryPerContributingFile) {
  Select("BIO.QST", 12);
  // "x" is no choice, so the question comes again one row lower, with the reply still visible
  // behind the first one. The small "c" is as good as "C".
  Replies({"NEWPOOL.FIL", "x", "c"});
  pooled = StorePool(program);
  EXPECT_EQ(pooled, PoolOutcome::kContinue);
  EXPECT_EQ(RowOf(AtReply(2), 13),
            "     (M)enu or (C)ontinue adding to NEWPOOL.FIL from new data files? x");
  EXPECT_EQ(RowOf(AtReply(2), 14),
            "     (M)enu or (C)ontinue adding to NEWPOOL.FIL from new data files?");
  EXPECT_FALSE(folder.Exists("NEWPOOL.FIL"));

  // With a pool already begun, an empty selection still brings up the pool screen and its
  // question. The file adds no entry, though: the comments checked further down name only BIO.QST
  // and CHEM.QST.
  Select("EMPTY.QST", 0);  // a data file of which nothing was selected
  Replies({"C"});
  pooled = StorePool(program);
  EXPECT_EQ(RowOf(AtReply(3), 3), Pad(16) + "   0 items added to  NEWPOOL.FIL  from EMPTY.QST");

  Select("C:\\COURSES\\CHEM.QST", 7);
  Replies({"M"});
  pooled = StorePool(program);
  const Screen& pool = AtReply(4);  // no name asked again
  // This message shows the last 12 characters of the data file name, here SES\CHEM.QST, while the
  // comments line takes the name without its folders.
  EXPECT_EQ(RowOf(pool, 3), Pad(16) + "   7 items added to  NEWPOOL.FIL  from SES\\CHEM.QST");
  EXPECT_EQ(RowOf(pool, 9), "    Comments:            BIO.QST:  12  CHEM.QST:  7");
  EXPECT_EQ(RowOf(pool, 10), Pad(25) + " 19 total");

  const Lines expected =
      Concat(Concat(PoolHeadingLines("NEWPOOL.FIL", "  BIO.QST:  12  CHEM.QST:  7   19 total"),
                    Written("BIO.QST", 12)),
             Written("C:\\COURSES\\CHEM.QST", 7));
  EXPECT_EQ(folder.Read("NEWPOOL.FIL"), Joined(expected));
  ExpectPoolForgotten();
}

TEST_F(PoolStoreTest, NameWithoutAPeriodIsAskedAgainOnTheNextRow) {
  Select("BIO.QST", 1);
  // Only a bare Enter takes the offered name; a reply of blanks is asked again like a name without
  // a period. The questions move down over rows 12, 13 and 14, and my.fil is used in the case it
  // was typed.
  Replies({"NONAME", "  ", "my.fil", "M"});
  pooled = StorePool(program);
  EXPECT_EQ(AtReply(1).Text(12, 20, 8), "? NONAME");
  EXPECT_EQ(AtReply(1).Text(13, 20, 2), "? ");
  EXPECT_EQ(AtReply(2).Text(14, 20, 2), "? ");
  EXPECT_EQ(folder.Read("my.fil"),
            Joined(Concat(PoolHeadingLines("my.fil", "  BIO.QST:  1   1 total"),
                          Written("BIO.QST", 1))));
}

TEST_F(PoolStoreTest, NothingToPoolOrAStopReturnsAtOnce) {
  // A browse left with BYE never reaches the pooling (the task's outcome
  // says so); what it leaves is a selection given up and nothing pooled.
  Select("BIO.QST", 3);
  ClearSelection(program.selection);
  // Selection and pool are both empty here, and that is what makes StorePool return before it asks
  // anything. Filled rows in the item table don't count unless they are selected.
  pooled = StorePool(program);  // no reply is read: the script is empty
  EXPECT_EQ(program.pool_count, 0);
  EXPECT_EQ(program.item_table.ItemAt(1), DataRow("BIO.QST", 1));

  ClearSelection(program.selection);
  pooled = PoolOutcome::kContinue;
  pooled = StorePool(program);
  EXPECT_EQ(pooled, PoolOutcome::kMenu);
  // An empty first row on the live screen shows that no dialog was drawn.
  EXPECT_EQ(Row(1), "");
}

TEST(PoolStoreByeTest, ByeStopsTheTaskWithoutTakingOrWritingAnything) {
  struct Case {
    const char* what;
    bool pooled_file_exists;
    Lines replies;
  };
  // Each case stops one dialog deeper than the one before. The word is taken in either case and
  // with blanks in front, and STOP works like BYE.
  for (const Case& c : {Case{"at the name", false, {"Bye"}},
                        Case{"at the choices", true, {"", "  bye"}},
                        Case{"in the directory screen", true, {"", "D", "STOP"}}}) {
    SCOPED_TRACE(c.what);
    // A fixture of its own for each case, so that files, replies and pool fields of one case can't
    // reach the next.
    testing::WriterFixture run;
    const Lines old = OldPooledFile("  OLD.QST:  1   1 total", 1);
    if (c.pooled_file_exists) run.folder.WriteLines("POOLED.FIL", old);
    Select(run.program, "BIO.QST", 3);
    for (const std::string& reply : c.replies) run.keys.Line(reply);
    EXPECT_EQ(StorePool(run.program), PoolOutcome::kLeave);
    // The selected row is still in the item table: leaving before the name is settled must not
    // move items into the pool.
    EXPECT_EQ(run.program.item_table.ItemAt(2), DataRow("BIO.QST", 2));
    ExpectPoolForgotten(run.program);
    if (c.pooled_file_exists) {
      EXPECT_EQ(run.folder.Read("POOLED.FIL"), Joined(old));
    } else {
      EXPECT_FALSE(run.folder.Exists("POOLED.FIL"));
    }
    EXPECT_EQ(run.keys.KeysLeft(), 0u);
  }
}

TEST_F(PoolStoreTest, TakenNameOffersItsChoicesAndReplacesTheOldFile) {
  folder.WriteLines("POOLED.FIL", OldPooledFile("  OLD.QST:  2   2 total", 2));
  Select("BIO.QST", 3);
  // In order: take POOLED.FIL, a reply that is no choice, open the directory, Enter to leave it,
  // replace the old file, write. AtReply(1) to AtReply(4) below follow these steps.
  Replies({"", "x", "D", "", "R", "M"});
  pooled = StorePool(program);

  const Screen& taken = AtReply(1);
  EXPECT_EQ(RowOf(taken, 3), Pad(10) + "There is a file by this name, POOLED.FIL, in your directory.");
  EXPECT_EQ(taken.Text(5, 1, 79), kRule);
  EXPECT_EQ(RowOf(taken, 7), Pad(16) + "Enter a new file name: XXXXXXXX.XXX");
  EXPECT_EQ(RowOf(taken, 8), Pad(16) + "(D)irectory");
  EXPECT_EQ(RowOf(taken, 9), Pad(16) + "(A)dding to POOLED.FIL");
  EXPECT_EQ(RowOf(taken, 10), Pad(16) + "(R)eplace old with new POOLED.FIL");
  EXPECT_EQ(taken.Text(12, 1, 79), kRule);
  EXPECT_EQ(taken.Text(13, 17, 2), "? ");

  // Any other reply: the view is cleared and the choices come again from row 10.
  const Screen& again = AtReply(2);
  EXPECT_EQ(RowOf(again, 3), "");
  // The choices stand six rows lower than the first time: the rule moves from 5 to 11, the replace
  // line from 10 to 16 and the reply from 13 to 19.
  EXPECT_EQ(again.Text(11, 1, 79), kRule);
  EXPECT_EQ(RowOf(again, 13), Pad(16) + "Enter a new file name: XXXXXXXX.XXX");
  EXPECT_EQ(RowOf(again, 16), Pad(16) + "(R)eplace old with new POOLED.FIL");
  EXPECT_EQ(again.Text(19, 17, 2), "? ");
  // (D)irectory, then the choices again.
  EXPECT_FALSE(Shows(AtReply(3), "(R)eplace old"));
  EXPECT_TRUE(Shows(AtReply(4), "(R)eplace old with new POOLED.FIL"));

  EXPECT_EQ(folder.Read("POOLED.FIL"),
            Joined(Concat(PoolHeadingLines("POOLED.FIL", "  BIO.QST:  3   3 total"),
                          Written("BIO.QST", 3))));
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(PoolStoreTest, NameTypedAtTheChoicesIsTriedInCapitals) {
  const Lines old = OldPooledFile("  OLD.QST:  2   2 total", 2);
  folder.WriteLines("POOLED.FIL", old);
  Select("BIO.QST", 3);
  // The blank in front of the name is dropped and the rest put in capitals, so the file is
  // NEW.FIL. The first name question, in contrast, keeps the case as typed.
  Replies({"", ".", " new.fil", "M"});
  pooled = StorePool(program);
  EXPECT_TRUE(Shows(AtReply(2), "(R)eplace old with new POOLED.FIL"));  // "." alone is no name
  EXPECT_EQ(folder.Read("NEW.FIL"),
            Joined(Concat(PoolHeadingLines("NEW.FIL", "  BIO.QST:  3   3 total"),
                          Written("BIO.QST", 3))));
  EXPECT_EQ(folder.Read("POOLED.FIL"), Joined(old));
}

// --- adding to an old pooled file ---

TEST(PoolAddingToTest, OldItemsComeFirstAndTheirTallyIsChecked) {
  struct Case {
    const char* third_line;
    int held;
    bool tally_error;
    const char* written_third_line;
  };
  // The written total comes from the items counted, not from the old heading. In the first case
  // the heading claims 10 but 9 are held, so the total is 9 + 3 = 12 while the old entry keeps its
  // 10. "no tally" yields no comments to carry over, so the line has only the new entry, and its
  // total is 2 + 3 = 5.
  for (const Case& c : {Case{"  OLD.QST:  10   10 total", 9, true, "OLD.QST:  10  BIO.QST:  3   12 total"},
                        Case{"  OLD.QST:  9   9 total", 9, false, "OLD.QST:  9  BIO.QST:  3   12 total"},
                        Case{"no tally", 2, true, "  BIO.QST:  3   5 total"}}) {
    SCOPED_TRACE(c.third_line);
    testing::WriterFixture run;
    run.folder.WriteLines("POOLED.FIL", OldPooledFile(c.third_line, c.held));
    Select(run.program, "BIO.QST", 3);
    run.Replies({"", "A", "M"});
    StorePool(run.program);

    std::string counted = "Counting old test items: ";
    // Each number has a blank on both sides, so two neighbours stand two blanks apart. The blank
    // after the last one is why the text is trimmed before it is compared with the row.
    for (int i = 1; i <= c.held; ++i) counted += " " + std::to_string(i) + " ";
    EXPECT_EQ(ScreenRow(run.AtReply(2), 3), Pad(16) + "   3 items added to  POOLED.FIL  from BIO.QST");
    if (c.tally_error) {
      // A wrong tally is only reported, with one pause; the adding goes on and the file is written
      // all the same.
      ASSERT_EQ(run.keys.PauseSnapshots().size(), 1u);
      EXPECT_EQ(run.keys.Pauses().front(), 3);
      const Screen& shown = run.keys.PauseSnapshots().front();
      EXPECT_EQ(ScreenRow(shown, 10), testing::WriterFixture::Trimmed(counted));
      EXPECT_EQ(ScreenRow(shown, 11), "Error in tally.");
    } else {
      EXPECT_TRUE(run.keys.Pauses().empty());
    }
    const Lines expected =
        Concat(Concat(PoolHeadingLines("POOLED.FIL", c.written_third_line), OldItemLines(1, c.held)),
               Written("BIO.QST", 3));
    EXPECT_EQ(run.folder.Read("POOLED.FIL"), Joined(expected));
  }
}

TEST(PoolAddingToTest, BrokenOldFileSaysAtWhichLineAndOffersTheChoicesAgain) {
  struct Case {
    const char* what;
    Lines old_file;
    const char* message;
  };
  Lines cut_short = OldPooledFile("  OLD.QST:  3   3 total", 3);
  // Leaves the heading, two whole items and five lines of the third: 24 lines instead of 27.
  cut_short.resize(3 + 2 * 8 + 5);
  // The number in the message counts lines within the item, not within the file: five lines of the
  // third item were read, so the sixth is missing. A heading that ends too early gives 0.
  for (const Case& c : {Case{"an item cut short after five lines", cut_short,
                             " 6  Error in data file, will not run correctly."},
                        Case{"a heading cut short", {"POOLED.FIL", "08:00:00  01-01-2026"},
                             " 0  Error in data file, will not run correctly."}}) {
    SCOPED_TRACE(c.what);
    testing::WriterFixture run;
    run.folder.WriteLines("POOLED.FIL", c.old_file);
    Select(run.program, "BIO.QST", 1);
    // Measured after the new item is in place and before the old file is read. The same value at
    // the end shows that the texts of the two whole old items were given back.
    const std::size_t space = static_cast<std::size_t>(run.program.text_space.FreeTextSpace());
    run.Replies({"", "A", "R", "M"});
    StorePool(run.program);

    const Screen& broken = run.AtReply(2);
    EXPECT_EQ(ScreenRow(broken, 12), c.message);
    EXPECT_EQ(ScreenRow(broken, 19), Pad(16) + "(R)eplace old with new POOLED.FIL");
    // Nothing of the broken file stays in the pool.
    EXPECT_EQ(run.folder.Read("POOLED.FIL"),
              Joined(Concat(PoolHeadingLines("POOLED.FIL", "  BIO.QST:  1   1 total"),
                            Written("BIO.QST", 1))));
    EXPECT_EQ(static_cast<std::size_t>(run.program.text_space.FreeTextSpace()), space);
  }
}

TEST(PoolAddingToTest, OldFileThatWouldMakeThePoolTooLargeIsRefused) {
  struct Case {
    const char* what;
    int old_items;
    bool low_space;
    Lines message;
  };
  // The first case goes one item over the limit: 189 old and 12 new make 201. The second is far
  // below it with 14 items and is refused only for lack of text space.
  for (const Case& c : {Case{"more than 200 items", 189, false,
                             {"    There will be more than 200 questions in this file.",
                              "    Each file is limited to 200 questions."}},
                        Case{"text space low", 2, true,
                             {"    Work space memory is too low to combine these files."}}}) {
    SCOPED_TRACE(c.what);
    testing::WriterFixture run;
    const Lines old = OldPooledFile("  OLD.QST:  1   1 total", c.old_items);
    run.folder.WriteLines("POOLED.FIL", old);
    Select(run.program, "BIO.QST", 12);
    // Leaves 500 free, too little for the old items. The space is measured after this, so the
    // comparison at the end starts from the lowered value.
    if (c.low_space) run.program.text_space.Take(run.program.text_space.FreeTextSpace() - 500);
    const auto space = run.program.text_space.FreeTextSpace();
    // The third reply, Enter, answers the refusal. Unlike after a broken file, the name question
    // then comes again instead of the choices, and the 12 new items are still there for OTHER.FIL.
    run.Replies({"", "A", "", "OTHER.FIL", "M"});
    StorePool(run.program);

    const Screen& refusal = run.AtReply(2);
    for (const std::string& line : c.message) EXPECT_TRUE(Shows(refusal, line)) << line;
    EXPECT_TRUE(Shows(refusal, "    Please select a new or different file."));
    EXPECT_TRUE(Shows(refusal, "Press <ENTER> key to continue? "));
    EXPECT_EQ(ScreenRow(run.AtReply(3), 3), Pad(16) + "Name for File to Receive Questions");
    EXPECT_EQ(run.folder.Read("OTHER.FIL"),
              Joined(Concat(PoolHeadingLines("OTHER.FIL", "  BIO.QST:  12   12 total"),
                            Written("BIO.QST", 12))));
    EXPECT_EQ(run.folder.Read("POOLED.FIL"), Joined(old));
    EXPECT_EQ(run.program.text_space.FreeTextSpace(), space);
  }
}

TEST_F(PoolStoreTest, AddingUpToExactlyTwoHundredItemsIsAccepted) {
  // 188 + 12 is exactly 200, so the limit itself is allowed. Together with the 189 items refused
  // above, this pins down the border.
  folder.WriteLines("POOLED.FIL", OldPooledFile("  OLD.QST:  188   188 total", 188));
  Select("BIO.QST", 12);
  Replies({"", "A", "M"});
  pooled = StorePool(program);
  EXPECT_EQ(folder.Read("POOLED.FIL"),
            Joined(Concat(Concat(PoolHeadingLines("POOLED.FIL",
                                                  "OLD.QST:  188  BIO.QST:  12   200 total"),
                                 OldItemLines(1, 188)),
                          Written("BIO.QST", 12))));
}

// --- the written file ---

TEST_F(PoolStoreTest, ThirdLineCountsOnlyTheItemsTheFileGets) {
  Select("BIO.QST", 12);
  // Two kinds of item are left out by the writing: one whose stem is all blanks and one whose stem
  // is marked to erase. The entry still says 12, the number pooled, while the total says 10, the
  // number written.
  program.item_table.ItemAt(4).stem = "   ";
  program.item_table.ItemAt(9).stem = "ERASE: BIO.QST question 9";
  Replies({"", "M"});
  pooled = StorePool(program);
  Lines kept = PoolHeadingLines("POOLED.FIL", "  BIO.QST:  12   10 total");
  for (int i = 1; i <= 12; ++i) {
    if (i == 4 || i == 9) continue;
    kept = Concat(kept, DataLines("BIO.QST", i));
  }
  EXPECT_EQ(folder.Read("POOLED.FIL"), Joined(kept));

  // Adding to that file later finds its tally right.
  Select("X.QST", 1);
  Replies({"", "A", "M"});
  pooled = StorePool(program);
  // The old total of 10 agrees with the 10 items in the file, so there is no pause for a tally
  // error. Had the first writing put 12 there, this adding would report one.
  EXPECT_TRUE(keys.Pauses().empty());
  EXPECT_TRUE(folder.Read("POOLED.FIL").starts_with(
      Joined(PoolHeadingLines("POOLED.FIL", "BIO.QST:  12  X.QST:  1   11 total"))));
}

TEST_F(PoolStoreTest, FailedWriteKeepsThePoolAndAsksForAnotherName) {
  folder.WriteLines("OLD.FIL", OldPooledFile("  OLD.QST:  2   2 total", 2));
  Select("BIO.QST", 12);
  // The folder NOPE doesn't exist, so the write after "M" fails and Enter answers the notice.
  // OLD.FIL exists and brings up the choices. After "A" there is no second "M": the earlier choice
  // still holds and the file is written at once.
  Replies({"NOPE/POOLED.FIL", "M", "", "OLD.FIL", "A"});
  pooled = StorePool(program);

  const Screen& notice = AtReply(2);
  EXPECT_EQ(RowOf(notice, 1), "");
  EXPECT_EQ(notice.Text(10, 10, 53), "NOPE/POOLED.FIL could not be written: Path not found.");
  EXPECT_EQ(notice.Text(12, 10, 31), "Press <ENTER> key to continue? ");
  EXPECT_EQ(RowOf(AtReply(3), 3), Pad(16) + "Name for File to Receive Questions");
  EXPECT_TRUE(Shows(console.GetScreen(), "Storing OLD.FIL on disk"));

  // The old file's items stand in front of the pool that was kept.
  EXPECT_EQ(folder.Read("OLD.FIL"),
            Joined(Concat(Concat(PoolHeadingLines("OLD.FIL", "OLD.QST:  2  BIO.QST:  12   14 total"),
                                 OldItemLines(1, 2)),
                          Written("BIO.QST", 12))));
  EXPECT_FALSE(folder.Exists("NOPE"));
  EXPECT_NE(pooled, PoolOutcome::kLeave);
  EXPECT_EQ(pooled, PoolOutcome::kMenu);
  ExpectPoolForgotten();
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

}  // namespace
}  // namespace kv
