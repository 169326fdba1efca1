// The small full-screen text area of the catalogue editor: the common path
// (one line) or an entry (the path and file name line and five description
// lines). The line and caret rules are the shared text-line core; the area
// adds the catalogue's own: its widths and columns, which lines are full
// at W - 1, the word wrap into the next line and the re-flow of the
// description. Widths count screen columns and the caret's position
// characters (text_lines.h). The text operations work on the area's lines
// alone, so they can be tried without a screen; EditArea runs them key by
// key on the console.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/text_lines.h"

namespace kv {

class Console;

// The lines and caret (k is `line`, c is `position`) with what the
// catalogue adds: the screen place and the width W.
struct CatalogueArea : TextLines {
  int top_row = 1;                // the screen row of line 1
  int width = 60;                 // W
  int first_line_offset = 0;      // screen column = position + offset
  int other_line_offset = 2;
  bool formatted = false;

  int Offset(int k) const { return k == 1 ? first_line_offset : other_line_offset; }
};

// The common path area: one line, 66 wide, standing at column 15 of `row`.
CatalogueArea CommonPathArea(int row, const std::string& path);
// An entry's area: six lines from row 10, 60 wide, descriptions two
// columns in. `entry_lines` are the entry's six lines as held.
CatalogueArea EntryArea(const std::vector<std::string>& entry_lines);

// Cuts a line that is wider than `width` columns at the last blank within
// the width (the blank stays with the first part). Without such a blank
// the first part is the characters that fit in width - 1 columns and a
// blank. Returns the first part and the cut-off rest.
std::pair<std::string, std::string> CutLine(const std::string& text, int width);

// Enters a typed character (its UTF-8 text) at the cursor, in overwrite or
// insert mode, and
// wraps overflowing description lines. Returns the number of beeps to
// sound: 3 when the character is refused (first or last line full), 2 when
// the last line of an entry grows past W - 10, 1 for a combining mark with
// no character before it, else 0.
int TypeCharacter(CatalogueArea& area, std::string_view ch);

// Word wrap from line `from` down: a description line wider than W is cut
// (CutLine) and the cut-off words go in front of the next line, as long as
// lines overflow. The last line keeps whatever reaches it. The cursor stays
// on its character.
void WrapLines(CatalogueArea& area, int from);

// Re-flows the description (lines 2 to n): joins them, and cuts the joined
// text into lines of at most W columns from line 2 on; a word wider than W stays
// whole on a line of its own; what does not fit in the lines before the
// last stays whole on the last line; lines left over become single blanks.
// The text itself never changes. The cursor goes to the end of the last
// line.
void FormatDescription(CatalogueArea& area);

// Writes a text from the file into the cells of one row from `column` on:
// control codes are shown, not acted on, and nothing passes column 80.
void ShowPlainText(Console& console, int row, int column, std::string_view text);

// Runs the area on the console, one key at a time, until the user leaves
// it (Enter on a one-line area, a second Enter on the bottom line after
// formatting, or Escape). The area's lines then hold the edited text.
void EditArea(Console& console, CatalogueArea& area);

}  // namespace kv
