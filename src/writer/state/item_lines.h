// The item editor's lines: an item (or a formatted test question) held as
// a column of wrapped text lines, one group of lines per field, with the
// caret, the overwrite mode and the field bookkeeping. The caret keys and
// the typing rules are the shared text-line core; this adds the item
// editor's own policies: the width it wraps at, at most 19 lines grown by
// typing, the word wrap with its 55-column join rule, the three-blank
// indent of a tabular test question, and the re-wrap of short lines.
// Every width counts screen columns (a wide character takes two); the
// caret's position counts characters (text_lines.h). Nothing here sees a
// screen; the item editor screen shows what it did.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_lines.h"
#include "writer/state/item_table.h"
#include "writer/state/writer_choices.h"

namespace kv {

inline constexpr int kEditorLineLimit = 19;   // lines typing may grow an item to
inline constexpr int kDisplayWrapWidth = 70;  // columns an item is laid out in
inline constexpr int kEditWrapWidth = 50;     // columns typed text wraps at
inline constexpr int kShortLineLength = 30;   // a line narrower is re-wrapped by Enter
inline constexpr int kJoinLength = 55;        // a wrapped rest joins a next line up to this
inline constexpr int kItemTextTop = 4;        // screen row of line 1, item editor
inline constexpr int kItemTextOffset = 6;     // screen column = caret column + offset
inline constexpr int kFormattedTextTop = 5;
inline constexpr int kFormattedTextOffset = 5;

// The editor's lines and caret (`line`, `position`, `overwrite` from the
// text lines), with the item's fields laid over the lines and where they
// stand on the screen.
struct ItemLines : TextLines {
  // The first line and the number of lines of each field f = 1..7, so
  // that a field is written back from its own lines; 0: not in use.
  std::array<int, kItemFields + 1> field_start{};
  std::array<int, kItemFields + 1> field_lines{};
  int field_count = kItemFields;                   // fields in use (one in the string style)
  int width = kEditWrapWidth;                      // where typed text wraps
  bool formatted = false;                          // a test question's formatted lines, not an item
  TestLayoutStyle style = TestLayoutStyle::String;  // the layout of a formatted question
  bool discarded = false;                          // discard flag: left with Esc
  // The most lines typing may grow the item to; 0: no limit (an item laid
  // out in more lines than the screen holds scrolls, and typing may add
  // lines to it as to any other).
  int line_limit = kEditorLineLimit;

  // Where the lines stand on the screen.
  int text_top = kItemTextTop;        // the screen row of line 1
  int text_offset = kItemTextOffset;  // editor text offset
  int first_shown = 1;                // the line on row `text_top` (an item of more
                                      // lines than the screen holds scrolls)
  int current_field = 1;              // the field of the caret's line, as its label shows

  int row = 0;  // the item table row shown (current_item when it was displayed)

  // The item as the editor found it, and the text each field was shown
  // with, so that a field the author left alone keeps its stored bytes.
  QuestionItem before;
  std::array<std::string, kItemFields + 1> given{};

  bool Tabular() const { return formatted && style == TestLayoutStyle::Tabular; }
};

// The lines a field's text is laid out in at `width` columns: while the
// text is wider than that, a line ends with the last blank within the
// width, or before or after a wide character there (East Asian text breaks
// between any two of its characters), whichever comes last (a word with no
// such place within the width is cut at the width, a wide character that
// would pass it going to the next line whole), and the blanks that follow
// it, so no line begins with a blank and joining the lines gives the text
// back. The last line is the rest,
// right-trimmed, and one blank, so an empty text is one line holding a
// single blank.
std::vector<std::string> FieldLayoutLines(std::string_view text, int width);

// Empties the lines (LineCount 0), the fields and the caret.
void ClearItemLines(ItemLines& lines);
// Appends the lines of field f after those in use: FieldStart(f) becomes
// the next line; FieldLines(f) their number, except in tabular style,
// where the caller sets the fields.
void AddFieldLines(ItemLines& lines, int field, const std::vector<std::string>& field_lines);

// The field of line k: the highest field whose first line is not after k
// (in formatted mode only fields in use count).
int FieldOfLine(const ItemLines& lines, int k);
// The last line of field f.
int LastLineOfField(const ItemLines& lines, int field);
// A field's text: its lines joined, each without its leading blanks.
std::string FieldText(const ItemLines& lines, int field);
// Whether a line of field f other than its last is narrower than 30
// columns (Enter then re-wraps the item).
bool FieldNeedsRewrap(const ItemLines& lines, int field);

// Writes the fields back into `item`: each field's text, except that a field
// whose text is still what the editor showed keeps the text it had before.
// Wrong answers the author emptied leave no gap: the later ones move up
// (CloseWrongAnswerGaps).
void WriteLinesBack(const ItemLines& lines, QuestionItem& item);

// The line limit of lines just laid out: 19, or none for an item that
// already needs more lines than that.
void SetLineLimit(ItemLines& lines);

// What wrapping the caret's line did.
struct Wrapped {
  bool too_long = false;   // no place to cut at: the line stays wider than the width
  bool added_line = false;  // the rest became a new line: the lines below moved down
  int cut_line = 0;         // the line that was cut (0: none)
};
// Wraps the caret's line when it is wider than the width: cut after the
// last blank within the width, or before or after a wide character there,
// whichever comes last (not counting a place after character 1), and the
// blanks that follow it, which stay on the cut line; the rest
// becomes a new last line, or a new line after it when it and the next line
// together pass 55 columns or the next line is a later field's, else it
// goes in front of the next line. In tabular style the rest of an option
// line or of an indented line is indented by three blanks. The caret stays
// on its character.
Wrapped WrapCaretLine(ItemLines& lines);

// What typing one character did.
struct ItemTyped {
  Typed typed;      // refused, nearly full, grown past the width (text_lines.h)
  Wrapped wrapped;  // what the wrap did, when the line grew past the width
};
// Types a character (its UTF-8 text) at the caret and wraps the line when
// it grows past the width. With the line limit reached, a character whose
// wrap would add a line is refused (three beeps) and nothing changes; such
// a line also gives two bells once it is wider than the width less 10.
ItemTyped TypeIntoItem(ItemLines& lines, std::string_view ch);

// Where Enter takes the caret (after any re-wrap).
enum class EnterMove {
  Stopped,  // on an empty line, or a move that stays in the item
  Finish,   // the finish prompt
  End,      // editing ends
};
// Enter: down to the next empty line (past filled lines before field 7);
// a filled line of field 7 asks to finish; on the last line, at its end
// editing ends, elsewhere it asks to finish.
EnterMove MoveForEnter(ItemLines& lines);

}  // namespace kv
