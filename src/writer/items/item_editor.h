// The Question Data Editor: the full-screen editor in which the write
// program enters and changes an item. The item stands as a column of
// wrapped lines under the field tags "<Q1> " to "<W4> ", the label of the
// caret's field in reverse video on row 23 and the active keys on row 24.
// The lines and their rules are ItemLines (item_lines.h); this draws them
// and runs the keys. Each key redraws only the caret's line (and the lines
// below it after a wrap that adds one); only a re-wrap and the finish
// prompt draw the item again.
#pragma once

#include <string_view>

namespace kv {

struct WriterProgram;

// How DisplayItem shows the item.
enum class ItemDisplay {
  Editor,   // the whole editor screen, and the lines made ready for editing
  Compact,  // only the item, from the cursor row, at most 8 lines (the move
            // command's display); nothing else changes
};

// Whose item the editor has: Esc drops a new item, and gives an existing
// one back as it was.
enum class EditedItem { New, Existing };

// How the editor was left.
enum class EditorExit { Finished, Discarded };

// Draws row CurrentItem. Editor: rows 2 to 24 are cleared (row 1 keeps what
// the caller put there), "Question Data Editor" at row 2 column 28, a rule,
// the fields from row 4 with their tags at column 1 and their text from
// column 7, laid out 70 wide; each field's text is stored back right-trimmed
// with one blank. Then a rule, the active keys at row 24 column 7, the caret
// on line 1 (Block cursor at row 4 column 7), typing wraps at 50, and the
// field label. The row as it was is kept, for Esc and for the fields the
// author leaves alone. Leaves the view rows 4 to 24.
void DisplayItem(WriterProgram& program, ItemDisplay display = ItemDisplay::Editor);

// Lays out `text` as the lines of field `field` after the lines in use, at
// the editor's width (program.editor.width), and prints them from the
// cursor row at `column`, each line ended. The caller prints the tag first.
void LayoutField(WriterProgram& program, int field, std::string_view text, int column);

// Sets CurrentField from the caret's line and draws row 23: a rule, and at
// column 10 in reverse video the field's label (item mode, or a tabular
// formatted question; none for a string one); the cursor goes back to the
// caret.
void ShowFieldLabel(WriterProgram& program);

// The key loop over program.editor as DisplayItem (or, in formatted mode,
// the caller) left it, until Enter ends editing or Esc leaves it. Item mode
// writes the lines back into the row on every normal end. Esc sets the
// discard flag; for a new item it empties the row and takes CurrentItem
// back by one; for an existing item it puts the row back as it was and
// keeps CurrentItem. Overwrite is off and the cursor a Block on return.
EditorExit RunEditor(WriterProgram& program, EditedItem item);

// Edits the existing row CurrentItem: DisplayItem, RunEditor, then
// ChangeCount + 1, and EraseCount + 1 when the stem now begins with
// "ERASE:" and did not, - 1 when it did and does not. An item given back
// with Esc is unchanged and counts nothing.
EditorExit EditCurrentItem(WriterProgram& program);

}  // namespace kv
