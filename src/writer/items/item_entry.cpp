// Item entry: the starts of the task (adding only, a loaded file, a new
// file with its heading dialog), the loop of new items in the editor and
// the command prompt between them, and the three endings (create mode,
// adding only, the whole file rewritten).
#include "writer/items/item_entry.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "basics/capitals.h"
#include "basics/reply_words.h"
#include "basics/text_space.h"
#include "basics/text_trim.h"
#include "basics/using_template.h"
#include "console/console.h"
#include "console/wrap_print.h"
#include "writer/files/data_file_dialog.h"
#include "writer/files/leave_task.h"
#include "writer/items/item_editor.h"
#include "writer/items/item_find.h"
#include "writer/items/write_back.h"
#include "writer/state/menu_text.h"
#include "writer/state/show_layout.h"
#include "writer/state/writer_program.h"

namespace kv {

namespace {

// The items of the item table that writing keeps: not erased, with a stem.
int ItemsKeptByWriting(const WriterProgram& program) {
  int kept = 0;
  for (int r = 1; r <= program.item_total && program.item_table.Holds(r); ++r) {
    if (!IsLeftOut(program.item_table.ItemAt(r))) ++kept;
  }
  return kept;
}

// The closing line of a task stays in sight this long before the main menu
// comes, and the loading screen before the command prompt.
constexpr double kClosingPause = 3;
constexpr double kLoadedPause = 2;

enum class EntryMode {
  kFile,        // items added to a loaded or new file, which "S" rewrites whole
  kAddingOnly,  // nothing loaded; "S" appends the new items to the file
  kCreate,      // items made for the selecting browse
};

// Where the loop of the task goes next: on, or out (done, or left by BYE).
enum class Step { kNextItem, kCommandPrompt, kDone, kLeft };

struct Entry {
  WriterProgram& program;
  EntryMode mode;
  int made = 0;            // items made in create mode
  int kept_current = 0;    // create mode: the browse's current and last item,
  int kept_last = 0;       // put back on "R"
};

void ClearWholeScreen(Console& console) {
  console.SetView(1, 24);
  console.ClearView();
}

// The item numbered `number`; every caller names one from 1 on.
QuestionItem& ItemNumbered(WriterProgram& program, int number) {
  return program.item_table.ItemAt(std::clamp(number, 1, kItemRows));
}

// The labels of "Showing an item", field by field in the order shown.
constexpr std::array<const char*, kItemFields> kShownLabels = {
    "<Q1>  ", "<R1>  ", "<R2>  ", "<W1>  ", "<W2>  ", "<W3>  ", "<W4>  "};

// Shows item `number` from the cursor: each field's label, then its text
// right-trimmed with one blank (the item keeps it so) wrapped 70 wide from
// column 7, so an empty field shows its label on a line of its own. The
// texts are shown as glyphs: a control code from a file is never acted on.
void ShowItem(WriterProgram& program, int number) {
  Console& console = program.console;
  QuestionItem& item = ItemNumbered(program, number);
  for (int f = 1; f <= kItemFields; ++f) {
    console.PutText(kShownLabels[static_cast<std::size_t>(f - 1)]);
    std::string& text = ItemField(item, f);
    text = WithOneTrailingBlank(text);
    for (const std::string& line : WrapPrintLines(text, kStandingWrap)) {
      if (!line.empty()) console.MoveCursorColumn(kStandingWrap.column);
      console.PutGlyphs(line);
      console.PutLine();
    }
  }
}

// The heading dialog of a new file: the three heading lines, asked again
// below the old ones until the author says they are right. False when the
// author typed BYE.
bool AskHeading(WriterProgram& program) {
  Console& console = program.console;
  ClearWholeScreen(console);
  console.PutLine();
  console.PutLine();
  console.TabTo(15);
  console.PutGlyphs(program.data_file_name);
  console.PutLine(" is a NEW FILE");
  console.PutLine();
  console.PutRule();
  console.PutLine();
  console.PutLine();
  console.PutLine();
  const std::array<std::pair<const char*, std::string*>, 3> asks = {{
      {"     Title?        ", &program.file_title},
      {"     Author, Date? ", &program.file_author_date},
      {"     Comments?     ", &program.file_comments},
  }};
  for (;;) {
    for (const auto& [prompt, text] : asks) {
      *text = console.ReadLine(prompt, ReadForm::Verbatim);
      if (IsBye(*text)) return false;
    }
    console.PutLine();
    console.PutRule();
    console.PutLine();
    const std::string reply =
        Capitals(console.ReadLine("  Is the above heading correct (Y/N)", ReadForm::ItemWithQuestion));
    if (reply == "BYE") return false;
    if (reply == "Y") return true;
    console.PutLine();
  }
}

// A loaded file: its item count and its last item, from row 23 column 14.
void ShowLastItemLoaded(WriterProgram& program) {
  Console& console = program.console;
  program.current_item = program.item_count;
  program.last_item = program.current_item;
  console.PutGlyphs("Last item in " + program.DataFileTail() + "   " +
                    NumberText(program.current_item) + "items total");
  console.PutLine();
  console.PutLine();
  if (program.current_item >= 1) ShowItem(program, program.current_item);
}

// *Next item*: the editor on the next row, which starts empty, so nothing
// of an earlier batch or of a removed item shows in it.
Step NextItem(Entry& entry) {
  WriterProgram& program = entry.program;
  Console& console = program.console;
  ++program.current_item;
  // Adding only: the items the file holds count towards its 200.
  const int limit = std::max(
      0, entry.mode == EntryMode::kAddingOnly ? kItemLimit - program.items_in_file : kItemLimit);
  if (program.current_item > limit) {
    program.current_item = limit;
    console.PutLine();
    console.PutLine("Each file is limited to" + NumberText(kItemLimit) + "questions.");
    console.PutLine();
    return Step::kCommandPrompt;
  }

  const int number = program.current_item;
  ItemNumbered(program, number) = {};
  ClearWholeScreen(console);
  console.MoveCursor(1, 1);
  console.PutText(" ------- Enter item #" + NumberText(number) +
                  "or press <ESC> to discard an unfinished item. -------");
  DisplayItem(program);
  const bool discarded = RunEditor(program, EditedItem::New) == EditorExit::Discarded;
  ++program.change_count;

  if (discarded) ClearWholeScreen(console);
  console.ClearRows(23, 24);
  console.MoveCursor(23, 1);
  if (discarded) {
    console.PutLine();
    console.PutLine();
    return Step::kCommandPrompt;
  }
  QuestionItem& item = ItemNumbered(program, number);
  if (WithoutLeadingBlanks(item.stem).empty()) {
    console.PutLine("Removing Item Number" + NumberText(number) + "for lack of question stem.");
    console.Beep();
    console.Beep();
    item = {};
    --program.current_item;
    return Step::kCommandPrompt;
  }
  ++program.change_count;
  program.text_space.Take(ItemBytes(item));

  if (entry.mode == EntryMode::kCreate) {
    program.item_count = std::min(program.item_count + 1, kItemRows);
    program.item_order.Put(program.item_count, number);
    ++entry.made;
  } else {
    program.item_order.Put(number, number);
  }
  return Step::kCommandPrompt;
}

void WarnIfTextSpaceLow(const WriterProgram& program) {
  const std::int64_t free = program.text_space.FreeTextSpace();
  if (free >= kLowTextSpace) return;
  Console& console = program.console;
  console.PutLine();
  console.PutLine("Work Space is getting low," + NumberText(static_cast<double>(free)) +
                  "spaces left.");
  console.TabTo(10);
  console.PutText(kContinueText);
  console.ReadLine("", ReadForm::ItemWithQuestion);
}

// BYE: the task is left, once the author agrees to lose what is not saved.
Step Leave(const WriterProgram& program) {
  if (!MayLeaveTask(program.console, UnsavedInTask(program))) return Step::kCommandPrompt;
  return Step::kLeft;
}

// "E": the found item during a find (the current item is kept), else the
// current item, which then becomes LastItem. With no item yet, the next.
Step EditItem(WriterProgram& program) {
  Console& console = program.console;
  ClearWholeScreen(console);
  if (program.current_item == 0) return Step::kNextItem;
  if (program.find.active) {
    const int kept = program.current_item;
    program.current_item = program.last_item;
    EditCurrentItem(program);
    program.current_item = kept;
  } else {
    EditCurrentItem(program);
    program.last_item = program.current_item;
  }
  console.ClearRows(22, 24);
  console.MoveCursor(22, 1);
  return Step::kCommandPrompt;
}

// "ER...": the found item during a find, else the current item, gets
// "ERASE: " in front of its stem and is shown. With no item yet there is
// nothing to mark.
Step EraseItem(WriterProgram& program) {
  const int row = program.find.active ? program.last_item : program.current_item;
  if (row < 1) return Step::kCommandPrompt;
  ++program.erase_count;
  std::string& stem = ItemNumbered(program, row).stem;
  stem = "ERASE: " + stem;
  if (!program.find.active) program.last_item = program.current_item;
  ShowItem(program, row);
  return Step::kCommandPrompt;
}

// A search command over the items entered so far; a found item is shown
// in the find window.
Step RunFind(WriterProgram& program, std::string_view command) {
  program.item_count = program.current_item;
  if (FindNext(program, command, FindCaller::kItemEntry) == FindOutcome::kFound) {
    OpenFindWindow(program);
    ShowItem(program, program.item_order.NumberAt(program.last_item));
  }
  return Step::kCommandPrompt;
}

// A plain "F": with no search kept, the search help and "Search string? "
// until the line begins with F (the search) or S (back to the prompt);
// during a find, the search goes on; a search ended by another command is
// not taken up again.
Step PlainFind(WriterProgram& program) {
  Console& console = program.console;
  if (program.find.search_text.empty()) {
    ShowLayout(console, program.menu_text, kSearchHelpLayout);
    for (;;) {
      const std::string line = Capitals(console.ReadLine("Search string? ", ReadForm::Verbatim));
      if (line == "BYE") return Leave(program);
      if (line.starts_with('S')) return Step::kCommandPrompt;
      if (line.starts_with('F')) return RunFind(program, line);
    }
  }
  if (!program.find.active) return Step::kCommandPrompt;
  return RunFind(program, "F");
}

// "S" with adding only: the new items appended, then the choice of
// another batch.
Step StopAdding(Entry& entry) {
  WriterProgram& program = entry.program;
  Console& console = program.console;
  // The file is counted again: what another program did to it since the
  // choice must not shift the new items or take it past 200.
  const std::optional<int> held = CountItemsForAdding(program);
  if (!held) return Step::kCommandPrompt;
  if (*held + program.current_item > kItemLimit) {
    console.PutLine();
    console.PutLine("    There will be more than" + NumberText(kItemLimit) +
                    "questions in this file.");
    console.PutLine("    Each file is limited to" + NumberText(kItemLimit) + "questions.");
    return Step::kCommandPrompt;
  }
  // A write that failed, or one the author held back, keeps every item.
  const WriteBackResult result = WriteBack(program, WriteBackTask::kItemEntry);
  if (result == WriteBackResult::kFailed || result == WriteBackResult::kKeptUnchanged) {
    return Step::kCommandPrompt;
  }
  program.items_in_file = *held + ItemsKeptByWriting(program);
  ClearWholeScreen(console);
  console.MoveCursor(10, 2);
  console.PutGlyphs(NumberText(program.current_item) + "  Items added to data file " +
                    program.DataFileTail());
  console.PutLine();
  console.PutLine();
  console.PutGlyphs("  (M)enu or (C)ontinue adding to " + program.DataFileTail());
  const std::string reply = Capitals(console.ReadLine("  ", ReadForm::ItemWithQuestion));
  if (reply != "C") return Step::kDone;
  // The file keeps what was appended; the new batch is numbered from 1.
  program.EmptyItemTable();
  program.current_item = 0;
  program.last_item = 0;
  return Step::kNextItem;
}

// "S": the closing line and the whole file rewritten. A write that failed
// or a file the author chose to keep leaves every item held, back at the
// prompt.
Step StopEntry(Entry& entry) {
  WriterProgram& program = entry.program;
  Console& console = program.console;
  program.item_total = program.current_item;
  if (entry.mode == EntryMode::kAddingOnly) return StopAdding(entry);
  console.PutGlyphs(NumberText(program.current_item) + "Items in data file  " +
                    program.DataFileTail());
  if (program.erase_count != 0) {
    console.PutText("  (including" + NumberText(program.erase_count) + "set to erase)");
  }
  console.PutLine();
  // The erase count goes to 0 with the items written (a failed write keeps it).
  const WriteBackResult result = WriteBack(program, WriteBackTask::kItemEntry);
  if (result == WriteBackResult::kFailed || result == WriteBackResult::kKeptUnchanged) {
    return Step::kCommandPrompt;
  }
  if (program.new_file && program.item_total == 0) {
    console.PutLine();
    console.PutLine("  A new file without items is not written.");
  }
  console.Pause(kClosingPause);
  return Step::kDone;
}

// "R" in create mode: back to the selecting browse.
Step ReturnToBrowse(Entry& entry) {
  WriterProgram& program = entry.program;
  program.item_total = program.current_item;
  program.current_item = entry.kept_current;
  program.last_item = entry.kept_last;
  ClearWholeScreen(program.console);
  return Step::kDone;
}

// The command prompt between items: one reply and what it does.
Step CommandPrompt(Entry& entry) {
  WriterProgram& program = entry.program;
  Console& console = program.console;
  console.PutLine();
  WarnIfTextSpaceLow(program);
  const bool create = entry.mode == EntryMode::kCreate;
  console.PutText(create ? "(R)eturn to Select or Format, or press <ENTER> to create"
                         : "(S)top, (F)ind, (E)dit, (ER)ase, or press <ENTER> to create again");
  std::string reply = Capitals(console.ReadLine("  ", ReadForm::ItemWithQuestion));
  if (IsLeaveReply(reply)) return Leave(program);
  if (reply == "F ") reply = "F";

  if (!create) {
    if (reply == "E") return EditItem(program);
    if (reply.starts_with("ER")) return EraseItem(program);
    if (reply == "F") return PlainFind(program);
    if (reply.starts_with("F ")) return RunFind(program, reply);
  }
  // Every other reply, an ignored one too, ends the find; its search
  // stays kept until it runs to its end.
  EndFind(program.find);
  if (reply.empty()) {
    ClearWholeScreen(console);
    return Step::kNextItem;
  }
  if (create && reply == "R") return ReturnToBrowse(entry);
  if (!create && reply == "S") return StopEntry(entry);
  return Step::kCommandPrompt;
}

TaskOutcome RunEntryLoop(Entry& entry, Step step) {
  while (step != Step::kDone && step != Step::kLeft) {
    step = step == Step::kNextItem ? NextItem(entry) : CommandPrompt(entry);
  }
  return step == Step::kLeft ? TaskOutcome::kLeave : TaskOutcome::kGoOn;
}

}  // namespace

TaskOutcome RunItemEntry(WriterProgram& program) {
  program.find = {};
  program.current_item = 0;
  program.last_item = 0;
  program.change_count = 0;
  program.erase_count = 0;

  Console& console = program.console;
  ClearWholeScreen(console);
  program.EmptyItemTable();
  console.MoveCursor(2, 1);
  ShowLayout(console, program.menu_text, kItemEntryLayout);
  if (LoadDataFile(program) == TaskOutcome::kLeave) return TaskOutcome::kLeave;

  Entry entry{program, program.adding_only == LoadChoice::AddingOnly ? EntryMode::kAddingOnly
                                                                     : EntryMode::kFile};
  const bool loaded = entry.mode == EntryMode::kFile && !program.new_file;
  // The loading screen is given its time before it is drawn over.
  if (loaded) console.Pause(kLoadedPause);
  ClearWholeScreen(console);
  console.MoveCursor(23, 14);
  Step first = Step::kNextItem;
  if (!loaded) {
    // Nothing is held but what is typed now.
    program.text_space.Reset();
    if (program.new_file && !AskHeading(program)) return TaskOutcome::kLeave;
  } else {
    ShowLastItemLoaded(program);
    first = Step::kCommandPrompt;
  }
  return RunEntryLoop(entry, first);
}

ItemsCreated CreateItems(WriterProgram& program) {
  Entry entry{program, EntryMode::kCreate};
  entry.kept_current = program.current_item;
  entry.kept_last = program.last_item;
  program.current_item = program.item_total;
  const TaskOutcome outcome = RunEntryLoop(entry, Step::kNextItem);
  return {entry.made, outcome};
}

}  // namespace kv
