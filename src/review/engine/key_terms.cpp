// Key terms in a review: the Student style (REPORT) that judges a typed
// answer by the key-term match, and the key-term judging of the Scholar
// and Pupil styles.
#include "review/engine/key_terms.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/capitals.h"
#include "console/console.h"
#include "handover/handover_block.h"
#include "questions/key_term_query.h"
#include "review/engine/key_term_help.h"
#include "review/engine/status_panel.h"
#include "review/review_program.h"

namespace kv {
namespace {

using OptionTexts = std::array<std::string, kMaxOptions + 2>;

constexpr Credit kTouristPoint = CreditTo(ThinkingLevel::Tourist, 1);

bool ReadsAllOfTheAbove(std::string_view answer) { return Capitals(answer) == "ALL OF THE ABOVE"; }
bool ReadsNoneOfTheAbove(std::string_view answer) { return Capitals(answer) == "NONE OF THE ABOVE"; }

bool IsOptionLetter(std::string_view reply) {
  return reply.size() == 1 && ((reply[0] >= 'A' && reply[0] <= 'E') || (reply[0] >= 'a' && reply[0] <= 'e'));
}

bool AsksForHelp(std::string_view reply) { return reply == "O" || reply == "o" || reply == "0"; }

QuestionItem CurrentItem(const ReviewProgram& program) {
  const int number = program.review.question.item_number;
  if (number < 1 || number > program.bank.ItemCount()) return {};
  return program.bank.items[static_cast<std::size_t>(number - 1)];
}

void ClearRows(Console& console, int top, int bottom) {
  console.SetView(std::max(top, 1), std::clamp(bottom, 1, 24));
  console.ClearView();
}

void BellsWhenSoundOn(ReviewProgram& program, int count) {
  if (!SoundOn(program.block)) return;
  for (int i = 0; i < count; ++i) program.console.Beep();
}

// A message in the prompt area, where the reply was typed.
void PromptAreaMessage(Console& console, int column, std::string_view text) {
  console.SetView(21, 23);
  console.MoveCursor(23, column);
  console.PutText(text);
}

void TooShortMessage(ReviewProgram& program) {
  program.review.hits.too_short = false;
  program.console.Beep();
  program.review.hits.hit_count = 0;
  PromptAreaMessage(program.console, 10, "Enter a minimum of 5 characters or the answer, please.");
  program.console.Pause(3);
}

// R1 and R2 as this presentation words them: with its generated numbers
// for a computed item, else as stored.
struct RightWordings {
  std::string first;
  std::string second;
};

RightWordings RightWordingsOf(const OptionPresentation& presented, const QuestionItem& item) {
  if (presented.numbers_generated) {
    return {presented.computed_answers[0], presented.computed_answers[1]};
  }
  return {item.right1, item.right2};
}

// The options a typed answer at the REPORT prompt is matched against. They
// are built for each reply and leave the presentation as it is, so that
// the options opened later are always the prepared ones.
struct ReportOptions {
  OptionTexts text{};
  int total = 0;
  bool alternative_added = false;
};

ReportOptions ReportOptionsFor(const ReviewProgram& program, const QuestionItem& item) {
  const OptionPresentation& presented = program.review.options;
  ReportOptions options;
  if (ReadsAllOfTheAbove(item.right1)) {
    // Every wrong answer is part of the right one.
    options.text[1] = item.wrong[0];
    options.text[2] = item.wrong[1];
    options.total = 2;
    if (!item.wrong[2].empty()) {
      options.text[3] = item.wrong[2];
      options.total = 3;
    }
    if (!item.wrong[3].empty()) {
      options.text[4] = item.wrong[3];
      options.total = 4;
    }
    return options;
  }
  options.text = presented.option_text;
  options.total = std::clamp(presented.option_total, 0, kMaxOptions);
  if (!item.right2.empty() && !item.wrong[0].empty()) {
    // The wording of the right answer not in use counts as well, with the
    // numbers of this presentation.
    const RightWordings wordings = RightWordingsOf(presented, item);
    ++options.total;
    options.text[static_cast<std::size_t>(options.total)] =
        presented.right_answer_text == wordings.second ? wordings.first : wordings.second;
    options.alternative_added = true;
  }
  return options;
}

std::string RightOptionText(const OptionPresentation& options) {
  const int right = options.right_option;
  if (right < 1 || right > kMaxOptions + 1) return {};
  return options.option_text[static_cast<std::size_t>(right)];
}

bool Hit(const KeyTermHits& hits, int option) {
  return option >= 1 && option <= kMaxOptions + 1 && hits.hit_mark[static_cast<std::size_t>(option)];
}

// "O", "o" or "0" opens the key-term menu, whose reply replaces the typed
// one; nullopt when ENTER was pressed there. A reply that is a whole answer
// of the item ("0" for "5 x 0 = ?") is judged as that answer instead.
std::optional<KeyTermHits> MatchReply(ReviewProgram& program, std::string& reply,
                                      const OptionTexts& option_text, int option_total,
                                      const QuestionItem& item) {
  const RightWordings wordings = RightWordingsOf(program.review.options, item);
  if (AsksForHelp(reply) &&
      !IsWholeAnswer(reply, option_text, option_total, wordings.first, wordings.second)) {
    reply = ShowKeyTermHelp(program);
    program.review.question.reply = reply;
    if (reply.empty()) return std::nullopt;
  }
  return MatchKeyTerms(reply, option_text, option_total, wordings.first, wordings.second,
                       RightOptionText(program.review.options));
}

// Clears the rows from the first option row to the message below them.
void ClearHitRows(ReviewProgram& program) {
  const CurrentQuestion& question = program.review.question;
  ClearRows(program.console, question.stem_end_row + 1,
            program.review.layout.option_rows_printed + question.stem_end_row + 2);
  program.console.SetView(6, 19);
}

// Prints the options the key terms hit below the stem, with room for what
// follows them: an empty row and a message, or for a short-answer item the
// reply, an empty row and the right answer.
void ShowHitOptions(ReviewProgram& program, const ReportOptions& options, const KeyTermHits& hits,
                    const std::string& reply, bool short_answer) {
  Console& console = program.console;
  const OptionPresentation& presented = program.review.options;
  int rows = 2;
  for (int k = 1; k <= options.total; ++k) {
    if (Hit(hits, k)) rows += OptionRowCount("   " + options.text[static_cast<std::size_t>(k)]);
  }
  if (short_answer) {
    rows = std::max(rows, OptionRowCount(reply) + OptionRowCount("Right>  " + presented.option_text[1]) + 2);
  }
  FitStemAbove(program, rows);
  console.SetView(6, 20);
  console.MoveCursor(20, 1);
  console.PutRule(79);
  console.MoveCursor(program.review.question.stem_end_row + 1, 1);
  program.review.layout.options_printed = 0;
  program.review.layout.option_rows_printed = 0;
  for (int k = 1; k <= options.total; ++k) {
    if (Hit(hits, k)) PrintOption(program, "   " + options.text[static_cast<std::size_t>(k)]);
  }
}

// The accepted answers of a short-answer item, shown before its pass.
void ShowAcceptedAnswers(ReviewProgram& program) {
  Console& console = program.console;
  const OptionPresentation& presented = program.review.options;
  int rows = 1;
  for (int k = 1; k <= std::clamp(presented.option_total, 0, kMaxOptions); ++k) {
    rows += OptionRowCount("   " + presented.option_text[static_cast<std::size_t>(k)]);
  }
  FitStemAbove(program, rows);
  console.SetView(1, 19);
  console.MoveCursor(program.review.question.stem_end_row + 1, 1);
  program.review.layout.options_printed = 0;
  program.review.layout.option_rows_printed = 0;
  for (int k = 1; k <= std::clamp(presented.option_total, 0, kMaxOptions); ++k) {
    PrintOption(program, "   " + presented.option_text[static_cast<std::size_t>(k)]);
  }
}

// A message below the hit options, its sound and pause, and the rows of
// the options cleared after it.
void HitMessage(ReviewProgram& program, std::string_view text, double seconds) {
  Console& console = program.console;
  console.PutLine();
  console.PutText(text);
  console.Beep();
  console.Pause(seconds);
  ClearHitRows(program);
}

// Draws what the judgment of a REPORT reply shows, before the question
// loop applies its verdict.
void ShowReportJudgment(ReviewProgram& program, ReportShow show, const ReportFacts& facts,
                        const ReportOptions& options, const std::string& reply) {
  Console& console = program.console;
  const OptionPresentation& presented = program.review.options;
  const int stem_end_row = program.review.question.stem_end_row;
  switch (show) {
    case ReportShow::Nothing: return;
    case ReportShow::AcceptedAnswers: ShowAcceptedAnswers(program); return;
    case ReportShow::LetterRefused:
      console.Beep();
      PromptAreaMessage(console, 10, "The single letters A, B, C, D, E are not valid here.");
      console.Pause(3);
      return;
    case ReportShow::TooShort: TooShortMessage(program); return;
    case ReportShow::Hits:
    case ReportShow::HitsRight:
    case ReportShow::HitsWrongShortAnswer:
    case ReportShow::HitsWrongTrueFalse:
    case ReportShow::HitsWrongHit:
    case ReportShow::HitsDuplicate:
    case ReportShow::HitsNone: break;
  }
  ShowHitOptions(program, options, program.review.hits, reply, facts.short_answer);
  switch (show) {
    case ReportShow::HitsRight: BellsWhenSoundOn(program, 3); return;
    case ReportShow::HitsWrongShortAnswer:
      PrintOption(program, reply);
      console.PutLine();
      PrintOption(program, "Right>  " + presented.option_text[1]);
      return;
    case ReportShow::HitsWrongTrueFalse:
      ClearRows(console, stem_end_row + 1, stem_end_row + 2);
      console.SetView(6, 19);
      console.MoveCursor(stem_end_row + 1, 7);
      console.PutText("Right>  " + RightOptionText(presented));
      return;
    case ReportShow::HitsWrongHit: HitMessage(program, "      Wrong Hit.  One Tourist Point.", 3); return;
    case ReportShow::HitsDuplicate: HitMessage(program, "         Duplicate Hits", 3); return;
    case ReportShow::HitsNone:
      console.PutText("      NO HIT");
      console.Beep();
      console.Pause(1);
      ClearRows(console, stem_end_row + 1, stem_end_row + 2);
      console.SetView(6, 19);
      return;
    case ReportShow::Nothing:
    case ReportShow::AcceptedAnswers:
    case ReportShow::LetterRefused:
    case ReportShow::TooShort:
    case ReportShow::Hits: return;
  }
}

}  // namespace

std::optional<ReportJudgment> JudgeReportAsTyped(const ReportFacts& facts, std::string_view reply) {
  if (reply.empty()) {
    if (!facts.short_answer) return ReportJudgment{Verdict::Undecided(ReviewOutcome::OpenOptions)};
    return ReportJudgment{Verdict::Pass(), facts.test ? ReportShow::Nothing : ReportShow::AcceptedAnswers};
  }
  // A single letter names an option; a short-answer item has none, so
  // there the letter is an answer like any other.
  if (!facts.short_answer && IsOptionLetter(reply)) {
    return ReportJudgment{Verdict::Undecided(ReviewOutcome::Retry), ReportShow::LetterRefused};
  }
  return std::nullopt;
}

ReportJudgment JudgeReportHits(const ReportFacts& facts, const KeyTermHits& hits, bool reply_in_right) {
  if (hits.too_short) return {Verdict::Undecided(ReviewOutcome::Retry), ReportShow::TooShort};
  if (facts.right_reads_none && reply_in_right) return {Verdict::Undecided(ReviewOutcome::OpenOptions)};

  const bool right_hit = Hit(hits, facts.right_option);
  const bool alternative_hit = Hit(hits, facts.option_total);
  bool is_right = hits.hit_count >= 1 && (facts.short_answer || facts.right_reads_all);
  if (facts.alternative_added) {
    is_right = is_right || (hits.hit_count == 2 && right_hit && alternative_hit) ||
               (hits.hit_count == 1 && (right_hit || alternative_hit));
  }
  is_right = is_right || (hits.hit_count == 1 && right_hit);
  if (is_right) {
    if (facts.short_answer || facts.true_false) {
      return {Verdict::Right(CreditTo(ThinkingLevel::Student, 0.5F) + CreditTo(ThinkingLevel::Pupil, 0.5F)),
              ReportShow::HitsRight};
    }
    return {Verdict::Right(CreditTo(ThinkingLevel::Student, 1)), ReportShow::HitsRight};
  }

  // Key terms that missed the right answer, for a Tourist point: a wrong
  // verdict, or for an item with options the wrong option hit and the
  // options open.
  if (facts.short_answer) return {Verdict::Wrong(kTouristPoint), ReportShow::HitsWrongShortAnswer};
  if (hits.hit_count == 1) {
    if (facts.true_false) return {Verdict::Wrong(kTouristPoint), ReportShow::HitsWrongTrueFalse};
    return {Verdict::Undecided(ReviewOutcome::OpenOptions, kTouristPoint), ReportShow::HitsWrongHit};
  }
  if (hits.hit_count > 1) return {Verdict::Undecided(ReviewOutcome::Retry), ReportShow::HitsDuplicate};
  if (facts.right_reads_all && reply_in_right) {
    return {Verdict::Undecided(ReviewOutcome::OpenOptions), ReportShow::Hits};
  }
  return {Verdict::Undecided(ReviewOutcome::OpenOptions), ReportShow::HitsNone};
}

Verdict ReportReply(ReviewProgram& program, std::string reply) {
  CurrentQuestion& question = program.review.question;
  const QuestionItem item = CurrentItem(program);
  const ReportOptions options = ReportOptionsFor(program, item);
  ReportFacts facts;
  facts.short_answer = item.wrong[0].empty();
  facts.test = program.settings.review_mode == ReviewMode::Test;
  facts.true_false = program.review.options.is_true_false;
  facts.right_reads_all = ReadsAllOfTheAbove(item.right1);
  facts.right_reads_none = ReadsNoneOfTheAbove(item.right1);
  facts.right_option = program.review.options.right_option;
  facts.option_total = options.total;
  facts.alternative_added = options.alternative_added;

  if (const std::optional<ReportJudgment> judged = JudgeReportAsTyped(facts, reply)) {
    ShowReportJudgment(program, judged->show, facts, options, reply);
    return judged->verdict;
  }

  if (options.alternative_added) question.alternative_added = true;
  program.review.hits = {};
  const std::optional<KeyTermHits> matched =
      MatchReply(program, reply, options.text, options.total, item);
  if (!matched) return Verdict::Undecided(ReviewOutcome::Retry);
  program.review.hits = *matched;

  const ReportJudgment judged =
      JudgeReportHits(facts, *matched, item.right1.find(reply) != std::string::npos);
  ShowReportJudgment(program, judged.show, facts, options, reply);
  if (judged.show == ReportShow::HitsDuplicate) question.falsified_mark = {};
  return judged.verdict;
}

std::optional<Verdict> JudgeKeyTerms(ReviewProgram& program, std::string& reply) {
  const QuestionItem item = CurrentItem(program);
  const OptionPresentation& presented = program.review.options;
  program.review.hits = {};
  // ENTER at the key-term menu is a reply that hits nothing.
  program.review.hits = MatchReply(program, reply, presented.option_text,
                                   std::clamp(presented.option_total, 0, kMaxOptions), item)
                            .value_or(KeyTermHits{});
  KeyTermHits& hits = program.review.hits;

  if (hits.too_short) {
    hits.too_short = false;
    hits.hit_count = 0;
    return Verdict::Undecided(ReviewOutcome::AskAgain)
        .ShownAs(Showing::Refusal("Enter a minimum of 5 characters or the answer, please.", 10));
  }
  if (hits.hit_count > 1) {
    hits.hit_count = 0;
    return Verdict::Undecided(ReviewOutcome::AskAgain)
        .ShownAs(Showing::Refusal(reply + " was found more than once, please try again.", 7));
  }
  if (hits.hit_count == 1 && Hit(hits, presented.right_option)) {
    const ThinkingLevel level = program.review.question.style == AnswerStyle::Pupil
                                    ? ThinkingLevel::Pupil
                                    : ThinkingLevel::Student;
    return Verdict::Right(CreditTo(level, 1)).ShownAs(Showing::Bells(2));
  }
  return std::nullopt;
}

}  // namespace kv
