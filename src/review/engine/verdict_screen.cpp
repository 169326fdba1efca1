// The screen's part of a judged reply: the Tourist's marks and guess, a
// falsified option leaving the screen, the REPORT prompt's rows below the
// stem, bells, and a refusal's message in the prompt area.
#include "review/engine/verdict_screen.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"
#include "handover/handover_block.h"
#include "review/engine/status_panel.h"
#include "review/state/review_program.h"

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
void ClearFalsified(const ReviewProgram& program, int option, int bells) {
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

void ClearRows(Console& console, int top, int bottom) {
  console.SetView(std::max(top, 1), std::clamp(bottom, 1, 24));
  console.ClearView();
}

// Prints `shown.lines` below the stem, the stem moved up to leave
// `shown.rows` for them and what follows: the accepted answers in the
// question rows, the hit options above a rule on row 20.
void PrintBelowStem(ReviewProgram& program, const Showing& shown) {
  Console& console = program.console;
  FitStemAbove(program, shown.rows);
  if (shown.below_stem == BelowStem::AcceptedAnswers) {
    console.SetView(1, 19);
  } else {
    console.SetView(6, 20);
    console.MoveCursor(20, 1);
    console.PutRule(79);
  }
  console.MoveCursor(program.review.question.stem_end_row + 1, 1);
  program.review.layout.options_printed = 0;
  program.review.layout.option_rows_printed = 0;
  for (const std::string& line : shown.lines) PrintOption(program, line);
}

// A message below the hit options, its beep and pause, and the rows of the
// options cleared after it.
void HitMessage(const ReviewProgram& program, std::string_view text) {
  Console& console = program.console;
  const CurrentQuestion& question = program.review.question;
  console.PutLine();
  console.PutText(text);
  console.Beep();
  console.Pause(3);
  ClearRows(console, question.stem_end_row + 1,
            program.review.layout.option_rows_printed + question.stem_end_row + 2);
  console.SetView(6, 19);
}

// The REPORT prompt's rows below the stem and what follows the hits.
void ShowBelowStem(ReviewProgram& program, const Showing& shown) {
  Console& console = program.console;
  const int stem_end_row = program.review.question.stem_end_row;
  PrintBelowStem(program, shown);
  switch (shown.below_stem) {
    case BelowStem::HitsWrongShortAnswer:
      PrintOption(program, shown.reply);
      console.PutLine();
      PrintOption(program, shown.right_answer);
      return;
    case BelowStem::HitsWrongTrueFalse:
      ClearRows(console, stem_end_row + 1, stem_end_row + 2);
      console.SetView(6, 19);
      console.MoveCursor(stem_end_row + 1, 7);
      console.PutText(shown.right_answer);
      return;
    case BelowStem::HitsWrongHit: HitMessage(program, "      Wrong Hit.  One Tourist Point."); return;
    case BelowStem::HitsDuplicate: HitMessage(program, "         Duplicate Hits"); return;
    case BelowStem::HitsNone:
      console.PutText("      NO HIT");
      console.Beep();
      console.Pause(1);
      ClearRows(console, stem_end_row + 1, stem_end_row + 2);
      console.SetView(6, 19);
      return;
    case BelowStem::Nothing:
    case BelowStem::AcceptedAnswers:
    case BelowStem::Hits: return;
  }
}

}  // namespace

void ShowVerdict(ReviewProgram& program, const Showing& shown) {
  Console& console = program.console;
  if (shown.guess_marks) ShowGuessMarks(program);
  if (shown.guess != 0) ShowGuess(program, shown.guess);
  if (shown.below_stem != BelowStem::Nothing) ShowBelowStem(program, shown);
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
