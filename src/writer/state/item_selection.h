// The items the selecting browse has selected from the data file in use.
// Only the selecting code changes the selection (its friends below); the
// pooling and the counts only read it.
#pragma once

#include <cstddef>
#include <vector>

namespace kv {

class ItemSelection {
 public:
  int Count() const { return static_cast<int>(numbers_.size()); }
  // The item number of the k-th selection (k = 1..Count()); 0 for a
  // selection that the test task only counts (its question is already in
  // the test text).
  int NumberAt(int k) const { return numbers_.at(static_cast<std::size_t>(k - 1)); }

 private:
  // Selects item `number` (0: a test question, counted only).
  friend void SelectItem(ItemSelection& selection, int number);
  // The last selection is taken back (the formatted question was passed
  // or rejected).
  friend void UnselectLast(ItemSelection& selection);
  friend void ClearSelection(ItemSelection& selection);
  // Keeps the first `most` selections (none when `most` is below 1).
  friend void KeepFirstSelections(ItemSelection& selection, int most);

  std::vector<int> numbers_;  // the first selection at index 0
};

void SelectItem(ItemSelection& selection, int number);
void UnselectLast(ItemSelection& selection);
void ClearSelection(ItemSelection& selection);
void KeepFirstSelections(ItemSelection& selection, int most);

}  // namespace kv
