// The selecting tasks: the items of a data file are presented one at a
// time, in file or random sequence, and the author selects, rejects,
// passes, edits, finds or creates them. Select and pool gathers the
// selected items of as many data files as the author likes into one data
// file; selecting and formatting makes each of them a printed test
// question, the test closed by its answer key.
#pragma once

#include "writer/state/task_outcome.h"

namespace kv {

struct WriterProgram;

// Main-menu reply 2 (task code SelectAndPool): the title and help, the
// data file dialog, then for each data file the presentation and
// selection dialogs and the browse. At the end of a data file ("E", every
// item presented, or the number asked for selected) the changes are
// written back after asking, the selected items go to the pool, and the
// author continues with another data file or goes back to the main menu
// with the pool written. BYE in a dialog leaves the task with nothing
// written (kLeave).
TaskOutcome RunSelectAndPool(WriterProgram& program);

// Main-menu reply 4 (task code TestFile): the title and help, the data
// file dialog and the test file dialog, then the same browse, each item
// taken formatted as the next test question (automatic selection takes
// it at once, manual selection shows it and asks). At the end of a data
// file the changes are written back after asking; "C" goes on with
// another data file, "M" appends the test and its answer key to the test
// file and goes back to the main menu; a test file that cannot be written
// then says why, and the main menu follows with nothing else lost.
TaskOutcome RunSelectAndFormat(WriterProgram& program);

}  // namespace kv
