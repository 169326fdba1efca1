// The status panel in rows 1 to 5 (mode, counts, score, level of thinking)
// and the printers that lay out the numbered stem and the answer options.
#include "review/engine/status_panel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/using_template.h"
#include "review/engine/scoring.h"
#include "review/review_program.h"
#include "console/text_trim.h"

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

void PutReverse(ReviewProgram& program, std::string_view text) {
  program.console.SetColors(0, 7);
  program.console.PutText(text);
  program.NormalColors();
}

// The bar in its frame from the cursor: the first `reversed` characters in
// reverse video.
void PutFramedBar(ReviewProgram& program, int reversed) {
  reversed = std::clamp(reversed, 0, kBarLength);
  program.console.PutText("\xDA");
  PutReverse(program, kBarText.substr(0, static_cast<std::size_t>(reversed)));
  program.console.PutText(kBarText.substr(static_cast<std::size_t>(reversed)));
  program.console.PutText("\xBF");
}

// "    " and the questions still to be done, from column 4 of row 3.
void PutRemaining(ReviewProgram& program) {
  const ReviewTally& tally = program.tally;
  program.console.MoveCursor(3, 4);
  program.console.PutText("    " + NumberText(tally.review_size - tally.presented_count));
}

// The "Learn:Report" figures from column 65 of row 3: passes, a colon and
// the answers judged.
void PutLearnReport(ReviewProgram& program) {
  const ReviewTally& tally = program.tally;
  program.console.MoveCursor(3, 65);
  const std::vector<TemplateValue> passes{double(tally.pass_count)};
  program.console.PutUsing("###_:", passes);
  program.console.PutText(std::to_string(tally.right_count + tally.wrong_count));
}

// The first `width` characters of a wrapped row end at the last blank at or
// before `width` when the text is at least that long; without such a blank
// the row is cut at `width`.
std::size_t StemRowLength(std::string_view line, std::size_t width) {
  if (line.size() < width) return line.size();
  const std::size_t blank = line.find_last_of(' ', width - 1);
  return blank == std::string_view::npos ? width : blank + 1;
}

// One printed row of an option at its column; at the Scientist style a
// leading "A)" is shown in reverse video.
void PutOptionRow(ReviewProgram& program, std::string_view text, int column) {
  Console& console = program.console;
  console.TabTo(column);
  if (program.review.question.style == AnswerStyle::Scientist && text.size() >= 2 &&
      text[1] == ')') {
    PutReverse(program, text.substr(0, 2));
    console.PutLine(text.substr(2));
  } else {
    console.PutLine(text);
  }
}

}  // namespace

int ThinkingBarFor(const ReviewTally& tally) {
  const double total = double(tally.tourist_count) + tally.pupil_sum + tally.student_sum;
  if (total == 0) return tally.thinking_bar;
  const double average = (2.0 * tally.student_sum + tally.pupil_sum) / (2.0 * total);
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
      console.PutText("    " + NumberText(program.tally.review_size - program.tally.presented_count));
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
      console.PutText(kBarTop);
      PutReverse(program, kBarText);
      console.PutText("\xBF");
      console.PutLine("   Learn:Report ");
      console.PutText(kBarScale);
      console.PutLine("       0:0    ");
      break;
    case PanelKind::Test:
      console.TabTo(35);
      console.PutLine("TESTING");
      console.PutText(kBarTop);
      PutReverse(program, kBarText);
      console.PutText("\xBF");
      console.TabTo(69);
      console.PutLine("Score");
      console.PutText(kBarScale);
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
    PutFramedBar(program, std::max(tally.thinking_bar, 1));
  }
  console.SetView(3, 3);
  if (kind == PanelKind::Cram) {
    PutRemaining(program);
    PutLearnReport(program);
  } else {
    console.MoveCursor(3, 1);
    const std::vector<TemplateValue> percent{double(tally.percent_right)};
    console.PutUsing("     ###-%", percent);
    if (kind == PanelKind::Practice) {
      PutLearnReport(program);
    } else {
      console.MoveCursor(3, 69);
      const std::vector<TemplateValue> score{double(tally.score_percent)};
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

void PrintStem(ReviewProgram& program) {
  const OptionPresentation& options = program.review.options;
  const int item_number = program.review.question.item_number;
  std::string_view stem;
  if (options.numbers_generated) {
    stem = options.generated_stem;
  } else if (item_number >= 1 && item_number <= program.bank.ItemCount()) {
    stem = program.bank.items[static_cast<std::size_t>(item_number - 1)].stem;
  }
  const std::vector<std::string> rows =
      StemRows(NumberedStem(program.tally.presented_count, stem));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) program.console.TabTo(kStemIndentColumn);
    program.console.PutLine(rows[i]);
  }
}

void PrintOption(ReviewProgram& program, std::string_view line) {
  OptionLayout& layout = program.review.layout;
  ++layout.options_printed;
  ++layout.option_rows_printed;
  const auto option = static_cast<std::size_t>(layout.options_printed);
  const bool recorded = layout.options_printed >= 1 && option < layout.option_rows.size();
  if (recorded) layout.option_row_offset[option] = layout.option_rows_printed;

  int rows = 1;
  if (line.empty()) {
    // An empty option still takes the row it was counted for.
    program.console.PutLine();
  }
  while (!line.empty()) {
    const int column = rows == 1 ? kOptionColumn : kOptionIndentColumn;
    if (line.size() < static_cast<std::size_t>(kOptionWidth)) {
      PutOptionRow(program, line, column);
      break;
    }
    // The last blank among positions 4 to 55.
    const std::size_t blank = line.find_last_of(' ', kOptionWidth - 1);
    if (blank == std::string_view::npos || blank < 3) {
      program.console.PutLine(line);
      break;
    }
    PutOptionRow(program, line.substr(0, blank + 1), column);
    line = WithoutLeadingBlanks(line.substr(blank + 1));
    // Only a row that is printed is counted: nothing but blanks left means
    // the option ends with the row just printed.
    if (line.empty()) break;
    ++layout.option_rows_printed;
    ++rows;
  }
  if (recorded) layout.option_rows[option] = rows;
}

}  // namespace kv
