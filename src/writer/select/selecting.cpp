#include "writer/select/selecting.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "basics/capitals.h"
#include "basics/random.h"
#include "basics/text_trim.h"
#include "basics/using_template.h"
#include "console/console.h"
#include "console/wrap_print.h"
#include "writer/files/data_file_dialog.h"
#include "writer/files/leave_task.h"
#include "writer/items/formatted_item_editor.h"
#include "writer/items/item_arrangement.h"
#include "writer/items/item_editor.h"
#include "writer/items/item_entry.h"
#include "writer/items/item_find.h"
#include "writer/items/test_format.h"
#include "writer/items/write_back.h"
#include "writer/state/menu_text.h"
#include "writer/select/browse_rules.h"
#include "writer/select/move_dialog.h"
#include "writer/select/pool_store.h"
#include "writer/select/selecting_dialogs.h"
#include "writer/select/test_file.h"
#include "writer/select/test_print.h"
#include "writer/state/show_layout.h"
#include "writer/state/writer_program.h"

namespace kv {
namespace {

// Options a pooled item is shown with.
constexpr int kPoolOptionCount = 5;
constexpr double kEnterTypedPause = 3;
constexpr double kLimitPause = 5;

// What to present on the next pass.
enum class NextStep { kNewItem, kFoundItem, kSameItem };

// What lives across the data files of one task.
struct Task {
  bool test_task = false;               // task "1": selecting and formatting a test
  int option_count = kPoolOptionCount;  // options per test question
  int test_count = 0;                   // questions taken from earlier data files
};

// The browse of one data file.
struct Browse {
  WriterProgram& program;
  Task& task;
  int item_option_count = kPoolOptionCount;  // the options of the item shown
  bool random_sequence = false;
  bool automatic = false;
  int target_count = 0;     // the items to select; 0 is all
  // What the count line shows: the items presented so far, those rejected,
  // and the items still in the file to present (new ones created count in).
  int presented_count = 0;
  int rejected_count = 0;
  int remaining_count = 0;
  BrowseStage stage = BrowseStage::kStart;
  NextStep next_step = NextStep::kNewItem;
  int position = 1;  // the place in item_order of the item presented
  bool ended = false;
  bool left = false;  // BYE: the task is left, nothing more is written
  ItemArrangement arrangement{};  // of the item shown
};

void ClearWholeScreen(Console& console) {
  console.SetView(1, 24);
  console.ClearView();
}

QuestionItem& CurrentItem(WriterProgram& program) {
  return program.item_table.ItemAt(program.current_item);
}


// The arrangement of the current item: the one the browse holds while the
// item stands unchanged, else drawn anew.
const FormattedItem& Arranged(Browse& browse) {
  WriterProgram& program = browse.program;
  return browse.arrangement.Of(program.current_item, CurrentItem(program), browse.item_option_count,
                               program.random);
}

// The item display: the title, the counts line, the presented number, and
// the stem and the options of `item` (the item's arrangement) with the
// right letter.
void ShowItem(Browse& browse, const FormattedItem& item) {
  WriterProgram& program = browse.program;
  Console& console = program.console;
  if (!program.find.ended) ClearWholeScreen(console);
  program.find.ended = false;
  console.TabTo(15);
  console.PutGlyphs(
      std::string(browse.task.test_task ? "  SELECTING AND FORMATTING" : "  SELECTING ONLY") +
      " from " + program.DataFileTail());
  console.PutLine();
  console.PutLine();
  const int remaining = program.item_total - program.erase_count - browse.rejected_count -
                        program.selection.Count();
  console.PutLine("Current Data #:" + NumberText(program.current_item) +
                  (browse.task.test_task ? "    # formatted:" : "    # selected:") +
                  NumberText(program.selection.Count()) + "    # remaining:" + NumberText(remaining));
  console.PutLine();
  console.PutText(PresentedNumberText(browse.presented_count));

  WrapPrint(console, item.stem, WrapLayout{70, 6});
  console.PutLine();
  if (item.no_answers) {
    console.PutLine();
    console.Beep();
    console.TabTo(6);
    console.PutLine("NO ANSWERS, please edit this question.");
    console.PutLine();
    return;
  }
  for (std::size_t k = 0; k < item.options.size(); ++k) {
    console.PutText(std::string("  ") + static_cast<char>('A' + k) + ". ");
    WrapPrint(console, item.options[k], WrapLayout{70, 6});
  }
  console.PutLine();
  console.PutLine("ACCEPT:  " + item.AcceptText());
}

// The notice when only items marked to erase are left.
void ShowOnlyErasedLeft(Console& console) {
  console.ClearRows(20, 22);
  console.MoveCursor(20, 1);
  // The notice fills the row, so the cursor is already on the next one.
  console.PutText(std::string(28, '-') + " ONLY ERASED ITEMS LEFT " + std::string(28, '-'));
  console.PutLine("  (D)ata edit, (F)ind, (C)reate or (E)nd");
  console.PutLine();
}

// After a select or a reject: the end of the file when the pool is full or
// every item was presented, else the item leaves the order.
void Take(Browse& browse) {
  WriterProgram& program = browse.program;
  Console& console = program.console;
  KeepFirstSelections(program.selection, kItemLimit - program.pool_count);
  if (program.selection.Count() + program.pool_count >= kItemLimit) {
    console.PutLine();
    console.PutLine("    Each file is limited to" + NumberText(kItemLimit) + "questions.");
    console.PutLine();
    console.Beep();
    console.Pause(kLimitPause);
    browse.ended = true;
    return;
  }
  if (browse.remaining_count - program.erase_count == browse.presented_count) {
    browse.ended = true;
    return;
  }
  program.item_order.Remove(program.item_count, browse.position);
  --program.item_count;
  browse.next_step = NextStep::kNewItem;
}

void SelectForTest(Browse& browse);

void Select(Browse& browse) {
  WriterProgram& program = browse.program;
  if (browse.task.test_task) {
    SelectItem(program.selection, 0);
    SelectForTest(browse);
    return;
  }
  SelectItem(program.selection, program.current_item);
  ClearWholeScreen(program.console);
  Take(browse);
}

void Reject(Browse& browse) {
  ++browse.rejected_count;
  --browse.presented_count;
  --browse.remaining_count;
  Take(browse);
}

// BYE in the browse: the task stops, once the author agrees to lose what
// is not saved. False when the author goes on.
bool LeaveBrowse(Browse& browse) {
  if (!MayLeaveTask(browse.program.console, UnsavedInTask(browse.program))) return false;
  browse.left = true;
  return true;
}

// "F" with no search kept: the search help, then "Search string? " until
// the line begins with F (the search) or S (nothing is searched); BYE
// leaves the task.
std::string AskSearch(Browse& browse) {
  WriterProgram& program = browse.program;
  Console& console = program.console;
  ShowLayout(console, program.menu_text, kSearchHelpLayout);
  for (;;) {
    const std::string line = Capitals(console.ReadLine("Search string? ", ReadForm::Verbatim));
    if (IsLeaveReply(line) && LeaveBrowse(browse)) return {};
    if (line.starts_with('S')) return {};
    if (line.starts_with('F')) return line;
  }
}

void Find(Browse& browse, std::string command) {
  WriterProgram& program = browse.program;
  if (command == "F" && program.find.search_text.empty()) {
    command = AskSearch(browse);
    if (command.empty()) return;
  }
  program.last_item = browse.position;
  switch (FindNext(program, command, FindCaller::kSelectingBrowse)) {
    case FindOutcome::kFound:
      browse.next_step = NextStep::kFoundItem;
      break;
    case FindOutcome::kEndOfSearch:
      browse.next_step = NextStep::kSameItem;
      break;
    case FindOutcome::kNoSearch:
      break;
  }
}

// "C": item entry in create mode below a rule; the new items are still to
// be presented.
void Create(Browse& browse) {
  WriterProgram& program = browse.program;
  Console& console = program.console;
  const int row = console.CursorRow();
  console.ClearRows(row - 6 < 1 ? 1 : row - 6, row);
  console.PutRule();
  const ItemsCreated created = CreateItems(program);
  browse.remaining_count += created.made;
  browse.left = created.outcome == TaskOutcome::kLeave;
  browse.next_step = NextStep::kSameItem;
}

// "M": the first move ends selecting and rejecting in this data file and
// presents the items in file sequence from then on. The rows move in the
// item table, so the order is put back to the rows' own sequence and the
// moved item is shown at its new place.
void Move(Browse& browse) {
  WriterProgram& program = browse.program;
  const bool was_random = browse.random_sequence;
  browse.stage = BrowseStage::kMoving;
  browse.random_sequence = false;
  const bool moved = RunMoveDialog(program);
  if (moved || was_random) {
    for (int i = 1; i <= program.item_count; ++i) program.item_order.Put(i, i);
  }
  if (!moved) {
    --browse.presented_count;
    browse.next_step = NextStep::kNewItem;
    ClearWholeScreen(program.console);
    return;
  }
  browse.position = program.current_item;
  browse.next_step = NextStep::kSameItem;
}

// One reply at the command line; false when the command line is to come
// again without the item shown again.
bool Command(Browse& browse, std::string reply) {
  WriterProgram& program = browse.program;
  Console& console = program.console;
  if (reply == "ENTER" || reply == "<ENTER>") {
    console.Beep();
    console.MoveCursor(console.CursorRow() + 2, 15);
    console.PutText("Just press the <ENTER> key please.");
    console.Pause(kEnterTypedPause);
    console.PutLine();
    reply.clear();
  }
  if (reply == "F " ) reply = "F";
  const bool find = reply == "F" || reply.starts_with("F ");
  if (!find) EndFind(program.find);
  if (find) {
    Find(browse, reply);
  } else if (reply == "C") {
    Create(browse);
  } else if (reply == "D") {
    EditCurrentItem(program);
    browse.next_step = NextStep::kSameItem;
  } else if (reply.empty()) {
    program.item_order.MoveToEnd(program.item_count, browse.position);
    --browse.presented_count;
    browse.next_step = NextStep::kNewItem;
  } else if (reply == "U" && browse.stage == BrowseStage::kMoving) {
    program.item_order.MoveLastToFirst(program.item_count);
    --browse.presented_count;
    browse.next_step = NextStep::kNewItem;
  } else if ((reply == "S" || reply == "R") && browse.stage != BrowseStage::kMoving) {
    browse.stage = BrowseStage::kSelecting;
    if (reply == "S") {
      Select(browse);
    } else {
      Reject(browse);
    }
  } else if (reply == "J" || reply == "2" || reply == "3" || reply == "4" || reply == "5") {
    // A jiggle asks for the options drawn again, at any count.
    browse.item_option_count = reply == "J" ? 4 : reply[0] - '0';
    browse.arrangement.Forget();
    browse.next_step = NextStep::kSameItem;
  } else if (reply == "M" && browse.stage != BrowseStage::kSelecting && !browse.task.test_task) {
    Move(browse);
  } else if (reply == "S" || reply == "R" || reply == "M") {
    // Not at this stage.
    console.Beep();
    return false;
  } else if (reply == "E") {
    browse.ended = true;
  } else {
    return false;
  }
  return true;
}

// The reply and its command, asked again until a command is done.
void Reply(Browse& browse, bool notice) {
  Console& console = browse.program.console;
  for (;;) {
    if (!notice) {
      console.PutLine();
      console.PutText(BrowseCommandLine(browse.task.test_task, browse.stage));
    }
    const std::string reply = Capitals(console.ReadLine("  ", ReadForm::ItemWithQuestion));
    if (IsLeaveReply(reply) && LeaveBrowse(browse)) return;
    if (Command(browse, reply) || browse.left) return;
    notice = false;
  }
}

// One pass of the browse: an item drawn, checked and shown, and the reply.
void Pass(Browse& browse) {
  WriterProgram& program = browse.program;
  if (browse.next_step == NextStep::kNewItem) {
    ++browse.presented_count;
    browse.position = browse.random_sequence ? DrawSlot(program.random, program.item_count) : 1;
  } else if (browse.next_step == NextStep::kFoundItem) {
    browse.position = program.last_item;
  }
  if (browse.next_step != NextStep::kSameItem) {
    browse.arrangement.Forget();  // a presentation of its own
    program.current_item = program.item_order.NumberAt(browse.position);
    browse.item_option_count = browse.task.option_count;
    if (!program.find.active) {
      if (browse.remaining_count == program.erase_count) {
        ShowOnlyErasedLeft(program.console);
        browse.next_step = NextStep::kSameItem;
        Reply(browse, true);
        return;
      }
      if (program.selection.Count() > 0 && program.selection.Count() == browse.target_count) {
        browse.ended = true;
        return;
      }
      if (MarkedErase(CurrentItem(program))) {
        program.item_order.MoveToEnd(program.item_count, browse.position);
        --browse.presented_count;
        browse.next_step = NextStep::kNewItem;
        return;
      }
      if (browse.automatic) {
        Select(browse);
        return;
      }
    }
  }
  ShowItem(browse, Arranged(browse));
  browse.next_step = NextStep::kSameItem;
  Reply(browse, false);
}

// The item display drawn again with the formatted question below it, in
// the arrangement the question was formatted from.
void ShowItemAndFormatted(Browse& browse, const TestQuestion& question) {
  Console& console = browse.program.console;
  ShowItem(browse, question.item);
  console.PutLine(std::string(32, '-') + "Formatted Item" + std::string(32, '-'));
  ShowFormattedQuestion(console, question);
}

// Task "1": the item formatted as the next test question, in the
// arrangement the browse showed (an item taken unseen gets its one draw
// here). Automatic selection takes it at once; manual selection shows it
// and asks.
void SelectForTest(Browse& browse) {
  WriterProgram& program = browse.program;
  Console& console = program.console;
  const int number = program.first_test_number + browse.task.test_count + program.selection.Count() - 1;
  const TestLayoutStyle style = program.test_layout_style;
  TestQuestion question;
  question.item = Arranged(browse);
  question.lines = FormatTestLines(number, question.item, style);
  if (browse.automatic) {
    WriteTestQuestion(program, question.lines, question.item.answer_key_entry);
    Take(browse);
    return;
  }
  const int row = console.CursorRow();
  console.ClearRows(row - 5 < 1 ? 1 : row - 5, row);
  std::string band;
  for (int i = 0; i < 31; ++i) band += "─";
  console.PutGlyphs(band + " Formatted Item " + band);
  console.PutLine();
  ShowFormattedQuestion(console, question);
  for (;;) {
    console.PutText("(S)elect, (R)eject, (I)tem edit, (D)ata edit, (ER)ase, (C)reate, pass <Ent>");
    const std::string reply = Capitals(console.ReadLine("  ", ReadForm::ItemWithQuestion));
    if (IsLeaveReply(reply) && LeaveBrowse(browse)) return;
    if (reply == "S") {
      WriteTestQuestion(program, question.lines, question.item.answer_key_entry);
      Take(browse);
      return;
    }
    if (reply == "R") {
      UnselectLast(program.selection);
      Reject(browse);
      return;
    }
    if (reply.empty() || reply == "ER") {
      UnselectLast(program.selection);
      if (reply == "ER") {
        CurrentItem(program).stem = "ERASE: " + CurrentItem(program).stem;
        ++program.erase_count;
        ++program.change_count;
        // The mark is no new arrangement: the item is shown again as it was.
        browse.arrangement.MarkErased(CurrentItem(program));
      }
      browse.next_step = NextStep::kSameItem;
      return;
    }
    if (reply == "I") {
      FormattedItemEditor(program, question.lines, number, style);
      ShowItemAndFormatted(browse, question);
    } else if (reply == "D") {
      // The formatted lines stay as they were built.
      EditCurrentItem(program);
      ShowItemAndFormatted(browse, question);
    } else if (reply == "C") {
      const int at = console.CursorRow();
      console.ClearRows(at - 6 < 1 ? 1 : at - 6, at);
      const ItemsCreated created = CreateItems(program);
      browse.remaining_count += created.made;
      if (created.outcome == TaskOutcome::kLeave) {
        browse.left = true;
        return;
      }
      ShowFormattedQuestion(console, question);
    }
  }
}

// How the work on one data file ended.
enum class FileEnd { kNextFile, kMenu, kLeave };

// The end of a data file in task "1": the count of the test so far, then
// another data file ("C") or the key written and the main menu ("M").
FileEnd EndTestFile(Browse& browse) {
  WriterProgram& program = browse.program;
  Console& console = program.console;
  browse.task.test_count += program.selection.Count();
  ClearWholeScreen(console);
  console.MoveCursor(8, 1);
  console.PutLine();
  console.PutGlyphs("  " + NumberText(browse.task.test_count) + "items in " +
                    program.test_file_name);
  console.PutLine();
  console.PutLine();
  std::string reply;
  while (reply != "M" && reply != "C") {
    console.PutGlyphs("  (M)enu or (C)ontinue adding to  " + program.test_file_name);
    reply = Capitals(console.ReadLine("  from new data files", ReadForm::ItemWithQuestion));
    // BYE leaves the task without the test, once the author agrees.
    if (IsLeaveReply(reply) &&
        MayLeaveTask(console, static_cast<int>(program.answer_key.size()))) {
      program.test_text.clear();
      program.answer_key.clear();
      return FileEnd::kLeave;
    }
  }
  if (reply == "C") return FileEnd::kNextFile;
  const std::string test = program.test_text + AnswerKeyText(program.first_test_number, program.answer_key);
  if (WriteAnswerKey(program) && !test.empty()) OfferTestPrint(program, test);
  return FileEnd::kMenu;
}

// One data file, from its dialogs to its end.
FileEnd BrowseDataFile(WriterProgram& program, Task& task) {
  Browse browse{program, task};
  browse.remaining_count = program.item_count;
  ClearSelection(program.selection);
  program.change_count = 0;
  // Items already marked to erase when the file is loaded count from the
  // start, so that the browse knows when only they are left.
  program.erase_count =
      CountMarkedErase(program.item_table, program.item_order, program.item_count);
  program.find = {};
  const std::optional<PresentationMode> presentation = PresentationDialog(program);
  if (!presentation) return FileEnd::kLeave;
  browse.random_sequence = *presentation == PresentationMode::RandomSequence;
  const std::optional<SelectionMode> selection = SelectionDialog(program);
  if (!selection) return FileEnd::kLeave;
  browse.automatic = *selection == SelectionMode::Automatic;
  Console& console = program.console;
  bool browsing = true;
  if (browse.automatic) {
    browse.target_count = AskTargetCount(program);
    browsing = browse.target_count != kEndTheFile;
  } else {
    browse.target_count = program.item_total;
    console.PutLine();
    console.PutLine("    One moment please.");
  }
  while (browsing && !browse.ended && !browse.left) Pass(browse);
  if (browse.left) return FileEnd::kLeave;

  WriteBack(program, WriteBackTask::kOtherTask);
  if (task.test_task) return EndTestFile(browse);
  switch (StorePool(program)) {
    case PoolOutcome::kContinue:
      return FileEnd::kNextFile;
    case PoolOutcome::kMenu:
      return FileEnd::kMenu;
    case PoolOutcome::kLeave:
      break;
  }
  return FileEnd::kLeave;
}

// Each data file in turn, until the author goes back to the main menu.
TaskOutcome BrowseDataFiles(WriterProgram& program, Task& task) {
  Console& console = program.console;
  program.pool_count = 0;
  program.current_item = 0;
  for (;;) {
    // A file with an empty heading has no items to present.
    if (program.new_file) return TaskOutcome::kGoOn;
    switch (BrowseDataFile(program, task)) {
      case FileEnd::kNextFile:
        break;
      case FileEnd::kMenu:
        return TaskOutcome::kGoOn;
      case FileEnd::kLeave:
        return TaskOutcome::kLeave;
    }
    ClearWholeScreen(console);
    console.MoveCursor(4, 20);
    console.PutLine("Enter New Data File Name");
    console.PutRule();
    TaskOutcome loaded = LoadDataFile(program);
    // Stopping here gives up the test or the pool taken so far: asked first.
    const int held = task.test_task ? static_cast<int>(program.answer_key.size())
                                    : program.pool_count;
    while (loaded == TaskOutcome::kLeave && !MayLeaveTask(console, held)) {
      loaded = LoadDataFile(program);
    }
    if (loaded == TaskOutcome::kLeave) return TaskOutcome::kLeave;
  }
}

}  // namespace

TaskOutcome RunSelectAndPool(WriterProgram& program) {
  Console& console = program.console;
  ClearWholeScreen(console);
  console.MoveCursor(2, 24);
  ShowLayout(console, program.menu_text, kSelectPoolLayout);
  if (LoadDataFile(program) == TaskOutcome::kLeave) return TaskOutcome::kLeave;
  Task task;
  return BrowseDataFiles(program, task);
}

TaskOutcome RunSelectAndFormat(WriterProgram& program) {
  Console& console = program.console;
  ClearWholeScreen(console);
  console.MoveCursor(2, 1);
  ShowLayout(console, program.menu_text, kTestFileLayout);
  if (LoadDataFile(program) == TaskOutcome::kLeave) return TaskOutcome::kLeave;
  if (TestFileDialog(program) == TaskOutcome::kLeave) return TaskOutcome::kLeave;
  Task task{true, program.option_count, 0};
  return BrowseDataFiles(program, task);
}

}  // namespace kv
