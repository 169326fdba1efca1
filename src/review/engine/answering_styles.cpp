// The answering styles below the REPORT prompt: Scholar (copy from the
// options), Scientist (falsify wrong options), Pupil (educated guess) and
// Tourist (random guess), and the check of a right letter or text with
// the level of thinking it credits.
#include "review/engine/answering_styles.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/random.h"
#include "handover/handover_block.h"
#include "review/engine/question_loop.h"
#include "review/review_program.h"
#include "review/engine/status_panel.h"
#include "review/engine/key_terms.h"

namespace kv {
namespace {

constexpr int kMarkColumn = 7;
constexpr int kBlinkingOnBlack = 23;  // white (7) with blinking (16)

void BellsWhenSoundOn(ReviewProgram& program, int count) {
  if (!SoundOn(program.block)) return;
  for (int i = 0; i < count; ++i) program.console.Beep();
}

bool IsOptionLetter(const std::string& reply) {
  return reply.size() == 1 && ((reply[0] >= 'A' && reply[0] <= 'E') || (reply[0] >= 'a' && reply[0] <= 'e'));
}

// 1 for "A" or "a" up to 5 for "E" or "e", else 0.
int OptionOfLetter(char letter) {
  if (letter >= 'A' && letter <= 'E') return letter - 'A' + 1;
  if (letter >= 'a' && letter <= 'e') return letter - 'a' + 1;
  return 0;
}

// The options printed on the screen, within the bookkeeping arrays.
int PrintedOptions(const ReviewProgram& program) {
  return std::clamp(program.review.layout.options_printed, 0, kMaxOptions);
}

bool Falsified(const CurrentQuestion& question, int option) {
  return question.falsified_mark.at(static_cast<std::size_t>(option));
}

int FirstRowOf(const ReviewProgram& program, int option) {
  return program.review.question.stem_end_row +
         program.review.layout.option_row_offset.at(static_cast<std::size_t>(option));
}

ReviewOutcome WrongWithTouristPoint(ReviewProgram& program) {
  program.tally.tourist_count += 1;
  return WrongVerdict(program);
}

}  // namespace

std::optional<ReviewOutcome> CheckRightReply(ReviewProgram& program, const std::string& reply) {
  const OptionPresentation& options = program.review.options;
  const bool is_letter = reply.size() == 1 && (reply[0] == options.right_letter ||
                                               reply[0] == options.right_letter_small);
  const bool is_text = reply == options.right_answer_text;
  if (!is_letter && !is_text) return std::nullopt;

  ReviewTally& tally = program.tally;
  if (options.is_true_false) {
    tally.pupil_sum += 0.5F;
    tally.student_sum += 0.5F;
  } else if (is_text || options.of_the_above_count == 1) {
    const bool right_holds_phrase =
        options.right_answer_text.find("of the above", 3) != std::string::npos;
    if (options.of_the_above_count == 1 && right_holds_phrase) {
      tally.student_sum += 1;
    } else if (program.review.question.style != AnswerStyle::Pupil) {
      tally.student_sum += 1;
    } else {
      tally.pupil_sum += 1;
    }
  } else {
    tally.tourist_count += 1;
  }
  return RightVerdict(program);
}

ReviewOutcome ScholarReply(ReviewProgram& program, std::string reply) {
  CurrentQuestion& question = program.review.question;
  if (reply.empty()) {
    // Down to falsifying: the stem comes back and the options get letters.
    question.style = AnswerStyle::Scientist;
    program.review.hits.hit_mark = {};
    Console& console = program.console;
    console.SetView(6 - question.scroll_up, 19);
    console.ClearView();
    console.MoveCursor(7 - question.scroll_up, 1);
    PrintStem(program);
    console.SetView(1, 19);
    const int scroll_up = question.scroll_up;
    ShowOptions(program);
    question.scroll_up = scroll_up;
    return ReviewOutcome::StyleChanged;
  }
  if (const auto outcome = CheckRightReply(program, reply)) return *outcome;
  if (const auto outcome = JudgeKeyTerms(program, reply)) return *outcome;
  return WrongWithTouristPoint(program);
}

ReviewOutcome FalsifyOption(ReviewProgram& program, const std::string& reply) {
  CurrentQuestion& question = program.review.question;
  const OptionPresentation& options = program.review.options;
  if (reply.empty()) {
    question.style = AnswerStyle::Pupil;
    return ReviewOutcome::StyleChanged;
  }
  const int chosen = OptionOfLetter(reply.back());
  if (chosen == 0) return ReviewOutcome::AskAgain;
  const int printed = PrintedOptions(program);
  if (chosen > printed) {
    program.console.Beep();
    return ReviewOutcome::AskAgain;
  }
  if (options.of_the_above_count == 1 &&
      options.right_answer_text.find("all of the above") != std::string::npos) {
    return WrongVerdict(program);
  }
  if (chosen == options.right_option) {
    if (question.tries_left < printed - 1) {
      program.tally.pupil_sum += 1;
    } else {
      program.tally.tourist_count += 1;
    }
    return WrongVerdict(program);
  }
  if (Falsified(question, chosen)) return ReviewOutcome::AskAgain;

  question.falsified_mark.at(static_cast<std::size_t>(chosen)) = true;
  program.tally.student_sum += 0.5F;
  --question.tries_left;
  if (question.tries_left <= 0) return RightVerdict(program);

  // The falsified option leaves the screen.
  Console& console = program.console;
  const int first_row = FirstRowOf(program, chosen);
  const int rows = std::max(program.review.layout.option_rows.at(static_cast<std::size_t>(chosen)), 1);
  console.SetView(6, 24);
  console.SetView(std::max(first_row, 1), std::clamp(first_row + rows - 1, 1, 24));
  console.ClearView();
  BellsWhenSoundOn(program, 3);
  console.SetView(6, 24);
  return ReviewOutcome::AskAgain;
}

ReviewOutcome PupilReply(ReviewProgram& program, std::string reply) {
  CurrentQuestion& question = program.review.question;
  if (reply.empty()) {
    question.style = AnswerStyle::Tourist;
    return ReviewOutcome::StyleChanged;
  }
  if (const auto outcome = CheckRightReply(program, reply)) return *outcome;
  if (IsOptionLetter(reply)) return WrongWithTouristPoint(program);
  if (const auto outcome = JudgeKeyTerms(program, reply)) return *outcome;
  return WrongWithTouristPoint(program);
}

ReviewOutcome TouristReply(ReviewProgram& program, const std::string& reply) {
  if (reply.empty()) {
    PassQuestion(program);
    return ReviewOutcome::Finished;
  }
  Console& console = program.console;
  CurrentQuestion& question = program.review.question;
  const int printed = PrintedOptions(program);

  console.SetView(21, 23);
  console.ClearView();
  console.SetView(6, 24);
  int open_options = 0;
  for (int k = 1; k <= printed; ++k) {
    if (Falsified(question, k)) continue;
    ++open_options;
    console.MoveCursor(FirstRowOf(program, k), kMarkColumn);
    console.SetColors(kBlinkingOnBlack, 0);
    console.PutText("?");
    program.NormalColors();
  }
  const bool underline = console.GetScreen().GetCursorShape() == CursorShape::Underline;
  console.SetCursorVisible(CursorMode::Hidden);
  console.Pause(3);
  console.SetCursorVisible(underline ? CursorMode::Underline : CursorMode::Block);
  if (open_options == 0) return WrongWithTouristPoint(program);

  int guess = DrawChoice(program.random, printed);
  while (guess < 1 || guess > printed || Falsified(question, guess)) {
    guess = DrawChoice(program.random, printed);
  }
  question.reply = std::string(1, static_cast<char>('A' + guess - 1));
  console.MoveCursor(FirstRowOf(program, guess), kMarkColumn);
  console.SetColors(0, 7);
  console.PutText("?");
  program.NormalColors();
  console.Pause(3);

  if (const auto outcome = CheckRightReply(program, question.reply)) return *outcome;
  return WrongWithTouristPoint(program);
}

}  // namespace kv
