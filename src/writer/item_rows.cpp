#include "writer/item_rows.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "basics/text_trim.h"

namespace kv {

namespace {

constexpr int kWrongAnswers = 4;

// The option a fixed-order code names: 1 for R2, 2 to 5 for W1 to W4 (the
// code's character is 1 to 5, A to E or a to e); 0 when R1 is no such code.
// `first` is the character that stands for option 1.
int FixedOrderOption(const ItemRow& row, char& first) {
  if (row[kStem].find("**") != std::string::npos) return 0;  // a computed item
  const std::string_view code = WithoutTrailingBlanks(row[kRight1]);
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

ItemRow RowFromItem(const QuestionItem& item) {
  ItemRow row;
  row[kStem] = item.stem;
  row[kRight1] = item.right1;
  row[kRight2] = item.right2;
  for (int i = 0; i < 4; ++i) row[static_cast<std::size_t>(kWrong1 + i)] = item.wrong[static_cast<std::size_t>(i)];
  return row;
}

QuestionItem ItemFromRow(const ItemRow& row) {
  QuestionItem item;
  // A row made by RowFromItem has an empty column 2, so its stem comes back unchanged.
  item.stem = row[kStem] + row[kStem2];
  item.right1 = row[kRight1];
  item.right2 = row[kRight2];
  for (int i = 0; i < 4; ++i) item.wrong[static_cast<std::size_t>(i)] = row[static_cast<std::size_t>(kWrong1 + i)];
  return item;
}

void CloseWrongAnswerGaps(ItemRow& row) {
  auto wrong = [&row](int w) -> std::string& { return row[static_cast<std::size_t>(kWrong1 + w)]; };
  char first = '1';
  const int named = FixedOrderOption(row, first);
  // Where each wrong answer comes from, in its new order: those with text
  // first, then the empty ones.
  std::array<int, kWrongAnswers> from{};
  std::size_t placed = 0;
  for (const bool with_text : {true, false}) {
    for (int w = 0; w < kWrongAnswers; ++w) {
      if (WithoutTrailingBlanks(wrong(w)).empty() != with_text) from[placed++] = w;
    }
  }
  std::array<std::string, kWrongAnswers> moved;
  for (std::size_t w = 0; w < moved.size(); ++w) moved[w] = std::move(wrong(from[w]));
  for (std::size_t w = 0; w < moved.size(); ++w) wrong(static_cast<int>(w)) = std::move(moved[w]);

  // A code that names a wrong answer with text names it at its new place.
  if (named < 2) return;
  for (std::size_t w = 0; w < from.size(); ++w) {
    if (from[w] == named - 2 && !WithoutTrailingBlanks(wrong(static_cast<int>(w))).empty()) {
      row[kRight1][2] = static_cast<char>(first + static_cast<int>(w) + 1);
    }
  }
}

}  // namespace kv
