#include "writer/items/item_arrangement.h"

#include <string>
#include <utility>

#include "writer/state/item_table.h"

namespace kv {
namespace {

// An item's texts as the author sees them, trailing blanks removed: an
// edit left with Enter that changed nothing keeps the arrangement.
QuestionItem ShownTexts(const QuestionItem& item) {
  QuestionItem texts = item;
  for (int f = 1; f <= kItemFields; ++f) {
    std::string& text = ItemField(texts, f);
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
  return texts;
}

}  // namespace

const FormattedItem& ItemArrangement::Of(int number, const QuestionItem& item, int option_count,
                                         RandomSource& random) {
  QuestionItem texts = ShownTexts(item);
  if (number_ != number || texts_ != texts || option_count_ != option_count) {
    number_ = number;
    texts_ = std::move(texts);
    option_count_ = option_count;
    item_ = FormatItem(item, option_count, random);
  }
  return item_;
}

void ItemArrangement::MarkErased(const QuestionItem& item) {
  texts_ = ShownTexts(item);
  item_.stem = "ERASE: " + item_.stem;
}

}  // namespace kv
