// The progress graph: the running score of the last 50 responses drawn
// over a graph template, to the screen, the printer or NEWPROG.REC, with
// the question-number table of a TEST; the Quantity and Quality report
// follows it.
#pragma once

#include <string>
#include <vector>

#include "review/state/review_state.h"

namespace kv {

class FileLayer;
struct ReviewProgram;

// ProgressGraph: the graph of the last answers, then the report.
void ProgressGraph(ReviewProgram& program);

inline constexpr int kGraphTemplateLineCount = 84;

// The score values drawn, from `top` down to `bottom`; `widened` when the
// range was stretched to at least five either side of the starting score.
struct GraphRange {
  int top = 50;
  int bottom = 50;
  bool widened = false;
};

// The row range of the responses so far; `level` is the starting score L.
GraphRange GraphRowRange(const ReviewTally& tally, int level);

// The row line of score value `value`: characters 1 to 58 of the template
// line, with the mark of each shown response whose score rounds to the
// value in place of character 3 + its column. `first_shown` is W0, the
// responses before the last 50; TEST marks are the pass digits.
std::string GraphRowLine(const std::string& template_line, const ReviewTally& tally, int value,
                         int first_shown, bool test);

// Reads a graph template: 84 lines, blank where the file is missing or short.
std::vector<std::string> ReadGraphTemplate(FileLayer& files, const std::string& name);

// The KVTGRAPH.MNU lines kept for the graph of a test, read once.
void ReadTestGraphTemplate(ReviewProgram& program);

// The TEST question-number table below the graph: for each row of ten
// responses the line of item numbers and the line of pass markers (from
// column 1; the markers are written from column 13).
struct QuestionTableRow {
  std::string numbers;
  std::string markers;
};
std::vector<QuestionTableRow> QuestionTableRows(const ReviewTally& tally);

}  // namespace kv
