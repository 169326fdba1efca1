// The catalogue editor's text area: the text operations over its lines and
// the key loop that shows them on the screen.
#include "review/catalogue/catalogue_area.h"

#include <algorithm>
#include <cstdint>

#include "console/backend.h"
#include "console/console.h"

namespace kv {

namespace {

constexpr int kCommonPathWidth = 66;
constexpr int kCommonPathOffset = 14;
constexpr int kEntryTopRow = 10;
constexpr int kEntryWidth = 60;
constexpr int kDescriptionOffset = 2;
constexpr int kRefusedBeeps = 3;
constexpr int kNearlyFullBeeps = 2;
constexpr int kNearlyFullMargin = 10;
constexpr int kFormattedRow = 17;
constexpr int kFormattedColumn = 22;
constexpr int kMessageRow = 18;
constexpr int kMessageColumn = 4;
constexpr int kHelpBottomRow = 23;
constexpr std::uint8_t kFirstPrintable = 32;

const char kFormattedNotice[] = "<<<FORMATTED>>>";
const char kContinueNotice[] = "Continue Editing or press <ENTER> for next file.";

int Length(const std::string& text) { return static_cast<int>(text.size()); }

std::string& LineAt(CatalogueArea& area, int k) {
  return area.lines[static_cast<std::size_t>(k - 1)];
}

// Writes text into the cells of one row from `column` on, without acting
// on control codes and without running past column 80.
void PutCells(Screen& screen, int row, int column, const std::string& text) {
  const std::uint8_t attr = screen.Attribute();
  for (std::size_t i = 0; i < text.size() && column <= kScreenColumns; ++i, ++column) {
    screen.At(row, column) = Cell{static_cast<std::uint8_t>(text[i]), attr};
  }
}

void ClearCells(Screen& screen, int row, int column) {
  const std::uint8_t attr = screen.Attribute();
  for (; column <= kScreenColumns; ++column) screen.At(row, column) = Cell{' ', attr};
}

int RowOf(const CatalogueArea& area, int k) { return area.top_row + k - 1; }

void DrawLines(Console& console, const CatalogueArea& area) {
  Screen& screen = console.GetScreen();
  for (int k = 1; k <= area.LineCount(); ++k) {
    const int column = area.Offset(k) + 1;
    ClearCells(screen, RowOf(area, k), column);
    PutCells(screen, RowOf(area, k), column, area.lines[static_cast<std::size_t>(k - 1)]);
  }
}

void PlaceCursor(Console& console, const CatalogueArea& area) {
  console.SetCursorVisible(area.overwrite ? CursorMode::Underline : CursorMode::Block);
  const int column = std::clamp(area.position + area.Offset(area.line), 1, kScreenColumns);
  console.MoveCursor(RowOf(area, area.line), column);
}

// Clears rows first..last and keeps the view the caller had.
void ClearRows(Console& console, int first, int last) {
  Screen& screen = console.GetScreen();
  const int top = screen.ViewTop();
  const int bottom = screen.ViewBottom();
  console.SetView(first, last);
  console.ClearView();
  console.SetView(top, bottom);
}

void LeaveArea(Console& console, CatalogueArea& area) {
  area.overwrite = false;
  console.SetCursorVisible(CursorMode::Block);
}

bool IsCharacterKey(const std::string& key) {
  return key.size() == 1 && static_cast<std::uint8_t>(key[0]) >= kFirstPrintable;
}

}  // namespace

std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string WithOneTrailingBlank(const std::string& text) {
  return WithoutTrailingBlanks(text) + ' ';
}

CatalogueArea CommonPathArea(int row, const std::string& path) {
  CatalogueArea area;
  area.top_row = row;
  area.width = kCommonPathWidth;
  area.lines = {WithOneTrailingBlank(path)};
  area.first_line_offset = kCommonPathOffset;
  area.other_line_offset = kCommonPathOffset;
  return area;
}

CatalogueArea EntryArea(const std::vector<std::string>& entry_lines) {
  CatalogueArea area;
  area.top_row = kEntryTopRow;
  area.width = kEntryWidth;
  for (const std::string& text : entry_lines) area.lines.push_back(WithOneTrailingBlank(text));
  if (area.lines.empty()) area.lines.push_back(" ");
  area.first_line_offset = 0;
  area.other_line_offset = kDescriptionOffset;
  return area;
}

std::pair<std::string, std::string> CutLine(const std::string& text, int width) {
  const std::size_t limit = static_cast<std::size_t>(std::max(width, 2));
  const std::size_t blank = text.rfind(' ', limit - 1);
  if (blank != std::string::npos) return {text.substr(0, blank + 1), text.substr(blank + 1)};
  // One word wider than the area: cut it at the width.
  return {text.substr(0, limit - 1) + ' ', text.substr(limit - 1)};
}

void MoveUp(CatalogueArea& area) {
  if (area.line <= 1) return;
  --area.line;
  area.position = std::min(area.position, area.CurrentLength());
}

void MoveDown(CatalogueArea& area) {
  if (area.line >= area.LineCount()) return;
  ++area.line;
  area.position = std::min(area.position, area.CurrentLength());
}

void MoveHome(CatalogueArea& area) { area.position = 1; }

void MoveEnd(CatalogueArea& area) { area.position = area.CurrentLength(); }

void MoveLeft(CatalogueArea& area) {
  if (area.position > 1) {
    --area.position;
  } else if (area.line > 1) {
    --area.line;
    area.position = area.CurrentLength();
  }
}

void MoveRight(CatalogueArea& area) {
  if (area.position < area.CurrentLength()) {
    ++area.position;
  } else if (area.line < area.LineCount()) {
    ++area.line;
    area.position = 1;
  }
}

void DeleteAtCursor(CatalogueArea& area) {
  while (area.position >= area.CurrentLength() && area.line < area.LineCount()) {
    ++area.line;
    area.position = 1;
  }
  if (area.position < area.CurrentLength()) {
    area.Current().erase(static_cast<std::size_t>(area.position - 1), 1);
  }
}

void DeleteBeforeCursor(CatalogueArea& area) {
  if (area.position <= 1 && area.line > 1) {
    --area.line;
    area.position = area.CurrentLength();
  }
  if (area.position > 1) {
    area.Current().erase(static_cast<std::size_t>(area.position - 2), 1);
    --area.position;
  }
}

void ToggleOverwrite(CatalogueArea& area) {
  if (area.overwrite) {
    area.overwrite = false;
  } else if (area.position < area.CurrentLength()) {
    area.overwrite = true;
  }
}

int TypeCharacter(CatalogueArea& area, char ch) {
  const int n = area.LineCount();
  if (area.position >= area.CurrentLength()) {
    area.position = area.CurrentLength();
    area.overwrite = false;
  }

  if (area.overwrite) {
    area.Current()[static_cast<std::size_t>(area.position - 1)] = ch;
    ++area.position;
    if (area.position >= area.CurrentLength()) {
      if (area.line < n) {
        ++area.line;
        area.position = 1;
      } else {
        area.overwrite = false;
        area.Current() += ' ';
      }
    }
    return 0;
  }

  const bool edge_line = area.line == 1 || area.line == n;
  if (edge_line && area.CurrentLength() >= area.width - 1) return kRefusedBeeps;

  area.Current().insert(static_cast<std::size_t>(area.position - 1), 1, ch);
  ++area.position;
  int beeps = 0;
  if (n > 1 && area.line == n && area.CurrentLength() > area.width - kNearlyFullMargin) {
    beeps = kNearlyFullBeeps;
  }
  if (area.line > 1 && area.line < n) WrapLines(area, area.line);
  return beeps;
}

void WrapLines(CatalogueArea& area, int from) {
  const int n = area.LineCount();
  for (int k = std::max(from, 2); k < n; ++k) {
    std::string& text = LineAt(area, k);
    if (Length(text) <= area.width) break;
    auto [kept, rest] = CutLine(text, area.width);
    const int cut_at = Length(text) - Length(rest);  // characters before the rest
    text = kept;
    std::string& next = LineAt(area, k + 1);
    next = WithOneTrailingBlank(rest + next);
    if (area.line == k && area.position > cut_at) {
      area.line = k + 1;
      area.position -= cut_at;
    }
  }
}

void FormatDescription(CatalogueArea& area) {
  const int n = area.LineCount();
  if (n < 2) return;
  std::string joined;
  for (int k = 2; k <= n; ++k) joined += LineAt(area, k);
  std::string rest = WithOneTrailingBlank(joined);
  for (int k = 2; k <= n; ++k) {
    std::string& text = LineAt(area, k);
    if (rest.empty()) {
      text.assign(1, ' ');
    } else if (k == n || Length(rest) <= area.width) {
      text = rest;  // the last line keeps what is left, however long
      rest.clear();
    } else {
      auto [kept, cut_off] = CutLine(rest, area.width);
      text = kept;
      rest = cut_off;
    }
  }
  area.line = n;
  area.position = area.CurrentLength();
}

void ShowPlainText(Console& console, int row, int column, const std::string& text) {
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
        ClearRows(console, kFormattedRow, kHelpBottomRow);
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
    } else if (key == keys::kBackspace) {
      DeleteBeforeCursor(area);
    } else if (key == keys::kUp) {
      MoveUp(area);
    } else if (key == keys::kDown) {
      MoveDown(area);
    } else if (key == keys::kHome) {
      MoveHome(area);
    } else if (key == keys::kEnd) {
      MoveEnd(area);
    } else if (key == keys::kLeft) {
      MoveLeft(area);
    } else if (key == keys::kRight) {
      MoveRight(area);
    } else if (key == keys::kDelete) {
      DeleteAtCursor(area);
    } else if (key == keys::kInsert) {
      ToggleOverwrite(area);
    } else if (IsCharacterKey(key)) {
      const int beeps = TypeCharacter(area, key[0]);
      for (int i = 0; i < beeps; ++i) console.Beep();
    }
    DrawLines(console, area);
    PlaceCursor(console, area);
  }
}

}  // namespace kv
