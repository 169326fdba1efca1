// The catalogue editor on a scripted console: the screens, stepping
// through the entries, and the catalogue written back.
#include "review/catalogue/catalogue_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basics/file_condition.h"
#include "review/review_fixture.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

// Two entries, so stepping through takes three prompts after the common path: one for each entry
// and one for the extra empty entry.
const Lines kCatalogue = {
    "Question files of the biology class",
    "=====",
    "COMMON PATH:  C:\\QF\\",
    "-----------------------------------------",
    "",
    "CELL.QST",
    "  The cell and its parts",
    "  for first-year pupils",
    "",
    "GENES.QST",
    "  Heredity",
    "",
};

// The heading as the editor writes it back after Enter on the common path.
const std::string kHeadingOut =
    "Question files of the biology class\r\n"
    "=====\r\n"
    "COMMON PATH:  C:\\QF\\\r\n"
    "-----------------------------------------\r\n"
    "\r\n";

// The last line gets its line end too, so a closing "" in a list stands for the empty line written
// after the last entry.
std::string FileText(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class CatalogueEditorTest : public ::testing::Test, public testing::ReviewFixture {
 protected:
  CatalogueEditorTest() { console.SetView(1, 24); }

  // Counts from 0 over the keys read. Key 0 is usually the Enter on the common path; an empty
  // reply is one key, while a reply of one letter is two, the letter and its Enter.
  const Screen& Before(std::size_t key) const { return keys.Snapshots().at(key); }
  // The reply to each entry prompt, the common path left with Enter first.
  void Replies(const Lines& replies) {
    // Enter on the one-line path area leaves it at once, so `replies` starts with the first entry.
    // Call this before queueing other keys, since the script is read in order.
    keys.Key(keys::kEnter);
    for (const std::string& reply : replies) keys.Line(reply);
  }
};

TEST_F(CatalogueEditorTest, ShowsTheHeadingAndEditsTheCommonPathInPlace) {
  folder.WriteLines("QUESTFIL.MNU", kCatalogue);
  // One reply each for CELL.QST, GENES.QST and the extra empty entry.
  Replies({"", "", ""});
  EditCatalogue(program);

  const Screen& path = Before(0);
  EXPECT_EQ(path.Text(1, 27, 6), "KVEDIT");
  // The blank after the sixty dashes shows that the rule stops at column 60.
  EXPECT_EQ(path.Text(2, 1, 61), std::string(60, '-') + " ");
  EXPECT_EQ(path.Text(3, 1, 35), "Question files of the biology class");
  EXPECT_EQ(path.Text(4, 1, 6), "===== ");
  EXPECT_EQ(path.Text(5, 1, 22), "COMMON PATH:  C:\\QF\\  ");
  EXPECT_EQ(path.Text(6, 1, 6), "------");
  EXPECT_EQ(path.Text(22, 6, 50), "Edit the Common Path or press <ENTER> to continue.");
  EXPECT_EQ(path.CursorRow(), 5);
  // The label takes 12 columns and two blanks follow it, so the path starts at column 15.
  EXPECT_EQ(path.CursorColumn(), 15);
  EXPECT_EQ(path.GetCursorShape(), CursorShape::Block);

  const Screen& first = Before(1);
  EXPECT_EQ(first.Text(5, 9, 44), "The Path and File Name are on the First Line");
  EXPECT_EQ(first.Text(6, 9, 45), "  followed by a Description of up to 5 Lines.");
  EXPECT_EQ(first.Text(9, 1, 61), std::string(60, '-') + " ");
  EXPECT_EQ(first.Text(8, 4, 3), " 1 ");
  EXPECT_EQ(first.Text(10, 1, 9), "CELL.QST ");
  EXPECT_EQ(first.Text(11, 1, 25), "  The cell and its parts ");
  EXPECT_EQ(first.Text(12, 1, 25), "  for first-year pupils  ");
  EXPECT_EQ(first.Text(16, 1, 61), std::string(60, '-') + " ");
  EXPECT_EQ(first.Text(18, 1, 58), "  Enter (E)dit, (D)elete or press <ENTER> for next file.  ");
  // The prompt's full stop is in column 56 and the cursor waits two columns further on. At the
  // extra entry the shorter prompt ends in column 50, which puts the cursor at 52.
  EXPECT_EQ(first.CursorColumn(), 58);
  EXPECT_EQ(Before(2).Text(8, 4, 3), " 2 ");
  EXPECT_EQ(Before(2).Text(12, 1, 3), "   ");  // the rows of the entry before are cleared

  const Screen& extra = Before(3);
  EXPECT_EQ(extra.Text(8, 4, 3), " 3 ");
  EXPECT_EQ(extra.Text(10, 1, 1), " ");
  // Reads on to column 64 so that any remains of the longer prompt of the entry before would show.
  EXPECT_EQ(extra.Text(18, 1, 64),
            "         Enter (A)dd or press <ENTER> to continue.              ");
  EXPECT_EQ(extra.CursorRow(), 18);
  EXPECT_EQ(extra.CursorColumn(), 52);
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

// Blanks around names, descriptions and the common path are dropped, a description gets an indent
// of exactly two, and several empty lines shrink to one. "  CELL.QST  " still names an entry in
// spite of its indent, because it is the first line after an empty one.
TEST_F(CatalogueEditorTest, UnchangedCatalogueIsWrittenInTheEditorsForm) {
  folder.WriteLines("QUESTFIL.MNU",
                    {"Catalogue", "=====", "COMMON PATH:   /srv/qf/   ", "-----", "", "  CELL.QST  ",
                     " The cell   ", "      and its parts", "", "", "", "GENES.QST", "  Heredity"});
  Replies({"", "", ""});
  EditCatalogue(program);
  EXPECT_EQ(folder.Read("QUESTFIL.MNU"),
            FileText({"Catalogue", "=====", "COMMON PATH:  /srv/qf/", "-----", "", "CELL.QST",
                      "  The cell", "  and its parts", "", "GENES.QST", "  Heredity", ""}));
}

TEST_F(CatalogueEditorTest, CommonPathKeepsExactlyTwoBlanksAfterItsLabel) {
  struct Case {
    const char* written;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"COMMON PATH:  C:\\QF\\", "COMMON PATH:  C:\\QF\\NEW\\"},
      {"COMMON PATH: C:\\QF\\", "COMMON PATH:  C:\\QF\\NEW\\"},
      {"COMMON PATH:       C:\\QF\\    ", "COMMON PATH:  C:\\QF\\NEW\\"},
      {"COMMON PATH:", "COMMON PATH:  NEW\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    folder.WriteLines("QUESTFIL.MNU", {"=====", c.written, "-----", "", "CELL.QST"});
    // End is needed because editing starts at the first character of the path. The blanks after
    // the path in the third case must be gone by then, or "NEW\" would land behind them. The two
    // empty replies pass CELL.QST and the extra entry.
    keys.Key(keys::kEnd).Type("NEW\\").Key(keys::kEnter).Line("").Line("");
    EditCatalogue(program);
    EXPECT_EQ(folder.Read("QUESTFIL.MNU"),
              FileText({"=====", c.expected, "-----", "", "CELL.QST", ""}));
  }
}

TEST_F(CatalogueEditorTest, DeletedEntryIsLeftOutWithoutAnEmptyLine) {
  folder.WriteLines("QUESTFIL.MNU", kCatalogue);
  // After the deletion the stepping goes on with GENES.QST, then the extra entry. The empty line
  // that followed CELL.QST must go with it, leaving one between the heading and GENES.QST.
  Replies({"d", "", ""});
  EditCatalogue(program);
  EXPECT_EQ(folder.Read("QUESTFIL.MNU"), kHeadingOut + "GENES.QST\r\n  Heredity\r\n\r\n");
}

TEST_F(CatalogueEditorTest, AddedEntryIsWrittenWithItsTwoDescriptionLines) {
  folder.WriteLines("QUESTFIL.MNU", kCatalogue);
  // Adding at the extra entry opens that entry for typing and puts a new empty one after it, so
  // one more prompt, number 4, needs a reply once Escape has left the area.
  Replies({"", "", "a"});
  keys.Type("C:\\EXAMS\\NEW.QST").Key(keys::kEnter).Type("Plants and light");
  keys.Key(keys::kEnter).Type("for the spring term").Key(keys::kEscape);
  keys.Line("");  // the new extra empty entry
  EditCatalogue(program);

  // Keys 0 to 2 are the three Enters, 3 and 4 are "a" with its Enter, so 5 is the "C" of the path.
  const Screen& editing = Before(5);  // the first key typed into the new entry
  EXPECT_EQ(editing.Text(18, 1, 60), std::string(13, ' ') + "The <ENTER> Key has Three Actions" +
                                         std::string(14, ' '));
  EXPECT_EQ(editing.Text(19, 10, 41), std::string(41, '-'));
  EXPECT_EQ(editing.Text(20, 10, 32), "Within the area             down");
  EXPECT_EQ(editing.Text(21, 10, 41), "Bottom line, first press    formats entry");
  EXPECT_EQ(editing.Text(22, 10, 37), "Bottom line, second press   next file");
  EXPECT_EQ(editing.Text(23, 10, 41), std::string(41, '-'));
  EXPECT_EQ(editing.CursorRow(), 10);
  EXPECT_EQ(editing.CursorColumn(), 1);
  EXPECT_EQ(keys.Snapshots().back().Text(8, 4, 3), " 4 ");
  EXPECT_EQ(keys.KeysLeft(), 0u);

  EXPECT_EQ(folder.Read("QUESTFIL.MNU"),
            kHeadingOut +
                "CELL.QST\r\n  The cell and its parts\r\n  for first-year pupils\r\n\r\n"
                "GENES.QST\r\n  Heredity\r\n\r\n"
                "C:\\EXAMS\\NEW.QST\r\n  Plants and light\r\n  for the spring term\r\n\r\n");
}

TEST_F(CatalogueEditorTest, AddInTheMiddleEditsTheEntryShownAndOffersAnotherPlace) {
  folder.WriteLines("QUESTFIL.MNU", kCatalogue);
  // On an entry that already has text, "A" does not insert a new one: it edits the entry shown and
  // appends a further empty entry at the end. Both empty entries, numbers 3 and 4, are left out of
  // the file.
  Replies({"A"});
  keys.Key(keys::kEnd).Type("X").Key(keys::kEscape);
  keys.Line("").Line("").Line("");  // GENES.QST, the old extra entry, the new one
  EditCatalogue(program);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(keys.Snapshots().back().Text(8, 4, 3), " 4 ");
  EXPECT_EQ(folder.Read("QUESTFIL.MNU"),
            kHeadingOut +
                "CELL.QSTX\r\n  The cell and its parts\r\n  for first-year pupils\r\n\r\n"
                "GENES.QST\r\n  Heredity\r\n\r\n");
}

TEST_F(CatalogueEditorTest, EditingTheExtraEntryEndsTheStepping) {
  folder.WriteLines("QUESTFIL.MNU", kCatalogue);
  // Unlike "a", "e" at the extra entry makes no further empty entry, so Escape ends the editor and
  // no reply is queued after it.
  Replies({"", "", "e"});
  keys.Type("LAST.QST").Key(keys::kEscape);
  EditCatalogue(program);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(folder.Read("QUESTFIL.MNU"),
            kHeadingOut +
                "CELL.QST\r\n  The cell and its parts\r\n  for first-year pupils\r\n\r\n"
                "GENES.QST\r\n  Heredity\r\n\r\n"
                "LAST.QST\r\n\r\n");
}

TEST_F(CatalogueEditorTest, TypingPastSixtyOnDescriptionLineTwoMovesTheLastWordDown) {
  const std::string words = "one two three four five six seven eight nine ten eleven tw";  // 58
  folder.WriteLines("QUESTFIL.MNU", {"=====", "COMMON PATH:", "-----", "", "A.QST", "  first", "  " + words});
  Replies({"E"});
  // Two Downs lead from the path line to the second description line. With the closing blank it
  // holds 59 characters; "e" makes 60 and fits, "l" makes 61 and sends "twel " down. Of the 61
  // characters 56 stay, so the cursor goes to 61 - 56 = 5, and "ve" is typed on the new line up to
  // position 7, column 9.
  keys.Key(keys::kDown).Key(keys::kDown).Key(keys::kEnd).Type("elve").Key(keys::kEscape);
  keys.Line("");
  EditCatalogue(program);

  // The last snapshot belongs to the Enter at the extra entry, so the one before it is the screen
  // when Escape was read.
  const Screen& wrapped = Before(keys.Snapshots().size() - 2);  // at Escape
  // Two columns of indent, 56 of text and 22 blanks make 80: nothing of the word that moved down
  // may remain on the row.
  EXPECT_EQ(wrapped.Text(12, 1, 80),
            "  one two three four five six seven eight nine ten eleven " + std::string(22, ' '));
  EXPECT_EQ(wrapped.Text(13, 1, 10), "  twelve  ");
  EXPECT_EQ(wrapped.CursorRow(), 13);
  EXPECT_EQ(wrapped.CursorColumn(), 9);
  EXPECT_EQ(folder.Read("QUESTFIL.MNU"),
            FileText({"=====", "COMMON PATH:", "-----", "", "A.QST", "  first",
                      "  one two three four five six seven eight nine ten eleven", "  twelve",
                      ""}));
}

TEST_F(CatalogueEditorTest, EnterOnTheBottomLineFormatsAndASecondEnterLeaves) {
  folder.WriteLines("QUESTFIL.MNU",
                    {"=====", "COMMON PATH:  qf/", "-----", "", "A.QST", "  Cells and", "  tissues",
                     "  of plants"});
  Replies({"E"});
  for (int i = 0; i < 5; ++i) keys.Key(keys::kDown);
  keys.Key(keys::kEnter).Key(keys::kEnter).Line("");
  EditCatalogue(program);

  // Key 0 leaves the common path, 1 and 2 are "E" with its Enter, 3 to 7 the Downs and 8 the Enter
  // that formats; 9 is the second Enter, still to act.
  const Screen& formatted = Before(9);
  EXPECT_EQ(formatted.Text(17, 22, 15), "<<<FORMATTED>>>");
  EXPECT_EQ(formatted.Text(18, 1, 51),
            "   Continue Editing or press <ENTER> for next file.");
  EXPECT_EQ(formatted.Text(10, 1, 6), "A.QST ");
  EXPECT_EQ(formatted.Text(11, 1, 30), "  Cells and tissues of plants ");
  EXPECT_EQ(formatted.Text(12, 1, 20), std::string(20, ' '));
  EXPECT_EQ(formatted.Text(20, 10, 32), std::string(32, ' '));  // the help box is cleared
  EXPECT_EQ(formatted.CursorRow(), 15);
  EXPECT_EQ(formatted.CursorColumn(), 3);
  EXPECT_EQ(Before(10).Text(17, 22, 15), std::string(15, ' '));  // at the extra entry
  EXPECT_EQ(Before(10).Text(18, 10, 11), "Enter (A)dd");
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(folder.Read("QUESTFIL.MNU"),
            FileText({"=====", "COMMON PATH:  qf/", "-----", "", "A.QST",
                      "  Cells and tissues of plants", ""}));
}

TEST_F(CatalogueEditorTest, FiftyNinthCharacterOnThePathLineIsRefusedWithThreeBeeps) {
  // There is no entry, so the first prompt is already the extra one. The label without a path must
  // come back without blanks behind it.
  folder.WriteLines("QUESTFIL.MNU", {"=====", "COMMON PATH:", "-----", ""});
  Replies({"A"});
  const std::string path = "C:\\" + std::string(56, 'P');  // 59 characters
  keys.Type(path).Key(keys::kEscape).Line("");
  EditCatalogue(program);
  // Exactly three, all for the 59th character: the two beeps for typing past fifty belong to the
  // last line of the area, not to the path line.
  EXPECT_EQ(keys.Beeps(), 3);
  EXPECT_EQ(folder.Read("QUESTFIL.MNU"),
            FileText({"=====", "COMMON PATH:", "-----", "", path.substr(0, 58), ""}));
}

TEST_F(CatalogueEditorTest, EmptiedPathLineLetsTheFirstDescriptionNameTheEntry) {
  folder.WriteLines("QUESTFIL.MNU", kCatalogue);
  // Passes CELL.QST and edits GENES.QST. The cursor starts at position 1, so nine Deletes remove
  // the nine characters of the name and leave the line empty.
  Replies({"", "E"});
  for (int i = 0; i < 9; ++i) keys.Key(keys::kDelete);
  keys.Key(keys::kEscape).Line("");
  EditCatalogue(program);
  // Written as a description it would join CELL.QST in the question file menu.
  EXPECT_EQ(folder.Read("QUESTFIL.MNU"),
            kHeadingOut +
                "CELL.QST\r\n  The cell and its parts\r\n  for first-year pupils\r\n\r\n"
                "Heredity\r\n\r\n");
}

// Catalogues that are not in the editor's own form, passed through with
// Enter at every prompt.
struct OddCatalogue {
  // Also becomes the name of the test, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  Lines file;
  // Must match exactly: with too many replies KeysLeft() is not 0 at the end.
  int prompts;  // the entries and the extra empty entry
  Lines written;
};

class OddCatalogueTest : public CatalogueEditorTest,
                         public ::testing::WithParamInterface<OddCatalogue> {};

TEST_P(OddCatalogueTest, LosesNoText) {
  const OddCatalogue& c = GetParam();
  folder.WriteLines("QUESTFIL.MNU", c.file);
  // Replies puts the Enter for the common path in front, which holds for the files without such a
  // line as well, because the editor supplies an empty one and offers it for editing.
  Replies(Lines(static_cast<std::size_t>(c.prompts), ""));
  EditCatalogue(program);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(folder.Read("QUESTFIL.MNU"), FileText(c.written));
}

// A line without an indent names a new entry even when no empty line precedes it. Description
// lines from the sixth on join the fifth with one blank each, giving "  5 6 7". Missing heading
// lines are supplied, the rules at 60 characters, while a rule already there keeps its own length.
// Dashes above the common path remain free heading text. A file with no catalogue lines is kept
// whole as heading, so its indented line does not become an entry and there is one prompt.
INSTANTIATE_TEST_SUITE_P(
    Cases, OddCatalogueTest,
    ::testing::Values(
        OddCatalogue{"SixthAndLaterDescriptionLinesJoinTheFifth",
                     {"=====", "COMMON PATH:  q/", "-----", "", "A.QST", " 1", " 2", " 3", " 4",
                      " 5", " 6", " 7"},
                     2,
                     {"=====", "COMMON PATH:  q/", "-----", "", "A.QST", "  1", "  2", "  3",
                      "  4", "  5 6 7", ""}},
        OddCatalogue{"EntryRightAfterTheDashedLine",
                     {"=====", "COMMON PATH:  q/", "-----", "A.QST", "  about A", "", "B.QST"},
                     3,
                     {"=====", "COMMON PATH:  q/", "-----", "", "A.QST", "  about A", "",
                      "B.QST", ""}},
        OddCatalogue{"NameLinesWithoutEmptyLinesBetween",
                     {"=====", "COMMON PATH:  q/", "-----", "", "A.QST", "  about A", "B.QST",
                      "C.QST", "  about C"},
                     4,
                     {"=====", "COMMON PATH:  q/", "-----", "", "A.QST", "  about A", "",
                      "B.QST", "", "C.QST", "  about C", ""}},
        OddCatalogue{"NoDashedLineAfterTheCommonPath",
                     {"Heading", "=====", "COMMON PATH:  q/", "A.QST", "  about A"},
                     2,
                     {"Heading", "=====", "COMMON PATH:  q/", std::string(60, '-'), "",
                      "A.QST", "  about A", ""}},
        OddCatalogue{"NoCommonPathLine",
                     {"=====", "-----", "", "A.QST"},
                     2,
                     {"=====", "COMMON PATH:", "-----", "", "A.QST", ""}},
        OddCatalogue{"DashedLineInTheFreeHeading",
                     {"Our files", "---------", "=====", "COMMON PATH:  q/", "-----", "", "A.QST"},
                     2,
                     {"Our files", "---------", "=====", "COMMON PATH:  q/", "-----", "",
                      "A.QST", ""}},
        OddCatalogue{"NotACatalogueAtAll",
                     {"just some notes", "  indented"},
                     1,
                     {"just some notes", "  indented", std::string(60, '='), "COMMON PATH:",
                      std::string(60, '-'), ""}},
        OddCatalogue{"EmptyFile",
                     {},
                     1,
                     {std::string(60, '='), "COMMON PATH:", std::string(60, '-'), ""}}),
    [](const ::testing::TestParamInfo<OddCatalogue>& info) { return std::string(info.param.name); });

TEST_F(CatalogueEditorTest, CatalogueOfMoreThanFiveHundredLinesIsKeptWhole) {
  Lines file = {"=====", "COMMON PATH:  q/", "-----", ""};
  // Grows by the same lines as `file`: a catalogue already in the editor's form has to come back
  // unchanged.
  Lines written = {"=====", "COMMON PATH:  q/", "-----", ""};
  for (int i = 1; i <= 90; ++i) {  // 540 lines in the editor's list
    const std::string name = "F" + std::to_string(i) + ".QST";
    file.insert(file.end(), {name, "  a", "  b", "  c", "  d", "  e", ""});
    written.insert(written.end(), {name, "  a", "  b", "  c", "  d", "  e", ""});
  }
  folder.WriteLines("QUESTFIL.MNU", file);
  // One reply for each of the 90 entries and one for the extra entry.
  Replies(Lines(91, ""));
  EditCatalogue(program);
  EXPECT_EQ(folder.Read("QUESTFIL.MNU"), FileText(written));
}

TEST_F(CatalogueEditorTest, LongHeadingKeepsTheCommonPathOnTheScreen) {
  Lines file;
  // With the four lines added below, the heading is 34 lines long, more than the rows above the
  // prompt can show.
  for (int i = 1; i <= 30; ++i) file.push_back("heading line " + std::to_string(i));
  file.insert(file.end(), {"=====", "COMMON PATH:  q/", "-----", ""});
  folder.WriteLines("QUESTFIL.MNU", file);
  keys.Key(keys::kEnd).Type("x").Key(keys::kEnter).Line("");
  EditCatalogue(program);

  const Screen& path = Before(2);
  EXPECT_EQ(path.Text(21, 1, 5), "-----");
  EXPECT_EQ(path.Text(20, 1, 18), "COMMON PATH:  q/x ");
  EXPECT_EQ(path.Text(3, 1, 16), "heading line 15 ");
  EXPECT_EQ(path.CursorRow(), 20);
  EXPECT_EQ(path.Text(22, 6, 4), "Edit");
  // Thirty heading lines and "=====" come first, so the common path is at index 31. The lines that
  // were out of view must be in the written file too.
  file[31] = "COMMON PATH:  q/x";
  EXPECT_EQ(folder.Read("QUESTFIL.MNU"), FileText(file));
}

// A disk that fills up whenever a whole file is replaced.
class FullDiskFiles : public FileLayer {
 public:
  // Keeps a reference and does not own the file layer, which must outlive this object.
  explicit FullDiskFiles(FileLayer& disk) : disk_(disk) {}
  void OpenRead(const std::string& name, int channel) override { disk_.OpenRead(name, channel); }
  void OpenWrite(const std::string& name, int channel) override { disk_.OpenWrite(name, channel); }
  void OpenAppend(const std::string& name, int channel) override {
    disk_.OpenAppend(name, channel);
  }
  std::string ReadFileLine(int channel) override { return disk_.ReadFileLine(channel); }
  bool AtEndOfFile(int channel) override { return disk_.AtEndOfFile(channel); }
  void WriteText(int channel, std::string_view text) override { disk_.WriteText(channel, text); }
  void Close(int channel) override { disk_.Close(channel); }
  void CloseAll() override { disk_.CloseAll(); }
  bool IsOpen(int channel) const override { return disk_.IsOpen(channel); }
  void DeleteFile(const std::string& name) override { disk_.DeleteFile(name); }
  bool FileExists(const std::string& name) override { return disk_.FileExists(name); }
  // Throws before anything reaches the disk, so the old file stays as it was. The other calls are
  // passed on, which lets the catalogue be read normally before the write fails.
  void ReplaceFile(const std::string& name, std::string_view /*contents*/) override {
    throw FileError(FileCondition::DiskFull, name);
  }
  void AppendRecord(const std::string& name, std::string_view record,
                    std::string_view heading) override {
    disk_.AppendRecord(name, record, heading);
  }

 private:
  FileLayer& disk_;
};

TEST_F(CatalogueEditorTest, FailedWriteKeepsTheOldCatalogueAndSaysSo) {
  folder.WriteLines("QUESTFIL.MNU", kCatalogue);
  const std::string before = folder.Read("QUESTFIL.MNU");
  FullDiskFiles full_disk(*files);
  // A second program on the fixture's console and key script; just its file layer differs.
  // `full_disk` is declared first because the program is built on it.
  ReviewProgram on_full_disk(console, full_disk, clock, random, hand_over, testing::TestBlock());
  // Both entries are deleted so that a write that went through would change the file; with no
  // edits the comparison below would prove little.
  Replies({"D", "D", ""});
  keys.Line("");  // the notice
  EditCatalogue(on_full_disk);

  // Read through the fixture's folder, not through the failing layer, so this is what is really on
  // the disk.
  EXPECT_EQ(folder.Read("QUESTFIL.MNU"), before);
  const Screen& notice = keys.Snapshots().back();
  EXPECT_EQ(notice.Text(10, 10, 45), "QUESTFIL.MNU could not be written: Disk full.");
  EXPECT_EQ(notice.Text(11, 10, 36), "The old catalogue is kept unchanged.");
  EXPECT_EQ(notice.Text(13, 10, 27), "Press <ENTER> to continue? ");
  EXPECT_EQ(notice.Text(1, 1, 6), "      ");  // on a cleared screen
  EXPECT_EQ(keys.KeysLeft(), 0u);
  // The failure must not leave the catalogue's channel open.
  EXPECT_FALSE(files->IsOpen(1));
}

TEST_F(CatalogueEditorTest, MissingCatalogueIsReportedAndNotCreated) {
  // The one key answers the notice. There is no Enter for a common path, because without a
  // catalogue the editor returns before its first editing screen.
  keys.Line("");
  EditCatalogue(program);
  EXPECT_EQ(Before(0).Text(10, 10, 47), "QUESTFIL.MNU could not be read: File not found.");
  EXPECT_EQ(Before(0).Text(13, 10, 27), "Press <ENTER> to continue? ");
  // The editor builds a heading for an empty file, but a missing one must not be brought into
  // being that way.
  EXPECT_FALSE(files->FileExists("QUESTFIL.MNU"));
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

}  // namespace
}  // namespace kv
