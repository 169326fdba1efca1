// The write program's item tables: question items numbered from 1 as the
// screens count them, and the rules that read or change one item.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "questions/question_file.h"

namespace kv {

inline constexpr int kItemRows = 201;  // the item numbers a table holds; 201 is never filled
inline constexpr int kItemLimit = kItemRows - 1;

// Items by their numbers 1..Size(). The storage is 0-based; every
// number a screen shows goes through ItemAt. The rows of a table made
// with a size are made when an item is first reached: the program holds
// its tables from the start, and the first screens never reach them.
class ItemTable {
 public:
  ItemTable() = default;
  explicit ItemTable(int size) : unmade_(std::max(size, 0)) {}

  int Size() const { return static_cast<int>(items_.size()) + unmade_; }
  bool Holds(int number) const { return number >= 1 && number <= Size(); }
  // The item numbered `number` (1..Size()); another number is a fault of
  // the caller and throws std::out_of_range.
  QuestionItem& ItemAt(int number) { return Made().at(IndexOf(number)); }
  const QuestionItem& ItemAt(int number) const { return Made().at(IndexOf(number)); }

  // Every item empty; the table keeps its size.
  void Clear() {
    for (QuestionItem& item : items_) item = {};
  }
  // The table holds exactly these items, numbered from 1.
  void Assign(std::vector<QuestionItem> items) {
    items_ = std::move(items);
    unmade_ = 0;
  }
  void Append(QuestionItem item) { Made().push_back(std::move(item)); }
  // Puts `items` in front of the first `count` items, which move back by
  // as many numbers; the items after them are replaced.
  void PutInFront(std::vector<QuestionItem> items, int count);

  bool operator==(const ItemTable& other) const { return Made() == other.Made(); }

  std::vector<QuestionItem>::const_iterator begin() const { return Made().begin(); }
  std::vector<QuestionItem>::const_iterator end() const { return Made().end(); }

 private:
  static std::size_t IndexOf(int number) {
    return number >= 1 ? static_cast<std::size_t>(number - 1) : static_cast<std::size_t>(-1);
  }
  // The items, with the rows not made yet made (empty).
  std::vector<QuestionItem>& Made() const {
    if (unmade_ > 0) {
      items_.resize(items_.size() + static_cast<std::size_t>(unmade_));
      unmade_ = 0;
    }
    return items_;
  }
  mutable std::vector<QuestionItem> items_;
  mutable int unmade_ = 0;  // empty rows after items_, not made yet
};

// The order the items are presented in: each place, numbered from 1 as the
// screens count them, holds an item number; 0 where it holds none.
class ItemOrder {
 public:
  explicit ItemOrder(int places) : numbers_(static_cast<std::size_t>(places), 0) {}

  int Places() const { return static_cast<int>(numbers_.size()); }
  // The item number at `place`; 0 for a place that holds none (a place
  // outside 1..Places() included).
  int NumberAt(int place) const { return Holds(place) ? numbers_[IndexOf(place)] : 0; }
  // Puts item `number` at `place` (1..Places(); another place is a fault
  // of the caller and throws std::out_of_range).
  void Put(int place, int number) { numbers_.at(IndexOf(place)) = number; }
  // Every place empty.
  void Clear() { std::fill(numbers_.begin(), numbers_.end(), 0); }

  // The moves of the presentation over places 1..count. Moves the entry at
  // `position` to place `count`, the places after it moving up by one.
  void MoveToEnd(int count, int position);
  // Moves the entry at place `count` to place 1, the others moving down.
  void MoveLastToFirst(int count);
  // Removes the entry at `position`; the places after it move up by one
  // and place `count` is emptied. The caller lowers the count.
  void Remove(int count, int position);

 private:
  bool Holds(int place) const { return place >= 1 && place <= Places(); }
  static std::size_t IndexOf(int place) {
    return place >= 1 ? static_cast<std::size_t>(place - 1) : static_cast<std::size_t>(-1);
  }
  std::vector<int> numbers_;
};

inline constexpr int kItemFields = 7;  // Q1, R1, R2, W1..W4

// The text of field f of an item: 1 the stem, 2 R1, 3 R2, 4 to 7 W1 to W4.
std::string& ItemField(QuestionItem& item, int field);
const std::string& ItemField(const QuestionItem& item, int field);

// Writing keeps the item as the file holds it: every text is the same
// apart from blanks at its end (showing an item gives every field one
// trailing blank).
bool SameAsOnDisk(const QuestionItem& held, const QuestionItem& on_disk);

// Missing wrong answers are always the last ones: the wrong answers that
// hold text move up, in their order, over the empty ones before them (an
// answer of blanks only is empty). In an item whose options stand in a
// fixed order (R1 "**" and a code, a stem without "**"), the code follows
// the answer it names to its new place.
void CloseWrongAnswerGaps(QuestionItem& item);

}  // namespace kv
