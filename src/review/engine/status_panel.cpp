// The status panel in rows 1 to 5 (mode, counts, score, level of thinking)
// and the printers that lay out the numbered stem and the answer options.
#include "review/engine/status_panel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "basics/using_template.h"
#include "review/engine/scoring.h"
#include "review/state/review_program.h"
#include "basics/cp437.h"
#include "basics/text_trim.h"
#include "basics/unicode_text.h"

namespace kv {
namespace {

// The level-of-thinking bar, 40 characters; the lines are character 196.
constexpr std::string_view kBarText =
    "Tourist\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "Pupil\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "Student";
constexpr int kBarLength = 40;
static_assert(kBarText.size() == kBarLength);

// The scale below the bar, between the lower corners of its frame.
constexpr std::string_view kBarScale =
    "       0 %       \xC0"
    "0\xC4\xC4\xC4\xC4\xC4Level of\xC4\xC4\xC4\xC4\xC4"
    "1\xC4\xC4\xC4\xC4\xC4Thinking\xC4\xC4\xC4\xC4\xC4\xC4"
    "2\xD9";
constexpr std::string_view kBarTop = "     Right       \xDA";
constexpr int kBarColumn = 18;  // the upper left corner

constexpr int kStemFirstWidth = 60;
constexpr int kStemWidth = 55;
constexpr int kStemIndentColumn = 7;
constexpr int kOptionWidth = 55;
constexpr int kOptionColumn = 7;
constexpr int kOptionIndentColumn = 10;

enum class PanelKind { Cram, Practice, Test };

PanelKind PanelKindFor(const ReviewSettings& settings) {
  if (settings.mode_reply.empty() || settings.mode_reply == "1") return PanelKind::Cram;
  if (settings.mode_reply == "2") return PanelKind::Practice;
  if (settings.mode_reply == "3") return PanelKind::Test;
  switch (settings.review_mode) {
    case ReviewMode::Cram: return PanelKind::Cram;
    case ReviewMode::Practice: return PanelKind::Practice;
    case ReviewMode::Test: break;
  }
  return PanelKind::Test;
}

// The bar in its frame from the cursor: the first `reversed` characters in
// reverse video.
void PutFramedBar(ReviewProgram& program, int reversed) {
  reversed = std::clamp(reversed, 0, kBarLength);
  // The bar as UTF-8, converted once: the panel shows it after every answer.
  static const std::string bar = Cp437TextToUtf8(kBarText);
  std::size_t split = 0;
  for (int i = 0; i < reversed; ++i) split += DecodeUtf8At(bar, split).length;
  const std::string_view text = bar;
  program.console.PutText("┌");
  program.PutReverse(text.substr(0, split));
  program.console.PutText(text.substr(split));
  program.console.PutText("┐");
}

// "    " and the questions still to be done, from column 4 of row 3.
void PutRemaining(const ReviewProgram& program) {
  const ReviewTally& tally = program.tally;
  program.console.MoveCursor(3, 4);
  program.console.PutText("    " + NumberText(tally.ReviewSize() - tally.PresentedCount()));
}

// The "Learn:Report" figures from column 65 of row 3: passes, a colon and
// the answers judged.
void PutLearnReport(const ReviewProgram& program) {
  const ReviewTally& tally = program.tally;
  program.console.MoveCursor(3, 65);
  const std::vector<TemplateValue> passes{double(tally.PassCount())};
  program.console.PutUsing("###_:", passes);
  program.console.PutText(std::to_string(tally.RightCount() + tally.WrongCount()));
}

// The bytes of the whole characters that fit in `width` display columns
// (at least one character, however wide).
std::size_t FittingBytes(std::string_view line, std::size_t width) {
  const std::size_t fit = FitColumns(line, static_cast<int>(width)).size();
  return fit > 0 ? fit : NextCharStart(line, 0);
}

// The first `width` columns of a wrapped row end at the last blank within
// them (or next to a wide character, where that comes later) when the text
// is at least that wide; without such a place the row is cut after the
// whole characters that fit.
std::size_t StemRowLength(std::string_view line, std::size_t width) {
  if (static_cast<std::size_t>(TextWidth(line)) < width) return line.size();
  const std::size_t fit = FittingBytes(line, width);
  const std::size_t end = LastLineBreak(line, fit);
  return end == std::string_view::npos ? fit : end;
}

// One row of an option line: its text and the column it is printed at (0:
// from the cursor, unchanged).
struct OptionRow {
  std::string_view text;
  int column = 0;
};

// How PrintOption lays out a line: narrower than 55 columns on one row;
// else broken after the last blank among columns 4 to 55 (or next to a
// wide character, where that comes later), the first row
// at column 7 and the others at column 10; a line without such a blank
// whole from the cursor. An empty line takes one empty row.
std::vector<OptionRow> OptionRowsOf(std::string_view line) {
  std::vector<OptionRow> rows;
  if (line.empty()) {
    rows.push_back({});
    return rows;
  }
  while (!line.empty()) {
    const int column = rows.empty() ? kOptionColumn : kOptionIndentColumn;
    if (TextWidth(line) < kOptionWidth) {
      rows.push_back({line, column});
      break;
    }
    const std::size_t end = LastLineBreak(line, FittingBytes(line, kOptionWidth));
    if (end == std::string_view::npos || TextWidth(line.substr(0, end)) < 4) {
      rows.push_back({line, 0});
      break;
    }
    rows.push_back({line.substr(0, end), column});
    // Nothing but blanks left: the option ends with the row just printed.
    line = WithoutLeadingBlanks(line.substr(end));
  }
  return rows;
}

// The text of the current question's stem: the generated one when the
// item has generated numbers.
std::string_view CurrentStem(const ReviewProgram& program) {
  const OptionPresentation& options = program.review.options;
  const int item_number = program.review.question.item_number;
  if (options.numbers_generated) return options.generated_stem;
  if (item_number >= 1 && item_number <= program.bank.ItemCount()) {
    return program.bank.items[static_cast<std::size_t>(item_number - 1)].stem;
  }
  return {};
}

// The rows the stem stands in once its question is displayed, or 0 before.
int StemRowsStanding(const CurrentQuestion& question) {
  return std::max(0, question.stem_end_row + question.scroll_up - kStemTopRow);
}

// One printed row of an option at its column; at the Scientist style a
// leading "A)" is shown in reverse video.
void PutOptionRow(ReviewProgram& program, std::string_view text, int column) {
  Console& console = program.console;
  console.TabTo(column);
  if (program.review.question.style == AnswerStyle::Scientist && text.size() >= 2 &&
      text[1] == ')') {
    program.PutReverse(text.substr(0, 2));
    console.PutLine(text.substr(2));
  } else {
    console.PutLine(text);
  }
}

}  // namespace

int ThinkingBarFor(const ReviewTally& tally) {
  const double total = double(tally.TouristCount()) + tally.PupilSum() + tally.StudentSum();
  if (total == 0) return tally.ThinkingBar();
  const double average = (2.0 * tally.StudentSum() + tally.PupilSum()) / (2.0 * total);
  return static_cast<int>(std::floor(std::clamp(average, 0.0, 1.0) * kBarLength + 0.5));
}

void DrawPanel(ReviewProgram& program) {
  Console& console = program.console;
  console.SetView(1, 5);
  console.ClearView();
  console.MoveCursor(1, 1);
  switch (PanelKindFor(program.settings)) {
    case PanelKind::Cram:
      console.PutText("     Remaining");
      console.TabTo(34);
      console.PutText("CRAMMING");
      console.TabTo(65);
      console.PutLine("Mastery");
      console.PutText("     Questions");
      console.TabTo(24);
      console.PutText("Enter BYE to stop at any time.");
      console.TabTo(63);
      console.PutLine("Learn:Report");
      console.TabTo(4);
      console.PutText("    " +
                      NumberText(program.tally.ReviewSize() - program.tally.PresentedCount()));
      console.TabTo(24);
      console.PutText("Enter an * for progress report.");
      console.TabTo(67);
      console.PutLine("0:0");
      break;
    case PanelKind::Practice:
      console.TabTo(34);
      console.PutText("PRACTICING");
      console.TabTo(65);
      console.PutLine("Mastery");
      console.PutText(Cp437TextToUtf8(kBarTop));
      program.PutReverse(Cp437TextToUtf8(kBarText));
      console.PutText("┐");
      console.PutLine("   Learn:Report ");
      console.PutText(Cp437TextToUtf8(kBarScale));
      console.PutLine("       0:0    ");
      break;
    case PanelKind::Test:
      console.TabTo(35);
      console.PutLine("TESTING");
      console.PutText(Cp437TextToUtf8(kBarTop));
      program.PutReverse(Cp437TextToUtf8(kBarText));
      console.PutText("┐");
      console.TabTo(69);
      console.PutLine("Score");
      console.PutText(Cp437TextToUtf8(kBarScale));
      console.TabTo(69);
      console.PutLine(NumberText(program.settings.judgment_level) + "%");
      break;
  }
  console.MoveCursor(5, 1);
  console.PutRule(79);
  console.SetView(6, 20);
  console.MoveCursor(20, 1);
  console.PutRule(79);
}

void UpdatePanel(ReviewProgram& program) {
  Console& console = program.console;
  ReviewTally& tally = program.tally;
  const PanelKind kind = PanelKindFor(program.settings);
  if (kind != PanelKind::Cram) {
    SetThinkingBar(tally, ThinkingBarFor(tally));
    console.SetView(2, 2);
    console.MoveCursor(2, kBarColumn);
    PutFramedBar(program, std::max(tally.ThinkingBar(), 1));
  }
  console.SetView(3, 3);
  if (kind == PanelKind::Cram) {
    PutRemaining(program);
    PutLearnReport(program);
  } else {
    console.MoveCursor(3, 1);
    const std::vector<TemplateValue> percent{double(tally.PercentRight())};
    console.PutUsing("     ###-%", percent);
    if (kind == PanelKind::Practice) {
      PutLearnReport(program);
    } else {
      console.MoveCursor(3, 69);
      const std::vector<TemplateValue> score{double(tally.ScorePercent())};
      console.PutUsing("###-%", score);
    }
  }
  console.SetView(6, 24);
}

std::string NumberedStem(int presented_count, std::string_view stem) {
  std::string line;
  if (presented_count < 10) {
    line = "  ";
  } else if (presented_count < 100) {
    line = " ";
  }
  line += NumberString(presented_count);
  line += ". ";
  line += stem;
  return line;
}

std::vector<std::string> StemRows(std::string_view line) {
  std::vector<std::string> rows;
  std::size_t width = kStemFirstWidth;
  while (!line.empty()) {
    const std::size_t length = StemRowLength(line, width);
    rows.emplace_back(line.substr(0, length));
    line = WithoutLeadingBlanks(line.substr(length));
    width = kStemWidth;
  }
  return rows;
}

std::vector<std::string> CurrentStemRows(const ReviewProgram& program) {
  return StemRows(NumberedStem(program.tally.PresentedCount(), CurrentStem(program)));
}

std::vector<std::string> ShortenedStemRows(std::vector<std::string> rows, int max_rows) {
  const auto kept = static_cast<std::size_t>(std::max(max_rows, 1));
  if (rows.size() <= kept) return rows;
  rows.resize(kept);
  rows.back() = std::string(WithoutTrailingBlanks(rows.back())) + " ...";
  return rows;
}

int StemRowsFitting(const ReviewProgram& program, int rows_below) {
  const int stem_rows = static_cast<int>(CurrentStemRows(program).size());
  return std::max(1, std::min(stem_rows, kStemPageRows - rows_below));
}

void FitStemAbove(ReviewProgram& program, int rows_below) {
  Console& console = program.console;
  CurrentQuestion& question = program.review.question;
  if (question.stem_end_row + rows_below <= kQuestionBottomRow) return;
  console.SetView(kStemTopRow, kQuestionBottomRow);
  console.ClearView();
  console.MoveCursor(kStemTopRow, 1);
  PrintStem(program, StemRowsFitting(program, rows_below));
  question.stem_end_row = console.CursorRow();
  question.scroll_up = 0;
}

void PrintStem(const ReviewProgram& program) {
  const int standing = StemRowsStanding(program.review.question);
  PrintStem(program, standing > 0 ? standing : kStemPageRows);
}

void PrintStem(const ReviewProgram& program, int max_rows) {
  const std::vector<std::string> rows = ShortenedStemRows(CurrentStemRows(program), max_rows);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) program.console.TabTo(kStemIndentColumn);
    program.console.PutLine(rows[i]);
  }
}

int OptionRowCount(std::string_view line) { return static_cast<int>(OptionRowsOf(line).size()); }

void PrintOption(ReviewProgram& program, std::string_view line) {
  Console& console = program.console;
  OptionLayout& layout = program.review.layout;
  // The last row an option may take: below it the cursor would leave the
  // question area.
  constexpr int kLastOptionRow = kQuestionBottomRow - 1;
  if (console.CursorRow() > kLastOptionRow) return;
  ++layout.options_printed;
  ++layout.option_rows_printed;
  const auto option = static_cast<std::size_t>(layout.options_printed);
  const bool recorded = layout.options_printed >= 1 && option < layout.option_rows.size();
  if (recorded) layout.option_row_offset[option] = layout.option_rows_printed;

  int rows = 0;
  for (const OptionRow& row : OptionRowsOf(line)) {
    if (rows > 0) {
      if (console.CursorRow() > kLastOptionRow) break;
      ++layout.option_rows_printed;
    }
    ++rows;
    if (row.text.empty()) {
      // An empty option still takes the row it was counted for.
      console.PutLine();
    } else if (row.column == 0) {
      console.PutLine(row.text);
    } else {
      PutOptionRow(program, row.text, row.column);
    }
  }
  if (recorded) layout.option_rows[option] = rows;
}

}  // namespace kv
