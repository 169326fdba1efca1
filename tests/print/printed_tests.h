// Test files as the write program writes them, for the print tests: each
// question formatted and cut by the writer's own code, then the answer key.
#pragma once

#include <string>
#include <vector>

#include "writer/items/test_format.h"
#include "writer/select/test_file.h"

namespace kv {

struct QuestionToPrint {
  std::string stem;
  std::vector<std::string> options;  // empty: a short-answer item
  char right = 'A';                  // the right option's letter
  std::string short_answer;          // the key entry of a short-answer item
};

// The bytes one test (its questions from `first` on, then its key) adds
// to the test file.
inline std::string WrittenTest(const std::vector<QuestionToPrint>& questions, int first = 1,
                               TestLayoutStyle style = TestLayoutStyle::String) {
  std::string text;
  std::vector<std::string> key;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    FormattedItem item;
    item.stem = questions[i].stem;
    item.options = questions[i].options;
    item.no_wrong_answers = questions[i].options.empty();
    item.right_letter = questions[i].right;
    item.answer_key_entry =
        item.no_wrong_answers ? questions[i].short_answer : std::string(1, questions[i].right);
    text += TestQuestionText(FormatTestLines(first + static_cast<int>(i), item, style));
    key.push_back(item.answer_key_entry);
  }
  return text + AnswerKeyText(first, key);
}

// A question whose stem is `words` words long and whose options are
// "first option of N" and so on.
inline QuestionToPrint LongQuestion(int n, int words) {
  QuestionToPrint q;
  for (int w = 0; w < words; ++w) q.stem += "word" + std::to_string(w) + " ";
  q.stem += "question" + std::to_string(n) + "?";
  for (const char* place : {"first", "second", "third", "fourth"}) {
    q.options.push_back(std::string(place) + " option of " + std::to_string(n));
  }
  q.right = static_cast<char>('A' + n % 4);
  return q;
}

}  // namespace kv
