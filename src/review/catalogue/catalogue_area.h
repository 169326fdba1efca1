// The small full-screen text area of the catalogue editor: the common path
// (one line) or an entry (the path and file name line and five description
// lines). The text operations work on the area's lines alone, so they can be
// tried without a screen; EditArea runs them key by key on the console.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kv {

class Console;

// Every line ends with one blank, which counts in its length; the cursor
// position runs from 1 to the length (the length is "on the final blank").
struct CatalogueArea {
  int top_row = 1;                // the screen row of line 1
  int width = 60;                 // W
  std::vector<std::string> lines;  // n = lines.size(), at least 1
  int line = 1;                   // k, from 1
  int position = 1;               // c, from 1
  int first_line_offset = 0;      // screen column = position + offset
  int other_line_offset = 2;
  bool overwrite = false;
  bool formatted = false;

  int LineCount() const { return static_cast<int>(lines.size()); }
  std::string& Current() { return lines[static_cast<std::size_t>(line - 1)]; }
  const std::string& Current() const { return lines[static_cast<std::size_t>(line - 1)]; }
  int CurrentLength() const { return static_cast<int>(Current().size()); }
  int Offset(int k) const { return k == 1 ? first_line_offset : other_line_offset; }
};

// The common path area: one line, 66 wide, standing at column 15 of `row`.
CatalogueArea CommonPathArea(int row, const std::string& path);
// An entry's area: six lines from row 10, 60 wide, descriptions two
// columns in. `entry_lines` are the entry's six lines as held.
CatalogueArea EntryArea(const std::vector<std::string>& entry_lines);

// A text with the blanks at its end removed, and the same with one blank
// put back (how every area line is held).
std::string WithoutTrailingBlanks(std::string text);
std::string WithOneTrailingBlank(const std::string& text);

// Cuts a line that is longer than `width` at the last blank at or before
// position `width` (the blank stays with the first part). Without such a
// blank the first part is the first width - 1 characters and a blank.
// Returns the first part and the cut-off rest.
std::pair<std::string, std::string> CutLine(const std::string& text, int width);

// Cursor keys of the area.
void MoveUp(CatalogueArea& area);
void MoveDown(CatalogueArea& area);
void MoveHome(CatalogueArea& area);
void MoveEnd(CatalogueArea& area);
void MoveLeft(CatalogueArea& area);
void MoveRight(CatalogueArea& area);
// Delete: from a line's end first to the start of the following lines,
// then removes the character at the cursor (never a line's final blank).
void DeleteAtCursor(CatalogueArea& area);
// Backspace: from a line's start first to the end of the line above, then
// removes the character before the cursor.
void DeleteBeforeCursor(CatalogueArea& area);
// Insert: overwrite on (only before a line's end) or off.
void ToggleOverwrite(CatalogueArea& area);

// Enters a typed character at the cursor, in overwrite or insert mode, and
// wraps overflowing description lines. Returns the number of beeps to
// sound: 3 when the character is refused (first or last line full), 2 when
// the last line of an entry grows past W - 10, else 0.
int TypeCharacter(CatalogueArea& area, char ch);

// Word wrap from line `from` down: a description line longer than W is cut
// (CutLine) and the cut-off words go in front of the next line, as long as
// lines overflow. The last line keeps whatever reaches it. The cursor stays
// on its character.
void WrapLines(CatalogueArea& area, int from);

// Re-flows the description (lines 2 to n): joins them, and cuts the joined
// text into lines of at most W from line 2 on; what does not fit in the
// lines before the last stays whole on the last line; lines left over
// become single blanks. The cursor goes to the end of the last line.
void FormatDescription(CatalogueArea& area);

// Writes a text from the file into the cells of one row from `column` on:
// control codes are shown, not acted on, and nothing passes column 80.
void ShowPlainText(Console& console, int row, int column, const std::string& text);

// Runs the area on the console, one key at a time, until the user leaves
// it (Enter on a one-line area, a second Enter on the bottom line after
// formatting, or Escape). The area's lines then hold the edited text.
void EditArea(Console& console, CatalogueArea& area);

}  // namespace kv
