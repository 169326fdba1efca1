// BYE inside a task: one rule for every prompt of a task. BYE leaves the
// task for the main menu and is never taken as a name; where items typed,
// changed or taken in the task would be lost with it, the author is asked
// first.
#pragma once

#include <string_view>

namespace kv {

class Console;
struct WriterProgram;

// "BYE" in any mix of capitals and small letters, blanks around it allowed.
bool IsLeaveReply(std::string_view reply);

// The items of rows 1..last_row of the item table that the data file on
// disk does not hold as they stand: rows added since the file was loaded
// or written (those with a stem) and rows changed since (blanks at the
// ends of a text do not count).
int UnsavedItemCount(const WriterProgram& program, int last_row);

// What BYE would lose in the running task: the unsaved items of the item
// table (up to the last row in use, items made in create mode included),
// and in the test task the questions taken for the test, in the select and
// pool task the items selected and pooled.
int UnsavedInTask(const WriterProgram& program);

// True when the task may be left: nothing is unsaved, or the author
// answers "Y" (or BYE again) to "<n> items not saved.  Leave without saving
// (Y/N)"; "N" keeps the task going. Asked from the next line.
bool MayLeaveTask(Console& console, int unsaved);

}  // namespace kv
