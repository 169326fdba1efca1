#include "writer/item_arrangement.h"

#include <string>
#include <utility>

namespace kv {
namespace {

// A row's texts as the author sees them, trailing blanks removed: an edit
// left with Enter that changed nothing keeps the arrangement.
ItemRow ShownTexts(const ItemRow& row) {
  ItemRow texts = row;
  for (std::string& text : texts) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
  return texts;
}

}  // namespace

const FormattedItem& ItemArrangement::Of(int number, const ItemRow& row, int option_count,
                                         RandomSource& random) {
  ItemRow texts = ShownTexts(row);
  if (number_ != number || texts_ != texts || option_count_ != option_count) {
    number_ = number;
    texts_ = std::move(texts);
    option_count_ = option_count;
    item_ = FormatItem(row, option_count, random);
  }
  return item_;
}

void ItemArrangement::MarkErased(const ItemRow& row) {
  texts_ = ShownTexts(row);
  item_.stem = "ERASE: " + item_.stem;
}

}  // namespace kv
