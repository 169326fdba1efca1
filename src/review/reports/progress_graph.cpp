// The progress graph: one column per response of the last 50, each marked
// on the row of the score it produced, over the graph template of the
// review mode; for a TEST the question-number table follows. The
// Quantity and Quality report closes every graph.
#include "review/reports/progress_graph.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "basics/clock.h"
#include "console/console.h"
#include "basics/file_condition.h"
#include "basics/file_helpers.h"
#include "basics/file_layer.h"
#include "console/report_sink.h"
#include "basics/shipped_files.h"
#include "basics/using_template.h"
#include "handover/handover_block.h"
#include "review/reports/quality_report.h"
#include "review/reports/report_records.h"
#include "review/state/review_program.h"

namespace kv {
namespace {

constexpr int kShownResponses = 50;
constexpr int kRowCharacters = 58;
constexpr int kLowestValue = 20;
constexpr int kHighestValue = 100;
constexpr int kFirstFooterLine = 82;
constexpr int kSecondFooterLine = 83;
constexpr std::string_view kMorePrompt = "      Press <ENTER> key for more of graph";
constexpr std::string_view kDotLine = "  . . . . . . . . . . . . . . . . . . . . . . . . . .";

int ResponsesMade(const ReviewTally& tally) {
  return std::clamp(tally.ResponseCount(), 0, kMaxResponses);
}

// s(i): the score after response i, halves rounded up.
int RoundedScore(const ReviewTally& tally, int response) {
  return static_cast<int>(std::floor(tally.ScoreTrail()[response] + 0.5));
}

int PassOf(const ReviewTally& tally, int response) {
  return static_cast<int>(tally.PassTrail()[response]);
}

bool AnyScoreIs(const ReviewTally& tally, int last, int value) {
  for (int i = 0; i <= last; ++i) {
    if (RoundedScore(tally, i) == value) return true;
  }
  return false;
}

char MarkOf(const ReviewTally& tally, int response, bool test) {
  if (!test) return '*';
  const float pass = tally.PassTrail()[response];
  if (pass >= 0 && pass <= 9 && pass == std::floor(pass)) return static_cast<char>('0' + int(pass));
  return '*';
}

const std::string& TemplateLine(const std::vector<std::string>& lines, int number) {
  static const std::string kBlank;
  if (number < 0 || number >= static_cast<int>(lines.size())) return kBlank;
  return lines[static_cast<std::size_t>(number)];
}

std::string Dashes() { return std::string(79, '-'); }

bool ToScreen(std::string_view reply) { return reply.empty() || reply == "S"; }

// A marker of five characters below an item number of the table.
std::string StartMarker(int pass) {
  const TemplateValue values[] = {std::string("P#"), double(pass)};
  return UsingTemplate("  \\\\#", values);
}

std::string EndMarker(int count) {
  const TemplateValue values[] = {std::string(">("), double(count), std::string(")")};
  return UsingTemplate("\\\\##!", values);
}

// What one graph is written to and drawn from.
struct GraphDrawing {
  Console& console;
  ReportSink& sink;
  const ReviewTally& tally;
  const std::vector<std::string>& lines;  // the template of the review mode
  bool test;
  bool screen;    // to the screen, in pages
  int responses;  // the answers of the review, at most 200
};

// Opens the sink that `reply` chooses: the screen from row 2, or the
// printer or NEWPROG.REC after a notice on the screen, headed by the
// label, the review name and the time.
std::unique_ptr<ReportSink> OpenGraphSink(const ReviewProgram& program, std::string_view reply) {
  Console& console = program.console;
  if (ToScreen(reply)) {
    std::unique_ptr<ReportSink> sink =
        OpenReportSink("CONS:", console, program.files, program.printer);
    console.SetView(1, 24);
    console.ClearView();
    console.MoveCursor(2, 1);
    return sink;
  }
  const bool printer = reply == "P";
  console.PutLine();
  console.TabTo(10);
  console.PutLine(printer ? "Graph is printing on printer (LPT1:)"
                          : "Graph is appending to end of file NEWPROG.REC");
  std::unique_ptr<ReportSink> sink =
      OpenReportSink(printer ? "LPT1:" : "NEWPROG.REC", console, program.files, program.printer);
  sink->PutLine();
  sink->PutLine();
  sink->PutLine("    Report Label: " + program.report_label);
  sink->PutLine();
  sink->TabTo(5);
  sink->PutLine(program.bank.review_name + " at " + TimeText(program.clock) + " on " +
                DateText(program.clock));
  if (!printer) sink->PutLine();
  return sink;
}

// The title and its rule; returns the lines it adds to the line count.
int PutGraphTitle(const GraphDrawing& graph) {
  ReportSink& sink = graph.sink;
  const ReviewTally& tally = graph.tally;
  if (graph.test) {
    sink.TabTo(5);
    sink.PutLine("SCORING SEQUENCE WITH " + NumberText(tally.RightCount()) + " RIGHT AND " +
                 NumberText(tally.WrongCount()) + " WRONG.");
  } else {
    sink.TabTo(10);
    sink.PutLine("Progress Trend Line with " + NumberText(tally.RightCount()) + " Right and " +
                 NumberText(tally.WrongCount()) + " Wrong");
  }
  int added = 0;
  if (graph.responses > kShownResponses) {
    sink.TabTo(23);
    sink.PutLine("(Last 50 responses)");
    added = 1;
  }
  sink.PutLine(Dashes());
  return added;
}

// On the screen, the page prompt after the row that brings the line count
// to 16, 32 or 64; true when one was given.
bool PausedForPage(const GraphDrawing& graph, int line_count) {
  Console& console = graph.console;
  if (line_count == 16) {
    const int rule_row = console.CursorRow();
    graph.sink.PutLine(Dashes());
    console.MoveCursor(rule_row + 1, 1);
    console.ReadLine(kMorePrompt, ReadForm::ItemWithQuestion);
    console.MoveCursor(rule_row, 1);
    console.PutText(std::string(80, ' '));
    console.MoveCursor(rule_row, 1);
    return true;
  }
  if (line_count != 32 && line_count != 64) return false;
  graph.sink.PutLine(Dashes());
  graph.sink.PutLine();
  // The reply is read on the bottom row alone, so that ending it does not
  // scroll the graph above.
  console.SetView(24, 24);
  console.MoveCursor(24, 1);
  console.ReadLine(kMorePrompt, ReadForm::ItemWithQuestion);
  console.SetView(1, 24);
  console.MoveCursor(22, 1);
  console.PutText(std::string(80, ' '));
  console.MoveCursor(22, 1);
  return true;
}

// The congratulation when the scores went off the top, then the row of
// each score value from the top down; a page prompt clears the widened
// flag.
void PutGraphRows(const GraphDrawing& graph, GraphRange& range, int line_count) {
  ReportSink& sink = graph.sink;
  if (range.top > kHighestValue) {
    sink.PutLine();
    sink.PutLine("Congratulations!  You are off the top of the graph.");
    sink.PutLine();
    line_count += 3;
    range.top = kHighestValue;
  }
  const int first_shown = graph.responses > kShownResponses ? graph.responses - kShownResponses : 0;
  for (int value = range.top; value >= std::max(range.bottom, kLowestValue); --value) {
    sink.TabTo(5);
    sink.PutLine(GraphRowLine(TemplateLine(graph.lines, 101 - value), graph.tally, value,
                              first_shown, graph.test));
    ++line_count;
    if (graph.screen && PausedForPage(graph, line_count)) range.widened = false;
  }
}

// Below the rows: the dotted line, the template footers, the legend of a
// widened graph, the note when the score is off the bottom, and a rule.
void PutGraphFoot(const GraphDrawing& graph, bool widened) {
  ReportSink& sink = graph.sink;
  sink.TabTo(5);
  sink.PutLine(kDotLine);
  sink.TabTo(5);
  sink.PutLine(TemplateLine(graph.lines, kFirstFooterLine));
  if (graph.test || graph.responses <= kShownResponses) {
    sink.TabTo(5);
    sink.PutLine(TemplateLine(graph.lines, kSecondFooterLine));
  } else {
    sink.TabTo(15);
    sink.PutLine(" The Last Fifty Answers Marked");
  }
  sink.PutLine();

  if (widened) {
    sink.TabTo(5);
    if (graph.test) {
      sink.PutLine(" Right answers are plotted upwards.  Wrong answers downwards.");
      sink.TabTo(5);
      sink.PutLine(" The plotted value is the times you have gone through the question file.");
    } else {
      sink.PutLine(" Right answers are plotted (*) in an upwards direction.");
      sink.TabTo(5);
      sink.PutLine(" Wrong answers are plotted (*) in a downward direction.");
    }
    sink.PutLine();
  }

  const float last_score = graph.tally.ScoreTrail()[static_cast<std::size_t>(graph.responses)];
  if (last_score < kLowestValue && last_score > 0) {
    sink.TabTo(5);
    sink.PutLine(" You are off the bottom of the graph!");
    sink.TabTo(5);
    sink.PutLine(" Answer more right than wrong to get back on.");
    sink.PutLine();
  }
  sink.PutLine(Dashes());
}

// The graph itself: title, rows and foot.
void PutGraph(const GraphDrawing& graph, GraphRange range) {
  const int line_count = 2 + PutGraphTitle(graph);
  PutGraphRows(graph, range, line_count);
  PutGraphFoot(graph, range.widened);
}

// The TEST question-number table, on a page of its own on the screen.
void PutQuestionTable(const GraphDrawing& graph) {
  ReportSink& sink = graph.sink;
  if (graph.screen) {
    sink.PutLine();
    graph.console.MoveCursor(24, 10);
    graph.console.ReadLine("Press <ENTER> for question file sequence numbers",
                           ReadForm::ItemWithQuestion);
    graph.console.SetView(1, 24);
    graph.console.ClearView();
  } else {
    sink.PutLine();
    sink.PutLine();
    sink.PutLine();
  }
  sink.TabTo(10);
  sink.PutLine("Question File Numbers for the Above" + NumberString(graph.responses) +
               " Answers and");
  sink.TabTo(10);
  sink.PutLine("the Number Answered in Each Pass Through the File");
  sink.PutLine(Dashes());
  sink.TabTo(15);
  sink.PutLine("  1    2    3    4    5    6    7    8    9   10");
  sink.PutLine(Dashes());
  sink.PutLine();
  for (const QuestionTableRow& row : QuestionTableRows(graph.tally)) {
    sink.PutLine(row.numbers);
    sink.TabTo(13);
    sink.PutLine(row.markers);
    sink.PutLine();
  }
  sink.PutLine(Dashes());
}

// Writes one graph, and for a TEST its question table, to the sink that
// `reply` chooses. Raises FileError when the sink fails; the sink is closed by then.
void DrawGraph(const ReviewProgram& program, std::string_view reply, GraphRange range) {
  const bool test = program.settings.review_mode == ReviewMode::Test;
  const std::unique_ptr<ReportSink> sink = OpenGraphSink(program, reply);
  const GraphDrawing graph{program.console,
                           *sink,
                           program.tally,
                           test ? program.test_graph_lines : program.practice_graph_lines,
                           test,
                           ToScreen(reply),
                           ResponsesMade(program.tally)};
  PutGraph(graph, range);
  if (test) PutQuestionTable(graph);
  if (!graph.screen) {
    sink->PutLine(IdentityFooter(program.block, "     ("));
    sink->PutLine();
    sink->PutLine();
    sink->PutLine();
  }
  sink->Close();
}

// The last prompt of the graph, on a cleared row 24.
std::string AskForTheReport(Console& console) {
  console.SetView(1, 24);
  console.MoveCursor(24, 1);
  console.PutText(std::string(79, ' '));
  console.MoveCursor(24, 1);
  console.SetCursorVisible(CursorMode::Block);
  return console.ReadLine("                 Press <ENTER> key for more", ReadForm::ItemWithQuestion);
}

}  // namespace

GraphRange GraphRowRange(const ReviewTally& tally, int level) {
  const int right = std::max(tally.RightCount(), 0);
  const int last = std::clamp(tally.RightCount() + tally.WrongCount(), 0, kMaxResponses);
  GraphRange range{level, level, false};
  for (int value = level + right; value >= level; --value) {
    if (AnyScoreIs(tally, last, value)) {
      range.top = value;
      break;
    }
  }
  for (int value = kLowestValue; value <= level; ++value) {
    if (AnyScoreIs(tally, last, value)) {
      range.bottom = value;
      break;
    }
  }
  if (range.top - range.bottom < 10) {
    if (range.top - level < 5) range.top = level + 5;
    if (level - range.bottom < 5) range.bottom = level - 5;
    range.widened = true;
  }
  return range;
}

std::string GraphRowLine(const std::string& template_line, const ReviewTally& tally, int value,
                         int first_shown, bool test) {
  std::string line = template_line.substr(0, kRowCharacters);
  const int responses = ResponsesMade(tally);
  for (int i = std::max(first_shown, 0) + 1; i <= responses; ++i) {
    const int column = i - first_shown;
    if (column > kShownResponses || RoundedScore(tally, i) != value) continue;
    const auto at = static_cast<std::size_t>(2 + column);  // character 3 + column
    if (line.size() <= at) line.resize(at + 1, ' ');
    line[at] = MarkOf(tally, i, test);
  }
  return line;
}

std::vector<std::string> ReadGraphTemplate(FileLayer& files, const std::string& name) {
  std::vector<std::string> lines;
  try {
    lines = ReadTextLines(files, ShippedFileName(files, name), kGraphTemplateLineCount).lines;
  } catch (const FileError&) {
    // A missing, short or damaged template leaves the graph over blank rows.
  }
  lines.resize(kGraphTemplateLineCount);
  return lines;
}

void ReadTestGraphTemplate(ReviewProgram& program) {
  program.test_graph_lines = ReadGraphTemplate(program.files, "KVTGRAPH.MNU");
  program.test_graph_read = true;
}

std::vector<QuestionTableRow> QuestionTableRows(const ReviewTally& tally) {
  const int responses = ResponsesMade(tally);
  std::vector<QuestionTableRow> rows;
  int count = 0;  // responses since the last pass end
  for (int first = 0; first <= responses; first += 10) {
    QuestionTableRow row;
    const TemplateValue start[] = {double(first)};
    // Three-digit fields in the five columns of each response, so item
    // numbers from 100 to 200 (and rows from 100 on) keep the columns.
    row.numbers = UsingTemplate("      ###   ", start);
    for (int r = first + 1; r <= std::min(first + 10, responses); ++r) {
      const TemplateValue item[] = {double(tally.ItemTrail()[static_cast<std::size_t>(r)])};
      row.numbers += UsingTemplate("  ###", item);
      ++count;
      const int pass = PassOf(tally, r);
      const bool ends_pass = r == responses || PassOf(tally, r + 1) != pass;
      const bool starts_pass = r == 1 || PassOf(tally, r - 1) != pass;
      if (r == 1) {
        row.markers += StartMarker(pass);
      } else if (ends_pass) {
        row.markers += count > 1 ? EndMarker(count) : StartMarker(pass);
      } else if (starts_pass) {
        row.markers += StartMarker(pass);
      } else {
        row.markers += "-----";
      }
      if (ends_pass) count = 0;
    }
    rows.push_back(std::move(row));
    if (first + 10 == responses) break;
  }
  return rows;
}

void ProgressGraph(ReviewProgram& program) {
  Console& console = program.console;
  const bool test = program.settings.review_mode == ReviewMode::Test;
  bool disk_was_full = false;
  bool drawn = false;
  bool abandoned = false;  // the sink failed in a way no retry mends
  std::string last_reply;
  while (!drawn) {
    const GraphRange range = GraphRowRange(program.tally, program.settings.judgment_level);
    if (!program.practice_graph_read) {
      program.practice_graph_lines = ReadGraphTemplate(program.files, "KVPGRAPH.MNU");
      program.practice_graph_read = true;
    }
    if (test && !program.test_graph_read) ReadTestGraphTemplate(program);

    console.SetColors(7, 0);
    console.SetView(1, 24);
    console.ClearView();
    console.MoveCursor(5, 27);
    console.PutText("Graph");
    const std::string reply = AskReportDestination(program);
    if (reply == "BYE") return;
    if (program.report_label.empty()) AskReportLabel(program, LabelView::Graph);

    try {
      DrawGraph(program, reply, range);
      last_reply = AskForTheReport(console);
      drawn = true;
    } catch (const FileError& error) {
      if (error.Condition() == FileCondition::DiskFull) {
        if (disk_was_full) break;  // on to the report without the last prompt
        ShowReportDiskFullNotice(program, ReadForm::Item);
        disk_was_full = true;
      } else if (error.Condition() == FileCondition::DeviceFault) {
        ShowReportPrinterNotice(program, ReadForm::Item);
      } else {
        // Any other failure of the sink ends the graph, not the program.
        ShowReportWriteNotice(program, reply, error.Condition(), ReadForm::Item);
        abandoned = true;
        break;
      }
    }
  }
  if (!abandoned) QuantityQualityReport(program);
  const ReviewState& review = program.review;
  if (review.continue_reply == "*" || review.question.reply == "*" || last_reply == "*") {
    program.review.question_open = 0;
  }
  program.NormalColors();
}

}  // namespace kv
