// The Quantity and Quality report: the summary line, the quantity and
// quality lines, the outcome and style bars and the time line, written to
// the screen (bars in reverse video), the printer or NEWPROG.REC ("X" bars).
#include "review/reports/quality_report.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "basics/capitals.h"
#include "basics/clock.h"
#include "basics/file_condition.h"
#include "console/report_sink.h"
#include "basics/using_template.h"
#include "handover/handover_block.h"
#include "review/engine/scoring.h"
#include "review/reports/report_records.h"
#include "review/reports/report_notices.h"

namespace kv {
namespace {

// The backslash field holds eight characters, enough for "Tourist", and the tally gets three
// digits, so the bars start in the same column.
constexpr std::string_view kBarLine = "               \\      \\ ### ";

bool ToScreen(std::string_view reply) { return reply.empty() || reply == "S"; }

std::string Dashes() { return std::string(79, '-'); }

// The mode text that ends the summary line.
std::string ModeText(const ReviewSettings& settings) {
  if (settings.mode_reply == "2") return "PRACTICE";
  if (settings.mode_reply != "3") return "CRAM";
  if (settings.judgment_level == 50) return "PUPIL report.";
  if (settings.judgment_level == 70) return "STUDENT report.";
  return "PROFESSIONAL report.";
}

// The review's elapsed seconds up to now; 0 when no review has started.
double ReviewElapsedSeconds(const ReviewProgram& program) {
  if (program.review_start_seconds == 0) return 0;
  // ElapsedSeconds moves a start later than now back one day, so a review from 86000 to 100
  // seconds past midnight counts 500 seconds.
  return ElapsedSeconds(program.review_start_seconds, SecondsSinceMidnight(program.clock));
}

// The share of the whole in twentieths, halves rounded up: 3 of 8 gives 7.5 and so 8 characters.
// The whole must not be zero; both callers pass 1 in place of a zero sum. As each bar rounds by
// itself, three equal shares give 7 each, 21 together.
int BarLength(double tally, double whole) {
  return static_cast<int>(std::floor(tally * 20 / whole + 0.5));
}

struct BarLine {
  std::string name;
  double tally;
};

// Three bar lines: the name and tally through the bar template, then the
// bar, in reverse video on the screen or as "X" characters elsewhere.
void WriteBars(const ReviewProgram& program, ReportSink& sink, bool screen, int first_row,
               const std::vector<BarLine>& bars, double whole) {
  Console& console = program.console;
  if (screen) console.MoveCursor(first_row, 1);
  for (const BarLine& bar : bars) {
    const TemplateValue values[] = {bar.name, bar.tally};
    sink.PutUsing(kBarLine, values);
    const auto length = static_cast<std::size_t>(std::max(0, BarLength(bar.tally, whole)));
    if (screen) {
      console.SetColors(0, 7);
      console.PutText(std::string(length, ' '));
      console.SetColors(7, 0);
      console.PutLine();
    } else {
      sink.PutLine(std::string(length, 'X'));
    }
  }
  sink.PutLine();
}

// Opens the sink `reply` chooses, telling the screen where a printed or
// filed report goes; the screen's own report starts on a cleared page.
std::unique_ptr<ReportSink> OpenReport(const ReviewProgram& program, std::string_view reply) {
  Console& console = program.console;
  std::unique_ptr<ReportSink> sink;
  if (reply == "P") {
    console.PutLine();
    console.TabTo(10);
    console.PutLine("Report is printing on printer (LPT1:)");
    sink = OpenReportSink("LPT1:", console, program.files, program.printer);
    sink->PutLine();
    sink->PutLine();
  } else if (reply == "F") {
    console.PutLine();
    console.TabTo(10);
    console.PutLine("Report is appending to end of file NEWPROG.REC");
    sink = OpenReportSink("NEWPROG.REC", console, program.files, program.printer);
    sink->PutLine();
    sink->PutLine();
  } else {
    sink = OpenReportSink("CONS:", console, program.files, program.printer);
    console.SetView(1, 24);
    console.ClearView();
    console.PutLine();
  }
  return sink;
}

// The title lines under the rule.
void WriteTitle(ReportSink& sink) {
  sink.TabTo(25);
  sink.PutLine("VELLICOR SOFTWARE");
  sink.TabTo(27);
  sink.PutLine("MAROVEL");
  sink.TabTo(19);
  sink.PutLine("Quantity and Quality of Learning");
  sink.PutLine(Dashes());
  sink.PutLine();
}

// The summary line: how many items of the file were completed, and in
// which mode.
void WriteCompleted(const ReviewProgram& program, ReportSink& sink) {
  const bool test = program.settings.mode_reply == "3";
  const int completed = program.tally.PresentedCount() - program.review.question_open;
  sink.PutText(test ? "  Test completed on" : "  Review completed on");
  sink.PutText(NumberText(completed));
  sink.PutText("of");
  sink.PutText(NumberText(program.bank.ItemCount()));
  sink.PutText("items in ");
  sink.PutText(program.bank.review_name);
  sink.PutText(" using ");
  sink.PutLine(ModeText(program.settings));
  sink.PutLine();
}

// The quantity line (a test's percent right and score, a review's total
// and percent right) and the bars of right, wrong and passed answers.
void WriteQuantity(const ReviewProgram& program, ReportSink& sink, bool screen) {
  const ReviewTally& tally = program.tally;
  program.console.MoveCursor(9, 1);
  sink.TabTo(10);
  sink.PutText("     QUANTITY:");
  if (program.settings.mode_reply == "3") {
    sink.PutText("     %RIGHT:");
    sink.PutText(NumberText(tally.PercentRight()));
    sink.PutText("  SCORE:");
    sink.PutLine(NumberText(tally.ScorePercent()));
  } else {
    sink.PutText("     TOTAL:");
    sink.PutText(NumberText(tally.RightCount() + tally.WrongCount() + tally.PassCount()));
    sink.PutText("  %RIGHT:");
    sink.PutLine(NumberText(tally.PercentRight()));
  }
  sink.PutLine();

  const int answers = tally.RightCount() + tally.WrongCount() + tally.PassCount();
  WriteBars(program, sink, screen, 11,
            {{"Right", double(tally.RightCount())},
             {"Wrong", double(tally.WrongCount())},
             {"Pass", double(tally.PassCount())}},
            answers == 0 ? 1 : answers);
}

// The quality line with the level of thinking the marker stands at, and
// the bars of the Tourist, Pupil and Student credits.
void WriteQuality(ReviewProgram& program, ReportSink& sink, bool screen) {
  ReviewTally& tally = program.tally;
  const int marker = ReportThinkingMarker(tally, tally.ThinkingBar());
  SetThinkingBar(tally, marker);
  sink.TabTo(10);
  sink.PutText("     QUALITY: ");
  const TemplateValue level[] = {std::string("LEVEL OF THINKING:"), marker / 20.0};
  sink.PutUsing("     \\                \\ #.#", level);
  sink.PutLine();
  program.console.PutLine();
  sink.PutLine();

  const double styles =
      RoundHalfEven(double(tally.TouristCount()) + tally.PupilSum() + tally.StudentSum());
  WriteBars(program, sink, screen, 17,
            {{"Tourist", double(tally.TouristCount())},
             {"Pupil", double(tally.PupilSum())},
             {"Student", double(tally.StudentSum())}},
            styles == 0 ? 1 : styles);
}

// The time line: whole minutes of the review, the time and date, and the
// learner's label; a printed or filed report ends with the identity footer.
void WriteTimeLine(const ReviewProgram& program, ReportSink& sink, bool screen, double elapsed) {
  program.console.MoveCursor(21, 1);
  sink.PutText("  Time is");
  sink.PutText(NumberText(std::floor(elapsed / 60)));
  sink.PutText("minutes at ");
  sink.PutText(TimeText(program.clock));
  sink.PutText(" on ");
  sink.PutText(DateText(program.clock));
  sink.PutText(" for: ");
  sink.PutLine(program.report_label);
  sink.PutLine();
  sink.PutLine(Dashes());

  if (!screen) {
    sink.PutLine(IdentityFooter(program.block, "  ("));
    sink.PutLine();
    sink.PutLine();
    sink.PutLine();
  }
}

// One run of the report to the screen, the printer or NEWPROG.REC, as
// `reply` chooses. The score percent and the thinking marker are brought
// up to date on the way, so the report shows the tally as it stands.
void WriteReport(ReviewProgram& program, std::string_view reply) {
  const bool screen = ToScreen(reply);
  const std::unique_ptr<ReportSink> sink = OpenReport(program, reply);
  WriteTitle(*sink);
  const double elapsed = ReviewElapsedSeconds(program);
  program.elapsed_seconds = elapsed;
  WriteCompleted(program, *sink);
  RecomputeScorePercent(program.tally, program.settings.review_mode == ReviewMode::Test);
  WriteQuantity(program, *sink, screen);
  WriteQuality(program, *sink, screen);
  WriteTimeLine(program, *sink, screen, elapsed);
  sink->Close();
}

}  // namespace

// The fraction above the floor decides, and only an exact half looks at parity: 2.5 gives 2 and
// 3.5 gives 4. Measuring from the floor keeps this true below zero, where -2.5 gives -2.
double RoundHalfEven(double value) {
  const double below = std::floor(value);
  const double rest = value - below;
  if (rest > 0.5) return below + 1;
  if (rest < 0.5) return below;
  return std::fmod(below, 2) == 0 ? below : below + 1;
}

int ReportThinkingMarker(const ReviewTally& tally, int current) {
  const double t = tally.TouristCount();
  const double p = tally.PupilSum();
  const double u = tally.StudentSum();
  if (t + p + u == 0) return current;
  return static_cast<int>(RoundHalfEven(40 * (2 * u + p) / (2 * (t + p + u)) + 0.5));
}

std::string AskReportDestination(const ReviewProgram& program) {
  Console& console = program.console;
  if (IsBbsMode(program.block)) {
    console.MoveCursor(7, 10);
    console.PutText("Print to (S)creen, (F)ile, or (P)rinter");
    console.MoveCursor(8, 10);
    // Whatever is typed, the report goes to the screen.
    console.ReadLine("(BBS program only prints to screen)", ReadForm::ItemWithQuestion, "S");
    console.SetCursorVisible(CursorMode::Block);
    return std::string(1, 'S');
  }
  console.SetCursorVisible(CursorMode::Underline);
  console.MoveCursor(7, 10);
  std::string reply =
      console.ReadLine("Print to (S)creen, (F)ile, or (P)rinter", ReadForm::ItemWithQuestion, "S");
  console.SetCursorVisible(CursorMode::Block);
  return Capitals(std::move(reply));
}

void ShowReportDiskFullNotice(const ReviewProgram& program, ReadForm form) {
  ShowReportNotice(program.console,
                   {{10, 19, "Disk is full, please insert a new disk"}, {11, 29, "and/or"}},
                   "Press <ENTER> key to continue", form);
}

void ShowReportPrinterNotice(const ReviewProgram& program, ReadForm form) {
  ShowPrinterNotice(program.console, form);
}

void ShowReportWriteNotice(const ReviewProgram& program, std::string_view reply,
                           FileCondition condition, ReadForm form) {
  const std::string what =
      reply == "P" ? "The printer cannot be written" : "NEWPROG.REC cannot be written";
  const std::string why = ConditionDescription(condition);
  ShowReportNotice(program.console, {{10, 19, what}, {11, 19, why}}, "Press <ENTER> key to continue",
                   form);
}

// Each failure that can be put right leads back to the destination question, so the learner may
// choose another sink, and the whole report is then written anew with a fresh elapsed time.
void QuantityQualityReport(ReviewProgram& program) {
  Console& console = program.console;
  bool disk_was_full = false;
  for (;;) {
    console.SetView(1, 24);
    console.ClearView();
    console.MoveCursor(5, 15);
    console.PutText("Quantity and Quality Report");
    const std::string reply = AskReportDestination(program);
    // Leaves before WriteReport runs, so the score, ThinkingBar and elapsed time stay as they
    // were.
    if (reply == "BYE") return;
    try {
      WriteReport(program, reply);
      return;
    } catch (const FileError& error) {
      // The sink is closed already: it went with the unwinding.
      console.SetColors(7, 0);
      if (error.Condition() == FileCondition::DiskFull) {
        // A full disk earns one retry per call; the second time ends the report without a notice.
        // Printer faults have no such limit and repeat until the report succeeds, BYE is entered
        // or another failure ends it.
        if (disk_was_full) return;
        ShowReportDiskFullNotice(program, ReadForm::ItemWithQuestion);
        disk_was_full = true;
      } else if (error.Condition() == FileCondition::DeviceFault) {
        ShowReportPrinterNotice(program, ReadForm::ItemWithQuestion);
      } else {
        // Any other failure of the sink ends the report, not the program.
        ShowReportWriteNotice(program, reply, error.Condition(), ReadForm::ItemWithQuestion);
        return;
      }
    }
  }
}

}  // namespace kv
