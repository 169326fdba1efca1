// The Quantity and Quality report: one page on how much was done in the
// review and at which level of thinking, to the screen, the printer or
// the end of NEWPROG.REC. Also the pieces the progress graph shares with
// it: the destination question and the two fault notices.
#pragma once

#include <string>

#include "console/console.h"
#include "basics/file_condition.h"
#include "review/state/review_program.h"

namespace kv {

// The nearest whole number, a value exactly halfway going to the even one.
double RoundHalfEven(double value);

// The ThinkingBar marker (0 to 40) of the style tallies, or `current`
// when they sum to zero.
int ReportThinkingMarker(const ReviewTally& tally, int current);

// Asks "Print to (S)creen, (F)ile, or (P)rinter" on the cleared page
// (row 7, "S" offered at column 51; in BBS mode the screen only) and
// returns the reply in capitals ("S" in BBS mode), the Block cursor set.
std::string AskReportDestination(const ReviewProgram& program);

// The notices of a full disk and of a printer that cannot print: each
// closes nothing, clears the view, beeps twice and waits for a reply at
// row 12, column 19 (`form` says whether "? " follows the prompt).
void ShowReportDiskFullNotice(const ReviewProgram& program, ReadForm form);
void ShowReportPrinterNotice(const ReviewProgram& program, ReadForm form);
// The notice of any other failure of the sink that `reply` chose (a
// NEWPROG.REC that may not be written, a printer that is not there): the
// file or device and the condition, then a wait for ENTER; the report or
// graph then ends and goes back to where it was called from.
void ShowReportWriteNotice(const ReviewProgram& program, std::string_view reply,
                           FileCondition condition, ReadForm form);

// QuantityQualityReport: the destination question, then the report to the
// chosen sink. Leaves the screen as the report left it. Stores ScorePercent
// (recomputed as the report record does), ThinkingBar and the elapsed time
// of the review.
void QuantityQualityReport(ReviewProgram& program);

}  // namespace kv
