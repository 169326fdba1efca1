// The question file menu: the handed-over file offer, the listing, the
// replies, the loading screen, the failure notices and the BBS rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "basics/text_trim.h"
#include "console/wrap_print.h"
#include "review/catalogue/catalogue_reader.h"
#include "review/catalogue/question_file_menu.h"
#include "review/review_fixture.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;
using testing::ExpectRows;
using testing::TrimmedRow;

// Rows are compared over their full 80 columns as kRule plus one blank, so these checks also hold
// column 80 empty. A rule of 80 glyphs would fail them.
const std::string kRule = testing::GlyphRun(79, '\xC4');

// Builds a question file as lines: three heading lines (title, author and date, comments), then a
// block of eight lines for each item. With items = 3 that gives 3 + 3 * 8 = 27 lines. With items =
// 0 or less the loop does not run and the heading stands alone. Tests give files different titles
// or item counts so that the loaded bank shows which file was opened.
Lines QuestionFile(const std::string& title, int items) {
  Lines lines = {title, "A. Author 2026", "For practice"};
  for (int i = 1; i <= items; ++i) {
    // The two empty lines at the end belong to the block, so an item keeps its eight lines even
    // when it is the last in the file. Tests that count loaded items rely on this layout.
    Lines item = {"Question " + std::to_string(i), "", "Right", "", "Wrong 1", "Wrong 2", "", ""};
    lines.insert(lines.end(), item.begin(), item.end());
  }
  return lines;
}

// Queues replies and finds the screen as it stood when each was asked for:
// the scripted back end keeps one snapshot per key taken.
class Replies {
 public:
  // Holds a reference, so the back end must outlive this object. The count of keys starts at zero
  // here, whatever the back end has taken before; a Replies made after earlier keys would find the
  // wrong snapshots through AtPrompt.
  explicit Replies(ScriptedBackend& keys) : keys_(keys) {}
  // Notes how many keys go before this reply, then adds its own: the characters of the text and
  // one for Enter. After Line("3").Line("").Line("bye") the starts are 0, 2 and 3, and six... keys
  // precede nothing further until 7 are taken. Keys queued on the back end directly are not
  // counted and would shift the later starts.
  Replies& Line(std::string_view text) {
    starts_.push_back(keys_taken_);
    keys_taken_ += text.size() + 1;
    keys_.Line(text);
    return *this;
  }
  // Replies count from 0 in the order they were queued. The first key of a reply is taken while
  // its prompt is still untouched, so the snapshot at that index is the screen as the prompt left
  // it. An index past the queued replies throws instead of yielding some other screen.
  const Screen& AtPrompt(std::size_t reply) const { return keys_.Snapshots().at(starts_.at(reply)); }

 private:
  ScriptedBackend& keys_;
  std::vector<std::size_t> starts_;
  std::size_t keys_taken_ = 0;
};

// Looks in the rows from first_row to last_row, both included. The text must lie within one row: a
// phrase split over two rows is not found.
bool ScreenHolds(const Screen& screen, int first_row, int last_row, std::string_view text) {
  for (int row = first_row; row <= last_row; ++row) {
    if (screen.RowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// Joins the gtest fixture with the review fixture, which brings the folder, the scripted keys, the
// console and the program that the tests below work on.
class QuestionFileMenuTest : public ::testing::Test, public testing::ReviewFixture {
 protected:
  // The hand-over block is a parameter so that a derived fixture can start the program in another
  // mode. The qf folder is made here because WriteStandardCatalogue and several tests write
  // question files into it.
  explicit QuestionFileMenuTest(HandOverBlock block = testing::TestBlock())
      : testing::ReviewFixture(std::move(block)) {
    fs::create_directory(folder.Path() / "qf");
  }

  // Three entries under the common path qf/, the middle one a comment.
  void WriteStandardCatalogue() {
    // File numbers follow the order of the entries, comments included: 1 is BIO.QST, 2 is
    // COMMENT.# and 3 is CHEM.QST. Tests reply with these numbers, so a change in the order
    // changes what they choose. No file is written for COMMENT.#.
    folder.WriteLines("QUESTFIL.MNU", {"Question files of the Hill School", "=====",
                                       "COMMON PATH:  qf/", "----------------------", "BIO.QST",
                                       "  Biology of cells", "  Second line", "  Third line", "",
                                       "COMMENT.#", "  Files below are harder", "", "CHEM.QST",
                                       "  Chemistry", ""});
    folder.WriteLines("qf/BIO.QST", QuestionFile("Biology", 3));
    folder.WriteLines("qf/CHEM.QST", QuestionFile("Chemistry", 2));
    // Must follow the writing of QUESTFIL.MNU, since the menu works from the catalogue held in the
    // program. Question files may still be rewritten afterwards; they are read when chosen.
    ReadCatalogue(program);
  }

  // Bound to the keys of the review fixture. That is a base class, so its members exist before
  // this one is initialised.
  Replies replies{keys};
};

// The menu stops after the first entry, so the snapshot of the first reply shows the frame with
// BIO.QST alone. The reply "bye" then ends the call with false.
TEST_F(QuestionFileMenuTest, FrameAndFirstEntryAtTheFirstPause) {
  WriteStandardCatalogue();
  replies.Line("bye");
  EXPECT_FALSE(ChooseQuestionFile(program));

  const Screen& screen = replies.AtPrompt(0);
  EXPECT_EQ(screen.Text(1, 28, 18), "QUESTION FILE MENU");
  EXPECT_EQ(screen.Text(2, 1, 80), kRule + " ");
  EXPECT_EQ(TrimmedRow(screen, 3), " #    FILE NAME" + std::string(24, ' ') + "DESCRIPTION");
  EXPECT_EQ(screen.Text(4, 1, 80), kRule + " ");
  EXPECT_EQ(screen.Text(15, 1, 80), kRule + " ");
  EXPECT_EQ(screen.Text(17, 1, 80), kRule + " ");
  EXPECT_EQ(TrimmedRow(screen, 24), std::string(20, ' ') + "<Enter (E)dit to edit QUESTFIL.MNU>");

  // The entry scrolled up from row 14: each further description on a row
  // of its own, the text at column 19.
  ExpectRows(screen, 11,
             {"",
              "1   BIO.QST" + std::string(7, ' ') + "Biology of cells",
              std::string(18, ' ') + "Second line",
              std::string(18, ' ') + "Third line"});
  // Row 16 repeats the number with the path that would be opened, here the common path "qf/"
  // joined to "BIO.QST", while the listing above shows the bare name.
  EXPECT_EQ(TrimmedRow(screen, 16), std::string(18, ' ') + "1   qf/BIO.QST");
  EXPECT_EQ(TrimmedRow(screen, 21),
            std::string(14, ' ') + "Press <ENTER> key for more or Enter File Number.");
  EXPECT_EQ(screen.CursorRow(), 22);
  EXPECT_EQ(screen.CursorColumn(), 19);
}

// A number is matched against the whole catalogue, not against what has been listed so far. At the
// first pause just entry 1 is on the screen, yet "3" loads CHEM.QST.
TEST_F(QuestionFileMenuTest, ChoosingAFileBeforeItIsListedLoadsItAtOnce) {
  WriteStandardCatalogue();
  replies.Line("3");
  ASSERT_TRUE(ChooseQuestionFile(program));

  // The bank keeps two forms of the name: the path as opened, with the common path in front, and
  // the file name without its folder.
  EXPECT_EQ(program.bank.file_path, "qf/CHEM.QST");
  EXPECT_EQ(program.bank.review_name, "CHEM.QST");
  EXPECT_EQ(program.bank.ItemCount(), 2);
  const Screen& screen = replies.AtPrompt(0);
  // Proves that the reply was given early: neither the second nor the third entry had reached the
  // rows of the listing or the path row when "3" was typed.
  EXPECT_FALSE(ScreenHolds(screen, 5, 16, "CHEM"));
  EXPECT_FALSE(ScreenHolds(screen, 5, 16, "COMMENT"));
}

TEST_F(QuestionFileMenuTest, LoadingScreenShowsHeadingAndFigures) {
  WriteStandardCatalogue();
  // Replaces BIO.QST by a file of three heading lines without items. The form feed before the
  // title and the blanks around the author must not reach the screen, and the empty third line
  // leaves "Comments:" with nothing after it.
  folder.WriteLines("qf/BIO.QST", Lines{"\fCell biology", "  Ann Lee, May 2026  ", ""});
  // Five items left from an earlier file. The count of 0 after loading shows that the old items
  // are dropped, even when the new file brings none.
  program.bank.items.resize(5);
  replies.Line("1");
  ASSERT_TRUE(ChooseQuestionFile(program));

  EXPECT_EQ(program.bank.ItemCount(), 0);
  EXPECT_EQ(program.bank.file_path, "qf/BIO.QST");
  ExpectRows(GetScreen(), 6,
             {std::string(9, ' ') + "Title:          Cell biology",
              std::string(9, ' ') + "Author & Date:  Ann Lee, May 2026",
              std::string(9, ' ') + "Comments:",
              ""});
  // Both labels fill 20 columns from column 16: "Total Free Memory:" has 18 characters and is
  // compared with two blanks after it, "Question File Space:" has exactly 20.
  EXPECT_EQ(At(12, 16, 20), "Total Free Memory:  ");
  EXPECT_EQ(At(13, 16, 20), "Question File Space:");
  EXPECT_EQ(Row(1), "");  // the menu is gone
}

TEST_F(QuestionFileMenuTest, FiguresFollowEachLoadedItem) {
  WriteStandardCatalogue();
  replies.Line("1");
  ASSERT_TRUE(ChooseQuestionFile(program));
  EXPECT_EQ(program.bank.ItemCount(), 3);
  // The figures themselves are not fixed by the test, so it asks just for a digit somewhere in the
  // seven columns from 37 on, in both rows.
  EXPECT_NE(At(12, 37, 7).find_first_of("0123456789"), std::string::npos);
  EXPECT_NE(At(13, 37, 7).find_first_of("0123456789"), std::string::npos);
}

TEST_F(QuestionFileMenuTest, EnterAtTheFinalPromptListsAgainFromTheFirstEntry) {
  WriteStandardCatalogue();
  // Three entries give three prompts: a pause after the first, one after the second, and the final
  // prompt after the third. Enter at the final one starts the listing over, so "bye" is reply 3,
  // typed at the pause after entry 1.
  replies.Line("").Line("").Line("").Line("bye");
  EXPECT_FALSE(ChooseQuestionFile(program));

  const Screen& last_prompt = replies.AtPrompt(2);
  // The final prompt differs from a pause in its wording, in the hint on row 24 and in the cursor
  // column, 21 instead of 19.
  EXPECT_EQ(TrimmedRow(last_prompt, 21),
            "  Enter File Number or Complete Path and Name or Press <ENTER> key for more.");
  EXPECT_EQ(TrimmedRow(last_prompt, 24), std::string(30, ' ') + "<or enter BYE>");
  EXPECT_EQ(last_prompt.CursorRow(), 22);
  EXPECT_EQ(last_prompt.CursorColumn(), 21);
  EXPECT_EQ(TrimmedRow(last_prompt, 14), "3   CHEM.QST" + std::string(6, ' ') + "Chemistry");
  EXPECT_EQ(TrimmedRow(last_prompt, 16), std::string(18, ' ') + "3   qf/CHEM.QST");

  // Listed again under what was shown before: the frame is not redrawn.
  const Screen& again = replies.AtPrompt(3);
  EXPECT_EQ(TrimmedRow(again, 12), "1   BIO.QST" + std::string(7, ' ') + "Biology of cells");
  EXPECT_EQ(TrimmedRow(again, 16), std::string(18, ' ') + "1   qf/BIO.QST");
  // The last entry of the first round has scrolled up but still stands above the new listing,
  // which shows that the rows were not cleared in between.
  EXPECT_TRUE(ScreenHolds(again, 5, 10, "3   CHEM.QST"));
  // The second round must bring back the hint of a pause on row 24, and the reply row 22 must be
  // empty again.
  EXPECT_EQ(TrimmedRow(again, 24), std::string(20, ' ') + "<Enter (E)dit to edit QUESTFIL.MNU>");
  EXPECT_EQ(TrimmedRow(again, 22), "");
}

// No QUESTFIL.MNU is written, so ReadCatalogue finds none. An empty reply has nothing to list and
// brings the same question again; the second reply is taken as a path.
TEST_F(QuestionFileMenuTest, MissingCatalogueAsksAtOnceForACompletePath) {
  ReadCatalogue(program);
  folder.WriteLines("local.qst", QuestionFile("Local", 1));
  replies.Line("").Line("local.qst");
  ASSERT_TRUE(ChooseQuestionFile(program));
  EXPECT_EQ(program.bank.file_path, "local.qst");

  // Both prompts must look alike, so Enter may leave no trace. The question mark stands in column
  // 16 after 15 blanks, and the cursor waits in column 18, one blank further on.
  for (std::size_t prompt : {0u, 1u}) {
    const Screen& screen = replies.AtPrompt(prompt);
    EXPECT_EQ(screen.Text(1, 28, 18), "QUESTION FILE MENU");
    EXPECT_EQ(TrimmedRow(screen, 13), "No QUESTFIL.MNU  Enter complete path and file name or BYE");
    EXPECT_EQ(TrimmedRow(screen, 14), std::string(15, ' ') + "?");
    EXPECT_EQ(screen.CursorColumn(), 18);
  }
}

TEST_F(QuestionFileMenuTest, ByeInAnyCaseReturnsWithoutLoading) {
  ReadCatalogue(program);
  for (const char* bye : {"BYE", "bye", "bYe"}) {
    keys.Line(bye);
    EXPECT_FALSE(ChooseQuestionFile(program)) << bye;
  }
  // Each call must take its own "bye" and no more. A call that wanted a further key, or left one
  // behind, would disturb the next round or this count.
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

TEST_F(QuestionFileMenuTest, EmptyCommonPathOpensNamesInTheCurrentFolder) {
  folder.WriteLines("QUESTFIL.MNU", {"=====", "COMMON PATH:", "-----", "BIO.QST", "GEO.QST"});
  folder.WriteLines("BIO.QST", QuestionFile("Biology", 1));
  ReadCatalogue(program);
  // With nothing after "COMMON PATH:" the field holds this message instead of an empty string. The
  // checks below show that the message is not put in front of the names when they are shown or
  // opened.
  ASSERT_EQ(program.catalogue.common_path, "No COMMON PATH in QUESTFIL.MNU");

  // Enter passes the pause after BIO.QST, so "1" is typed at the final prompt, with GEO.QST listed
  // last. GEO.QST has no file; listing an entry does not need one.
  replies.Line("").Line("1");
  ASSERT_TRUE(ChooseQuestionFile(program));
  EXPECT_EQ(program.bank.file_path, "BIO.QST");
  EXPECT_EQ(TrimmedRow(replies.AtPrompt(0), 16), std::string(18, ' ') + "1   BIO.QST");
  EXPECT_EQ(TrimmedRow(replies.AtPrompt(1), 16), std::string(18, ' ') + "2   GEO.QST");
}

TEST_F(QuestionFileMenuTest, EntryWithDriveIsShownAndOpenedAsWritten) {
  // A drive letter names no drive here; the rest of the path is complete.
  const std::string entry = "D:" + (folder.Path() / "qf" / "geo.qst").string();
  folder.WriteLines("qf/geo.qst", QuestionFile("Geography", 1));
  // The entry is a complete path with a drive, so "qf/" must not be joined to it. X.QST is just a
  // second entry for the listing and has no file.
  folder.WriteLines("QUESTFIL.MNU", {"=====", "COMMON PATH:  qf/", "-----", entry, "X.QST"});
  ReadCatalogue(program);

  replies.Line("1");
  ASSERT_TRUE(ChooseQuestionFile(program));
  EXPECT_EQ(program.bank.file_path, entry);
  const Screen& screen = replies.AtPrompt(0);
  EXPECT_EQ(TrimmedRow(screen, 16), std::string(18, ' ') + "1   " + entry);
  // The listing shows the last part of the path alone, while row 16 shows the entry in full.
  EXPECT_EQ(TrimmedRow(screen, 14), "1   geo.qst");
}

TEST_F(QuestionFileMenuTest, EntryWrittenByTheEditorOpensWithoutItsTrailingBlank) {
  // Catalogues that earlier editors wrote end their lines with blanks.
  const std::string complete = (folder.Path() / "qf" / "geo.qst").string();
  folder.WriteLines("qf/BIO.QST", QuestionFile("Biology", 3));
  folder.WriteLines("qf/geo.qst", QuestionFile("Geography", 1));
  // Blanks end the common path, both entries and the description. If the one after "qf/" were
  // kept, entry 1 would be looked for as "qf/ BIO.QST".
  folder.WriteLines("QUESTFIL.MNU", {"=====", "COMMON PATH:  qf/ ", "-----", "", "BIO.QST ",
                                     "  Biology of cells ", "", "D:" + complete + "  ", ""});
  ReadCatalogue(program);
  for (const auto& [reply, opened] : {std::pair<std::string, std::string>{"1", "qf/BIO.QST"},
                                      {"2", "D:" + complete}}) {
    SCOPED_TRACE(reply);
    keys.Line(reply);
    ASSERT_TRUE(ChooseQuestionFile(program));
    EXPECT_EQ(program.bank.file_path, opened);
    // The files differ in length, 3 items against 1, so the count tells that the right one was
    // read and not just named.
    EXPECT_EQ(program.bank.ItemCount(), reply == "1" ? 3 : 1);
  }
  // After the loop the bank holds entry 2. Its file is named geo.qst, so this also shows that the
  // review name is put in capitals.
  EXPECT_EQ(program.bank.review_name, "GEO.QST");
}

TEST_F(QuestionFileMenuTest, BareFileNameOpensInTheCurrentFolder) {
  WriteStandardCatalogue();
  folder.WriteLines("local.qst", QuestionFile("Local", 4));
  // The catalogue is loaded with the common path "qf/", but the name is found in the current
  // folder and is kept without that prefix.
  replies.Line("local.qst");
  ASSERT_TRUE(ChooseQuestionFile(program));
  EXPECT_EQ(program.bank.file_path, "local.qst");
  EXPECT_EQ(program.bank.review_name, "LOCAL.QST");
  EXPECT_EQ(program.bank.ItemCount(), 4);
}

// A name typed without its folder that is not in the current folder is
// looked for under the common path, where the catalogue's entries lie; one
// in the current folder comes first, and one found nowhere gets its notice
// under the name as typed.
TEST(TypedNameTest, ABareNameNotHereIsLookedForUnderTheCommonPath) {
  // The title tells which of two files of the same name was read: CHEM.QST lies in both folders,
  // with a different heading in each. The opened path keeps the spelling typed, as "bio.qst"
  // shows, where the file on disk is BIO.QST.
  struct Case {
    const char* typed;
    const char* opened;  // nullptr: the not-found notice
    const char* title;
  };
  const std::vector<Case> cases = {
      {"BIO.QST", "qf\\BIO.QST", "Biology"},
      {"bio.qst", "qf\\bio.qst", "Biology"},
      {"CHEM.QST", "CHEM.QST", "Chemistry here"},
      {"deep/GEO.QST", "qf\\deep/GEO.QST", "Geography"},
      {"NONE.QST", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new fixture for each case, so that neither a loaded bank nor snapshots of an earlier case
    // can satisfy the checks.
    testing::ReviewFixture f;
    fs::create_directories(f.folder.Path() / "qf" / "deep");
    f.folder.WriteLines("QUESTFIL.MNU", {"=====", "COMMON PATH:  qf\\", "-----", "BIO.QST", "CHEM.QST"});
    f.folder.WriteLines("qf/BIO.QST", QuestionFile("Biology", 3));
    f.folder.WriteLines("qf/CHEM.QST", QuestionFile("Chemistry", 2));
    f.folder.WriteLines("qf/deep/GEO.QST", QuestionFile("Geography", 2));
    f.folder.WriteLines("CHEM.QST", QuestionFile("Chemistry here", 1));
    ReadCatalogue(f.program);
    f.keys.Line(c.typed);
    if (c.opened == nullptr) {
      // Enter leaves the notice and "bye" leaves the menu that follows it.
      f.keys.Line("").Line("bye");
      EXPECT_FALSE(ChooseQuestionFile(f.program));
      bool notice = false;
      // The keys are queued without Replies here, so no prompt index is known; the notice may
      // stand in any of the snapshots.
      for (const Screen& shot : f.keys.Snapshots()) {
        notice = notice || TrimmedRow(shot, 10) == std::string(14, ' ') + c.typed + " was not found.";
      }
      EXPECT_TRUE(notice);
      continue;
    }
    ASSERT_TRUE(ChooseQuestionFile(f.program));
    EXPECT_EQ(f.program.bank.heading.title, c.title);
    EXPECT_EQ(f.program.bank.file_path, c.opened);
  }
}

// A description line longer than its row, as the editor may leave on an
// entry's last line, is wrapped at its blanks from column 19 on, and the
// next entry is listed below it as ever.
TEST_F(QuestionFileMenuTest, ALongDescriptionIsWrappedFromColumn19) {
  std::string words;
  // Adds words until there are at least 150 characters: word1 to word9 take 6 each with their
  // blank, 54 in all, and word10 to word23 take 7 each, 98 more, which makes 152. Without the last
  // blank 151 remain, more than two rows of 60 can hold.
  for (int n = 1; words.size() < 150; ++n) words += "word" + std::to_string(n) + " ";
  words.pop_back();
  folder.WriteLines("QUESTFIL.MNU", {"=====", "COMMON PATH:  qf/", "-----", "", "BIO.QST",
                                     "  Cells", "  " + words, "", "CHEM.QST", "  Chemistry", ""});
  ReadCatalogue(program);
  // Enter passes the pause after BIO.QST, so the screen at "bye" holds both entries, one below the
  // other.
  replies.Line("").Line("bye");
  EXPECT_FALSE(ChooseQuestionFile(program));
  std::vector<std::string> shown;
  for (int row = 5; row <= 14; ++row) shown.push_back(TrimmedRow(replies.AtPrompt(1), row));
  while (!shown.empty() && shown.front().empty()) shown.erase(shown.begin());
  // The expected rows come from the wrapping function itself with a width of 60, columns 19 to 78.
  // The test thus checks the place and order of the rows, and the assertion below makes sure that
  // the text really is wrapped.
  const std::vector<std::string> rows = WrappedLines(words, 60);
  ASSERT_GE(rows.size(), 3u);
  std::vector<std::string> expected = {"1   BIO.QST" + std::string(7, ' ') + "Cells"};
  for (const std::string& row : rows) {
    expected.push_back(std::string(18, ' ') + std::string(WithoutTrailingBlanks(row)));
  }
  expected.push_back("");  // the row the pause before a further entry ends
  expected.push_back("2   CHEM.QST" + std::string(6, ' ') + "Chemistry");
  EXPECT_EQ(shown, expected);
}

struct NumberCase {
  const char* reply;
  const char* opened;  // nullptr: the not-found notice
};

class FileNumberTest : public QuestionFileMenuTest,
                       public ::testing::WithParamInterface<NumberCase> {};

// A number counts when the reply equals it as text. "10" must not stop at entry 1, and "01" and "1
// " are no numbers of the catalogue though they would read as 1. Such replies are then taken as
// file names, and no file has them.
TEST_P(FileNumberTest, MatchesTheHeldNumberExactly) {
  Lines catalogue = {"=====", "COMMON PATH:  qf/", "-----"};
  for (int i = 1; i <= 10; ++i) {
    catalogue.push_back("F" + std::to_string(i) + ".QST");
    folder.WriteLines("qf/F" + std::to_string(i) + ".QST", QuestionFile("F", 1));
  }
  folder.WriteLines("QUESTFIL.MNU", catalogue);
  ReadCatalogue(program);

  const NumberCase& c = GetParam();
  replies.Line(c.reply);
  if (c.opened) {
    ASSERT_TRUE(ChooseQuestionFile(program));
    EXPECT_EQ(program.bank.file_path, c.opened);
    return;
  }
  replies.Line("").Line("bye");
  EXPECT_FALSE(ChooseQuestionFile(program));
  // The notice repeats the reply unchanged: for "1 " two blanks stand before "was", one typed and
  // one of the message.
  EXPECT_EQ(TrimmedRow(replies.AtPrompt(1), 10), std::string(14, ' ') + c.reply + " was not found.");
}

INSTANTIATE_TEST_SUITE_P(Cases, FileNumberTest,
                         ::testing::Values(NumberCase{"1", "qf/F1.QST"},
                                           NumberCase{"10", "qf/F10.QST"},
                                           NumberCase{"01", nullptr}, NumberCase{"1 ", nullptr},
                                           NumberCase{"11", nullptr}));

TEST_F(QuestionFileMenuTest, CommentEntryShowsTheCommentNoticeAndReturnsToTheMenu) {
  WriteStandardCatalogue();
  // Stands for a file loaded earlier. Choosing a comment entry must fail before anything in the
  // bank is replaced.
  program.bank.file_path = "qf/OLD.QST";
  replies.Line("2").Line("").Line("bye");
  EXPECT_FALSE(ChooseQuestionFile(program));

  const Screen& notice = replies.AtPrompt(1);
  ExpectRows(notice, 10,
             {std::string(14, ' ') + "qf/COMMENT.# is a comment without a question file.",
              std::string(14, ' ') + "Please make a new question file selection.",
              "",
              std::string(14, ' ') + "Press <ENTER> to continue?"});
  // The notice has the screen to itself; the heading of the menu is gone from row 1 and comes back
  // after Enter.
  EXPECT_EQ(TrimmedRow(notice, 1), "");
  EXPECT_EQ(replies.AtPrompt(2).Text(1, 28, 18), "QUESTION FILE MENU");
  EXPECT_EQ(program.bank.file_path, "qf/OLD.QST");  // the old file stays
}

// A name whose folder does not exist gets a notice of its own, starting in column 10, while the
// not-found notice starts in column 15.
TEST_F(QuestionFileMenuTest, MissingFolderShowsThePathNotice) {
  WriteStandardCatalogue();
  replies.Line("nodir/x.qst").Line("").Line("bye");
  EXPECT_FALSE(ChooseQuestionFile(program));

  const Screen& notice = replies.AtPrompt(1);
  ExpectRows(notice, 10,
             {std::string(9, ' ') + "nodir/x.qst  Path not found or disk not ready.",
              "",
              std::string(9, ' ') + "Press <ENTER> to continue?"});
  EXPECT_EQ(replies.AtPrompt(2).Text(1, 28, 18), "QUESTION FILE MENU");
}

// The name qf exists but is a folder, so finding something under a name is not enough to open it.
TEST_F(QuestionFileMenuTest, FolderGivenAsAFileShowsTheNotFoundNotice) {
  WriteStandardCatalogue();
  replies.Line("qf").Line("").Line("bye");
  EXPECT_FALSE(ChooseQuestionFile(program));
  EXPECT_EQ(TrimmedRow(replies.AtPrompt(1), 10), std::string(14, ' ') + "qf was not found.");
  EXPECT_EQ(TrimmedRow(replies.AtPrompt(1), 12), std::string(14, ' ') + "Press <ENTER> to continue?");
}

struct OfferCase {
  const char* reply;
  bool loads;
};

// Runs the offer of a handed-over file with replies that accept it and replies that ask for the
// menu. Blanks alone count as Enter, and "t" and "test" work in mixed case.
class HandedOverFileTest : public QuestionFileMenuTest,
                           public ::testing::WithParamInterface<OfferCase> {};

TEST_P(HandedOverFileTest, EnterLoadsItAndTestOpensTheMenu) {
  WriteStandardCatalogue();
  folder.WriteLines("local.qst", QuestionFile("Local", 2));
  program.block.file_hand_over = "local.qst";
  // Set beforehand so that the check below can see it emptied. Both this reply and the handed-over
  // name are used up by the call, whichever way the offer is answered.
  program.settings.mode_reply = "2";

  const OfferCase& c = GetParam();
  replies.Line(c.reply);
  // Asking for the menu loads nothing, so the menu needs a reply of its own to end the call.
  if (!c.loads) replies.Line("bye");
  EXPECT_EQ(ChooseQuestionFile(program), c.loads);

  const Screen& offer = replies.AtPrompt(0);
  ExpectRows(offer, 10, {"    Press <ENTER> key for LOCAL.QST", "", "    or enter (T)est File Menu."});
  // The text in row 12 starts in column 5 and has 26 characters, so it ends in column 30. One
  // blank follows, and the cursor waits in column 32.
  EXPECT_EQ(offer.CursorColumn(), 5 + 27);
  EXPECT_EQ(program.block.file_hand_over, "");
  EXPECT_EQ(program.settings.mode_reply, "");
  if (c.loads) {
    EXPECT_EQ(program.bank.file_path, "local.qst");
    EXPECT_EQ(program.bank.ItemCount(), 2);
  } else {
    EXPECT_EQ(replies.AtPrompt(1).Text(1, 28, 18), "QUESTION FILE MENU");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HandedOverFileTest,
                         ::testing::Values(OfferCase{"", true}, OfferCase{"  ", true},
                                           OfferCase{"t", false}, OfferCase{"T", false},
                                           OfferCase{"tEsT", false}));

// Another name typed at the offer is the learner's choice: it is taken as
// the menu takes a reply, never the handed-over file in its place.
TEST_F(QuestionFileMenuTest, NameTypedAtTheOfferIsLoadedInsteadOfTheHandedOverFile) {
  struct Case {
    const char* reply;
    const char* loads;   // the file loaded; none when the menu ends with "bye"
    const char* notice;  // the not-found notice before the menu, if any
  };
  const std::vector<Case> cases = {
      {"other.qst", "other.qst", nullptr},
      {"OTHER.QST", "OTHER.QST", nullptr},  // found without regard to letter case
      {"3", "qf/CHEM.QST", nullptr},        // a file number of the catalogue
      {"x", nullptr, "x was not found."},
      {"te", nullptr, "te was not found."},
      {"bye", nullptr, nullptr},  // leaves the menu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    WriteStandardCatalogue();
    folder.WriteLines("local.qst", QuestionFile("Local", 2));
    folder.WriteLines("other.qst", QuestionFile("Other", 3));
    // The rounds share one fixture. Without an empty bank the file loaded in the round before
    // would still be there, and the item count of 0 below could not hold.
    program.bank = QuestionBank{};
    program.block.file_hand_over = "local.qst";
    // Used for queueing alone. Its count starts at 0 in each round while the snapshots pile up
    // over the rounds, so AtPrompt would point into the first round.
    Replies typed(keys);
    typed.Line(c.reply);
    if (c.notice) typed.Line("").Line("bye");
    // Taken before the call, this is the index of the first snapshot of the round.
    const std::size_t before = keys.Snapshots().size();
    EXPECT_EQ(ChooseQuestionFile(program), c.loads != nullptr);
    EXPECT_EQ(program.block.file_hand_over, "");
    EXPECT_EQ(keys.KeysLeft(), 0u);
    if (c.loads) {
      EXPECT_EQ(program.bank.file_path, c.loads);
    } else {
      EXPECT_EQ(program.bank.ItemCount(), 0);
    }
    if (c.notice) {
      // The reply and its Enter take one snapshot each, and the next one shows the notice. For "x"
      // that is before + 2, for "te" before + 3.
      const Screen& notice = keys.Snapshots().at(before + std::string(c.reply).size() + 1);
      EXPECT_EQ(TrimmedRow(notice, 10), std::string(14, ' ') + c.notice);
    }
  }
}

TEST_F(QuestionFileMenuTest, MissingHandedOverFileFallsBackToTheMenu) {
  WriteStandardCatalogue();
  program.block.file_hand_over = "gone.qst";
  // The first Enter accepts the offer, the second leaves the notice, and "bye" answers the menu.
  replies.Line("").Line("").Line("bye");
  EXPECT_FALSE(ChooseQuestionFile(program));
  EXPECT_EQ(TrimmedRow(replies.AtPrompt(1), 10), std::string(14, ' ') + "gone.qst was not found.");
  EXPECT_EQ(replies.AtPrompt(2).Text(1, 28, 18), "QUESTION FILE MENU");
  // The name is given up even though loading failed, so the next call does not offer the missing
  // file again.
  EXPECT_EQ(program.block.file_hand_over, "");
}

TEST_F(QuestionFileMenuTest, EditRunsTheEditorAndReadsTheCatalogueAgain) {
  WriteStandardCatalogue();
  // Lines that do not match the file. They must be gone after the editor, which shows that the
  // catalogue was read anew and not just listed again.
  program.catalogue.lines = {"1   STALE.QST"};
  // "E" at the menu; in the editor Enter on the common path and on each of
  // the three entries and the empty one after them; "bye" at the menu.
  keys.Line("E").Key(keys::kEnter).Line("").Line("").Line("").Line("").Line("bye");
  EXPECT_FALSE(ChooseQuestionFile(program));

  EXPECT_EQ(program.catalogue.lines.front(), "1   BIO.QST");
  EXPECT_EQ(program.catalogue.common_path, "qf/");
  EXPECT_EQ(At(1, 28, 18), "QUESTION FILE MENU");
  EXPECT_TRUE(ScreenHolds(console.GetScreen(), 5, 14, "1   BIO.QST"));
  EXPECT_FALSE(ScreenHolds(console.GetScreen(), 1, 24, "STALE"));
}

// An entry added in the editor under a new common path is written without
// blanks at the ends of its lines, and the menu opens it by its number and
// by its bare name.
TEST_F(QuestionFileMenuTest, EntryAddedInTheEditorOpensByNumberAndByName) {
  fs::create_directory(folder.Path() / "quests");
  folder.WriteLines("quests/MORSE.QST", QuestionFile("Morse code", 2));
  // Starts with an empty common path and no entries, so both the path and the entry found later
  // must come from the keys typed in the editor.
  folder.WriteLines("QUESTFIL.MNU", {"=====", "COMMON PATH:", "-----", ""});
  ReadCatalogue(program);
  keys.Line("E").Type("quests\\").Key(keys::kEnter);
  keys.Line("a").Type("MORSE.QST").Key(keys::kEnter).Type("The Morse alphabet").Key(keys::kEscape);
  keys.Line("");  // the new extra entry
  keys.Line("1");
  ASSERT_TRUE(ChooseQuestionFile(program));
  // Compares the whole file, line ends included: CR and LF after each line, two blanks before the
  // common path, an empty line before the entry and two blanks before its description.
  EXPECT_EQ(folder.Read("QUESTFIL.MNU"),
            "=====\r\nCOMMON PATH:  quests\\\r\n-----\r\n\r\nMORSE.QST\r\n  The Morse alphabet\r\n\r\n");
  EXPECT_EQ(program.catalogue.common_path, "quests\\");
  EXPECT_EQ(program.bank.file_path, "quests\\MORSE.QST");
  EXPECT_EQ(program.bank.heading.title, "Morse code");

  // The name is not in the current folder, so this second call finds it through the new common
  // path. The path keeps the backslash typed in the editor.
  keys.Line("MORSE.QST");
  ASSERT_TRUE(ChooseQuestionFile(program));
  EXPECT_EQ(program.bank.file_path, "quests\\MORSE.QST");
}

// The test block with its mode word changed to BBSGAME, which puts the menu under the BBS rules
// tested below.
HandOverBlock BbsBlock() {
  HandOverBlock block = testing::TestBlock();
  block.mode_word = "BBSGAME";
  return block;
}

class BbsMenuTest : public QuestionFileMenuTest {
 protected:
  BbsMenuTest() : QuestionFileMenuTest(BbsBlock()) {}
};

TEST_F(BbsMenuTest, TypedPathsOutsideAreRefusedWhileEntriesOpen) {
  // The learner works in "inner"; the catalogue's common path is complete.
  fs::create_directories(folder.Path() / "inner" / "sub");
  // This file really exists one level above "inner", so "../x" is refused by the rule and not for
  // want of a file.
  folder.WriteLines("x", QuestionFile("Outside", 1));
  folder.WriteLines("inner/here.qst", QuestionFile("Here", 1));
  const std::string common = (folder.Path() / "qf").string() + "/";
  folder.WriteLines("qf/BIO.QST", QuestionFile("Biology", 1));
  folder.WriteLines("inner/QUESTFIL.MNU",
                    {"=====", "COMMON PATH:  " + common, "-----", "BIO.QST", "OTHER.QST"});
  // Must come before ReadCatalogue, which reads the QUESTFIL.MNU of the current folder. The names
  // typed below are also taken from "inner".
  fs::current_path(folder.Path() / "inner");
  ReadCatalogue(program);

  const std::vector<std::string> refused = {"/etc/passwd", "../x", "sub/../../x", "..\\x",
                                            "C:\\x"};
  // Two replies for each name: the name itself and Enter at its notice. Name i is therefore reply
  // 2i and its notice is seen at reply 2i + 1; the last of the five names has replies 8 and 9, and
  // "1" is reply 10.
  for (const std::string& name : refused) replies.Line(name).Line("");
  replies.Line("1");
  ASSERT_TRUE(ChooseQuestionFile(program));
  // The common path is a complete path, which a typed name may not be. An entry chosen by its
  // number is not held to that rule.
  EXPECT_EQ(program.bank.file_path, common + "BIO.QST");

  for (std::size_t i = 0; i < refused.size(); ++i) {
    const Screen& notice = replies.AtPrompt(2 * i + 1);
    EXPECT_EQ(TrimmedRow(notice, 10), std::string(14, ' ') + refused[i] + " was not found.");
    EXPECT_EQ(TrimmedRow(notice, 12), std::string(14, ' ') + "Press <ENTER> to continue?");
  }
}

// A folder below the current one may be named; the rule refuses complete paths and steps to a
// parent.
TEST_F(BbsMenuTest, NameInTheCurrentFolderOpens) {
  fs::create_directory(folder.Path() / "sub");
  folder.WriteLines("sub/here.qst", QuestionFile("Here", 1));
  ReadCatalogue(program);
  replies.Line("sub/here.qst");
  ASSERT_TRUE(ChooseQuestionFile(program));
  EXPECT_EQ(program.bank.file_path, "sub/here.qst");
}

// A handed-over name is held to the rule of a typed one: a complete path
// is refused even where it leads inside; the same file by its name beneath
// the folders opens as given.
TEST_F(BbsMenuTest, HandedOverFileIsHeldToTheTypedRule) {
  // The file exists and lies inside the working folder, so the refusal depends on the form of the
  // name alone.
  const std::string path = (folder.Path() / "qf" / "mine.qst").string();
  folder.WriteLines("qf/mine.qst", QuestionFile("Mine", 1));
  ReadCatalogue(program);
  program.block.file_hand_over = path;
  replies.Line("").Line("").Line("bye");
  EXPECT_FALSE(ChooseQuestionFile(program));
  EXPECT_EQ(TrimmedRow(replies.AtPrompt(1), 10), std::string(14, ' ') + path + " was not found.");

  program.block.file_hand_over = "qf/mine.qst";
  replies.Line("");
  ASSERT_TRUE(ChooseQuestionFile(program));
  EXPECT_EQ(program.bank.file_path, "qf/mine.qst");
}

// A name a remote user types at the offer of the handed-over file is held
// to the rule of a name typed in the menu.
TEST_F(BbsMenuTest, NameTypedAtTheOfferIsHeldToTheTypedRule) {
  folder.WriteLines("qf/mine.qst", QuestionFile("Mine", 1));
  ReadCatalogue(program);
  program.block.file_hand_over = "qf/mine.qst";
  replies.Line("/etc/passwd").Line("").Line("bye");
  EXPECT_FALSE(ChooseQuestionFile(program));
  EXPECT_EQ(TrimmedRow(replies.AtPrompt(1), 10), std::string(14, ' ') + "/etc/passwd was not found.");
  // Refusing the typed name must not fall back to the handed-over file, which exists and could
  // have been loaded.
  EXPECT_EQ(program.bank.ItemCount(), 0);
}

TEST_F(BbsMenuTest, EditIsRefusedToRemoteUsers) {
  WriteStandardCatalogue();
  const std::string before = folder.Read("QUESTFIL.MNU");
  // Both the letter and the whole word must be refused. The replies start at keys 0, 2 and 7, and
  // the menu is expected again at the second and third.
  replies.Line("E").Line("edit").Line("bye");
  EXPECT_FALSE(ChooseQuestionFile(program));

  // The refusal stands for three seconds, then the menu is drawn again.
  EXPECT_EQ(keys.Pauses(), (std::vector<double>{3, 3}));
  for (std::size_t prompt : {1u, 2u}) {
    EXPECT_EQ(replies.AtPrompt(prompt).Text(1, 28, 18), "QUESTION FILE MENU");
  }
  EXPECT_EQ(folder.Read("QUESTFIL.MNU"), before);
}


// Pause snapshots are needed here because no key is taken while the refusal stands; the snapshots
// kept per key would show the menu before and after it. No catalogue is written, so the refusal
// also holds at the prompt for a complete path.
TEST(BbsEditRefusal, TextStandsAtRow10Column18DuringThePause) {
  testing::ReviewFixture f(BbsBlock());
  ReadCatalogue(f.program);
  f.keys.Line("e").Line("bye");
  EXPECT_FALSE(ChooseQuestionFile(f.program));

  ASSERT_EQ(f.keys.PauseSnapshots().size(), 1u);
  const Screen& refusal = f.keys.PauseSnapshots()[0];
  EXPECT_EQ(TrimmedRow(refusal, 10), std::string(17, ' ') + "Only SYSOP can edit BBS QUESTFIL.MNU");
  // Apart from row 10 the screen must be empty, so the menu is cleared before the refusal is
  // shown.
  for (int row = 1; row <= 24; ++row) {
    if (row != 10) {
      EXPECT_EQ(TrimmedRow(refusal, row), "") << row;
    }
  }
  EXPECT_EQ(f.keys.Pauses(), (std::vector<double>{3}));
}

struct BbsNameCase {
  const char* typed;
  bool allowed;
};

class BbsNameTest : public ::testing::TestWithParam<BbsNameCase> {};

// Two dots are refused where they form a whole part of the path, with either slash as divider:
// "a/../b" fails, while "..bio", "bio.." and "..." pass. A leading slash or backslash is refused,
// and so is a colon, as in "x:y", even without a path after it.
TEST_P(BbsNameTest, NoCompletePathAndNoParentFolder) {
  EXPECT_EQ(IsNameAllowedInBbsMode(GetParam().typed), GetParam().allowed) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BbsNameTest,
    ::testing::Values(BbsNameCase{"bio.qst", true}, BbsNameCase{"sub/bio.qst", true},
                      BbsNameCase{"sub\\bio.qst", true}, BbsNameCase{"...", true},
                      BbsNameCase{"..bio", true}, BbsNameCase{"bio..", true},
                      BbsNameCase{"..", false}, BbsNameCase{"../x", false},
                      BbsNameCase{"..\\x", false}, BbsNameCase{"sub/..", false},
                      BbsNameCase{"a/../b", false}, BbsNameCase{"a\\..\\..\\b", false},
                      BbsNameCase{"/etc/passwd", false}, BbsNameCase{"\\x", false},
                      BbsNameCase{"C:\\x", false}, BbsNameCase{"x:y", false}));

}  // namespace
}  // namespace kv
