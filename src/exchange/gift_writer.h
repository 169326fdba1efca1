// Writes question items as GIFT text: the heading as comments and the
// title as the category, then one paragraph for each item. True/false
// items take {TRUE} or {FALSE}, every other item its right answers with
// "=" and its wrong answers with "~"; an item whose numbers are drawn anew
// is written with its stored texts behind a comment that says so, and an
// item whose answers stand in a fixed order behind a comment naming the
// right one, which reading takes back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "questions/question_file.h"

namespace kv {

struct GiftWritten {
  std::string text;  // UTF-8, LF line ends
  int items = 0;     // items written
  int computed = 0;  // of them, items with generated numbers
};

// `heading` and `items` hold UTF-8 texts; `source_name` names the file in
// a comment. Items with an empty stem are left out.
GiftWritten WriteGift(const QuestionHeading& heading, std::string_view source_name,
                      const std::vector<QuestionItem>& items);

// A text with the characters GIFT gives a meaning escaped by "\".
std::string GiftEscaped(std::string_view text);

}  // namespace kv
