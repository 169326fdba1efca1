/*
 * Gives the selecting browse its texts and its count of marked items; nothing here keeps state or
 * touches the screen.
 */
#include "writer/select/browse_rules.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kv {

std::string PresentedNumberText(int presented) {
  std::string text = " " + std::to_string(presented) + ". ";
  // One digit gets a second blank, so 5 gives "  5. " and lines up with " 12. "; three digits run
  // one column wider.
  if (presented >= 0 && presented < 10) text = " " + text;
  return text;
}

std::string BrowseCommandLine(bool test_task, BrowseStage stage) {
  if (test_task) return "(S)elect, (R)eject, (F)ind, (2,3,J,5)iggle, (C)reate, (E)nd, pass <ENTER>";
  switch (stage) {
    case BrowseStage::kStart:
      return "(S)elect, (R)eject, (F)ind, (D)ata edit, (M)ove, (C)reate, (E)nd, pass <ENTER>";
    case BrowseStage::kSelecting:
      return "(S)elect, (R)eject, (F)ind, (D)ata edit, (C)reate, (E)nd, pass <ENTER>";
    case BrowseStage::kMoving:
      // The moving line stands after the switch, so that every path returns a text.
      break;
  }
  return "(F)ind, (D)ata edit, (M)ove, (C)reate, (E)nd, pass <ENTER>, or (U)p";
}

bool MarkedErase(const QuestionItem& item) { return item.stem.starts_with("ERASE:"); }

int CountMarkedErase(const ItemTable& table, const ItemOrder& order, int count) {
  int marked = 0;
  for (int place = 1; place <= count; ++place) {
    const int number = order.NumberAt(place);
    // Holds is asked first, so that ItemAt is reached just for numbers the table has.
    if (table.Holds(number) && MarkedErase(table.ItemAt(number))) ++marked;
  }
  return marked;
}

}  // namespace kv
