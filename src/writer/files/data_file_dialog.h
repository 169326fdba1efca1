// The data file dialog of the write program: the file prompt, the heading
// of the file named with the question whether it is the right one, the
// choice between loading and adding only (item entry), and the loading of
// the items with every item checked to be complete.
#pragma once

#include <optional>

#include "writer/state/task_outcome.h"
#include "writer/state/writer_program.h"

namespace kv {

// LoadDataFile: on return exactly one of these holds:
// - it returns TaskOutcome::kLeave: the author typed BYE, or the file has
//   no items and the task is not item entry;
// - adding_only is LoadChoice::AddingOnly (item entry only): nothing is
//   loaded; the file was checked to end with a whole item and
//   items_in_file holds its items;
// - new_file (item entry only): a file that does not exist (in a folder
//   that does), or one whose three heading lines are empty and that holds
//   nothing after them; nothing is loaded. A file with an empty heading and
//   items is loaded as any other;
// - items 1..item_count of item_table hold the file's items, item i at place i,
//   item_total = item_count, and data_file_name and the heading texts are
//   set.
// A file that exists but cannot be opened or read, a line too long to hold
// and an item that the end of the file cuts short refuse the file with a
// notice, and the prompt comes again; a missing file for the other tasks
// shows the not-found screen with the directory screen first. The file is
// closed at every return. The whole screen is the view.
TaskOutcome LoadDataFile(WriterProgram& program);

// Adding only: the whole items data_file_name holds now (200 at most),
// counted by its lines. A file whose lines do not end with a whole item
// gets the loading's "CHECK #:" notice on a cleared view, a file with less
// than a whole heading or one that cannot be read a notice below the
// screen; none is to be appended to, and none is given then.
std::optional<int> CountItemsForAdding(const WriterProgram& program);

}  // namespace kv
