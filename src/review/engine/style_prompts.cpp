// The prompt of each answering style: its label in the status panel and
// its lines in the prompt area.
#include <string>
#include <string_view>

#include "console/console.h"
#include "review/engine/style_prompts.h"
#include "review/state/review_program.h"

namespace kv {
namespace {

constexpr int kLabelRow = 4;
constexpr int kLabelColumn = 34;
constexpr std::string_view kReplyPrompt = "      ";

// The two falsifying lines carry "WRONG" in reverse video.
void PutFalsifyLines(ReviewProgram& program) {
  Console& console = program.console;
  // Each row is put together from three pieces so that one word alone stands in reverse; PutLine
  // comes last because it ends the row.
  console.PutText("FALSIFIY: Select one ");
  program.PutReverse("WRONG");
  console.PutLine(" answer or press <ENTER> key to pass.");
  console.PutText("           Enter ");
  program.PutReverse("WRONG");
  console.PutLine(" A, B, C, D, or E");
}

// Each label is padded to nine characters, the width of "Scientist", so a new label written at the
// same column covers the old one whole.
std::string_view LabelFor(AnswerStyle style) {
  switch (style) {
    case AnswerStyle::Student: return " Student ";
    case AnswerStyle::Scholar: return " Scholar ";
    case AnswerStyle::Scientist: return "Scientist";
    case AnswerStyle::Pupil: return "  Pupil  ";
    case AnswerStyle::Tourist: return " Tourist ";
  }
  // Reached only by a value outside the enumerators; the label is then empty.
  return {};
}

}  // namespace

void ShowStyleLabel(ReviewProgram& program) {
  Console& console = program.console;
  const CurrentQuestion& question = program.review.question;
  // The label moves up with the panel when the options scrolled it; once
  // scrolled off the screen it is not written.
  const int label_row =
      question.style == AnswerStyle::Student ? kLabelRow : kLabelRow - question.scroll_up;
  // Outside the Student style a scroll of 3 rows puts the label on row 4 - 3 = 1, the last place
  // it is still written; a scroll of 4 gives row 0 and skips it.
  if (label_row >= 1) {
    console.SetView(label_row, label_row);
    console.MoveCursor(label_row, kLabelColumn);
    program.PutReverse(LabelFor(question.style));
  }
}

std::string AskStylePrompt(ReviewProgram& program) {
  Console& console = program.console;
  CurrentQuestion& question = program.review.question;
  ShowStyleLabel(program);

  // ShowStyleLabel may leave the view on the single label row. The view has to move to the prompt
  // rows before ClearView, or the label just written would be cleared instead.
  console.SetView(21, 23);
  console.ClearView();
  switch (question.style) {
    case AnswerStyle::Student:
      console.PutLine("REPORT:  Enter your own answer, press <O>, or press <ENTER> key to pass");
      console.PutLine("(Use OR and AND to enter several key terms; 5 characters minimum or the answer)");
      break;
    case AnswerStyle::Scholar:
      console.PutLine("EDIT: Copy at least 5 characters, the answer, or press <ENTER> key to pass.");
      break;
    case AnswerStyle::Scientist:
      PutFalsifyLines(program);
      break;
    case AnswerStyle::Pupil:
      console.PutLine("EDUCATED GUESS:  Select the right answer or press <ENTER> key to pass.");
      console.PutLine("                 Enter A, B, C, D, or E");
      break;
    case AnswerStyle::Tourist:
      console.PutLine("RANDOM GUESS:  Enter (G)uess or press <ENTER> key to pass.");
      console.PutLine("               The question will return if you pass at this time.");
      break;
  }
  // The reply is kept in the question as well as returned: ChosenText in the answer log reads it
  // from there once the verdict is known.
  question.reply = console.ReadLine(kReplyPrompt, ReadForm::Verbatim);
  return question.reply;
}

}  // namespace kv
