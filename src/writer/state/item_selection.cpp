// The selection's writers: the only functions that change which items are
// selected.
#include "writer/state/item_selection.h"

#include <algorithm>
#include <cstddef>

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
