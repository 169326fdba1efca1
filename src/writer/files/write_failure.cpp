/*
 * Tells the author that a file could not be written and why, on a view it clears itself, and
 * returns only when the prompt is answered.
 */
#include "writer/files/write_failure.h"

#include <string>

#include "basics/file_condition.h"
#include "console/console.h"
#include "writer/state/writer_program.h"

namespace kv {

void ShowWriteFailure(Console& console, std::string_view name, const FileError& error,
                      std::string_view kept) {
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(10, 10);
  console.PutGlyphs(std::string(name) + " could not be written: " +
                    ConditionDescription(error.Condition()) + ".");
  int last_row = 10;
  if (!kept.empty()) {
    console.MoveCursor(++last_row, 10);
    console.PutText(kept);
  }
  // With `kept` shown last_row is 11 and the prompt stands at row 13; without it, at row 12.
  console.MoveCursor(last_row + 2, 10);
  console.PutText(kContinueText);
  console.ReadLine("", ReadForm::ItemWithQuestion);
}

}  // namespace kv
