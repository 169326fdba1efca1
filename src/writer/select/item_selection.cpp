// The writers of the selection (writer/state/item_selection.h): the
// selecting code is the only code that changes which items are selected.
#include <algorithm>
#include <cstddef>

#include "writer/state/item_selection.h"

namespace kv {

void SelectItem(ItemSelection& selection, int number) { selection.numbers_.push_back(number); }

void UnselectLast(ItemSelection& selection) {
  if (!selection.numbers_.empty()) selection.numbers_.pop_back();
}

void ClearSelection(ItemSelection& selection) { selection.numbers_.clear(); }

void KeepFirstSelections(ItemSelection& selection, int most) {
  if (selection.Count() > most) selection.numbers_.resize(static_cast<std::size_t>(std::max(most, 0)));
}

}  // namespace kv
