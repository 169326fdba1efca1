// The status panel in rows 1 to 5 and the printers of the stem and the
// options below it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "review/state/review_state.h"

namespace kv {

struct ReviewProgram;

// DrawPanel: rows 1 to 5 for the mode and the rule at row 20.
void DrawPanel(ReviewProgram& program);
// UpdatePanel: the current figures into rows 2 and 3.
void UpdatePanel(ReviewProgram& program);
// The stem and the options stand in rows 7 to 19, under the item-kind
// label of row 6. The stem starts on row 7; StemEndRow is the row below
// it; what follows the stem starts one row lower. A display that ends its
// last row leaves the cursor on row 19 at most, so that nothing scrolls.
inline constexpr int kStemTopRow = 7;
inline constexpr int kQuestionBottomRow = 19;
// The rows a stem may fill when nothing stands below it (rows 7 to 18).
inline constexpr int kStemPageRows = 12;

// PrintStem: the question number and the stem, word-wrapped, at the cursor,
// in at most the rows the stem stands in once its question is displayed
// (StemEndRow - 7), or a page of 12 rows before. A stem that needs more
// rows is cut after the last row shown, which ends in " ...".
void PrintStem(const ReviewProgram& program);
// The same in at most `max_rows` rows.
void PrintStem(const ReviewProgram& program, int max_rows);
// PrintOption: one option line, word-wrapped, recording its rows in the
// OptionLayout. Rows that would stand below row 18 are left out and not
// recorded, so the options never reach past the question area.
void PrintOption(ReviewProgram& program, std::string_view line);
// The rows PrintOption takes for a line.
int OptionRowCount(std::string_view line);

// The rows of the current question's numbered stem (StemRows).
std::vector<std::string> CurrentStemRows(const ReviewProgram& program);
// The first `max_rows` rows (at least one); when rows are left out, the
// last row kept ends in " ..." instead of its trailing blanks.
std::vector<std::string> ShortenedStemRows(std::vector<std::string> rows, int max_rows);
// The stem rows that can stand with `rows_below` rows under the stem (the
// row the cursor ends on included): at most 12 - `rows_below`, at least
// one, never more than the stem has.
int StemRowsFitting(const ReviewProgram& program, int rows_below);
// Makes room for `rows_below` rows under the stem within row 19: when the
// stem standing leaves too few, rows 7 to 19 are cleared and the stem is
// printed again, cut to the rows that fit (StemEndRow moves up with it).
void FitStemAbove(ReviewProgram& program, int rows_below);

// ThinkingBar for the tally: the average level of thinking scaled to 40
// (the old value when nothing is credited yet).
int ThinkingBarFor(const ReviewTally& tally);
// The rows PrintStem writes for a numbered stem line (first up to 60
// characters, further rows up to 55).
std::vector<std::string> StemRows(std::string_view line);
// The line PrintStem wraps: the number ending at column 4, ". ", the stem.
std::string NumberedStem(int presented_count, std::string_view stem);

}  // namespace kv
