// The screen's part of a judged reply: the Tourist's marks and guess, a
// falsified option leaving the screen, bells, and a refusal's message in
// the prompt area.
#include "review/engine/verdict_screen.h"

#include <algorithm>
#include <cstddef>

#include "console/console.h"
#include "handover/handover_block.h"
#include "review/review_program.h"

namespace kv {
namespace {

constexpr int kMarkColumn = 7;
constexpr int kBlinkingOnBlack = 23;  // white (7) with blinking (16)

int FirstRowOf(const ReviewProgram& program, int option) {
  return program.review.question.stem_end_row +
         program.review.layout.option_row_offset.at(static_cast<std::size_t>(option));
}

// A blinking "?" over every option printed and not falsified, the cursor
// hidden for the pause.
void ShowGuessMarks(ReviewProgram& program) {
  Console& console = program.console;
  const CurrentQuestion& question = program.review.question;
  const int printed = std::clamp(program.review.layout.options_printed, 0, kMaxOptions);
  console.SetView(21, 23);
  console.ClearView();
  console.SetView(6, 24);
  for (int k = 1; k <= printed; ++k) {
    if (question.falsified_mark.at(static_cast<std::size_t>(k))) continue;
    console.MoveCursor(FirstRowOf(program, k), kMarkColumn);
    console.SetColors(kBlinkingOnBlack, 0);
    console.PutText("?");
    program.NormalColors();
  }
  const bool underline = console.GetScreen().GetCursorShape() == CursorShape::Underline;
  console.SetCursorVisible(CursorMode::Hidden);
  console.Pause(3);
  console.SetCursorVisible(underline ? CursorMode::Underline : CursorMode::Block);
}

// The guessed option's "?" in reverse.
void ShowGuess(ReviewProgram& program, int option) {
  Console& console = program.console;
  console.MoveCursor(FirstRowOf(program, option), kMarkColumn);
  console.SetColors(0, 7);
  console.PutText("?");
  program.NormalColors();
  console.Pause(3);
}

// The rows of a falsified option cleared, with its bells.
void ClearFalsified(ReviewProgram& program, int option, int bells) {
  Console& console = program.console;
  const int first_row = FirstRowOf(program, option);
  const int rows = std::max(program.review.layout.option_rows.at(static_cast<std::size_t>(option)), 1);
  console.SetView(6, 24);
  console.SetView(std::max(first_row, 1), std::clamp(first_row + rows - 1, 1, 24));
  console.ClearView();
  if (SoundOn(program.block)) {
    for (int i = 0; i < bells; ++i) console.Beep();
  }
  console.SetView(6, 24);
}

}  // namespace

void ShowVerdict(ReviewProgram& program, const Showing& shown) {
  Console& console = program.console;
  if (shown.guess_marks) ShowGuessMarks(program);
  if (shown.guess != 0) ShowGuess(program, shown.guess);
  if (shown.falsified != 0) {
    ClearFalsified(program, shown.falsified, shown.bells);
  } else if (SoundOn(program.block)) {
    for (int i = 0; i < shown.bells; ++i) console.Beep();
  }
  if (shown.beep) console.Beep();
  if (!shown.message.empty()) {
    console.SetView(21, 23);
    console.MoveCursor(23, shown.message_column);
    console.PutText(shown.message);
    console.Pause(shown.pause);
  }
  if (shown.clear_prompt_area) {
    console.SetView(21, 23);
    console.ClearView();
  }
}

}  // namespace kv
