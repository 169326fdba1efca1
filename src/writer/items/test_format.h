// Formatting an item as a printed test question: the options the item gets
// at its option count (the same preparation the review program makes), and
// the lines of the question in the string or the tabular style, cut so that
// no line is wider than the page and no option letter is left at a line end.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "questions/question_file.h"
#include "writer/state/writer_choices.h"

namespace kv {

class RandomSource;

// FormatItem's result for one item.
struct FormattedItem {
  std::string stem;                  // the computed stem when the stem holds a number marker
  std::vector<std::string> options;  // option texts 1..n (options[0] is A)
  char right_letter = ' ';           // the right option's letter; ' ' when none is set
  std::string right_answer_text;     // the wording of the right answer, kept for the item
  bool no_wrong_answers = false;     // a short-answer item: the options are its right answers
  bool no_answers = false;           // R1 holds only blanks
  // The entry of the answer key: the right letter, or for an item without
  // wrong answers R1, and "  ::  " and R2 when R2 is not empty.
  std::string answer_key_entry;
  // What "ACCEPT:  " shows: the right letter, or "BOTH" for an item without
  // wrong answers whose two options are both its right answers.
  std::string AcceptText() const;
};

// FormatItem: the item with `option_count` options (2 to 5) by the rules of
// the answer options, with the money rule of the review program; a wrong
// answer holding only blanks counts as missing.
FormattedItem FormatItem(const QuestionItem& held, int option_count, RandomSource& random);

// The question number's text: "  5. ", " 12. ", "123 ".
std::string TestNumberText(int number);

// Cuts a running text into lines: the first at most 75 columns, the
// later ones at most 70 (a wide character takes two), each ending at its
// last blank within the limit (the blank kept) but never after an option
// letter and its ")"; a word without a blank within the limit is cut at
// the limit, between whole characters (a wide character that would pass
// it goes on the next line). The rest of a cut
// loses its leading blanks; what is left at the end is the last line.
std::vector<std::string> CutTestText(const std::string& text);
// The same cut with the limits given: `first_limit` for the first line,
// `limit` for every later one.
std::vector<std::string> CutTestText(const std::string& text, std::size_t first_limit,
                                     std::size_t limit);

// The lines FormatTestItem gives question `number`.
std::vector<std::string> FormatTestLines(int number, const FormattedItem& item,
                                         TestLayoutStyle style);

// FormatTestItem: an item formatted as test question `number` with
// `option_count` options in `style`: its lines, what "ACCEPT:" shows and
// its answer-key entry.
struct TestQuestion {
  std::vector<std::string> lines;  // what the test file gets, one line each
  FormattedItem item;              // the options and the right answer they were drawn with
};
TestQuestion FormatTestItem(const QuestionItem& held, int option_count, RandomSource& random, int number,
                            TestLayoutStyle style);

}  // namespace kv
