// Question items as readable text in test failures, and a short way of
// writing one.
#pragma once

#include <array>
#include <ostream>
#include <string>

#include "questions/question_file.h"

namespace kv {

inline void PrintTo(const QuestionItem& item, std::ostream* out) {
  *out << "{stem \"" << item.stem << "\", R1 \"" << item.right1 << "\", R2 \"" << item.right2 << "\", W";
  for (const std::string& wrong : item.wrong) *out << " \"" << wrong << "\"";
  *out << "}";
}

namespace testing {

inline QuestionItem Item(std::string stem, std::string right1, std::string right2 = "",
                         std::array<std::string, 4> wrong = {}) {
  return QuestionItem{std::move(stem), std::move(right1), std::move(right2), std::move(wrong)};
}

}  // namespace testing
}  // namespace kv
