// The data file dialog: which file, is it the right one, load it or only
// add to it, and the loading itself.
//
// The file is read twice: its heading first, so that the author can confirm
// the file before anything is loaded, then as a whole by the question-file
// reader, which draws the loading screen through its observer. Each reading
// opens and closes the file itself, so no return leaves it open.
#include "writer/files/data_file_dialog.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "basics/capitals.h"
#include "basics/file_condition.h"
#include "basics/file_helpers.h"
#include "basics/text_trim.h"
#include "basics/using_template.h"
#include "console/console.h"
#include "console/wrap_print.h"
#include "questions/question_file.h"
#include "writer/files/changed_file.h"
#include "writer/files/dos_screen.h"
#include "writer/files/writer_loading_screen.h"

namespace kv {

namespace {

constexpr int kPromptColumn = 14;
constexpr int kHeadingLines = 3;

// How the heading of the named file came in.
enum class HeadingRead {
  kRead,     // the heading is held (the file may have fewer lines)
  kMissing,  // no such file in a folder that exists
  kRefused,  // the file cannot be used; the notice is shown
};

// The answer to "Is this the correct file (Y/N)".
enum class Confirmation { kAccepted, kAnotherFile, kBye };

// The file prompt, asked again until it gets a name. The file handed over
// by the review program is the default the first time; it is used up by
// the first reply whatever that reply is.
std::string AskFileName(WriterProgram& program) {
  Console& console = program.console;
  for (;;) {
    const std::string default_name(TrimBlanks(program.block.file_hand_over));
    console.PutLine();
    console.TabTo(kPromptColumn);
    console.PutLine("Enter path and file name: \\PATH\\XXXXXXXX.XXX (or BYE)");
    console.PutText(std::string(24, ' '));
    std::optional<std::string_view> shown;
    if (!default_name.empty()) shown = default_name;
    const std::string reply =
        console.ReadLine(std::string(13, ' '), ReadForm::ItemWithQuestion, shown);
    console.SetCursorVisible(CursorMode::Block);
    program.block.file_hand_over.clear();
    std::string name(TrimBlanks(reply));
    if (name.empty()) name = default_name;
    if (!name.empty()) return name;
  }
}

// A notice under what the screen shows, before the file prompt comes again.
void ShowRefusal(Console& console, const std::string& notice) {
  if (console.CursorColumn() > 1) console.PutLine();
  console.PutLine();
  console.TabTo(kPromptColumn);
  console.PutGlyphs(notice);
  console.PutLine();
}

// What a condition met while reading the file says about it.
std::string ReadingRefusal(const std::string& name, const FileError& error) {
  if (error.Condition() == FileCondition::BufferOverflow) {
    return name + " could not be loaded: a line is too long.";
  }
  return name + " could not be read: " + ConditionDescription(error.Condition());
}

// The three heading lines into the program's heading texts (lines the file
// lacks stay empty); a title that begins with a control code loses it.
// `lines_after` tells whether the file goes on after its heading.
HeadingRead ReadHeading(WriterProgram& program, bool& lines_after) {
  const std::string& name = program.data_file_name;
  TextFileLines read;
  try {
    read = ReadTextLines(program.files, name, kHeadingLines + 1);
  } catch (const FileError& error) {
    if (error.Condition() == FileCondition::FileNotFound) return HeadingRead::kMissing;
    ShowRefusal(program.console,
                name + " could not be opened: " + ConditionDescription(error.Condition()));
    return HeadingRead::kRefused;
  }
  if (read.failure) {
    ShowRefusal(program.console, ReadingRefusal(name, *read.failure));
    return HeadingRead::kRefused;
  }
  lines_after = read.lines.size() > kHeadingLines;
  TakeFileLinesAsUtf8(read.lines);
  read.lines.resize(kHeadingLines);
  program.file_title = read.lines[0];
  program.file_author_date = read.lines[1];
  program.file_comments = read.lines[2];
  if (!program.file_title.empty() && static_cast<unsigned char>(program.file_title.front()) < 32) {
    program.file_title.erase(0, 1);
  }
  return HeadingRead::kRead;
}

// The file name and the three heading texts, each wrapped in the heading
// layout from column 26.
void ShowHeading(const WriterProgram& program) {
  Console& console = program.console;
  console.ClearView();
  console.MoveCursor(2, 1);
  console.PutLine();
  console.PutLine();
  console.TabTo(10);
  console.PutText("File Name:      ");
  console.PutGlyphs(program.DataFileTail());
  console.PutLine();
  console.PutLine();
  console.PutRule();
  console.PutLine();
  console.PutLine();
  const std::pair<const char*, const std::string*> lines[] = {
      {"Title:          ", &program.file_title},
      {"Author & Date:  ", &program.file_author_date},
      {"Comments:       ", &program.file_comments},
  };
  for (const auto& [label, text] : lines) {
    console.TabTo(10);
    console.PutText(label);
    WrapPrint(console, *text, kHeadingWrap);
  }
  console.PutLine();
}

Confirmation AskCorrectFile(Console& console) {
  console.PutRule();
  console.PutLine();
  const std::string reply = Capitals(
      console.ReadLine("         Is this the correct file (Y/N)", ReadForm::ItemWithQuestion, "Y"));
  console.SetCursorVisible(CursorMode::Block);
  if (reply == "N") return Confirmation::kAnotherFile;
  console.ClearView();
  if (reply == "BYE") return Confirmation::kBye;
  return Confirmation::kAccepted;
}

// Item entry's choice: load the file, or only add new items to its end;
// none for BYE. Any reply but "A" loads.
std::optional<LoadChoice> AskLoadChoice(const WriterProgram& program) {
  Console& console = program.console;
  console.MoveCursor(5, 1);
  console.PutRule();
  console.PutLine();
  console.PutLine();
  console.TabTo(16);
  console.PutLine("Adding saves on disk access time, however,");
  console.TabTo(16);
  console.PutLine("CAUTION:  All questions over" + NumberText(kItemLimit) + "will not reload.");
  console.PutLine();
  console.PutRule();
  console.PutLine();
  console.TabTo(16);
  console.PutText("(L)oad file or (A)dding only");
  const std::string shown = ChoiceLetter(program.load_choice);
  std::string reply = Capitals(console.ReadLine("", ReadForm::ItemWithQuestion, shown));
  console.SetCursorVisible(CursorMode::Block);
  if (reply.empty()) reply = shown;
  if (reply == "BYE") return std::nullopt;
  return ChoiceFromLetter<LoadChoice>(reply).value_or(LoadChoice::Load);
}

// The loading screen and the items into the item table. None when the
// file is refused (nothing of it is kept) and the prompt is to come again;
// a file without items leaves every task but item entry.
std::optional<TaskOutcome> LoadItems(WriterProgram& program) {
  Console& console = program.console;
  console.ClearView();
  WriterLoadingScreen screen(console);
  screen.ShowFrame(program.data_file_name);
  EditorReadResult read;
  try {
    read = ReadQuestionFile(program.data_file_name, program.files, program.text_space, screen);
  } catch (const FileError& error) {
    ShowRefusal(console, ReadingRefusal(program.data_file_name, error));
    return std::nullopt;
  }
  if (read.cut_short_lines > 0) {
    screen.ShowCutShort(read.cut_short_lines);
    return std::nullopt;
  }
  const int count = std::min(static_cast<int>(read.items.size()), kItemLimit);
  for (int i = 1; i <= count; ++i) {
    program.item_table.ItemAt(i) = read.items[static_cast<std::size_t>(i - 1)];
    program.item_order.Put(i, i);
  }
  program.item_count = count;
  program.item_total = count;
  program.loaded_file.heading = read.heading;
  // The heading as the reader took it: the file is decoded as a whole, so
  // an unchanged file matches what was loaded.
  program.file_title = read.heading.title;
  program.file_author_date = read.heading.author_date;
  program.file_comments = read.heading.comments;
  program.loaded_file.held = true;
  read.items.resize(static_cast<std::size_t>(count));
  program.loaded_file.items.Assign(std::move(read.items));
  program.loaded_file.stem_breaks.assign(read.stem_breaks.begin(),
                                         read.stem_breaks.begin() + count);
  program.loaded_file.cut_short_at = read.item_limit_reached || read.text_space_low ? count : 0;
  program.loaded_file.encoding = read.encoding;
  screen.ShowLoaded(count);
  if (count == 0 && program.task_code != TaskCode::CreateAndEnter) {
    screen.ShowNoItems();
    return TaskOutcome::kLeave;
  }
  return TaskOutcome::kGoOn;
}

// The not-found screen for the tasks that need an existing file, with the
// directory screen under it; the prompt follows below unless BYE was typed.
TaskOutcome ShowNotFound(WriterProgram& program) {
  Console& console = program.console;
  console.SetView(1, 24);
  console.ClearView();
  console.PutLine();
  console.PutLine();
  console.TabTo(19);
  console.PutGlyphs(program.data_file_name);
  console.PutLine(" was not found.");
  console.PutLine();
  console.PutRule();
  console.PutLine();
  console.PutLine();
  console.TabTo(19);
  console.PutLine("Do one of the following to find or fix it.");
  console.PutLine();
  console.PutRule();
  console.PutLine();
  if (DosScreen(program) == TaskOutcome::kLeave) return TaskOutcome::kLeave;
  const int row = std::max(console.CursorRow() - 1, 1);
  console.MoveCursor(row, 1);
  console.PutText(std::string(79, ' '));
  console.MoveCursor(row, 1);
  return TaskOutcome::kGoOn;
}

// The notice for a file that adding only may not append to: its heading
// is not whole, so new items would not stand on the lines of items.
void ShowHeadingShort(Console& console, const std::string& name) {
  ShowRefusal(console, name + " has less than three heading lines;");
  console.TabTo(kPromptColumn);
  console.PutLine("(L)oad it to add items.");
}

// What a new file name starts from: nothing loaded, no heading.
void ForgetDataFile(WriterProgram& program) {
  program.item_count = 0;
  program.item_order.Clear();
  program.adding_only = LoadChoice::Load;
  program.file_title.clear();
  program.file_author_date.clear();
  program.file_comments.clear();
  program.new_file = false;
  program.items_in_file = 0;
  program.loaded_file = {};
}

}  // namespace

std::optional<int> CountItemsForAdding(const WriterProgram& program) {
  const std::string& name = program.data_file_name;
  std::size_t lines = 0;
  std::optional<FileError> failure;
  try {
    failure = ForEachTextLine(program.files, name, [&lines](std::string&) {
      ++lines;
      return true;
    });
  } catch (const FileError& error) {
    failure = error;
  }
  if (failure) {
    ShowRefusal(program.console, ReadingRefusal(name, *failure));
    return std::nullopt;
  }
  if (lines < kHeadingLines) {
    ShowHeadingShort(program.console, name);
    return std::nullopt;
  }
  const std::size_t item_lines = lines - kHeadingLines;
  if (item_lines % kLinesPerItem != 0) {
    Console& console = program.console;
    console.ClearView();
    WriterLoadingScreen screen(console);
    screen.ShowFrame(name);
    screen.ShowCutShort(static_cast<int>(item_lines % kLinesPerItem));
    return std::nullopt;
  }
  return static_cast<int>(std::min<std::size_t>(item_lines / kLinesPerItem, kItemLimit));
}

TaskOutcome LoadDataFile(WriterProgram& program) {
  program.EmptyItemTable();
  for (;;) {
    const std::string reply = AskFileName(program);
    if (reply == "bye" || reply == "BYE") {
      program.data_file_name.clear();
      return TaskOutcome::kLeave;
    }
    program.data_file_name = reply;
    ForgetDataFile(program);
    StampDataFile(program);

    bool lines_after = false;
    switch (ReadHeading(program, lines_after)) {
      case HeadingRead::kRefused:
        continue;
      case HeadingRead::kMissing:
        if (program.task_code == TaskCode::CreateAndEnter) {
          program.new_file = true;
          return TaskOutcome::kGoOn;
        }
        if (ShowNotFound(program) == TaskOutcome::kLeave) return TaskOutcome::kLeave;
        continue;
      case HeadingRead::kRead:
        break;
    }

    ShowHeading(program);
    // Item entry gives a file with an empty heading its heading as a new
    // file, unless the file holds lines after it: those are the author's
    // items, loaded as any other file's (the heading may stay empty).
    if (program.task_code == TaskCode::CreateAndEnter && !lines_after &&
        program.file_title.empty() && program.file_author_date.empty() &&
        program.file_comments.empty()) {
      program.new_file = true;
      return TaskOutcome::kGoOn;
    }
    switch (AskCorrectFile(program.console)) {
      case Confirmation::kAnotherFile:
        continue;
      case Confirmation::kBye:
        return TaskOutcome::kLeave;
      case Confirmation::kAccepted:
        break;
    }

    if (program.task_code == TaskCode::CreateAndEnter) {
      const std::optional<LoadChoice> choice = AskLoadChoice(program);
      if (!choice) return TaskOutcome::kLeave;
      if (*choice == LoadChoice::AddingOnly) {
        // New items go on after the last whole item: a file cut short
        // would shift every one of them, so it is refused.
        const std::optional<int> held = CountItemsForAdding(program);
        if (!held) continue;
        program.adding_only = LoadChoice::AddingOnly;
        program.items_in_file = *held;
        return TaskOutcome::kGoOn;
      }
    }

    if (const std::optional<TaskOutcome> loaded = LoadItems(program)) return *loaded;
  }
}

}  // namespace kv
