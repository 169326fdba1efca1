/*
 * Counts the work that leaving a task would lose and asks before it is dropped. UnsavedInTask
 * compares the held rows with the loaded file and adds what the current task has gathered.
 * MayLeaveTask turns such a count into a yes or no, without asking when it is zero.
 */
#include "writer/leave_task.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "basics/capitals.h"
#include "console/console.h"
#include "basics/reply_words.h"
#include "basics/text_trim.h"
#include "basics/using_template.h"
#include "writer/writer_program.h"

namespace kv {

namespace {

// Cells before kStem are not compared; on_disk must have at least as many cells as row.
bool SameTexts(const ItemRow& row, const ItemRow& on_disk) {
  for (std::size_t c = kStem; c < row.size(); ++c) {
    if (WithoutTrailingBlanks(row[c]) != WithoutTrailingBlanks(on_disk[c])) return false;
  }
  return true;
}

}  // namespace

bool IsLeaveReply(std::string_view reply) { return IsBye(TrimBlanks(reply)); }

int UnsavedItemCount(const WriterProgram& program, int last_row) {
  const LoadedDataFile& on_disk = program.loaded_file;
  // Row 0 is skipped, so a table of size 11 gives rows 1 to 10 at most, even if last_row is
  // higher.
  const int rows = std::min(last_row, static_cast<int>(program.item_table.size()) - 1);
  int unsaved = 0;
  for (int r = 1; r <= rows; ++r) {
    const ItemRow& row = program.item_table[static_cast<std::size_t>(r)];
    if (r <= on_disk.RowCount()) {
      if (!SameTexts(row, on_disk.rows[static_cast<std::size_t>(r)])) ++unsaved;
    } else if (!WithoutLeadingBlanks(row[kStem]).empty()) {
      // A row past the loaded ones counts only once its stem holds more than blanks.
      ++unsaved;
    }
  }
  return unsaved;
}

int UnsavedInTask(const WriterProgram& program) {
  // The larger of the two is the limit: with item_total 10 and current_item 11, row 11 is looked
  // at too.
  int unsaved = UnsavedItemCount(program, std::max(program.item_total, program.current_item));
  if (program.task_code == TaskCode::TestFile) {
    unsaved += static_cast<int>(program.answer_key.size());
  } else if (program.task_code == TaskCode::SelectAndPool) {
    // A negative selected_count counts as zero: 2 unsaved rows, pool_count 3 and selected_count -1
    // give 5.
    unsaved += program.pool_count + std::max(0, program.selected_count);
  }
  return unsaved;
}

bool MayLeaveTask(Console& console, int unsaved) {
  if (unsaved <= 0) return true;
  if (console.CursorColumn() > 1) console.PutLine();
  for (;;) {
    const std::string reply = Capitals(TrimBlanks(console.ReadLine(
        NumberText(unsaved) + "items not saved.  Leave without saving (Y/N)",
        ReadForm::ItemWithQuestion)));
    // A second BYE at this question means yes; an empty reply asks again.
    if (reply == "Y" || reply == "BYE") return true;
    if (reply == "N") return false;
  }
}

}  // namespace kv
