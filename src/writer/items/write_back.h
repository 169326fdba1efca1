// Writing the data file back: the items of the item table made permanent,
// either by putting a new file whole in place of the old one or, for item
// entry's (A)dding only, by appending the new items to it.
#pragma once

#include <string_view>
#include <vector>

#include "questions/question_file.h"
#include "writer/state/writer_program.h"

namespace kv {

class Console;

// Item entry writes without asking; every other task asks first.
enum class WriteBackTask { kItemEntry, kOtherTask };

enum class WriteBackResult {
  kNothingToWrite,  // item_total is 0, or for another task change_count is 0
  kDeclined,        // "N" to "Make changes permanent (Y/N)": the counts are 0, nothing written
  kKeptUnchanged,   // the author kept the file as it stands (it was loaded cut short,
                    // another version was saved since it was loaded, or items added
                    // to a code page 437 file hold letters it cannot and the file was
                    // not to become UTF-8): nothing written, the counts kept
  kWritten,         // the file holds the items; change_count and erase_count are 0
  kFailed,          // the write failed and was reported: the file is as it was, the
                    // items and the counts are kept
};

// WriteBack: writes rows 1..item_total of the item table to data_file_name
// by the writing rules (erased rows and rows without a stem are left out).
// For another task with changes it first shows change_count, "Items
// changed in data file " and the last 12 characters of the file name, and
// asks "Make changes permanent (Y/N)" until the reply is Y or N. Item entry
// adding only (LoadChoice::AddingOnly) appends the rows without a heading,
// in one write, in the file's encoding; when the file is code page 437 and
// the rows hold text it has no form for, it asks "Write the whole file as
// UTF-8 (Y/N)" until Y or N: Y replaces the file whole by its text in
// UTF-8 and the rows, N writes nothing. Otherwise the heading texts and the rows replace the file whole. A file
// that was loaded cut short is rewritten only when the author says so
// (the default keeps it). A file changed on the disk since it was loaded
// is replaced only when the author says so, or the items go to another
// file, which then is the data file (AskChangedFile). A field that is as
// it was loaded, apart from trailing blanks, is written as the file held
// it, and when nothing at all differs from the file as loaded the file is
// left untouched, so it stays byte for byte as it was. A failed write
// shows its condition on a cleared screen and waits for Enter; the cursor
// is then at column 1 below it.
WriteBackResult WriteBack(WriterProgram& program, WriteBackTask task);

// Asked when text that is to join a code page 437 file holds letters the
// code page has no form for: "Write the whole file as UTF-8 (Y/N)", until
// the reply is Y or N (true for Y). For N, `kept` says what stays as it
// was, on the line below.
bool AskWholeFileAsUtf8(Console& console, std::string_view kept);

}  // namespace kv
