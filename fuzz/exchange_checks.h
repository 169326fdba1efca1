// What every bank read from another tool's format must be, whatever the
// bytes: a refused file keeps nothing, and each item kept has a question
// and a right answer on one line, its missing wrong answers last.
#pragma once

#include <string>

#include "exchange/read_bank.h"
#include "fuzz_input.h"

namespace kv::fuzz {

inline void CheckReadBank(const ReadBank& bank) {
  if (bank.problem && (!bank.items.empty() || !bank.skipped.empty())) Finding("a refused file kept items");
  if (bank.problem && bank.problem->line < 1) Finding("a problem without a line");
  for (const SkippedQuestion& skipped : bank.skipped) {
    if (skipped.line < 1 || skipped.kind.empty()) Finding("a skipped question without line or kind");
  }
  for (const QuestionItem& item : bank.items) {
    if (item.stem.empty() || item.right1.empty()) Finding("an item without question or right answer");
    bool gap = false;
    for (const std::string& wrong : item.wrong) {
      if (wrong.empty()) gap = true;
      if (!wrong.empty() && gap) Finding("a wrong answer after an empty one");
    }
    for (const std::string* text : {&item.stem, &item.right1, &item.right2, &item.wrong[0], &item.wrong[1],
                                    &item.wrong[2], &item.wrong[3]}) {
      if (text->find_first_of("\r\n\t") != std::string::npos) Finding("a text of more than one line");
      if (!text->empty() && (text->front() == ' ' || text->back() == ' ')) Finding("a text with blanks at an end");
    }
  }
}

}  // namespace kv::fuzz
