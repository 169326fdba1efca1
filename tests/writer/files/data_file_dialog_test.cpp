// The data file dialog: the file prompt with the handed-over default, the
// heading screen and its question, item entry's load-or-add choice, the
// loading screen with its checks and notices, the not-found screen, and the
// files that are refused without being taken for new ones.
#include "writer/files/data_file_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "basics/using_template.h"
#include "writer/writer_fixture.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;
using testing::WriterFixture;

const std::string kRule = testing::GlyphRun(79, '\xC4');
constexpr const char* kFilePrompt = "Enter path and file name: \\PATH\\XXXXXXXX.XXX (or BYE)";

Lines Heading(const std::string& title = "Biology of the cell") {
  return {title, "A. Author 01-02-2026", "Chapter one"};
}

// A data file of a heading and `items` numbered items, each stem split over
// the item's first two lines, then `extra_lines` lines of one more item.
Lines DataFile(int items, int extra_lines = 0, Lines heading = Heading()) {
  Lines lines = std::move(heading);
  for (int i = 1; i <= items; ++i) {
    const std::string n = std::to_string(i);
    Lines item = {"Stem " + n + ",", " continued", "Right " + n, "Also right " + n,
                  "Wrong a",        "Wrong b",    "",           ""};
    lines.insert(lines.end(), item.begin(), item.end());
  }
  for (int i = 1; i <= extra_lines; ++i) lines.push_back("Loose line " + std::to_string(i));
  return lines;
}

std::string Row(const Screen& screen, int row) { return WriterFixture::RowOf(screen, row); }

// The row of a screen that holds `text`, or 0.
int RowHolding(const Screen& screen, std::string_view text) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (screen.RowText(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

void ExpectNothingLoaded(const WriterProgram& program) {
  EXPECT_EQ(program.item_count, 0);
  for (int row = 1; row <= kItemRows; ++row) {
    EXPECT_EQ(program.item_table.ItemAt(row), QuestionItem()) << "item " << row;
  }
}

void ExpectFileClosed(const FileLayer& files) {
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    EXPECT_FALSE(files.IsOpen(channel)) << "channel " << channel;
  }
}

// The screen asks for the file at column 14 of the row above the cursor,
// typing to start at column 40.
void ExpectFilePrompt(const Screen& screen) {
  EXPECT_EQ(screen.Text(screen.CursorRow() - 1, 14, 53), kFilePrompt);
  EXPECT_EQ(screen.CursorColumn(), 40);
}

// Blanks, then digits up to the last place: a figure right-aligned in its
// field.
bool IsRightAlignedFigure(const std::string& field) {
  const std::size_t digits = field.find_first_not_of(' ');
  return digits != std::string::npos &&
         field.find_first_not_of("0123456789", digits) == std::string::npos;
}

// The handed-over file is the default of the prompt, written where typing
// starts; Enter takes it and uses it up. The file is found whatever the
// letter case of its name. The heading screen shows the name and the three
// heading lines, and the loading screen the figures and the item total.
TEST(DataFileDialogTest, HandedOverFileLoadsWithItsHeadingAndLoadingScreens) {
  WriterFixture run;
  run.folder.WriteLines("data.fil", DataFile(12));
  run.program.block.file_hand_over = "DATA.FIL";
  run.Reply("").Reply("");
  run.outcome = LoadDataFile(run.program);

  const Screen& prompt = run.AtReply(0);
  EXPECT_EQ(Row(prompt, 2), std::string(13, ' ') + kFilePrompt);
  EXPECT_EQ(Row(prompt, 3), std::string(37, ' ') + "? DATA.FIL");
  EXPECT_EQ(prompt.CursorRow(), 3);
  EXPECT_EQ(prompt.CursorColumn(), 40);
  EXPECT_EQ(prompt.GetCursorShape(), CursorShape::Underline);

  const Screen& heading = run.AtReply(1);
  EXPECT_EQ(Row(heading, 4), "         File Name:      DATA.FIL");
  EXPECT_EQ(Row(heading, 6), kRule);
  EXPECT_EQ(Row(heading, 8), "         Title:          Biology of the cell");
  EXPECT_EQ(Row(heading, 9), "         Author & Date:  A. Author 01-02-2026");
  EXPECT_EQ(Row(heading, 10), "         Comments:       Chapter one");
  EXPECT_EQ(Row(heading, 11), "");
  EXPECT_EQ(Row(heading, 12), kRule);
  EXPECT_EQ(Row(heading, 13), "         Is this the correct file (Y/N)? Y");
  EXPECT_EQ(heading.CursorColumn(), 42);
  EXPECT_EQ(heading.GetCursorShape(), CursorShape::Underline);

  EXPECT_EQ(run.Row(3), std::string(15, ' ') + "Checking for complete items and heading.");
  EXPECT_EQ(run.Row(5), kRule);
  EXPECT_EQ(run.Row(7), std::string(15, ' ') + "File Name: DATA.FIL");
  EXPECT_EQ(run.At(9, 16, 20), "Total Free Memory:  ");
  EXPECT_EQ(run.At(10, 16, 20), "Question File Space:");
  // The figures keep their seven places however much the system reports.
  EXPECT_TRUE(IsRightAlignedFigure(run.At(9, 37, 7))) << run.At(9, 37, 7);
  EXPECT_EQ(run.At(9, 44, 1), " ");
  // The text space has fallen by what the twelve items hold.
  EXPECT_LT(std::stol(run.At(10, 37, 7)), 8'000'000);
  EXPECT_EQ(run.At(10, 44, 1), " ");
  EXPECT_EQ(run.Row(12), "               12 Items to select from.");
  EXPECT_EQ(run.console.GetScreen().GetCursorShape(), CursorShape::Block);

  EXPECT_EQ(run.program.block.file_hand_over, "");
  EXPECT_EQ(run.program.data_file_name, "DATA.FIL");
  EXPECT_EQ(run.program.item_count, 12);
  EXPECT_EQ(run.program.item_total, 12);
  EXPECT_EQ(run.program.file_title, "Biology of the cell");
  EXPECT_EQ(run.program.file_author_date, "A. Author 01-02-2026");
  EXPECT_EQ(run.program.file_comments, "Chapter one");
  EXPECT_FALSE(run.Left());
  EXPECT_FALSE(run.program.new_file);
  EXPECT_EQ(run.program.adding_only, LoadChoice::Load);
  for (int i = 1; i <= 12; ++i) {
    const QuestionItem& row = run.program.item_table.ItemAt(i);
    const std::string n = std::to_string(i);
    EXPECT_EQ(row.stem, "Stem " + n + ", continued");
    // The stem's second line is joined on, its place remembered.
    EXPECT_EQ(run.program.loaded_file.StemBreakOf(i), ("Stem " + n + ",").size());
    EXPECT_EQ(row.right1, "Right " + n);
    EXPECT_EQ(row.right2, "Also right " + n);
    EXPECT_EQ(row.wrong[0], "Wrong a");
    EXPECT_EQ(row.wrong[1], "Wrong b");
    EXPECT_EQ(run.program.item_order.NumberAt(i), i);
  }
  EXPECT_EQ(run.program.item_table.ItemAt(13), QuestionItem());
  EXPECT_EQ(run.program.item_order.NumberAt(13), 0);
  ExpectFileClosed(*run.files);
}

// "N" asks for the file again, and the default is gone by then: an empty
// reply without one asks again. BYE at the prompt stops the task.
TEST(DataFileDialogTest, AnotherFileAndEmptyRepliesAskAgainUntilBye) {
  WriterFixture run;
  run.folder.WriteLines("DATA.FIL", DataFile(2));
  run.program.block.file_hand_over = "DATA.FIL";
  run.program.data_file_name = "OLD.FIL";
  run.Reply("").Reply("n").Reply("").Reply("BYE");
  run.outcome = LoadDataFile(run.program);

  EXPECT_TRUE(run.Left());
  EXPECT_EQ(run.program.data_file_name, "");
  ExpectNothingLoaded(run.program);
  for (std::size_t reply : {2, 3}) {
    ExpectFilePrompt(run.AtReply(reply));
    const Screen& screen = run.AtReply(reply);
    EXPECT_EQ(screen.Text(screen.CursorRow(), 38, 10), "?         ") << "reply " << reply;
    EXPECT_EQ(screen.GetCursorShape(), CursorShape::Block);
  }
  // The question for the first file stays above the second prompt.
  EXPECT_GT(RowHolding(run.AtReply(2), "Is this the correct file (Y/N)? n"), 0);
  ExpectFileClosed(*run.files);
}

// The answers to "Is this the correct file (Y/N)": any case of BYE stops;
// anything but N, the empty reply included, accepts the file.
TEST(DataFileDialogTest, CorrectFileReplies) {
  struct Case {
    const char* reply;
    bool stops;
  };
  for (const Case& c : {Case{"bye", true}, Case{"BYE", true}, Case{"y", false},
                        Case{"x", false}, Case{"", false}}) {
    SCOPED_TRACE(c.reply);
    WriterFixture run;
    run.folder.WriteLines("DATA.FIL", DataFile(3));
    run.Reply("DATA.FIL").Reply(c.reply);
    run.outcome = LoadDataFile(run.program);
    EXPECT_EQ(run.Left(), c.stops);
    EXPECT_EQ(run.program.item_count, c.stops ? 0 : 3);
    EXPECT_EQ(run.program.item_table.ItemAt(1).stem, c.stops ? "" : "Stem 1, continued");
    EXPECT_EQ(run.keys.KeysLeft(), 0u);
  }
}

// A title that begins with a control code is shown and kept without it; the
// heading texts wrap at 50 characters from column 26, blanks at their ends
// removed, and an empty one leaves its row with the label only.
TEST(DataFileDialogTest, HeadingTextsAreWrappedAndTheTitleLosesItsControlCode) {
  WriterFixture run;
  const std::string comments =
      "  A long comment that goes on past the fifty columns of the heading block ";
  run.folder.WriteLines("DATA.FIL", DataFile(1, 0, {"\fPhysics", "", comments}));
  run.Reply("DATA.FIL").Reply("");
  run.outcome = LoadDataFile(run.program);

  const Screen& heading = run.AtReply(1);
  EXPECT_EQ(Row(heading, 8), "         Title:          Physics");
  EXPECT_EQ(Row(heading, 9), "         Author & Date:");
  EXPECT_EQ(Row(heading, 10),
            "         Comments:       A long comment that goes on past the fifty");
  EXPECT_EQ(Row(heading, 11), std::string(25, ' ') + "columns of the heading block");
  EXPECT_EQ(Row(heading, 13), kRule);
  EXPECT_EQ(Row(heading, 14), "         Is this the correct file (Y/N)? Y");
  EXPECT_EQ(run.program.file_title, "Physics");
  EXPECT_EQ(run.program.file_comments, comments);
  EXPECT_EQ(run.program.item_count, 1);
}

// Item entry asks whether to load the file or only add to it, "L" being the
// default; adding only loads nothing and leaves the file closed.
TEST(DataFileDialogTest, ItemEntryChoosesBetweenLoadingAndAddingOnly) {
  struct Case {
    const char* reply;
    LoadChoice adding_only;
    bool stops;
    int items;
  };
  const Case cases[] = {
      {"a", LoadChoice::AddingOnly, false, 0},
      {"A", LoadChoice::AddingOnly, false, 0},
      {"", LoadChoice::Load, false, 12},
      {"L", LoadChoice::Load, false, 12},
      {"bye", LoadChoice::Load, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    WriterFixture run;
    run.program.task_code = TaskCode::CreateAndEnter;
    run.folder.WriteLines("DATA.FIL", DataFile(12));
    run.Reply("DATA.FIL").Reply("").Reply(c.reply);
    run.outcome = LoadDataFile(run.program);

    const Screen& choice = run.AtReply(2);
    EXPECT_EQ(Row(choice, 5), kRule);
    EXPECT_EQ(Row(choice, 7), std::string(15, ' ') + "Adding saves on disk access time, however,");
    EXPECT_EQ(Row(choice, 8),
              std::string(15, ' ') + "CAUTION:  All questions over 200 will not reload.");
    EXPECT_EQ(Row(choice, 10), kRule);
    EXPECT_EQ(Row(choice, 11), std::string(15, ' ') + "(L)oad file or (A)dding only? L");
    EXPECT_EQ(choice.CursorColumn(), 46);
    EXPECT_EQ(choice.GetCursorShape(), CursorShape::Underline);

    EXPECT_EQ(run.program.adding_only, c.adding_only);
    EXPECT_EQ(run.Left(), c.stops);
    EXPECT_FALSE(run.program.new_file);
    EXPECT_EQ(run.program.item_count, c.items);
    EXPECT_EQ(run.program.item_table.ItemAt(12).stem, c.items ? "Stem 12, continued" : "");
    EXPECT_EQ(run.program.load_choice, LoadChoice::Load);
    EXPECT_EQ(run.program.data_file_name, "DATA.FIL");
    ExpectFileClosed(*run.files);
  }
}

// An item that the end of the file cuts short refuses the whole file with
// the line count it got, and the prompt comes again.
TEST(DataFileDialogTest, ItemCutShortRefusesTheFile) {
  WriterFixture run;
  run.folder.WriteLines("DATA.FIL", DataFile(12, 2));
  run.Reply("DATA.FIL").Reply("").Reply("bye");
  run.outcome = LoadDataFile(run.program);

  const Screen& refused = run.AtReply(2);
  EXPECT_EQ(Row(refused, 12), "CHECK #: 2    4 = internal heading, 6 = missing heading");
  EXPECT_EQ(Row(refused, 13), "  Error in heading or questions, file will not run correctly.");
  EXPECT_EQ(Row(refused, 14), "");
  EXPECT_EQ(refused.Text(15, 14, 53), kFilePrompt);
  EXPECT_EQ(RowHolding(refused, "Items to select from."), 0);
  EXPECT_TRUE(run.Left());
  ExpectNothingLoaded(run.program);
  ExpectFileClosed(*run.files);
}

// More than 200 items: the first 200 are kept, with the notice at row 12.
TEST(DataFileDialogTest, TwoHundredItemsAreKeptOfALargerFile) {
  WriterFixture run;
  run.folder.WriteLines("BIG.FIL", DataFile(250));
  run.Reply("BIG.FIL").Reply("");
  run.outcome = LoadDataFile(run.program);

  EXPECT_EQ(run.At(12, 16, 40), "The first 200 questions have been input.");
  EXPECT_EQ(run.Row(14), "               200 Items to select from.");
  EXPECT_EQ(run.program.item_count, 200);
  EXPECT_EQ(run.program.item_total, 200);
  EXPECT_EQ(run.program.item_table.ItemAt(200).stem, "Stem 200, continued");
  EXPECT_EQ(run.program.item_table.ItemAt(201), QuestionItem());
  EXPECT_EQ(run.program.item_order.NumberAt(200), 200);
  EXPECT_FALSE(run.Left());
  ExpectFileClosed(*run.files);
}

// Text space running low stops the loading after the item that took it
// below 1000, keeping every item read; the notice waits for ENTER.
TEST(DataFileDialogTest, LowTextSpaceKeepsTheItemsReadSoFar) {
  WriterFixture run;
  run.folder.WriteLines("DATA.FIL", DataFile(12));
  // The heading and two items take the space below 1000, not one item.
  run.program.text_space = TextSpace(1110, 0);
  run.Reply("DATA.FIL").Reply("").Reply("");
  run.outcome = LoadDataFile(run.program);

  const Screen& low = run.AtReply(2);
  EXPECT_EQ(Row(low, 12), "Memory is getting low with 2 items loaded.");
  EXPECT_EQ(Row(low, 13), "Press <ENTER> key to continue?");
  const TemplateValue left[] = {static_cast<double>(run.program.text_space.FreeTextSpace())};
  EXPECT_LT(run.program.text_space.FreeTextSpace(), 1000);
  EXPECT_EQ(low.Text(10, 37, 7), UsingTemplate("#######", left));
  EXPECT_EQ(RowHolding(run.console.GetScreen(), " 2 Items to select from."), 16);
  EXPECT_EQ(run.program.item_count, 2);
  EXPECT_EQ(run.program.item_table.ItemAt(2).stem, "Stem 2, continued");
  EXPECT_EQ(run.program.item_table.ItemAt(3), QuestionItem());
  EXPECT_FALSE(run.Left());
}

// Empty heading lines make a new file only for item entry, and only when
// nothing follows them: a file with items and an empty heading is loaded
// as any other (the review program reads it), and for the other tasks an
// empty file is a file without items.
TEST(DataFileDialogTest, EmptyHeadingIsNewOnlyWithoutItems) {
  enum class Outcome { kNewFile, kLoaded, kNoItems };
  struct Case {
    TaskCode task;
    Lines lines;
    Outcome outcome;
  };
  const Lines blank_heading = {"", "", ""};
  const std::vector<Case> cases = {
      {TaskCode::CreateAndEnter, blank_heading, Outcome::kNewFile},
      {TaskCode::CreateAndEnter, {}, Outcome::kNewFile},
      {TaskCode::CreateAndEnter, DataFile(2, 0, blank_heading), Outcome::kLoaded},
      {TaskCode::SelectAndPool, DataFile(2, 0, blank_heading), Outcome::kLoaded},
      {TaskCode::Printing, DataFile(2, 0, blank_heading), Outcome::kLoaded},
      {TaskCode::SelectAndPool, blank_heading, Outcome::kNoItems},
      {TaskCode::Printing, {}, Outcome::kNoItems},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "task " << static_cast<int>(c.task) << ", "
                                      << c.lines.size() << " lines");
    WriterFixture run;
    run.program.task_code = c.task;
    run.folder.WriteLines("NEW.FIL", c.lines);
    run.Reply("NEW.FIL");
    if (c.outcome != Outcome::kNewFile) run.Reply("");  // the correct file
    if (c.outcome == Outcome::kLoaded && c.task == TaskCode::CreateAndEnter) run.Reply("L");
    run.outcome = LoadDataFile(run.program);
    EXPECT_EQ(run.keys.KeysLeft(), 0u);
    EXPECT_EQ(run.program.new_file, c.outcome == Outcome::kNewFile);
    EXPECT_EQ(run.Left(), c.outcome == Outcome::kNoItems);
    EXPECT_EQ(run.program.data_file_name, "NEW.FIL");
    ExpectFileClosed(*run.files);
    if (c.outcome == Outcome::kLoaded) {
      EXPECT_EQ(run.program.item_count, 2);
      EXPECT_EQ(run.program.item_table.ItemAt(2).stem, "Stem 2, continued");
      EXPECT_EQ(run.program.file_title, "");
      continue;
    }
    ExpectNothingLoaded(run.program);
    EXPECT_EQ(RowHolding(run.console.GetScreen(), "Is this the correct file"), 0);
    if (c.outcome == Outcome::kNoItems) {
      EXPECT_NE(RowHolding(run.console.GetScreen(), "Use Create and Enter Questions (1)"), 0);
    }
  }
}

// A file without items: item entry takes it with 0 items; the other tasks
// get three bells, the notice, a 10-second pause, and the task stops.
TEST(DataFileDialogTest, FileWithoutItems) {
  for (TaskCode task : {TaskCode::CreateAndEnter, TaskCode::SelectAndPool, TaskCode::TestFile}) {
    const bool entry = task == TaskCode::CreateAndEnter;
    WriterFixture run;
    run.program.task_code = task;
    run.folder.WriteLines("EMPTY.FIL", Heading());
    run.Reply("EMPTY.FIL").Reply("");
    if (entry) run.Reply("L");
    run.outcome = LoadDataFile(run.program);

    EXPECT_EQ(run.Row(12), "               0 Items to select from.");
    EXPECT_EQ(run.program.item_count, 0);
    EXPECT_FALSE(run.program.new_file);
    EXPECT_EQ(run.Left(), !entry);
    EXPECT_EQ(run.keys.Beeps(), entry ? 0 : 3);
    if (entry) {
      EXPECT_TRUE(run.keys.Pauses().empty());
      EXPECT_EQ(RowHolding(run.console.GetScreen(), "Use Create"), 0);
      continue;
    }
    ASSERT_EQ(run.keys.Pauses(), std::vector<double>{10});
    const Screen& notice = run.keys.PauseSnapshots().at(0);
    EXPECT_EQ(Row(notice, 15), std::string(14, ' ') + "Use Create and Enter Questions (1)");
    EXPECT_EQ(Row(notice, 16), std::string(24, ' ') + "or delete the file.");
    const Lines& events = run.keys.Events();
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(Lines(events.end() - 4, events.end()), (Lines{"beep", "beep", "beep", "pause 10"}));
  }
}

// A missing file is a new one for item entry, nothing asked about it.
TEST(DataFileDialogTest, MissingFileIsNewForItemEntry) {
  WriterFixture run;
  run.program.task_code = TaskCode::CreateAndEnter;
  run.Reply("  NEW.FIL  ");
  run.outcome = LoadDataFile(run.program);
  EXPECT_TRUE(run.program.new_file);
  EXPECT_FALSE(run.Left());
  EXPECT_EQ(run.program.data_file_name, "NEW.FIL");
  EXPECT_EQ(run.program.adding_only, LoadChoice::Load);
  ExpectNothingLoaded(run.program);
  EXPECT_FALSE(std::filesystem::exists(run.folder.Path() / "NEW.FIL"));
}

// For the other tasks a missing file shows the not-found screen with the
// directory screen; BYE or STOP there stops the task, anything else blanks
// the reply's row and asks for the file again under it.
TEST(DataFileDialogTest, MissingFileShowsTheNotFoundScreen) {
  struct Case {
    const char* directory_reply;
    bool asks_again;
    int prompt_row;  // where the file prompt comes again
  };
  // The command help takes rows 10 to 16; a listing adds its lines and a
  // wait for ENTER below them.
  for (const Case& c : {Case{"", true, 17}, Case{"*.FIL", true, 20}, Case{"STOP", false, 0},
                        Case{"bye", false, 0}}) {
    SCOPED_TRACE(c.directory_reply);
    WriterFixture run;
    run.program.task_code = TaskCode::Printing;
    run.Reply("NOSUCH.FIL").Reply(c.directory_reply);
    const bool listing = std::string(c.directory_reply) == "*.FIL";
    if (listing) run.Reply();
    if (c.asks_again) run.Reply("BYE");
    run.outcome = LoadDataFile(run.program);

    const Screen& found = run.AtReply(1);
    EXPECT_EQ(Row(found, 3), std::string(18, ' ') + "NOSUCH.FIL was not found.");
    EXPECT_EQ(Row(found, 5), kRule);
    EXPECT_EQ(Row(found, 7), std::string(18, ' ') + "Do one of the following to find or fix it.");
    EXPECT_EQ(Row(found, 9), kRule);
    EXPECT_TRUE(run.Left());
    EXPECT_FALSE(run.program.new_file);
    if (!c.asks_again) continue;
    const Screen& again = run.AtReply(listing ? 3 : 2);
    EXPECT_EQ(again.Text(c.prompt_row, 14, 53), kFilePrompt);
    EXPECT_EQ(again.CursorRow(), c.prompt_row + 1);
    EXPECT_EQ(again.CursorColumn(), 40);
  }
}

// A file layer on which every opening fails with one condition, as a
// drive that is not ready or a name the system refuses makes it fail.
class RefusingOpens : public FileLayer {
 public:
  explicit RefusingOpens(FileCondition condition) : condition_(condition) {}
  void OpenRead(const std::string& name, int) override { Refuse(name); }
  void OpenWrite(const std::string& name, int) override { Refuse(name); }
  void OpenAppend(const std::string& name, int) override { Refuse(name); }
  std::string ReadFileLine(int) override { Refuse({}); }
  bool AtEndOfFile(int) override { return true; }
  void WriteText(int, std::string_view) override { Refuse({}); }
  void Close(int) override {}
  void CloseAll() override {}
  bool IsOpen(int) const override { return false; }
  void DeleteFile(const std::string& name) override { Refuse(name); }
  bool FileExists(const std::string&) override { return true; }
  void ReplaceFile(const std::string& name, std::string_view) override { Refuse(name); }
  void AppendRecord(const std::string& name, std::string_view, std::string_view) override {
    Refuse(name);
  }

 private:
  [[noreturn]] void Refuse(const std::string& name) const { throw FileError(condition_, name); }
  FileCondition condition_;
};

// A file that exists but cannot be opened, or a name that cannot be a file,
// is never taken for a new file (which item entry would later write over
// the author's file): its notice is shown, the prompt comes again, and the
// file is left as it was.
TEST(DataFileDialogTest, FilesThatCannotBeOpenedAreRefusedNotTakenAsNew) {
  struct Case {
    const char* what;
    const char* name;
    std::optional<FileCondition> layer_refuses;  // else the disk decides
    const char* notice;
  };
  const Case cases[] = {
      {"a folder of that name", "DATA.FIL", std::nullopt,
       "DATA.FIL could not be opened: Path/File access error"},
      {"a missing folder", "NOFOLDER\\DATA.FIL", std::nullopt,
       "NOFOLDER\\DATA.FIL could not be opened: Path not found"},
      {"no permission", "DATA.FIL", FileCondition::FileAccessError,
       "DATA.FIL could not be opened: Path/File access error"},
      {"a drive not ready", "A:\\DATA.FIL", FileCondition::DiskNotReady,
       "A:\\DATA.FIL could not be opened: Disk not ready"},
      {"a bad name", "DA*TA.FIL", FileCondition::BadFileName,
       "DA*TA.FIL could not be opened: Bad file name"},
  };
  for (TaskCode task : {TaskCode::CreateAndEnter, TaskCode::SelectAndPool}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (task == TaskCode::CreateAndEnter ? ", item entry" : ""));
      std::unique_ptr<FileLayer> layer = MakeDiskFileLayer();
      if (c.layer_refuses) layer = std::make_unique<RefusingOpens>(*c.layer_refuses);
      WriterFixture run(testing::TestBlock(), std::move(layer));
      run.program.task_code = task;
      if (!c.layer_refuses) std::filesystem::create_directory(run.folder.Path() / "DATA.FIL");
      run.Reply(c.name).Reply("BYE");
      run.outcome = LoadDataFile(run.program);

      const Screen& refused = run.AtReply(1);
      EXPECT_EQ(Row(refused, 5), std::string(13, ' ') + c.notice);
      EXPECT_EQ(Row(refused, 6), "");
      EXPECT_EQ(refused.Text(7, 14, 53), kFilePrompt);
      EXPECT_FALSE(run.program.new_file);
      EXPECT_TRUE(run.Left());
      EXPECT_EQ(RowHolding(refused, "was not found"), 0);
      if (!c.layer_refuses) {
        EXPECT_TRUE(std::filesystem::is_directory(run.folder.Path() / "DATA.FIL"));
      }
    }
  }
}

// A line too long to hold refuses the file, in the heading before the
// heading is shown, in an item after the loading screen; nothing of the
// file is kept and the prompt comes again.
TEST(DataFileDialogTest, LineTooLongRefusesTheFile) {
  // Well past the longest line the file layer holds (1 MiB).
  const std::string too_long(2 * 1024 * 1024, 'x');
  struct Case {
    const char* what;
    int line;          // 0-based line of the file made too long
    bool confirmed;    // the heading was shown and the file loaded
  };
  for (const Case& c : {Case{"in the heading", 1, false}, Case{"in item 2", 3 + 8 + 2, true}}) {
    SCOPED_TRACE(c.what);
    WriterFixture run;
    run.program.task_code = TaskCode::CreateAndEnter;
    Lines lines = DataFile(3);
    lines[static_cast<std::size_t>(c.line)] = too_long;
    run.folder.WriteLines("DATA.FIL", lines);
    run.Reply("DATA.FIL");
    if (c.confirmed) run.Reply("").Reply("L");
    run.Reply("BYE");
    run.outcome = LoadDataFile(run.program);

    const Screen& refused = run.AtReply(c.confirmed ? 3 : 1);
    const int row = RowHolding(refused, "DATA.FIL could not be loaded: a line is too long.");
    ASSERT_GT(row, 0);
    EXPECT_EQ(refused.Text(row, 14, 8), "DATA.FIL");
    EXPECT_EQ(refused.Text(row + 2, 14, 53), kFilePrompt);
    EXPECT_TRUE(run.Left());
    EXPECT_FALSE(run.program.new_file);
    EXPECT_EQ(run.program.item_count, 0);
    EXPECT_EQ(run.program.item_table.ItemAt(1), QuestionItem());
    ExpectFileClosed(*run.files);
  }
}

}  // namespace
}  // namespace kv
