#include "writer/state/item_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "basics/text_trim.h"

namespace kv {

namespace {

constexpr int kWrongAnswers = 4;

// The option a fixed-order code names: 1 for R2, 2 to 5 for W1 to W4 (the
// code's character is 1 to 5, A to E or a to e); 0 when R1 is no such code.
// `first` is the character that stands for option 1.
int FixedOrderOption(const QuestionItem& item, char& first) {
  if (item.stem.find("**") != std::string::npos) return 0;  // a computed item
  const std::string_view code = WithoutTrailingBlanks(item.right1);
  if (code.size() != 3 || !code.starts_with("**")) return 0;
  for (const char base : {'1', 'A', 'a'}) {
    if (code[2] >= base && code[2] < base + 5) {
      first = base;
      return code[2] - base + 1;
    }
  }
  return 0;
}

}  // namespace

void ItemTable::PutInFront(std::vector<QuestionItem> items, int count) {
  const auto moved = static_cast<std::ptrdiff_t>(items.size());
  const auto kept = static_cast<std::ptrdiff_t>(std::clamp(count, 0, Size()));
  std::vector<QuestionItem>& rows = Made();
  if (kept + moved > static_cast<std::ptrdiff_t>(rows.size())) {
    throw std::out_of_range("items put in front past the table's end");
  }
  std::move_backward(rows.begin(), rows.begin() + kept, rows.begin() + kept + moved);
  std::move(items.begin(), items.end(), rows.begin());
}

void ItemOrder::MoveToEnd(int count, int position) {
  count = std::min(count, Places());
  if (count < 1 || position < 1) return;
  const int entry = NumberAt(position);
  for (int place = position; place < count; ++place) Put(place, NumberAt(place + 1));
  Put(count, entry);
}

void ItemOrder::MoveLastToFirst(int count) {
  count = std::min(count, Places());
  if (count < 1) return;
  const int entry = NumberAt(count);
  for (int place = count; place > 1; --place) Put(place, NumberAt(place - 1));
  Put(1, entry);
}

void ItemOrder::Remove(int count, int position) {
  count = std::min(count, Places());
  if (count < 1) return;
  for (int place = std::max(position, 1); place < count; ++place) Put(place, NumberAt(place + 1));
  Put(count, 0);
}

std::string& ItemField(QuestionItem& item, int field) {
  switch (field) {
    case 1: return item.stem;
    case 2: return item.right1;
    case 3: return item.right2;
    default: return item.wrong.at(static_cast<std::size_t>(field - 4));
  }
}

const std::string& ItemField(const QuestionItem& item, int field) {
  return ItemField(const_cast<QuestionItem&>(item), field);
}

bool SameAsOnDisk(const QuestionItem& held, const QuestionItem& on_disk) {
  for (int f = 1; f <= kItemFields; ++f) {
    if (WithoutTrailingBlanks(ItemField(held, f)) != WithoutTrailingBlanks(ItemField(on_disk, f))) {
      return false;
    }
  }
  return true;
}

void CloseWrongAnswerGaps(QuestionItem& item) {
  auto& wrong = item.wrong;
  char first = '1';
  const int named = FixedOrderOption(item, first);
  // Where each wrong answer comes from, in its new order: those with text
  // first, then the empty ones.
  std::array<std::size_t, kWrongAnswers> from{};
  std::size_t placed = 0;
  for (const bool with_text : {true, false}) {
    for (std::size_t w = 0; w < wrong.size(); ++w) {
      if (WithoutTrailingBlanks(wrong[w]).empty() != with_text) from[placed++] = w;
    }
  }
  std::array<std::string, kWrongAnswers> moved;
  for (std::size_t w = 0; w < moved.size(); ++w) moved[w] = std::move(wrong[from[w]]);
  for (std::size_t w = 0; w < moved.size(); ++w) wrong[w] = std::move(moved[w]);

  // A code that names a wrong answer with text names it at its new place.
  if (named < 2) return;
  for (std::size_t w = 0; w < from.size(); ++w) {
    if (static_cast<int>(from[w]) == named - 2 && !WithoutTrailingBlanks(wrong[w]).empty()) {
      item.right1[2] = static_cast<char>(first + static_cast<int>(w) + 1);
    }
  }
}

}  // namespace kv
