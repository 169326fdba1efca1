// Fuzzes the report-record rules and the game scores: a record line made
// from fuzzed figures, the quality rules and scores of fuzzed lines, and
// the write-back of a fuzzed OLDREPRT.REC with records appended meanwhile.
// The write-back must keep every appended record and, visited again with
// nothing appended, give the same file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "review/state/review_state.h"
#include "review/engine/scoring.h"
#include "review/engine/game_score_rules.h"
#include "review/reports/report_records.h"

using namespace kv;

namespace {

// A figure of 0 to 999 most of the time, now and then one too wide for
// its column or below zero.
int Figure(fuzz::FuzzInput& input) {
  const int low = input.Byte();
  const int high = input.Byte();
  const int value = (high << 8 | low) % 1000;
  return high == 0xFF ? value * 10 - 5000 : value;
}

void RecordLineRules(fuzz::FuzzInput& input) {
  ReportRecordFields fields;
  bool in_range = true;
  auto figure = [&] {
    const int value = Figure(input);
    in_range = in_range && value >= 0 && value <= 999;
    return value;
  };
  fields.completed = figure();
  fields.item_count = figure();
  fields.total_answers = figure();
  fields.percent_right = figure();
  fields.score_percent = figure();
  fields.right = figure();
  fields.wrong = figure();
  fields.pass = figure();
  fields.tourist = figure();
  fields.pupil_sum = static_cast<float>(figure());
  fields.student_sum = static_cast<float>(figure());
  ReviewTally tally;
  CreditThinking(tally, Credit{fields.tourist, fields.pupil_sum, fields.student_sum});
  fields.level_figure = RecordLevelFigure(tally, 0.5f);
  in_range = in_range && fields.level_figure >= 0 && fields.level_figure < 9.95f;
  fields.elapsed_seconds = ElapsedSeconds(input.Byte() * 300.0, input.Byte() * 300.0);
  in_range = in_range && fields.elapsed_seconds < 999 * 60;
  const std::string_view mode = input.Part();
  fields.mode_tag = ModeTag(mode, 50 + 20 * (input.Byte() % 3));
  fields.review_name = std::string(input.Part());
  fields.time_text = std::string(input.Part());
  fields.date_text = std::string(input.Part());
  fields.label = std::string(input.Part());
  const std::string line = ReportRecordLine(fields);
  if (in_range && line.size() != kReportRecordLength) fuzz::Finding("a record line not 101 characters long");
  if (const auto score = ScoreRecord(line)) {
    const std::string scored = ScoredLine(line, *score);
    if (!IsScoredLine(scored) || StoredScore(scored) != score) fuzz::Finding("a score that does not read back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::uint8_t choice = input.Byte();
  if (choice % 4 == 0) {
    RecordLineRules(input);
    return 0;
  }
  // The file as loaded, then what other learners appended meanwhile.
  const std::string loaded(input.Part());
  std::string appended(input.Rest());
  if (!appended.empty() && appended.back() != '\n') appended += "\r\n";

  GameScoreTable table = LoadGameScores(loaded, choice % 4 == 3 ? 1 : 0);
  const bool whole = table.skipped == 0 && table.heading.size() == 3 &&
                     (loaded.empty() || loaded.back() == '\n');
  RankGameScores(table);
  const std::string written = GameScoresWriteBack(table, loaded + appended);
  if (whole && !std::string_view(written).ends_with(appended)) fuzz::Finding("an appended record was lost");

  if (whole) {
    GameScoreTable first = LoadGameScores(loaded);
    const std::string once = GameScoresWriteBack(first, loaded);
    GameScoreTable again = LoadGameScores(once);
    if (again.rejected != 0) fuzz::Finding("a record written back is rejected by the next visit");
    const std::string twice = GameScoresWriteBack(again, once);
    if (twice != once) fuzz::Finding("a second visit changes the file");
  }
  for (const std::string& line : fuzz::Lines(loaded)) {
    (void)ScoreRecord(line);
    (void)StoredScore(line);
    (void)Columns(line, 1 + line.size() % 120, 120);
  }
  return 0;
}
