/*
 * Lets the author edit a formatted test question in the shared item editor. FormattedItemEditor
 * draws the screen, LayFormattedLines turns the question into editor lines without its number,
 * RunEditor changes them, and RebuildFormattedLines cuts them back into question lines. All of it
 * works on program.editor, which the item editor uses too, so its formatted-mode settings are
 * undone at the end.
 */
#include "writer/items/formatted_item_editor.h"

#include <algorithm>
#include <string_view>

#include "basics/text_trim.h"
#include "console/console.h"
#include "writer/items/item_editor.h"
#include "writer/state/writer_program.h"

namespace kv {
namespace {

constexpr int kTitleColumn = 26;
constexpr int kLabelRow = 23;  // the item editor's label row: the lines stand above it
constexpr int kKeysRow = 24;
constexpr int kKeysColumn = 7;
constexpr std::size_t kEditorWidth = 70;
constexpr const char* kOptionIndent = "   ";

const char kTitle[] = "Current Item Editor";

// An answer option's first line: "A) ...".
bool IsOptionLine(const std::string& line) { return line.size() >= 3 && line.compare(1, 2, ") ") == 0; }

// The lines of a field on the screen, the empty row and the rule below them,
// as far as they fit above the label row.
void DrawFormattedLines(Console& console, const ItemLines& lines) {
  int row = lines.text_top;
  for (int k = 1; k <= lines.LineCount() && row < kLabelRow; ++k, ++row) {
    console.MoveCursor(row, lines.text_offset + 1);
    console.PutGlyphs(lines.Line(k));
  }
  // The increment leaves one row empty: three lines from row 5 fill rows 5 to 7, row 8 stays blank
  // and the rule goes on row 9.
  if (++row < kLabelRow) {
    console.MoveCursor(row, 1);
    console.PutRule();
  }
}

}  // namespace

void LayFormattedLines(ItemLines& lines, const std::vector<std::string>& formatted_lines,
                       std::size_t number_length, TestLayoutStyle style) {
  ClearItemLines(lines);
  lines.formatted = true;
  lines.style = style;
  lines.text_top = kFormattedTextTop;
  lines.text_offset = kFormattedTextOffset;
  lines.width = static_cast<int>(kEditorWidth);

  std::vector<std::string> held;
  for (std::size_t i = 0; i < formatted_lines.size(); ++i) {
    const std::string& line = formatted_lines[i];
    // The minimum keeps substr from throwing when the first line is shorter than the number.
    const std::string_view text =
        i == 0 ? std::string_view(line).substr(std::min(number_length, line.size())) : line;
    held.push_back(WithOneTrailingBlank(WithoutTrailingBlanks(text)));
  }
  if (held.empty()) held.emplace_back(" ");

  if (style == TestLayoutStyle::String) {
    std::string text;
    // Each held line ends in one blank, which keeps the words apart where two lines join.
    for (const std::string& line : held) text += line;
    std::vector<std::string> cut = CutTestText(text, kEditorWidth, kEditorWidth);
    // A text that ends just past a cut leaves nothing for a last line.
    if (cut.size() > 1 && cut.back().empty()) cut.pop_back();
    lines.field_count = 1;
    AddFieldLines(lines, 1, cut);
  } else {
    int field = 1;
    lines.field_start[1] = 1;
    for (std::size_t i = 0; i < held.size(); ++i) {
      if (i > 0 && IsOptionLine(held[i]) && field < kItemFields) {
        lines.field_start[static_cast<std::size_t>(++field)] = static_cast<int>(i) + 1;
      }
      lines.lines.push_back(held[i]);
      ++lines.field_lines[static_cast<std::size_t>(field)];
    }
    lines.field_count = field;
  }
  SetLineLimit(lines);
  lines.line = 1;
  lines.position = 1;
}

std::vector<std::string> RebuildFormattedLines(const ItemLines& lines,
                                               const std::string& number_text) {
  std::vector<std::string> rebuilt;
  bool after_option = false;
  for (int f = 1; f <= std::min(lines.field_count, kItemFields); ++f) {
    if (lines.field_start[static_cast<std::size_t>(f)] <= 0) continue;
    std::string text(WithoutTrailingBlanks(FieldText(lines, f)));
    // The number goes back before the cut, so that its width counts towards the first line.
    if (f == 1) text = number_text + text;
    for (std::string& line : CutTestText(text)) {
      if (lines.Tabular()) {
        if (IsOptionLine(line)) {
          after_option = true;
        } else if (after_option && !line.empty()) {
          // Three blanks match the length of "A) ", so a continued option lines up under its own
          // text. Stem lines come before the first option and stay unindented.
          line = kOptionIndent + line;
        }
      }
      rebuilt.push_back(std::move(line));
    }
  }
  return rebuilt;
}

void FormattedItemEditor(WriterProgram& program, std::vector<std::string>& formatted_lines,
                         int number, TestLayoutStyle style) {
  Console& console = program.console;
  ItemLines& editor = program.editor;
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(1, 1);
  console.PutLine();
  console.TabTo(kTitleColumn);
  console.PutLine(kTitle);
  console.PutRule();
  console.PutLine();

  // The number is set aside at its own length: "  6. ", " 12. ", "100 ".
  const std::string number_text = TestNumberText(number);
  LayFormattedLines(editor, formatted_lines, number_text.size(), style);
  DrawFormattedLines(console, editor);
  console.MoveCursor(kKeysRow, kKeysColumn);
  console.PutText(kActiveKeysText);
  console.SetCursorVisible(CursorMode::Block);
  // For a string question ShowFieldLabel returns without moving the cursor, so it is put on the
  // caret here.
  console.MoveCursor(editor.text_top, editor.text_offset + 1);
  ShowFieldLabel(program);

  // In formatted mode Esc returns before the item table is touched, so Existing restores no row
  // here.
  const EditorExit exit = RunEditor(program, EditedItem::Existing);
  if (exit == EditorExit::Finished) formatted_lines = RebuildFormattedLines(editor, number_text);
  editor.formatted = false;
  editor.field_count = kItemFields;
  editor.text_offset = kItemTextOffset;
}

}  // namespace kv
