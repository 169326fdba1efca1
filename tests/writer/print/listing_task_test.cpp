// The listing task: the listing's layout in full and as cram notes, and the
// task to a file, to the printer and to the screen with its pauses.
#include "writer/print/listing_task.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "writer/writer_fixture.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

// The last line gets its CR LF too, so an empty string at the end of a list stands for a blank
// line in the file.
std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Binary mode keeps each CR LF as it is in the file, so that the comparison is byte for byte.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The parentheses matter: with braces this would be a string of two characters, the one with code
// 79 and a dash.
const std::string kDashes(79, '-');

// The data file the tests list: a heading and three items.
const Lines kDataFile = {
    "Colours and numbers", "A. Author 01-02-2026", "Chapter one",
    // 1: multiple choice with four wrong answers
    "Which colour is the sky?", "", "blue", "", "red", "green", "black", "white",
    // 2: a short answer with two wordings
    "Spell the number after five.", "", "six", "6", "", "", "", "",
    // 3: all of the above
    "Which are colours?", "", "all of the above", "", "red", "blue", "", ""};

// The heading lines of the listing of DATA.FIL at the fixture's time.
Lines HeadingLines(const std::string& kind) {
  // These nine lines put the first item at index 9 of a listing, or at row 10 of a screen that
  // starts with the heading. Tests below rely on both numbers.
  return {"     File Name:          DATA.FIL  as  " + kind,
          std::string(25, ' ') + "03-04-2026   09:05:03",
          "",
          "     Title:              Colours and numbers",
          "     Author & Date:      A. Author 01-02-2026",
          "     Comments:           Chapter one",
          "",
          kDashes,
          ""};
}

// Answers stand two to a row, so four wrong answers take two rows. An empty R2 or a later empty
// wrong answer gets no label, but W1 keeps its label even when there is none, as in item 2. An
// empty line closes each item.
const Lines kEntireItems = {
    " 1 ", "Q1>   Which colour is the sky?", "R1>   blue", "W1>   red   W2> green",
    "W3>   black   W4> white", "",
    " 2 ", "Q1>   Spell the number after five.", "R1>   six   R2> 6", "W1> ", "",
    " 3 ", "Q1>   Which are colours?", "R1>   all of the above", "W1>   red   W2> blue", ""};

const Lines kEnd = {kDashes, "       (Ann Lee  Hill School)", "", "", ""};

// Both kinds share the heading and the end. Only the kind's name in the first line and the rows of
// the items differ.
Lines Listing(const Lines& items, const std::string& kind) {
  Lines lines = HeadingLines(kind);
  lines.insert(lines.end(), items.begin(), items.end());
  lines.insert(lines.end(), kEnd.begin(), kEnd.end());
  return lines;
}

// Goes into failure messages, to show where the text really stood when a row is not the expected
// one.
std::string ScreenDump(const Screen& screen) {
  std::string text;
  for (int r = 1; r <= 24; ++r) text += testing::WriterFixture::RowOf(screen, r) + "\n";
  return text;
}

// Taking the fixture as a base gives every test its own folder, console and program, and lets it
// use them by their bare names. AtReply counts from 0 and LoadReplies queues replies 0 and 1, so
// the first reply of a test's own list is number 2.
class ListingTaskTest : public ::testing::Test, public testing::WriterFixture {
 protected:
  // The fixture base is built before this body runs, so the folder is there to write to.
  ListingTaskTest() { folder.WriteLines("DATA.FIL", kDataFile); }
  // The replies that load DATA.FIL.
  void LoadReplies() { Replies({"DATA.FIL", ""}); }
};

TEST_F(ListingTaskTest, ListsEntireItemsToANewFileByteForByte) {
  LoadReplies();
  // Enter takes the entire items, F the file. The next Enter gives no name and nodir does not
  // exist, so the name is asked for until LIST.TXT, which is reply 6.
  Replies({"", "F", "", "nodir/x.txt", "LIST.TXT"});
  RunListing(program);
  EXPECT_EQ(FileText(folder.Path() / "LIST.TXT"), Joined(Listing(kEntireItems, "CONDENSED DATA FILE")));
  EXPECT_EQ(program.print_destination, PrintDestination::File);
  EXPECT_EQ(keys.KeysLeft(), 0u);

  // A name that cannot be used: an empty line, "Bad file name" at column
  // 16 and the question again.
  const Screen& again = AtReply(6);
  // The search keeps the lowest match, the notice nearest the question. Row 0 means none was
  // found, and the assertion stops the test before row - 1 is used.
  int row = 0;
  for (int r = 1; r <= 24; ++r) {
    if (RowOf(again, r) == std::string(15, ' ') + "Bad file name") row = r;
  }
  ASSERT_GT(row, 0) << ScreenDump(again);
  EXPECT_EQ(RowOf(again, row - 1), "");
  EXPECT_EQ(RowOf(again, row + 2), std::string(15, ' ') + "Name for new text file: XXXXXXXX.XXX?");
}

// A Japanese item is listed in its own text, wrapped within the listing's
// 70 columns from column 7 (a wide character takes two, and none is cut),
// under the last 12 characters of a file name in Japanese.
TEST_F(ListingTaskTest, JapaneseIsWrappedByItsColumns) {
  // The piece is a string because a Japanese character takes several bytes in UTF-8, which the
  // repeating constructor of std::string cannot repeat.
  const auto repeated = [](std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
  };
  // The name has 13 characters, nine Japanese ones and ".QST", so the listing drops just the
  // first. Counting bytes instead would cut a character in two.
  program.data_file_name = "日本語と英語の単語.QST";
  program.item_count = 1;
  // Fifty wide characters need 100 columns. The first row holds 70 / 2 = 35 of them and the
  // remaining 15 go to a second row, indented by the six columns of the label.
  program.item_table.ItemAt(1) = QuestionItem{repeated("語", 50), "にほんご", "", {"えいご", "", "", ""}};
  const std::string listing = ListingText(program, ListingKind::EntireItems);
  std::vector<std::string> lines;
  // Splits at each CR LF and steps over its two bytes. Text after the last one would not be
  // collected.
  for (std::size_t start = 0, end; (end = listing.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(listing.substr(start, end - start));
  }
  // The slice below reads indexes 9 to 13, so this has to stop the test when the listing is too
  // short.
  ASSERT_GT(lines.size(), 14u);
  EXPECT_EQ(lines[0], "     File Name:          本語と英語の単語.QST  as  CONDENSED DATA FILE");
  EXPECT_EQ(Lines(lines.begin() + 9, lines.begin() + 14),
            (Lines{" 1 ", "Q1>   " + repeated("語", 35), "      " + repeated("語", 15), "R1>   にほんご",
                   "W1>   えいご"}));
}

TEST_F(ListingTaskTest, RefusesTheDataFileAndTheSystemsFilesAndAsksBeforeReplacing) {
  folder.WriteLines("QUESTFIL.MNU", {"catalogue"});
  folder.WriteLines("OLD.TXT", {"old listing"});
  // Read before the run, so that a refused name which was written to all the same would show as a
  // difference.
  const std::string data_before = folder.Read("DATA.FIL");
  LoadReplies();
  // The first three names are refused, in lower case and with a path in front too. OLD.TXT is
  // there already: x is no answer and the question comes again, n leads back to the name, and the
  // second OLD.TXT with Y replaces the file.
  Replies({"", "F", "data.fil", ".\\DATA.FIL", "questfil.mnu", "OLD.TXT", "x", "n", "OLD.TXT", "Y"});
  RunListing(program);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(folder.Read("DATA.FIL"), data_before);
  EXPECT_EQ(folder.Read("QUESTFIL.MNU"), "catalogue\r\n");
  // The whole file is compared, so old text left in front of the listing would fail the test.
  EXPECT_EQ(folder.Read("OLD.TXT"), Joined(Listing(kEntireItems, "CONDENSED DATA FILE")));

  // Each refusal: an empty line, the notice at column 16 on two rows, and
  // the question again after an empty line.
  const auto expect_refused = [&](std::size_t reply, const std::string& notice) {
    const Screen& again = AtReply(reply);
    // Rows are counted upwards from the cursor, which stands on the question, so the check holds
    // wherever the screen has scrolled to.
    const int row = again.CursorRow();
    EXPECT_EQ(RowOf(again, row), std::string(15, ' ') + "Name for new text file: XXXXXXXX.XXX?");
    EXPECT_EQ(RowOf(again, row - 1), "");
    EXPECT_EQ(RowOf(again, row - 2), std::string(15, ' ') + "please give another name.");
    EXPECT_EQ(RowOf(again, row - 3), std::string(15, ' ') + notice) << ScreenDump(again);
    EXPECT_EQ(RowOf(again, row - 4), "");
  };
  expect_refused(5, "DATA.FIL is the data file in use,");
  expect_refused(6, "DATA.FIL is the data file in use,");
  expect_refused(7, "QUESTFIL.MNU is one of the system's own files,");

  // An existing file: the Y/N question until Y or N; N asks for the name.
  const std::string replace = std::string(15, ' ') + "OLD.TXT is there already.  Replace it (Y/N)?";
  EXPECT_EQ(RowOf(AtReply(8), AtReply(8).CursorRow()), replace);
  EXPECT_EQ(RowOf(AtReply(9), AtReply(9).CursorRow()), replace);
  EXPECT_EQ(RowOf(AtReply(10), AtReply(10).CursorRow()),
            std::string(15, ' ') + "Name for new text file: XXXXXXXX.XXX?");
  EXPECT_EQ(RowOf(AtReply(11), AtReply(11).CursorRow()), replace);
}

TEST_F(ListingTaskTest, CramNotesShowTheRightAnswerAndTheWrongOnesOnlyWhenItNamesThem) {
  // A fourth item in fixed order: the option its marker names, nothing more.
  program.item_count = 0;
  Lines data = kDataFile;
  // Eight lines as for the other items, so red is in the place of R2. The letters count from
  // there: A is red, B blue and C green, which gives "**C   green" in the cram notes, with no R2
  // label for red.
  const Lines fixed = {"Put in order.", "", "**C", "red", "blue", "green", "", ""};
  data.insert(data.end(), fixed.begin(), fixed.end());
  folder.WriteLines("DATA.FIL", data);
  LoadReplies();
  // Reply 4 is the Enter at the printer prompt, so its snapshot shows the instructions before
  // anything is printed.
  Replies({"c", "P", ""});
  RunListing(program);
  const Lines cram = {
      " 1 ", "Q1>   Which colour is the sky?", "R1>   blue", "",
      " 2 ", "Q1>   Spell the number after five.", "R1>   six   R2> 6", "",
      " 3 ", "Q1>   Which are colours?", "R1>   all of the above", "W1>   red   W2> blue", "",
      " 4 ", "Q1>   Put in order.", "R1>   **C   green", ""};
  // Printed output lands in LPT1.PRN in the folder. Item 3 keeps its wrong answers because "all of
  // the above" means nothing without them.
  EXPECT_EQ(FileText(folder.Path() / "LPT1.PRN"), Joined(Listing(cram, "CRAM NOTES")));
  EXPECT_EQ(program.listing_kind, ListingKind::CramNotes);
  const Screen& ready = AtReply(4);
  const int ready_row = ready.CursorRow();
  EXPECT_EQ(RowOf(ready, ready_row), "              Press <ENTER> key when printer is ready?");
  EXPECT_EQ(RowOf(ready, ready_row - 1), "");
  EXPECT_EQ(RowOf(ready, ready_row - 6), std::string(14, ' ') + "Printing file on printer (LPT1:)");
  EXPECT_EQ(RowOf(ready, ready_row - 2), std::string(14, ' ') + "print the file on your printer.");
}

// In a computed item (its stem holds "**") an R1 of "**2" to "**5" is an
// operator on the drawn number, as the review program asks it: the cram
// notes show it as R1, never as a code naming one of the other answers.
TEST_F(ListingTaskTest, CramNotesOfAComputedItemShowItsOperatorsAsTheRightAnswer) {
  struct Case {
    const char* what;
    QuestionItem row;  // stem, R1, R2, W1..W4
    Lines item;
  };
  // The first three stems hold "**", so R1 is shown as it stands. The last stem does not, so its
  // "**2" is a code that counts from R2: "one" is 1 and "two" is 2.
  const Case cases[] = {
      {"twice the number",
       {"What is **3-9 doubled?", "**2", "", {"*+1", "*-1", "*+2", "*+3"}},
       {"Q1>   What is **3-9 doubled?", "R1>   **2"}},
      {"five times, with a second wording",
       {"What is five times **2-4?", "**5", "*+0 times 5", {"*+1", "", "", ""}},
       {"Q1>   What is five times **2-4?", "R1>   **5   R2> *+0 times 5"}},
      {"a marker anywhere in the stem",
       {"Name **1-3 colours.", "**a", "", {"red", "blue", "", ""}},
       {"Q1>   Name **1-3 colours.", "R1>   **a"}},
      {"not computed: the code names W1",
       {"Which comes second?", "**2", "one", {"two", "three", "", ""}},
       {"Q1>   Which comes second?", "R1>   **2   two"}},
  };
  // ListingText is called without loading a file, so the heading fields must be set by hand to
  // match HeadingLines.
  program.file_title = kDataFile[0];
  program.file_author_date = kDataFile[1];
  program.file_comments = kDataFile[2];
  program.data_file_name = "DATA.FIL";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case overwrites item 1, and a count of 1 keeps the listing to that item.
    program.item_table.ItemAt(1) = c.row;
    program.item_count = 1;
    Lines item = {" 1 "};
    item.insert(item.end(), c.item.begin(), c.item.end());
    item.push_back("");
    EXPECT_EQ(ListingText(program, ListingKind::CramNotes), Joined(Listing(item, "CRAM NOTES")));
  }
}

TEST_F(ListingTaskTest, TheScreenPausesAfterEveryItemButTheLast) {
  LoadReplies();
  // The first two Enters take the defaults, entire items on the screen. Replies 4 and 5 answer the
  // pauses after items 1 and 2, and reply 6 the continue line.
  Replies({"", "", "", "", ""});
  RunListing(program);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  const std::string pause = "      Press <ENTER> for more or enter BYE? ";
  const Screen& first = AtReply(4);
  EXPECT_EQ(RowOf(first, 1), "     File Name:          DATA.FIL  as  CONDENSED DATA FILE");
  EXPECT_EQ(RowOf(first, 8), kDashes);
  EXPECT_EQ(RowOf(first, 9), "");
  // The comparison takes only as many columns as each text has. The pause line ends in a blank,
  // which RowOf would strip, so Text is used.
  const Lines item1 = {" 1", "Q1>   Which colour is the sky?", "R1>   blue", "W1>   red   W2> green",
                       "W3>   black   W4> white", "", kDashes, pause};
  for (std::size_t i = 0; i < item1.size(); ++i) {
    EXPECT_EQ(first.Text(10 + static_cast<int>(i), 1, static_cast<int>(item1[i].size())), item1[i]) << i;
  }
  EXPECT_EQ(AtReply(5).Text(10, 1, 3), " 2 ");
  // Item 2 has one row of wrong answers where item 1 has two, so its pause stands at row 16 and
  // not 17.
  EXPECT_EQ(AtReply(5).Text(16, 1, static_cast<int>(pause.size())), pause);
  // The last item: no pause, the rule, then the continue line.
  const Screen& last = AtReply(6);
  EXPECT_EQ(last.Text(10, 1, 3), " 3 ");
  EXPECT_EQ(RowOf(last, 15), kDashes);
  EXPECT_EQ(RowOf(last, 16), "      Press <ENTER> key to continue?");
}

TEST_F(ListingTaskTest, ByeAtAPauseEndsTheListing) {
  LoadReplies();
  // Reply 4 is the pause after item 1, where BYE is taken in any mix of cases.
  Replies({"", "s", "Bye"});
  RunListing(program);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  // Item 2 would have its question at row 11, so no screen with that text there means the listing
  // stopped before it.
  EXPECT_EQ(FirstScreenWith(11, 1, "Q1>   Spell"), nullptr);
}

TEST_F(ListingTaskTest, AsksTheKindAndTheDestinationAgainUntilKnownWithTheDefaultsShown) {
  // Set before the run to the values that are not the usual defaults, so the letters shown at the
  // prompts must come from these fields.
  program.listing_kind = ListingKind::CramNotes;
  program.print_destination = PrintDestination::File;
  LoadReplies();
  // x and q are unknown and bring their questions again. Enter takes the C on offer, s overrides
  // the F, and bye ends the listing at its first pause.
  Replies({"x", "", "q", "s", "bye"});
  RunListing(program);
  const Screen& kind = AtReply(2);
  const int kind_row = kind.CursorRow();
  // The question fills columns 16 to 52, so the default letter is at 53. The cursor stands on that
  // letter.
  EXPECT_EQ(kind.Text(kind_row, 16, 37), "Print (E)ntire item or (C)ram notes? ");
  EXPECT_EQ(kind.Text(kind_row, 53, 1), "C");
  EXPECT_EQ(kind.CursorColumn(), 53);
  const Screen& again = AtReply(3);
  EXPECT_EQ(again.Text(again.CursorRow() - 2, 1, 79), testing::GlyphRun(79, '\xC4'));
  const Screen& destination = AtReply(4);
  EXPECT_EQ(destination.Text(destination.CursorRow(), 16, 41), "Print to (S)creen, (F)ile, or (P)rinter? ");
  EXPECT_EQ(destination.Text(destination.CursorRow(), 57, 1), "F");
  EXPECT_EQ(destination.Text(destination.CursorRow() - 1, 1, 79), testing::GlyphRun(79, '\xC4'));
  EXPECT_EQ(program.listing_kind, ListingKind::CramNotes);
  // The answer given is kept in the program, as the kind is above, so it becomes the next default.
  EXPECT_EQ(program.print_destination, PrintDestination::Screen);
}

TEST_F(ListingTaskTest, APrinterThatCannotBeUsedSaysWhyAndGoesBackToTheMainMenu) {
  // The folder in this path does not exist, so the printer's file cannot be opened.
  program.printer.target = (folder.Path() / "nofolder" / "LPT1.PRN").string();
  LoadReplies();
  // The last two Enters answer the printer prompt and the notice of the failure.
  Replies({"", "P", "", ""});
  RunListing(program);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_NE(FirstScreenWith(8, 10, "The printer could not print the listing:"), nullptr);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "LPT1.PRN"));
}

TEST_F(ListingTaskTest, APrinterThatCannotBeWrittenSaysWhyAndLeavesTheDataFileAsItWas) {
  // On Linux this device can be opened but every write to it fails as if the disk were full. The
  // error may come only when buffered text is flushed, so a check on opening alone would not see
  // it.
  program.printer.target = "/dev/full";
  const std::string data_before = folder.Read("DATA.FIL");
  LoadReplies();
  Replies({"C", "P", "", ""});
  RunListing(program);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  const Screen* problem = FirstScreenWith(8, 10, "The printer could not print the listing:");
  ASSERT_NE(problem, nullptr);
  EXPECT_EQ(problem->Text(11, 10, 29), "Press <ENTER> key to continue");
  EXPECT_EQ(folder.Read("DATA.FIL"), data_before);
  // The kind chosen stays chosen even though the printing failed.
  EXPECT_EQ(program.listing_kind, ListingKind::CramNotes);
}

}  // namespace
}  // namespace kv
