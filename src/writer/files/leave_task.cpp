/*
 * Counts what leaving a task would lose and asks the author before it is lost. UnsavedInTask takes
 * the count of UnsavedItemCount and adds what the test or pool task holds besides; MayLeaveTask
 * turns such a count into a yes or no.
 */
#include "writer/files/leave_task.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "basics/capitals.h"
#include "basics/reply_words.h"
#include "basics/text_trim.h"
#include "basics/using_template.h"
#include "console/console.h"
#include "writer/state/writer_program.h"

namespace kv {

bool IsLeaveReply(std::string_view reply) { return IsBye(TrimBlanks(reply)); }

int UnsavedItemCount(const WriterProgram& program, int last_row) {
  const LoadedDataFile& on_disk = program.loaded_file;
  // Keeps ItemAt inside the table when last_row lies past its end.
  const int rows = std::min(last_row, program.item_table.Size());
  int unsaved = 0;
  for (int r = 1; r <= rows; ++r) {
    const QuestionItem& item = program.item_table.ItemAt(r);
    // Rows are matched by number: with 10 items on disk and 12 rows, rows 1 to 10 are compared and
    // 11 and 12 count only if their stem is not blank.
    if (r <= on_disk.ItemCount()) {
      if (!SameAsOnDisk(item, on_disk.items.ItemAt(r))) ++unsaved;
    } else if (!WithoutLeadingBlanks(item.stem).empty()) {
      ++unsaved;
    }
  }
  return unsaved;
}

int UnsavedInTask(const WriterProgram& program) {
  int unsaved = UnsavedItemCount(program, std::max(program.item_total, program.current_item));
  if (program.task_code == TaskCode::TestFile) {
    unsaved += static_cast<int>(program.answer_key.size());
  } else if (program.task_code == TaskCode::SelectAndPool) {
    unsaved += program.pool_count + program.selection.Count();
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
    // Any other reply, an empty one included, asks again.
    if (reply == "Y" || reply == "BYE") return true;
    if (reply == "N") return false;
  }
}

}  // namespace kv
