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

#include "basics/capitals.h"
#include "questions/key_term_query.h"
#include "review/engine/key_term_help.h"
#include "review/engine/status_panel.h"
#include "review/state/review_program.h"

namespace kv {
namespace {

using OptionTexts = std::array<std::string, kMaxOptions + 2>;

constexpr Credit kTouristPoint = CreditTo(ThinkingLevel::Tourist, 1);

bool ReadsAllOfTheAbove(std::string_view answer) { return CaseFolded(answer) == "all of the above"; }
bool ReadsNoneOfTheAbove(std::string_view answer) { return CaseFolded(answer) == "none of the above"; }

bool IsOptionLetter(std::string_view reply) {
  return reply.size() == 1 && ((reply[0] >= 'A' && reply[0] <= 'E') || (reply[0] >= 'a' && reply[0] <= 'e'));
}

bool AsksForHelp(std::string_view reply) { return reply == "O" || reply == "o" || reply == "0"; }

QuestionItem CurrentItem(const ReviewProgram& program) {
  const int number = program.review.question.item_number;
  if (number < 1 || number > program.bank.ItemCount()) return {};
  return program.bank.items[static_cast<std::size_t>(number - 1)];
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

// The lines a judgment prints below the stem and the rows they need: the
// accepted answers of a short-answer item with a row after them, or the
// options the key terms hit with an empty row and a message after them
// (for a short-answer item the reply, an empty row and the right answer).
void AddLinesBelowStem(const ReviewProgram& program, const ReportOptions& options, const KeyTermHits& hits,
                       bool short_answer, std::string_view reply, Showing& shown) {
  const OptionPresentation& presented = program.review.options;
  if (shown.below_stem == BelowStem::Nothing) return;
  if (shown.below_stem == BelowStem::AcceptedAnswers) {
    shown.rows = 1;
    for (int k = 1; k <= std::clamp(presented.option_total, 0, kMaxOptions); ++k) {
      shown.lines.push_back("   " + presented.option_text[static_cast<std::size_t>(k)]);
      shown.rows += OptionRowCount(shown.lines.back());
    }
    return;
  }
  shown.reply = reply;
  shown.rows = 2;
  for (int k = 1; k <= options.total; ++k) {
    if (!Hit(hits, k)) continue;
    shown.lines.push_back("   " + options.text[static_cast<std::size_t>(k)]);
    shown.rows += OptionRowCount(shown.lines.back());
  }
  if (short_answer) {
    shown.rows = std::max(shown.rows, OptionRowCount(shown.reply) +
                                          OptionRowCount("Right>  " + presented.option_text[1]) + 2);
  }
  if (shown.below_stem == BelowStem::HitsWrongShortAnswer) {
    shown.right_answer = "Right>  " + presented.option_text[1];
  } else if (shown.below_stem == BelowStem::HitsWrongTrueFalse) {
    shown.right_answer = "Right>  " + RightOptionText(presented);
  }
}

constexpr const char* kTooShort = "Enter a minimum of 5 characters or the answer, please.";

}  // namespace

std::optional<Verdict> JudgeReportAsTyped(const ReportFacts& facts, std::string_view reply) {
  if (reply.empty()) {
    if (!facts.short_answer) return Verdict::Undecided(ReviewOutcome::OpenOptions);
    if (facts.test) return Verdict::Pass();
    return Verdict::Pass().ShownAs(Showing::Below(BelowStem::AcceptedAnswers));
  }
  // A single letter names an option; a short-answer item has none, so
  // there the letter is an answer like any other.
  if (!facts.short_answer && IsOptionLetter(reply)) {
    return Verdict::Undecided(ReviewOutcome::Retry)
        .ShownAs(Showing::Notice("The single letters A, B, C, D, E are not valid here.", 10));
  }
  return std::nullopt;
}

Verdict JudgeReportHits(const ReportFacts& facts, const KeyTermHits& hits, bool reply_in_right) {
  if (hits.too_short) return Verdict::Undecided(ReviewOutcome::Retry).ShownAs(Showing::Notice(kTooShort, 10));
  if (facts.right_reads_none && reply_in_right) return Verdict::Undecided(ReviewOutcome::OpenOptions);

  const bool right_hit = Hit(hits, facts.right_option);
  const bool alternative_hit = Hit(hits, facts.option_total);
  bool is_right = hits.hit_count >= 1 && (facts.short_answer || facts.right_reads_all);
  if (facts.alternative_added) {
    is_right = is_right || (hits.hit_count == 2 && right_hit && alternative_hit) ||
               (hits.hit_count == 1 && (right_hit || alternative_hit));
  }
  is_right = is_right || (hits.hit_count == 1 && right_hit);
  if (is_right) {
    const Showing bells = Showing::Below(BelowStem::Hits, 3);
    if (facts.short_answer || facts.true_false) {
      return Verdict::Right(CreditTo(ThinkingLevel::Student, 0.5F) + CreditTo(ThinkingLevel::Pupil, 0.5F))
          .ShownAs(bells);
    }
    return Verdict::Right(CreditTo(ThinkingLevel::Student, 1)).ShownAs(bells);
  }

  // Key terms that missed the right answer, for a Tourist point: a wrong
  // verdict, or for an item with options the wrong option hit and the
  // options open.
  if (facts.short_answer) {
    return Verdict::Wrong(kTouristPoint).ShownAs(Showing::Below(BelowStem::HitsWrongShortAnswer));
  }
  if (hits.hit_count == 1) {
    if (facts.true_false) {
      return Verdict::Wrong(kTouristPoint).ShownAs(Showing::Below(BelowStem::HitsWrongTrueFalse));
    }
    return Verdict::Undecided(ReviewOutcome::OpenOptions, kTouristPoint)
        .ShownAs(Showing::Below(BelowStem::HitsWrongHit));
  }
  if (hits.hit_count > 1) {
    return Verdict::Undecided(ReviewOutcome::Retry).ShownAs(Showing::Below(BelowStem::HitsDuplicate));
  }
  if (facts.right_reads_all && reply_in_right) {
    return Verdict::Undecided(ReviewOutcome::OpenOptions).ShownAs(Showing::Below(BelowStem::Hits));
  }
  return Verdict::Undecided(ReviewOutcome::OpenOptions).ShownAs(Showing::Below(BelowStem::HitsNone));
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

  if (std::optional<Verdict> judged = JudgeReportAsTyped(facts, reply)) {
    AddLinesBelowStem(program, options, {}, facts.short_answer, reply, judged->show);
    return *judged;
  }

  if (options.alternative_added) question.alternative_added = true;
  program.review.hits = {};
  const std::optional<KeyTermHits> matched =
      MatchReply(program, reply, options.text, options.total, item);
  if (!matched) return Verdict::Undecided(ReviewOutcome::Retry);
  KeyTermHits& hits = program.review.hits;
  hits = *matched;

  Verdict judged = JudgeReportHits(facts, hits, item.right1.find(reply) != std::string::npos);
  if (hits.too_short) {
    // The refusal leaves no hits for the reply asked again.
    hits.too_short = false;
    hits.hit_count = 0;
  }
  AddLinesBelowStem(program, options, hits, facts.short_answer, reply, judged.show);
  if (judged.show.below_stem == BelowStem::HitsDuplicate) question.falsified_mark = {};
  return judged;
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
        .ShownAs(Showing::Refusal(kTooShort, 10));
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
