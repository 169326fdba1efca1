#include "writer/items/item_editor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "basics/text_trim.h"
#include "console/backend.h"
#include "console/console.h"
#include "writer/state/item_lines.h"
#include "writer/state/writer_program.h"

namespace kv {

namespace {

constexpr int kTitleRow = 2;
constexpr int kTitleColumn = 28;
constexpr int kLabelRow = 23;
constexpr int kLabelColumn = 10;
constexpr int kKeysRow = 24;
constexpr int kKeysColumn = 7;
constexpr int kCompactLines = 8;
constexpr int kTooLongBeeps = 3;
constexpr double kTooLongPause = 3;
constexpr std::uint8_t kRuleCharacter = 196;

const char kTitle[] = "Question Data Editor";
const char kTooLong[] = "<<TOO LONG>>";
const char kFinishLabel[] = "Item reformatted and finished?";
const char kFinishPrompt[] = "Press <ENTER> key to end editing or any other to continue.        ";
const char kItemFull[] = "The item is full (19 lines): delete some text to type more.";

constexpr std::array<const char*, kItemFields + 1> kTags = {
    "", "<Q1> ", "<R1> ", "<R2> ", "<W1> ", "<W2> ", "<W3> ", "<W4> "};
constexpr std::array<const char*, kItemFields + 1> kItemLabels = {
    "",
    "<Q1>  QUESTION stem",
    "<R1>  FIRST RIGHT answer",
    "<R2>  SECOND RIGHT answer or press <ENTER> key",
    "<W1>  FIRST WRONG answer or press <ENTER> key",
    "<W2>  SECOND WRONG answer or press <ENTER> key",
    "<W3>  THIRD WRONG answer or press <ENTER> key",
    "<W4>  FOURTH WRONG answer or press <ENTER> key"};
constexpr std::array<const char*, kItemFields + 1> kTabularLabels = {
    "",
    "Question stem",
    "First answer option",
    "Second answer option",
    "Third answer option",
    "Fourth answer option",
    "Fifth answer option",
    "Overflow"};

// The item the editor shows: every caller opens it on an item number.
QuestionItem& ItemShown(WriterProgram& program) {
  return program.item_table.ItemAt(std::clamp(program.editor.row, 1, kItemRows));
}

// Writes text into the cells of one row from `column` on, control codes
// shown rather than acted on, nothing past column 80.
void PutCells(Screen& screen, int row, int column, std::string_view text) {
  screen.PutRowText(row, column, text);
}

void ClearRow(Screen& screen, int row) {
  const std::uint8_t attr = screen.Attribute();
  for (int column = 1; column <= kScreenColumns; ++column) screen.Put(row, column, Cell{U' ', attr});
}

void PutRuleCells(Screen& screen, int row) {
  PutCells(screen, row, 1, std::string(79, static_cast<char>(kRuleCharacter)));
}

// The rows the lines stand on: from TextTop to the row above the label.
int ShownLines(const ItemLines& editor) { return kLabelRow - editor.text_top; }
int RowOfLine(const ItemLines& editor, int k) { return editor.text_top + k - editor.first_shown; }
bool IsShown(const ItemLines& editor, int k) {
  return k >= editor.first_shown && k < editor.first_shown + ShownLines(editor);
}

// The tag of line k in item mode when it is its field's first line.
std::string_view TagOfLine(const ItemLines& editor, int k) {
  if (editor.formatted) return {};
  for (int f = 1; f <= kItemFields; ++f) {
    if (editor.field_start[static_cast<std::size_t>(f)] == k) return kTags[static_cast<std::size_t>(f)];
  }
  return {};
}

// Line k cleared across the screen width and printed again.
void DrawLine(const WriterProgram& program, int k) {
  const ItemLines& editor = program.editor;
  if (k > editor.LineCount() || !IsShown(editor, k)) return;
  Screen& screen = program.console.GetScreen();
  const int row = RowOfLine(editor, k);
  ClearRow(screen, row);
  PutCells(screen, row, 1, TagOfLine(editor, k));
  PutCells(screen, row, editor.text_offset + 1, editor.Line(k));
}

// Lines k to the last, and the rule under them when it is on the screen
// (a formatted question has an empty row before its rule).
void DrawLinesFrom(const WriterProgram& program, int k) {
  const ItemLines& editor = program.editor;
  for (int j = std::max(k, editor.first_shown); j <= editor.LineCount() && IsShown(editor, j); ++j) {
    DrawLine(program, j);
  }
  Screen& screen = program.console.GetScreen();
  int rule_row = RowOfLine(editor, editor.LineCount() + 1);
  if (editor.formatted && rule_row >= editor.text_top && rule_row < kLabelRow) ClearRow(screen, rule_row++);
  if (rule_row >= editor.text_top && rule_row < kLabelRow) PutRuleCells(screen, rule_row);
}

// Brings the caret's line on to the screen (an item of more lines than
// the rows hold scrolls, and is drawn again), then the cursor to the caret.
void PlaceCaret(WriterProgram& program) {
  ItemLines& editor = program.editor;
  const int first = editor.first_shown;
  if (editor.line < editor.first_shown) editor.first_shown = editor.line;
  if (editor.line >= editor.first_shown + ShownLines(editor)) {
    editor.first_shown = editor.line - ShownLines(editor) + 1;
  }
  if (editor.first_shown != first) {
    Screen& screen = program.console.GetScreen();
    for (int row = editor.text_top; row < kLabelRow; ++row) ClearRow(screen, row);
    DrawLinesFrom(program, editor.first_shown);
  }
  Console& console = program.console;
  console.SetCursorVisible(editor.overwrite ? CursorMode::Underline : CursorMode::Block);
  console.MoveCursor(RowOfLine(editor, editor.line),
                     std::min(editor.CaretColumn() + editor.text_offset, kScreenColumns));
}

void ShowActiveKeys(const WriterProgram& program) {
  program.console.MoveCursor(kKeysRow, kKeysColumn);
  program.console.PutText(kActiveKeysText);
}

// The editor screen of row `editor.row`, the lines laid out anew and the
// caret on line 1.
void DrawEditorScreen(WriterProgram& program) {
  Console& console = program.console;
  ItemLines& editor = program.editor;
  console.SetView(2, 24);
  console.ClearView();
  console.MoveCursor(kTitleRow, kTitleColumn);
  console.PutLine(kTitle);
  console.PutRule();
  console.PutLine();
  console.SetView(4, 24);

  ClearItemLines(editor);
  editor.formatted = false;
  editor.field_count = kItemFields;
  editor.text_top = kItemTextTop;
  editor.text_offset = kItemTextOffset;
  editor.width = kDisplayWrapWidth;
  QuestionItem& item = ItemShown(program);
  for (int f = 1; f <= kItemFields; ++f) {
    std::string& text = ItemField(item, f);
    text = WithOneTrailingBlank(text);
    AddFieldLines(editor, f, FieldLayoutLines(text, editor.width));
  }
  SetLineLimit(editor);
  DrawLinesFrom(program, 1);
  ShowActiveKeys(program);
  editor.line = 1;
  editor.position = 1;
  editor.width = kEditWrapWidth;
  PlaceCaret(program);
  ShowFieldLabel(program);
}

// The item alone from the cursor row, its first 8 lines, the row unchanged.
void DrawCompactItem(const WriterProgram& program) {
  Console& console = program.console;
  const QuestionItem& item = program.item_table.ItemAt(std::clamp(program.current_item, 1, kItemRows));
  int printed = 0;
  for (int f = 1; f <= kItemFields && printed < kCompactLines; ++f) {
    console.PutText(kTags[static_cast<std::size_t>(f)]);
    const std::string text = WithOneTrailingBlank(ItemField(item, f));
    for (const std::string& line : FieldLayoutLines(text, kDisplayWrapWidth)) {
      if (printed == kCompactLines) break;
      console.MoveCursorColumn(kItemTextOffset + 1);
      console.PutGlyphs(line);
      console.PutLine();
      ++printed;
    }
  }
}

void ShowTooLong(WriterProgram& program) {
  Console& console = program.console;
  PlaceCaret(program);
  PutCells(console.GetScreen(), console.CursorRow(), console.CursorColumn(), kTooLong);
  for (int i = 0; i < kTooLongBeeps; ++i) console.Beep();
  console.Pause(kTooLongPause);
  DrawLine(program, program.editor.line);
}

// A character refused because the item is full: the reason on the keys
// row, until the next key.
void ShowItemFull(const WriterProgram& program) {
  ClearRow(program.console.GetScreen(), kKeysRow);
  program.console.MoveCursor(kKeysRow, kKeysColumn);
  program.console.PutText(kItemFull);
}

// Types a character at the caret; true when it was refused (the item is
// full) and the keys row tells why.
bool TypeCharacter(WriterProgram& program, std::string_view ch) {
  ItemLines& editor = program.editor;
  const int typed_on = editor.line;
  const ItemTyped result = TypeIntoItem(editor, ch);
  for (int i = 0; i < result.typed.Beeps(); ++i) program.console.Beep();
  if (result.typed.refused) {
    ShowItemFull(program);
    return true;
  }
  if (result.wrapped.added_line) {
    DrawLinesFrom(program, typed_on);
  } else {
    DrawLine(program, typed_on);
    if (result.wrapped.cut_line > 0 || editor.line != typed_on) DrawLine(program, typed_on + 1);
  }
  if (result.wrapped.too_long) ShowTooLong(program);
  return false;
}

// Writes the lines back into the item and draws the item again, laid out
// 70 wide, with the caret on line 1.
void Reformat(WriterProgram& program) {
  WriteLinesBack(program.editor, ItemShown(program));
  DrawEditorScreen(program);
}

void ShowFinishPrompt(WriterProgram& program) {
  ItemLines& editor = program.editor;
  if (!editor.formatted) Reformat(program);
  editor.line = editor.LineCount();
  editor.position = editor.CurrentLength();
  Screen& screen = program.console.GetScreen();
  ClearRow(screen, kLabelRow);
  PutRuleCells(screen, kLabelRow);
  if (!editor.formatted) program.PutReverse(kLabelRow, kLabelColumn, kFinishLabel);
  program.console.MoveCursor(kKeysRow, kKeysColumn);
  program.console.PutText(kFinishPrompt);
  PlaceCaret(program);
}

EditorExit EndEditing(WriterProgram& program) {
  ItemLines& editor = program.editor;
  if (!editor.formatted) WriteLinesBack(editor, ItemShown(program));
  editor.overwrite = false;
  program.console.SetCursorVisible(CursorMode::Block);
  return EditorExit::Finished;
}

EditorExit Discard(WriterProgram& program, EditedItem item) {
  ItemLines& editor = program.editor;
  editor.discarded = true;
  editor.overwrite = false;
  program.console.SetCursorVisible(CursorMode::Block);
  if (editor.formatted) return EditorExit::Discarded;
  if (item == EditedItem::New) {
    ItemShown(program) = {};
    --program.current_item;
  } else {
    ItemShown(program) = editor.before;
  }
  return EditorExit::Discarded;
}

// Enter: a field with a short line before its last is written back and
// the item drawn again first; then the caret goes on (EnterMove).
// Returns true when editing ends.
bool Enter(WriterProgram& program, bool& confirm_pending) {
  ItemLines& editor = program.editor;
  if (!editor.formatted && FieldNeedsRewrap(editor, FieldOfLine(editor, editor.line))) {
    program.console.Beep();
    Reformat(program);
  }
  switch (MoveForEnter(editor)) {
    case EnterMove::Stopped:
      break;
    case EnterMove::Finish:
      ShowFinishPrompt(program);
      confirm_pending = true;
      return false;
    case EnterMove::End:
      return true;
  }
  PlaceCaret(program);
  ShowFieldLabel(program);
  return false;
}

}  // namespace

void DisplayItem(WriterProgram& program, ItemDisplay display) {
  if (display == ItemDisplay::Compact) {
    DrawCompactItem(program);
    return;
  }
  ItemLines& editor = program.editor;
  editor.row = std::clamp(program.current_item, 1, kItemRows);
  editor.before = ItemShown(program);
  editor.discarded = false;
  DrawEditorScreen(program);
  for (int f = 1; f <= kItemFields; ++f) editor.given[static_cast<std::size_t>(f)] = FieldText(editor, f);
}

void LayoutField(WriterProgram& program, int field, std::string_view text, int column) {
  ItemLines& editor = program.editor;
  const std::vector<std::string> lines = FieldLayoutLines(text, editor.width);
  AddFieldLines(editor, field, lines);
  for (const std::string& line : lines) {
    program.console.MoveCursorColumn(column);
    program.console.PutGlyphs(line);
    program.console.PutLine();
  }
}

void ShowFieldLabel(WriterProgram& program) {
  ItemLines& editor = program.editor;
  if (editor.formatted && editor.style == TestLayoutStyle::String) {
    editor.current_field = 1;
    return;
  }
  editor.current_field = FieldOfLine(editor, editor.line);
  Screen& screen = program.console.GetScreen();
  ClearRow(screen, kLabelRow);
  PutRuleCells(screen, kLabelRow);
  const auto& labels = editor.formatted ? kTabularLabels : kItemLabels;
  program.PutReverse(kLabelRow, kLabelColumn,
             labels[static_cast<std::size_t>(std::clamp(editor.current_field, 1, kItemFields))]);
  PlaceCaret(program);
}

EditorExit RunEditor(WriterProgram& program, EditedItem item) {
  Console& console = program.console;
  ItemLines& editor = program.editor;
  editor.discarded = false;
  bool confirm_pending = false;
  bool full_shown = false;  // the keys row says the item is full
  for (;;) {
    const std::string key = console.WaitKey();
    if (full_shown) {
      ClearRow(console.GetScreen(), kKeysRow);
      ShowActiveKeys(program);
      full_shown = false;
    }
    if (confirm_pending && key != keys::kEnter) {
      ShowFieldLabel(program);
      ShowActiveKeys(program);
      confirm_pending = false;
    }
    if (key == keys::kEscape) return Discard(program, item);
    if (key == keys::kEnter) {
      if (Enter(program, confirm_pending)) return EndEditing(program);
      continue;
    }
    if (IsTypedCharacter(key)) {
      full_shown = TypeCharacter(program, key);
    } else if (ApplyEditingKey(editor, key, BackspaceReach::PastBlankLines)) {
      // Delete and Backspace change only the caret's line.
      if (key == keys::kDelete || key == keys::kBackspace) DrawLine(program, editor.line);
    }
    PlaceCaret(program);
    ShowFieldLabel(program);
  }
}

EditorExit EditCurrentItem(WriterProgram& program) {
  auto erased = [&program] {
    return program.item_table.ItemAt(std::clamp(program.current_item, 1, kItemRows))
        .stem.starts_with("ERASE:");
  };
  DisplayItem(program);
  const bool erased_before = erased();
  const EditorExit exit = RunEditor(program, EditedItem::Existing);
  if (exit == EditorExit::Discarded) return exit;
  ++program.change_count;
  const bool erased_now = erased();
  if (erased_now && !erased_before) ++program.erase_count;
  if (!erased_now && erased_before) --program.erase_count;
  return exit;
}

}  // namespace kv
