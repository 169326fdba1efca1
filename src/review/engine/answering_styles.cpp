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
#include "review/engine/key_terms.h"
#include "review/review_program.h"

namespace kv {
namespace {

// The column where ShowPupilLetters puts an option's letter, so the "?" of the random guess is
// written over it.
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

// Options count from 1, like the letters. `at` throws for an index outside the array, so callers
// stay within PrintedOptions.
bool Falsified(const CurrentQuestion& question, int option) {
  return question.falsified_mark.at(static_cast<std::size_t>(option));
}

int FirstRowOf(const ReviewProgram& program, int option) {
  return program.review.question.stem_end_row +
         program.review.layout.option_row_offset.at(static_cast<std::size_t>(option));
}

constexpr Credit kTouristPoint = CreditTo(ThinkingLevel::Tourist, 1);

// A wrong reply still credits one point, at the lowest level of thinking.
Verdict WrongWithTouristPoint() { return Verdict::Wrong(kTouristPoint); }

}  // namespace

// The letter may be typed in either case, but the text must equal the stored answer exactly,
// letter case and spaces included.
std::optional<Verdict> CheckRightReply(const ReviewProgram& program, const std::string& reply) {
  const OptionPresentation& options = program.review.options;
  const bool is_letter = reply.size() == 1 && (reply[0] == options.right_letter ||
                                               reply[0] == options.right_letter_small);
  const bool is_text = reply == options.right_answer_text;
  if (!is_letter && !is_text) return std::nullopt;

  // A true/false item splits its point between two levels, whether the letter or the text was
  // typed.
  if (options.is_true_false) {
    return Verdict::Right(CreditTo(ThinkingLevel::Pupil, 0.5F) +
                          CreditTo(ThinkingLevel::Student, 0.5F));
  }
  if (is_text || options.of_the_above_count == 1) {
    // The search starts at index 3: "All of the above" matches at index 4, a text that opens with
    // the phrase does not.
    const bool right_holds_phrase =
        options.right_answer_text.find("of the above", 3) != std::string::npos;
    if ((options.of_the_above_count == 1 && right_holds_phrase) ||
        program.review.question.style != AnswerStyle::Pupil) {
      return Verdict::Right(CreditTo(ThinkingLevel::Student, 1));
    }
    return Verdict::Right(CreditTo(ThinkingLevel::Pupil, 1));
  }
  // Only a letter gets this far, and only when the options do not hold exactly one "of the above".
  return Verdict::Right(kTouristPoint);
}

Verdict ScholarReply(ReviewProgram& program, std::string reply) {
  // ENTER: down to falsifying.
  if (reply.empty()) return Verdict::Undecided(ReviewOutcome::StyleChanged);
  // The exact check comes first, so a right letter or text is credited here and never read as key
  // terms.
  if (const auto verdict = CheckRightReply(program, reply)) return *verdict;
  // A verdict from the key terms may also be undecided with AskAgain; only nullopt falls through
  // to wrong.
  if (const auto verdict = JudgeKeyTerms(program, reply)) return *verdict;
  return WrongWithTouristPoint();
}

// The learner names options believed to be wrong, so naming the right one loses the question.
// Repeated or unusable letters cost nothing.
Verdict FalsifyOption(ReviewProgram& program, const std::string& reply) {
  CurrentQuestion& question = program.review.question;
  const OptionPresentation& options = program.review.options;
  if (reply.empty()) return Verdict::Undecided(ReviewOutcome::StyleChanged);
  // Only the last character counts: "AB" names option 2.
  const int chosen = OptionOfLetter(reply.back());
  if (chosen == 0) return Verdict::Undecided(ReviewOutcome::AskAgain);
  const int printed = PrintedOptions(program);
  if (chosen > printed) {
    program.console.Beep();
    return Verdict::Undecided(ReviewOutcome::AskAgain);
  }
  // When all options hold, none can be falsified, so any printed letter ends the question without
  // credit.
  if (options.of_the_above_count == 1 &&
      options.right_answer_text.find("all of the above") != std::string::npos) {
    return Verdict::Wrong();
  }
  // EnterOptionStep starts tries_left at the printed options less one. With four printed, naming
  // the right option at once compares 3 < 3 and credits Tourist; after one falsified option, 2 < 3
  // credits Pupil.
  if (chosen == options.right_option) {
    // Pupil 1 when a wrong option was falsified before.
    return Verdict::Wrong(question.tries_left < printed - 1 ? CreditTo(ThinkingLevel::Pupil, 1)
                                                            : kTouristPoint);
  }
  if (Falsified(question, chosen)) return Verdict::Undecided(ReviewOutcome::AskAgain);

  question.falsified_mark.at(static_cast<std::size_t>(chosen)) = true;
  constexpr Credit kFalsified = CreditTo(ThinkingLevel::Student, 0.5F);
  --question.tries_left;
  // With the last wrong option gone only the right one is left, so the question counts as
  // answered. With four options that is the third falsified, for 1.5 Student points in all.
  if (question.tries_left <= 0) return Verdict::Right(kFalsified);

  // The falsified option leaves the screen.
  Console& console = program.console;
  const int first_row = FirstRowOf(program, chosen);
  const int rows = std::max(program.review.layout.option_rows.at(static_cast<std::size_t>(chosen)), 1);
  console.SetView(6, 24);
  // ClearView works on the current view, so the view is narrowed to this option's rows: two rows
  // from row 12 give 12 to 13.
  console.SetView(std::max(first_row, 1), std::clamp(first_row + rows - 1, 1, 24));
  console.ClearView();
  BellsWhenSoundOn(program, 3);
  console.SetView(6, 24);
  // ApplyVerdict credits undecided verdicts too, so each half point is booked at once.
  return Verdict::Undecided(ReviewOutcome::AskAgain, kFalsified);
}

Verdict PupilReply(ReviewProgram& program, std::string reply) {
  // ENTER: down to the random guess.
  if (reply.empty()) return Verdict::Undecided(ReviewOutcome::StyleChanged);
  if (const auto verdict = CheckRightReply(program, reply)) return *verdict;
  // Must follow CheckRightReply, which has already taken the right letter; any other option letter
  // is wrong here, not a key term.
  if (IsOptionLetter(reply)) return WrongWithTouristPoint();
  if (const auto verdict = JudgeKeyTerms(program, reply)) return *verdict;
  return WrongWithTouristPoint();
}

// What was typed does not matter: ENTER passes, anything else lets the program draw the guess.
Verdict TouristReply(ReviewProgram& program, const std::string& reply) {
  if (reply.empty()) return Verdict::Pass();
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
  // The cursor is hidden during the pause, so its shape is noted first and put back afterwards.
  const bool underline = console.GetScreen().GetCursorShape() == CursorShape::Underline;
  console.SetCursorVisible(CursorMode::Hidden);
  console.Pause(3);
  console.SetCursorVisible(underline ? CursorMode::Underline : CursorMode::Block);
  // Without an open option the drawing loop below would never end.
  if (open_options == 0) return WrongWithTouristPoint();

  int guess = DrawChoice(program.random, printed);
  // Falsified options are drawn again, so the guess falls on an option still marked "?".
  while (guess < 1 || guess > printed || Falsified(question, guess)) {
    guess = DrawChoice(program.random, printed);
  }
  // The guess is stored as if typed, option 3 as "C", so that CheckRightReply can judge it.
  question.reply = std::string(1, static_cast<char>('A' + guess - 1));
  console.MoveCursor(FirstRowOf(program, guess), kMarkColumn);
  console.SetColors(0, 7);
  console.PutText("?");
  program.NormalColors();
  console.Pause(3);

  if (const auto verdict = CheckRightReply(program, question.reply)) return *verdict;
  return WrongWithTouristPoint();
}

}  // namespace kv
