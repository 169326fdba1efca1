// The reveal after a verdict or a pass: the wrong options are erased from
// the screen and the right answer is left standing.
#include "review/engine/reveal_answer.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "review/state/review_program.h"

namespace kv {

namespace {

// Options are printed in rows 7 to 19, below the stem.
constexpr int kQuestionTop = 6;
constexpr int kQuestionBottom = 19;

// The rows of one printed option: `first` is StemEndRow + OptionRowOffset.
struct OptionRowSpan {
  int first = 0;
  int last = 0;
};

OptionRowSpan RowsOf(const ReviewState& review, int option) {
  const auto k = static_cast<std::size_t>(option);
  const int first = review.question.stem_end_row + review.layout.option_row_offset[k];
  return {first, first + std::max(review.layout.option_rows[k], 1) - 1};
}

// Clears rows first..last as a view of their own; rows outside the question
// area (scrolled away, or past the rule) are left alone. False when none
// of the rows lies inside it.
bool ClearRows(Console& console, int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, kQuestionBottom);
  if (first > last) return false;
  console.SetView(first, last);
  console.ClearView();
  return true;
}

// Two blanks over the letter of an option (columns 7 and 8 of its first row),
// when that row lies in the current view.
void BlankLetter(Console& console, int row) {
  const Screen& screen = console.GetScreen();
  if (row < screen.ViewTop() || row > screen.ViewBottom()) return;
  console.MoveCursor(row, 7);
  console.PutText("  ");
}

bool IsShortAnswerQuestion(const ReviewProgram& program) {
  const int item = program.review.question.item_number;
  if (item < 1 || item > program.bank.ItemCount()) return false;
  return program.bank.items[static_cast<std::size_t>(item - 1)].wrong[0].empty();
}

// The right answer holds "all of the above": every option is right, so
// the phrase option goes and the others lose their letters.
void RevealAllOfTheAbove(const ReviewProgram& program, int printed) {
  Console& console = program.console;
  const ReviewState& review = program.review;
  const int right = review.options.right_option;
  if (right >= 1 && right <= printed) {
    const OptionRowSpan span = RowsOf(review, right);
    ClearRows(console, span.first, span.last);
    if (right < printed) ClearRows(console, span.first, span.first + 1);
  }
  console.SetView(kQuestionTop, kQuestionBottom);
  for (int k = 1; k <= printed; ++k) BlankLetter(console, RowsOf(review, k).first);
}

// The right answer is "none of the above": its own option, the last one,
// gives way to the marked right answer.
void RevealNoneOfTheAbove(const ReviewProgram& program, int printed) {
  Console& console = program.console;
  const OptionRowSpan span = RowsOf(program.review, printed);
  if (!ClearRows(console, span.first, span.last)) return;
  console.PutLine();
  console.PutText("  RIGHT> none of the above");
}

// The right option keeps its text without its letter; every other option
// is erased.
void RevealRightOption(const ReviewProgram& program, int printed) {
  Console& console = program.console;
  const ReviewState& review = program.review;
  for (int k = 1; k <= printed; ++k) {
    const OptionRowSpan span = RowsOf(review, k);
    if (k == review.options.right_option) {
      BlankLetter(console, span.first);
    } else {
      ClearRows(console, span.first, span.last);
      console.SetView(1, kQuestionBottom);
    }
  }
}

}  // namespace

void RevealAnswer(const ReviewProgram& program) {
  Console& console = program.console;
  const ReviewState& review = program.review;
  console.SetView(1, kQuestionBottom);
  if (!review.question.options_open || IsShortAnswerQuestion(program)) return;
  console.MoveCursor(std::clamp(review.question.stem_end_row, 1, kQuestionBottom), 1);

  const int printed = std::clamp(review.layout.options_printed, 0, kMaxOptions + 1);
  const std::string& right_text = review.options.right_answer_text;
  if (right_text.find("all of the above") != std::string::npos) {
    RevealAllOfTheAbove(program, printed);
  } else if (right_text.find("none of the above") != std::string::npos) {
    if (printed > 0) RevealNoneOfTheAbove(program, printed);
  } else {
    RevealRightOption(program, printed);
  }
  console.SetView(1, kQuestionBottom);
}

}  // namespace kv
