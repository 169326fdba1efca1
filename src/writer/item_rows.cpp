/*
 * Converts an item between a table row and its question-file form, field by field.
 */
#include "writer/item_rows.h"

namespace kv {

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

}  // namespace kv
