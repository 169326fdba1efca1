// The small rules of the selecting browse that need no screen: the number
// shown in front of a stem, the command line of each stage and the moves
// of the presentation order.
#pragma once

#include <string>
#include <vector>

#include "writer/state/item_table.h"

namespace kv {

// Where the browse stands in a data file: 0 at its start, 1 after the
// first select or reject, 2 after the first move.
enum class BrowseStage { kStart = 0, kSelecting = 1, kMoving = 2 };

// The presented number in front of the stem: right-aligned, then ". "
// ("  5. ", " 12. ", " 123. ").
std::string PresentedNumberText(int presented);

// The command line of the select and pool task at `stage`, or of the
// test file task (which has one line for every stage).
std::string BrowseCommandLine(bool test_task, BrowseStage stage);

// Whether the stem marks the item as set to erase.
bool MarkedErase(const QuestionItem& item);

// The items of order(1..count) whose stems are marked to erase.
int CountMarkedErase(const ItemTable& table, const ItemOrder& order, int count);

}  // namespace kv
