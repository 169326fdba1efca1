// The Current Item Editor: the item edit of the accept prompt, in which
// the author changes a formatted test question before taking it. The
// question number is set aside, the rest stands as editor lines (one field
// in the string style; the stem and each option a field of its own in the
// tabular style) and the item editor's key loop works on them. On leaving,
// the lines are cut again as the test question's lines, behind the number.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "writer/state/item_lines.h"
#include "writer/items/test_format.h"

namespace kv {

struct WriterProgram;

// The editor lines of a formatted question whose first line begins with a
// question number of `number_length` characters: the number left out, every
// line right-trimmed with one blank. String style: all of it run together
// and cut 70 wide, never after an option letter and its ")", as one field.
// Tabular style: one editor line per formatted line, and each option line
// ("A) ...") begins the next field. The lines are formatted-mode lines from
// row 5, five columns in, wrapping at 70, the caret on line 1.
void LayFormattedLines(ItemLines& lines, const std::vector<std::string>& formatted_lines,
                       std::size_t number_length, TestLayoutStyle style);

// The formatted lines the editor lines give: `number_text` and the first
// field, then each further field on a new line, each field's lines joined,
// right-trimmed and cut as a test question is cut; in the tabular style a
// line that follows an option and is not itself an option goes on three
// blanks in.
std::vector<std::string> RebuildFormattedLines(const ItemLines& lines,
                                               const std::string& number_text);

// FormattedItemEditor: "Current Item Editor" on the whole screen with
// `formatted_lines` of question `number` in `style`; the author edits them
// with the item editor's keys, and they are rebuilt on Enter. Esc leaves
// them as they were. The editor is back in item mode on return.
void FormattedItemEditor(WriterProgram& program, std::vector<std::string>& formatted_lines,
                         int number, TestLayoutStyle style);

}  // namespace kv
