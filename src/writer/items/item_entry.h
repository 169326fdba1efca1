// Item entry: the author names a data file (and gives a new one its
// heading), then enters items one after another in the Question Data
// Editor. Between items a one-line command prompt offers stopping,
// finding, editing, erasing and the next item; stopping writes the items
// back to the data file. The same loop, in create mode, makes new items
// for the selecting browse.
#pragma once

#include "writer/state/task_outcome.h"

namespace kv {

struct WriterProgram;

// Main-menu reply 1 (task code CreateAndEnter): the title and help, the
// data file dialog, then one of three starts: adding only (nothing is
// loaded; "S" appends the new items), a file with items (its last item is
// shown and the command prompt comes first) or a new file (the heading
// dialog). "S" ends the task with the items written, its closing line in
// sight for a pause; a new file without items is not written, and the
// screen says so. BYE anywhere leaves it with nothing written, once the
// author agrees to lose the items not saved. Adding only keeps the file
// within 200 items and counts it again before appending. Returns to the
// main menu either way; kLeave says the task was left by BYE.
TaskOutcome RunItemEntry(WriterProgram& program);

// Create mode, for the selecting browse: new items are made from row
// item_total + 1 on, straight into the editor, with no file dialog and no
// heading. Each item made is put at the end of the presentation order
// (item_count + 1). The prompt between items is "(R)eturn to Select or
// Format, or press <ENTER> to create"; only "R" and the empty reply are
// taken. "R" sets item_total to the last row made, puts current_item and
// last_item back as they were, clears the screen and returns; BYE leaves
// the task at once. Gives the number of items made, which the browse adds
// to the items it has still to present.
struct ItemsCreated {
  int made = 0;
  TaskOutcome outcome = TaskOutcome::kGoOn;
};
ItemsCreated CreateItems(WriterProgram& program);

}  // namespace kv
