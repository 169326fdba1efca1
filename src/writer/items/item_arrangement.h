// The arrangement of the item the selecting browse shows: its options as
// drawn (their order, the computed numbers, the wording of the right
// answer), kept while the same item stands, so that the test question
// taken is the one the author inspected and its key stays in step.
#pragma once

#include "questions/question_file.h"
#include "writer/items/test_format.h"

namespace kv {

class RandomSource;

class ItemArrangement {
 public:
  // The arrangement of item `number`, holding `item`, at `option_count`
  // options: the one held while it is that item with the same texts
  // (trailing blanks aside) at the same count, else drawn anew.
  const FormattedItem& Of(int number, const QuestionItem& item, int option_count,
                          RandomSource& random);
  // The next arrangement is drawn anew (another item, a jiggle).
  void Forget() { number_ = 0; }
  // The item's stem was given the erase mark: the arrangement stays, with
  // the mark in front of its stem.
  void MarkErased(const QuestionItem& item);

 private:
  int number_ = 0;        // the item it was drawn for; 0 when none is held
  QuestionItem texts_;    // that item's texts, trailing blanks removed
  int option_count_ = 0;
  FormattedItem item_;
};

}  // namespace kv
