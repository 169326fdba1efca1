// Writing the data file back: asking whether to make the changes permanent,
// warning before a rewrite would drop items that were never loaded, and one
// safe write that leaves the old file whole when it fails.
#include "writer/write_back.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "console/capitals.h"
#include "console/console.h"
#include "console/file_condition.h"
#include "console/text_trim.h"
#include "console/using_template.h"
#include "writer/item_rows.h"

namespace kv {

namespace {

constexpr int kFirstColumn = kStem;
constexpr int kLastColumn = 8;

// The row is as it was loaded, apart from blanks at the ends of its
// columns (showing an item gives every field one trailing blank).
bool SameAsLoaded(const ItemRow& row, const ItemRow& loaded) {
  for (int c = kFirstColumn; c <= kLastColumn; ++c) {
    const auto i = static_cast<std::size_t>(c);
    if (WithoutTrailingBlanks(row[i]) != WithoutTrailingBlanks(loaded[i])) return false;
  }
  return true;
}

const ItemRow* LoadedRow(const WriterProgram& program, int row) {
  if (row > program.loaded_file.RowCount()) return nullptr;
  return &program.loaded_file.rows[static_cast<std::size_t>(row)];
}

QuestionHeading HeadingHeld(const WriterProgram& program) {
  return {program.file_title, program.file_author_date, program.file_comments};
}

// Nothing differs from the file as it was loaded: the same heading and the
// same rows, each as loaded.
bool AsLoaded(const WriterProgram& program) {
  const LoadedDataFile& loaded = program.loaded_file;
  if (loaded.RowCount() != program.item_total || loaded.heading != HeadingHeld(program)) {
    return false;
  }
  for (int row = 1; row <= program.item_total; ++row) {
    const ItemRow& held = program.item_table[static_cast<std::size_t>(row)];
    if (!SameAsLoaded(held, *LoadedRow(program, row))) return false;
  }
  return true;
}

// "Make changes permanent (Y/N)", asked until the reply is Y or N.
bool AskMakePermanent(WriterProgram& program) {
  Console& console = program.console;
  console.PutGlyphs(NumberText(program.change_count) + "Items changed in data file " +
                    program.DataFileTail());
  console.PutLine();
  console.PutLine();
  for (;;) {
    const std::string reply =
        Capitals(console.ReadLine("Make changes permanent (Y/N)", ReadForm::ItemWithQuestion));
    if (reply == "Y") return true;
    if (reply == "N") return false;
  }
}

// A file loaded cut short loses the items that were not loaded when it is
// rewritten: only "Y" rewrites it, the default keeps it.
bool AskRewriteCutShort(WriterProgram& program) {
  Console& console = program.console;
  const int loaded = program.loaded_file.cut_short_at;
  if (console.CursorColumn() > 1) console.PutLine();
  console.PutLine();
  console.PutGlyphs("  Only the first" + NumberText(loaded) + "items of " +
                    program.DataFileTail() + " were loaded;");
  console.PutLine();
  console.PutLine("  rewriting it now loses every item after item" + NumberText(loaded));
  const std::string reply = Capitals(
      console.ReadLine("  Rewrite the file anyway (Y/N)", ReadForm::ItemWithQuestion, "N"));
  console.SetCursorVisible(CursorMode::Block);
  return reply == "Y";
}

void ShowWriteFailure(WriterProgram& program, const FileError& error) {
  Console& console = program.console;
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(10, 10);
  console.PutGlyphs(program.data_file_name + " could not be written: " +
                    ConditionDescription(error.Condition()) + ".");
  console.MoveCursor(11, 10);
  console.PutText("The data file is kept as it was; every item is still held.");
  console.MoveCursor(13, 10);
  console.PutText(kContinueText);
  console.ReadLine("", ReadForm::ItemWithQuestion);
}

// After a rewrite the file holds these items: they are what a later
// write-back compares with, as long as every row was written (none erased
// or without a stem), so that the rows still match the file's items.
void RememberWritten(WriterProgram& program, const std::vector<QuestionItem>& items) {
  LoadedDataFile& loaded = program.loaded_file;
  loaded = {};
  const std::size_t written = QuestionFileLines({}, items, false).size() / kLinesPerItem;
  if (written != items.size()) return;
  loaded.heading = HeadingHeld(program);
  loaded.rows.resize(items.size() + 1);
  for (std::size_t i = 0; i < items.size(); ++i) loaded.rows[i + 1] = RowFromItem(items[i]);
}

}  // namespace

std::vector<QuestionItem> ItemsToWrite(const WriterProgram& program) {
  std::vector<QuestionItem> items;
  const int last_row =
      std::min(program.item_total, static_cast<int>(program.item_table.size()) - 1);
  for (int r = 1; r <= last_row; ++r) {
    const ItemRow& row = program.item_table[static_cast<std::size_t>(r)];
    QuestionItem item = ItemFromRow(row);
    const ItemRow* loaded = LoadedRow(program, r);
    if (loaded != nullptr && SameAsLoaded(row, *loaded)) item.stem = (*loaded)[kStem];
    items.push_back(std::move(item));
  }
  return items;
}

WriteBackResult WriteBack(WriterProgram& program, WriteBackTask task) {
  if (program.item_total <= 0) return WriteBackResult::kNothingToWrite;
  if (task == WriteBackTask::kOtherTask) {
    if (program.change_count == 0) return WriteBackResult::kNothingToWrite;
    if (!AskMakePermanent(program)) {
      program.change_count = 0;
      program.erase_count = 0;
      return WriteBackResult::kDeclined;
    }
  }

  const bool appending = task == WriteBackTask::kItemEntry && program.adding_only == "A";
  if (!appending) {
    if (AsLoaded(program)) {
      program.change_count = 0;
      program.erase_count = 0;
      return WriteBackResult::kWritten;
    }
    if (program.loaded_file.cut_short_at > 0 && !AskRewriteCutShort(program)) {
      return WriteBackResult::kKeptUnchanged;
    }
  }

  const std::vector<QuestionItem> items = ItemsToWrite(program);
  try {
    WriteQuestionFile(program.data_file_name, HeadingHeld(program), items, appending,
                      program.files);
  } catch (const FileError& error) {
    ShowWriteFailure(program, error);
    return WriteBackResult::kFailed;
  }
  if (!appending) RememberWritten(program, items);
  program.change_count = 0;
  program.erase_count = 0;
  return WriteBackResult::kWritten;
}

}  // namespace kv
