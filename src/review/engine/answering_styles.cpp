// The answering styles below the REPORT prompt: Scholar (copy from the
// options), Scientist (falsify wrong options), Pupil (educated guess) and
// Tourist (random guess), and the check of a right letter or text with
// the level of thinking it credits.
#include "review/engine/answering_styles.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "basics/random.h"
#include "review/engine/key_terms.h"
#include "review/state/review_program.h"

namespace kv {
namespace {

bool IsOptionLetter(std::string_view reply) {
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

constexpr Credit kTouristPoint = CreditTo(ThinkingLevel::Tourist, 1);

// A wrong reply still credits one point, at the lowest level of thinking.
Verdict WrongWithTouristPoint() { return Verdict::Wrong(kTouristPoint); }

}  // namespace

std::optional<Verdict> CheckRightReply(const ReviewProgram& program, std::string_view reply) {
  const OptionPresentation& options = program.review.options;
  const bool is_letter = reply.size() == 1 && (reply[0] == options.right_letter ||
                                               reply[0] == options.right_letter_small);
  const bool is_text = reply == options.right_answer_text;
  if (!is_letter && !is_text) return std::nullopt;

  if (options.is_true_false) {
    return Verdict::Right(CreditTo(ThinkingLevel::Pupil, 0.5F) +
                          CreditTo(ThinkingLevel::Student, 0.5F));
  }
  if (is_text || options.of_the_above_count == 1) {
    const bool right_holds_phrase =
        options.right_answer_text.find("of the above", 3) != std::string::npos;
    if ((options.of_the_above_count == 1 && right_holds_phrase) ||
        program.review.question.style != AnswerStyle::Pupil) {
      return Verdict::Right(CreditTo(ThinkingLevel::Student, 1));
    }
    return Verdict::Right(CreditTo(ThinkingLevel::Pupil, 1));
  }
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

Verdict FalsifyOption(ReviewProgram& program, std::string_view reply) {
  CurrentQuestion& question = program.review.question;
  const OptionPresentation& options = program.review.options;
  if (reply.empty()) return Verdict::Undecided(ReviewOutcome::StyleChanged);
  const int chosen = OptionOfLetter(reply.back());
  if (chosen == 0) return Verdict::Undecided(ReviewOutcome::AskAgain);
  const int printed = PrintedOptions(program);
  if (chosen > printed) return Verdict::Undecided(ReviewOutcome::AskAgain).ShownAs(Showing::Beep());
  if (options.of_the_above_count == 1 &&
      options.right_answer_text.find("all of the above") != std::string::npos) {
    return Verdict::Wrong();
  }
  if (chosen == options.right_option) {
    // Pupil 1 when a wrong option was falsified before.
    return Verdict::Wrong(question.tries_left < printed - 1 ? CreditTo(ThinkingLevel::Pupil, 1)
                                                            : kTouristPoint);
  }
  if (Falsified(question, chosen)) return Verdict::Undecided(ReviewOutcome::AskAgain);

  question.falsified_mark.at(static_cast<std::size_t>(chosen)) = true;
  constexpr Credit kFalsified = CreditTo(ThinkingLevel::Student, 0.5F);
  --question.tries_left;
  if (question.tries_left <= 0) return Verdict::Right(kFalsified);
  // The falsified option leaves the screen.
  return Verdict::Undecided(ReviewOutcome::AskAgain, kFalsified).ShownAs(Showing::Falsified(chosen));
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

Verdict TouristReply(ReviewProgram& program, std::string_view reply) {
  if (reply.empty()) return Verdict::Pass();
  CurrentQuestion& question = program.review.question;
  const int printed = PrintedOptions(program);
  // The options still open are marked before the guess, and the guess
  // after them.
  int open_options = 0;
  for (int k = 1; k <= printed; ++k) {
    if (!Falsified(question, k)) ++open_options;
  }
  if (open_options == 0) return WrongWithTouristPoint().ShownAs(Showing::GuessMarks(0));

  int guess = DrawChoice(program.random, printed);
  while (guess < 1 || guess > printed || Falsified(question, guess)) {
    guess = DrawChoice(program.random, printed);
  }
  question.reply = std::string(1, static_cast<char>('A' + guess - 1));
  const Verdict verdict = CheckRightReply(program, question.reply).value_or(WrongWithTouristPoint());
  return verdict.ShownAs(Showing::GuessMarks(guess));
}

}  // namespace kv
