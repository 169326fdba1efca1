/*
 * Builds one log entry from the state of the current question and appends it as a line. The tally
 * holds running sums, so the credit of a single question is found as a difference: NoteAnswerStart
 * stores the sums and the time in the question, and AnswerEntryFor subtracts them later. The order
 * is therefore note, credit the tally, then LogAnswer; a late note would lose credit and seconds.
 * The helpers above the public functions turn modes, styles, verdicts and replies into the log's
 * words.
 */
#include "review/reports/answer_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "basics/clock.h"
#include "basics/file_condition.h"
#include "questions/answer_log_file.h"
#include "questions/item_key.h"
#include "review/reports/report_records.h"
#include "review/state/review_program.h"

namespace kv {
namespace {

const char* ModeName(ReviewMode mode) {
  switch (mode) {
    case ReviewMode::Cram: return "CRAM";
    case ReviewMode::Practice: return "PRACTICE";
    case ReviewMode::Test: return "TEST";
  }
  return "";
}

const char* StyleName(AnswerStyle style) {
  switch (style) {
    case AnswerStyle::Student: return "Student";
    case AnswerStyle::Scholar: return "Scholar";
    case AnswerStyle::Scientist: return "Scientist";
    case AnswerStyle::Pupil: return "Pupil";
    case AnswerStyle::Tourist: return "Tourist";
  }
  return "";
}

const char* VerdictName(Verdict::Kind verdict) {
  switch (verdict) {
    case Verdict::Kind::Right: return "RIGHT";
    case Verdict::Kind::Wrong: return "WRONG";
    case Verdict::Kind::Pass: return "PASS";
    case Verdict::Kind::None: break;
  }
  return "";
}

// A figure to two decimals at most, without trailing zeros: "2", "1.5".
std::string Figure(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  // The two decimals guarantee a point in the text, so the loop stops there at the latest and
  // keeps the zeros of the whole part: "10.00" becomes "10." and then "10".
  std::string figure = text;
  while (figure.back() == '0') figure.pop_back();
  if (figure.back() == '.') figure.pop_back();
  return figure;
}

// 1 for "A" or "a" up to 5 for "E" or "e", else 0.
int OptionOfLetterReply(const std::string& reply) {
  if (reply.size() != 1) return 0;
  if (reply[0] >= 'A' && reply[0] <= 'E') return reply[0] - 'A' + 1;
  if (reply[0] >= 'a' && reply[0] <= 'e') return reply[0] - 'a' + 1;
  return 0;
}

// What the learner chose, as text: the right answer of a right verdict;
// for a wrong one the option of the letter, else the one option the key
// terms hit, else the reply as typed.
std::string ChosenText(const ReviewProgram& program, Verdict::Kind verdict) {
  const ReviewState& review = program.review;
  const OptionPresentation& options = review.options;
  if (verdict == Verdict::Kind::Pass) return {};
  if (verdict == Verdict::Kind::Right) return options.right_answer_text;
  // The cap keeps both lookups below at index kMaxOptions + 1 or lower, whatever `option_total`
  // holds.
  const int total = std::min(options.option_total, kMaxOptions + 1);
  // A letter beyond the options falls through: "E" with four options gives 5 > 4, and the hits or
  // the typed reply decide.
  if (const int option = OptionOfLetterReply(review.question.reply); option >= 1 && option <= total) {
    return options.option_text[static_cast<std::size_t>(option)];
  }
  // With two or more hits no single option was chosen, so the reply itself is logged.
  if (review.hits.hit_count == 1) {
    for (int k = 1; k <= total; ++k) {
      if (review.hits.hit_mark[static_cast<std::size_t>(k)]) return options.option_text[static_cast<std::size_t>(k)];
    }
  }
  return review.question.reply;
}

}  // namespace

std::string UtcTimeText(const Clock& clock) {
  const TimeOfDay now = clock.Now();
  std::tm local{};
  // std::tm counts years from 1900 and months from 0.
  local.tm_year = now.year - 1900;
  local.tm_mon = now.month - 1;
  local.tm_mday = now.day;
  local.tm_hour = now.hour;
  local.tm_min = now.minute;
  local.tm_sec = static_cast<int>(now.second);
  // A negative value lets mktime work out whether daylight saving time applies to this local time.
  local.tm_isdst = -1;
  const std::time_t whole = std::mktime(&local);
  std::tm utc{};
  // A time that cannot be converted gives an empty text rather than a wrong one.
  if (whole == static_cast<std::time_t>(-1) || gmtime_r(&whole, &utc) == nullptr) return {};
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

void NoteAnswerStart(ReviewProgram& program) {
  CurrentQuestion& question = program.review.question;
  question.drawn_seconds = SecondsSinceMidnight(program.clock);
  question.tourist_at_draw = program.tally.TouristCount();
  question.pupil_at_draw = program.tally.PupilSum();
  question.student_at_draw = program.tally.StudentSum();
}

AnswerLogEntry AnswerEntryFor(const ReviewProgram& program, Verdict::Kind verdict) {
  const CurrentQuestion& question = program.review.question;
  const ReviewTally& tally = program.tally;
  AnswerLogEntry entry;
  entry.time = UtcTimeText(program.clock);
  entry.name = LogTextFromIdentity(program.block.launcher_line1);
  entry.site = LogTextFromIdentity(program.block.launcher_line2);
  entry.file = LogTextFromIdentity(program.bank.file_path);
  entry.item = question.item_number;
  // Item numbers start at 1 and the vector at 0; a number outside the bank leaves the key as the
  // entry was created.
  if (question.item_number >= 1 && question.item_number <= program.bank.ItemCount()) {
    entry.key = ItemKey(program.bank.items[static_cast<std::size_t>(question.item_number - 1)]);
  }
  entry.mode = ModeName(program.settings.review_mode);
  entry.style = StyleName(question.style);
  // The credits this question brought, the falsified options' included.
  const double tourist = tally.TouristCount() - question.tourist_at_draw;
  const double pupil = tally.PupilSum() - question.pupil_at_draw;
  const double student = tally.StudentSum() - question.student_at_draw;
  const double points = tourist + pupil + student;
  // A question without credit, such as a plain pass, leaves level and credit unset; this also
  // keeps the division below from dividing by zero.
  if (points > 0) {
    // The average level weighs Tourist 0, Pupil 1 and Student 2. Half a Pupil point and one
    // Student point give (2 + 0.5) / 1.5, logged as "1.67", with a credit of "1.5".
    entry.level = Figure((2 * student + pupil) / points);
    entry.credit = Figure(points);
  }
  entry.verdict = VerdictName(verdict);
  entry.seconds = static_cast<int>(
      std::lround(ElapsedSeconds(question.drawn_seconds, SecondsSinceMidnight(program.clock))));
  entry.chosen = LogTextFromCp437(ChosenText(program, verdict));
  if (program.settings.review_mode == ReviewMode::Test) {
    entry.judgment = std::to_string(program.settings.judgment_level);
  }
  return entry;
}

void LogAnswer(ReviewProgram& program, Verdict::Kind verdict) {
  // Checked first, so no entry is built while the log is off.
  if (!AnswerLogOn(program.block)) return;
  // Only FileError is swallowed; any other exception still reaches the caller.
  try {
    AppendToAnswerLog(program.files, {AnswerLogLine(AnswerEntryFor(program, verdict))});
  } catch (const FileError&) {
    // The learner goes on answering; the log misses this answer alone.
  }
}

}  // namespace kv
