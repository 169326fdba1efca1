// The move dialog of the select and pool task: the author steps a target
// through the data file and puts the current item in front of it (or
// after the last item), rearranging the rows of the item table.
#pragma once

#include <vector>

#include "writer/state/item_table.h"

namespace kv {

struct WriterProgram;

// Where the moved row lands when row `moved` of rows 1..`total` is put in
// front of row `target` (`total` + 1: after the last).
int MovedRowPlace(int moved, int target);

// Moves item `moved` of the table's items 1..`total` in front of item
// `target` (`total` + 1: after the last); the items between close up.
void MoveRow(ItemTable& table, int total, int moved, int target);

// The next target from `target` for the key "U", "D", "T" or "B": never
// the moved row itself, never before row 1 nor past `total` + 1. A step
// past either end keeps the target and returns false (the caller beeps).
bool StepTarget(int& target, char key, int moved, int total);

// The dialog for row CurrentItem; true when the item was moved ("H"), with
// CurrentItem its new row and ChangeCount + 1; false for "N".
bool RunMoveDialog(WriterProgram& program);

}  // namespace kv
