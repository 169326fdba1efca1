/*
 * Lets the author choose a new place for the current item and then rearranges the item table.
 * RunMoveDialog keeps the target in a local variable: each accepted step changes it through
 * StepTarget and redraws the lower half of the screen, and the table stays untouched until "H".
 * MoveRow and MovedRowPlace must agree on the landing row, since the first fills it and the dialog
 * makes it current.
 */
#include "writer/select/move_dialog.h"

#include <cstddef>
#include <string>
#include <vector>

#include "basics/capitals.h"
#include "basics/using_template.h"
#include "console/console.h"
#include "writer/items/item_editor.h"
#include "writer/state/writer_program.h"

namespace kv {
namespace {

constexpr std::string_view kRuleGlyph = "─";

std::string Rule(int length) {
  std::string rule;
  // The glyph takes several bytes in UTF-8, so it is appended as a string, once for each column.
  for (int i = 0; i < length; ++i) rule += kRuleGlyph;
  return rule;
}

// The headline of the item being moved, from row 1, and the item below it.
void ShowMovedItem(WriterProgram& program) {
  Console& console = program.console;
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(1, 1);
  const std::string number = NumberText(program.current_item);
  if (program.current_item == program.item_total) {
    console.PutGlyphs(Rule(16) + " MOVE: Place this last question [" + number + "] " + Rule(16));
  } else {
    console.PutGlyphs(Rule(18) + " MOVE: Place this selected question [" + number + "] " +
                      Rule(18));
  }
  console.MoveCursor(3, 1);
  DisplayItem(program, ItemDisplay::Compact);
}

// The target's headline from row 12, its item from row 14 and the keys.
void ShowTarget(WriterProgram& program, int target) {
  Console& console = program.console;
  // The view is narrowed for the clearing, so that the moved item above row 12 stays in sight.
  console.SetView(12, 24);
  console.ClearView();
  console.SetView(1, 24);
  console.MoveCursor(12, 1);
  if (target > program.item_total) {
    console.PutGlyphs(Rule(25) + " After last question? [" + NumberText(program.item_total) +
                      "] " + Rule(24));
  } else {
    console.PutGlyphs(Rule(22) + " In front of this question? [" + NumberText(target) + "] " +
                      Rule(21));
    // DisplayItem shows the program's current item, so the target stands in for it during the call
    // and the moved row is put back after.
    const int moved = program.current_item;
    program.current_item = target;
    console.MoveCursor(14, 1);
    DisplayItem(program, ItemDisplay::Compact);
    program.current_item = moved;
  }
  console.MoveCursor(22, 1);
  console.PutRule();
  console.MoveCursor(23, 12);
  console.PutText("(U)p, (D)own, (T)op, (B)ottom, (H)ere or (N)o move ");
}

}  // namespace

// Taking the row out shifts later rows up by one, so a target below it lands one row higher: moved
// 2, target 5 gives 4.
int MovedRowPlace(int moved, int target) { return target > moved ? target - 1 : target; }

void MoveRow(ItemTable& table, int total, int moved, int target) {
  // The copy is needed because the first loop overwrites this row. With six rows, moving 2 before
  // 5 turns A B C D E F into A C D B E F.
  const QuestionItem item = table.ItemAt(moved);
  for (int r = moved; r < total; ++r) table.ItemAt(r) = table.ItemAt(r + 1);
  const int place = MovedRowPlace(moved, target);
  for (int r = total; r > place; --r) table.ItemAt(r) = table.ItemAt(r - 1);
  table.ItemAt(place) = item;
}

bool StepTarget(int& target, char key, int moved, int total) {
  int next = target;
  switch (key) {
    case 'U':
      // Steps over the moved row: with row 3 moving, up from 4 gives 2.
      next = target - 1 == moved ? target - 2 : target - 1;
      break;
    case 'D':
      next = target + 1 == moved ? target + 2 : target + 1;
      break;
    case 'T':
      next = moved == 1 ? 2 : 1;
      break;
    case 'B':
      next = total + 1;
      break;
    default:
      return true;
  }
  if (next < 1 || next > total + 1 || next == moved) return false;
  target = next;
  return true;
}

bool RunMoveDialog(WriterProgram& program) {
  Console& console = program.console;
  const int moved = program.current_item;
  const int total = program.item_total;
  ShowMovedItem(program);
  // This start is valid even for the last item, where it means after the end.
  int target = moved + 1;
  ShowTarget(program, target);
  for (;;) {
    const std::string key = Capitals(console.WaitKey());
    if (key.size() != 1) continue;
    const char k = key[0];
    if (k == 'N') return false;
    if (k == 'H') break;
    // StepTarget returns true for other keys too, which would redraw the target for nothing.
    if (k != 'U' && k != 'D' && k != 'T' && k != 'B') continue;
    if (!StepTarget(target, k, moved, total)) {
      console.Beep();
      continue;
    }
    ShowTarget(program, target);
  }
  MoveRow(program.item_table, total, moved, target);
  program.current_item = MovedRowPlace(moved, target);
  ++program.change_count;
  return true;
}

}  // namespace kv
