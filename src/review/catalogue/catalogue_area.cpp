// The catalogue editor's text area: the text operations over its lines and
// the key loop that shows them on the screen.
#include "review/catalogue/catalogue_area.h"

#include <algorithm>
#include <cstdint>

#include "console/backend.h"
#include "console/console.h"
#include "basics/text_trim.h"

namespace kv {

namespace {

constexpr int kCommonPathWidth = 66;
constexpr int kCommonPathOffset = 14;
constexpr int kEntryTopRow = 10;
constexpr int kEntryWidth = 60;
constexpr int kDescriptionOffset = 2;
constexpr int kFormattedRow = 17;
constexpr int kFormattedColumn = 22;
constexpr int kMessageRow = 18;
constexpr int kMessageColumn = 4;
constexpr int kHelpBottomRow = 23;

const char kFormattedNotice[] = "<<<FORMATTED>>>";
const char kContinueNotice[] = "Continue Editing or press <ENTER> for next file.";

int Columns(std::string_view text) { return LineColumns(text); }

// Writes text into the cells of one row from `column` on, without acting
// on control codes and without running past column 80.
void PutCells(Screen& screen, int row, int column, std::string_view text) {
  screen.PutRowText(row, column, text);
}

void ClearCells(Screen& screen, int row, int column) {
  const std::uint8_t attr = screen.Attribute();
  for (; column <= kScreenColumns; ++column) screen.Put(row, column, Cell{U' ', attr});
}

int RowOf(const CatalogueArea& area, int k) { return area.top_row + k - 1; }

void DrawLines(Console& console, const CatalogueArea& area) {
  Screen& screen = console.GetScreen();
  for (int k = 1; k <= area.LineCount(); ++k) {
    const int column = area.Offset(k) + 1;
    ClearCells(screen, RowOf(area, k), column);
    PutCells(screen, RowOf(area, k), column, area.Line(k));
  }
}

void PlaceCursor(Console& console, const CatalogueArea& area) {
  console.SetCursorVisible(area.overwrite ? CursorMode::Underline : CursorMode::Block);
  const int column = std::clamp(area.CaretColumn() + area.Offset(area.line), 1, kScreenColumns);
  console.MoveCursor(RowOf(area, area.line), column);
}

void LeaveArea(Console& console, CatalogueArea& area) {
  area.overwrite = false;
  console.SetCursorVisible(CursorMode::Block);
}

// The catalogue's lines that cannot pass words on: an entry's path line
// and its last description line, and the one line of the common path.
TypingLimits LimitsOf(const CatalogueArea& area) {
  const int n = area.LineCount();
  TypingLimits limits;
  limits.width = area.width;
  limits.bounded = area.line == 1 || area.line == n;
  limits.warns = n > 1 && area.line == n;
  return limits;
}

}  // namespace

CatalogueArea CommonPathArea(int row, const std::string& path) {
  CatalogueArea area;
  area.top_row = row;
  area.width = kCommonPathWidth;
  area.lines = HeldLines({path});
  area.first_line_offset = kCommonPathOffset;
  area.other_line_offset = kCommonPathOffset;
  return area;
}

CatalogueArea EntryArea(const std::vector<std::string>& entry_lines) {
  CatalogueArea area;
  area.top_row = kEntryTopRow;
  area.width = kEntryWidth;
  area.lines = HeldLines(entry_lines);
  area.first_line_offset = 0;
  area.other_line_offset = kDescriptionOffset;
  return area;
}

std::pair<std::string, std::string> CutLine(const std::string& text, int width) {
  const int limit = std::max(width, 2);
  const std::size_t kept = ByteOfPosition(text, CutPoint(text, limit) + 1);
  if (kept > 0) return {text.substr(0, kept), text.substr(kept)};
  // One word wider than the area: cut it at the width, a wide character
  // that would pass it going on whole.
  std::size_t cut = FitLineColumns(text, limit - 1);
  if (cut == 0) cut = ByteOfPosition(text, 2);
  return {text.substr(0, cut) + ' ', text.substr(cut)};
}

int TypeCharacter(CatalogueArea& area, std::string_view ch) {
  const Typed typed = TypeAtCaret(area, ch, LimitsOf(area));
  // Only the description lines between the first and the last wrap; the
  // others are bounded and never grow past W.
  if (typed.too_long && area.line > 1 && area.line < area.LineCount()) WrapLines(area, area.line);
  return typed.Beeps();
}

void WrapLines(CatalogueArea& area, int from) {
  const int n = area.LineCount();
  for (int k = std::max(from, 2); k < n; ++k) {
    std::string& text = area.Line(k);
    if (Columns(text) <= area.width) break;
    auto [kept, rest] = CutLine(text, area.width);
    const int cut_at = CharacterCount(text) - CharacterCount(rest);  // characters before the rest
    text = kept;
    std::string& next = area.Line(k + 1);
    next = WithOneTrailingBlank(rest + next);
    CaretFollowsCut(area, k, cut_at);
  }
}

namespace {

// Where the re-flow ends a description line: at the last blank within the
// width, or, for a word longer than the area, after that whole word, so
// that formatting never changes the text.
std::pair<std::string, std::string> FormatCut(const std::string& text, int width) {
  std::size_t kept = ByteOfPosition(text, CutPoint(text, std::max(width, 2)) + 1);
  if (kept == 0) {
    const std::size_t blank = text.find(' ');
    kept = blank == std::string::npos ? text.size() : blank + 1;
  }
  return {text.substr(0, kept), text.substr(kept)};
}

}  // namespace

void FormatDescription(CatalogueArea& area) {
  const int n = area.LineCount();
  if (n < 2) return;
  std::string joined;
  for (int k = 2; k <= n; ++k) joined += area.Line(k);
  std::string rest = WithOneTrailingBlank(joined);
  for (int k = 2; k <= n; ++k) {
    std::string& text = area.Line(k);
    if (rest.empty()) {
      text.assign(1, ' ');
    } else if (k == n || Columns(rest) <= area.width) {
      text = rest;  // the last line keeps what is left, however long
      rest.clear();
    } else {
      auto [kept, cut_off] = FormatCut(rest, area.width);
      text = kept;
      rest = cut_off;
    }
  }
  area.line = n;
  area.position = area.CurrentLength();
}

void ShowPlainText(Console& console, int row, int column, std::string_view text) {
  PutCells(console.GetScreen(), row, column, text);
}

void EditArea(Console& console, CatalogueArea& area) {
  if (area.lines.empty()) area.lines.push_back(" ");
  area.line = std::clamp(area.line, 1, area.LineCount());
  area.position = std::clamp(area.position, 1, area.CurrentLength());
  DrawLines(console, area);
  PlaceCursor(console, area);

  for (;;) {
    const std::string key = console.WaitKey();
    if (area.formatted) {
      area.formatted = false;
      console.MoveCursor(kFormattedRow, kFormattedColumn);
      console.PutText(std::string(sizeof kFormattedNotice - 1, ' '));
      if (key == keys::kEnter) {
        LeaveArea(console, area);
        return;
      }
    }

    if (key == keys::kEnter) {
      if (area.line < area.LineCount()) {
        MoveDown(area);
      } else if (area.LineCount() > 1) {
        FormatDescription(area);
        console.ClearRows(kFormattedRow, kHelpBottomRow);
        console.MoveCursor(kFormattedRow, kFormattedColumn);
        console.PutText(kFormattedNotice);
        console.MoveCursor(kMessageRow, kMessageColumn);
        console.PutText(kContinueNotice);
        area.formatted = true;
      } else {
        LeaveArea(console, area);
        return;
      }
    } else if (key == keys::kEscape) {
      LeaveArea(console, area);
      return;
    } else if (IsTypedCharacter(key)) {
      const int beeps = TypeCharacter(area, key);
      for (int i = 0; i < beeps; ++i) console.Beep();
    } else {
      ApplyEditingKey(area, key, BackspaceReach::LineAbove);  // other keys change nothing
    }
    DrawLines(console, area);
    PlaceCursor(console, area);
  }
}

}  // namespace kv
