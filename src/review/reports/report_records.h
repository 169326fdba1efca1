// The report records: the learner's label, one line in OLDREPRT.REC after
// every review, and the listing of that file on the screen or the printer.
#pragma once

#include <string>
#include <string_view>

#include "handover/handover_block.h"

namespace kv {

class Console;
struct ReviewProgram;
struct ReviewTally;

inline constexpr const char* kReportRecordsFile = "OLDREPRT.REC";
// The records the game scores take out of OLDREPRT.REC (reviews, tests
// that do not qualify), kept beside it in the same format.
inline constexpr const char* kSetAsideRecordsFile = "OLDREPRT.OLD";
inline constexpr std::size_t kReportRecordLength = 101;

// Which rows the label screen clears: the record's band (rows 6 to 19),
// the whole page after each answer (the graph), or the whole page before
// each pass and rows 21 to 23 after each answer (the game scores).
enum class LabelView { Record, Graph, GameScores };

// AskReportLabel: fills ReportLabel when it is empty; an empty label is
// never accepted.
void AskReportLabel(ReviewProgram& program, LabelView view = LabelView::Record);

// ModeTag: "CRM", "PRC", or "PUP"/"STU"/"PRO" for a test by its level.
std::string ModeTag(std::string_view mode_reply, int judgment_level);

// The seconds from `start` to `now` (both since midnight), across midnight.
double ElapsedSeconds(double start, double now);

// Recomputes ScorePercent from the tally and stores it back; a CRAM or
// PRACTICE review with nothing drawn keeps its value.
void RecomputeScorePercent(ReviewTally& tally, bool test);

// The level figure of a record: (2U + P) / (T + P + U) + 0.05 as a
// single-precision number, or `previous` when nothing was credited.
float RecordLevelFigure(const ReviewTally& tally, float previous);

// What one record line holds, every value already worked out.
struct ReportRecordFields {
  int completed = 0;   // COM
  int item_count = 0;  // TOT
  std::string review_name;
  std::string mode_tag;
  int total_answers = 0;
  int percent_right = 0;
  int score_percent = 0;
  int right = 0, wrong = 0, pass = 0;
  float level_figure = 0;
  int tourist = 0;
  float pupil_sum = 0, student_sum = 0;
  double elapsed_seconds = 0;
  // When the record is written, as the time and the date are shown.
  std::string time_text;
  std::string date_text;
  std::string label;
};

// The 101-character ReportRecord line (without its line end).
std::string ReportRecordLine(const ReportRecordFields& fields);

// The three heading lines of a new OLDREPRT.REC, CR LF ended.
std::string ReportFileHeading(const HandOverBlock& block);
// The column heads over the records, as the file and the printer get them
// (99 characters).
std::string_view ReportColumnHeads();

// WriteReportRecord: appends the review's line to OLDREPRT.REC.
void WriteReportRecord(ReviewProgram& program);
// ListOldReports: shows the old report records.
void ListOldReports(const ReviewProgram& program);


// "There are no records in OLDREPRT.REC" on a cleared page, waiting for
// ENTER (the listing and the game scores).
void ShowNoRecordsNotice(Console& console);

}  // namespace kv
