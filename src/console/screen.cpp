// The in-memory text screen: cells, view, cursor, writing and scrolling.
#include "console/screen.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "basics/cp437.h"
#include "basics/text_trim.h"
#include "basics/unicode_text.h"

namespace kv {

namespace {

constexpr std::uint8_t kBellCode = 7;
constexpr std::uint8_t kCursorRightCode = 28;
constexpr std::uint8_t kCursorLeftCode = 29;
constexpr std::uint8_t kCursorUpCode = 30;
constexpr std::uint8_t kCursorDownCode = 31;

int ClampRow(int row) { return std::clamp(row, 1, kScreenRows); }
int ClampColumn(int column) { return std::clamp(column, 1, kScreenColumns); }

bool IsPrintableAscii(char c) { return c >= 0x20 && c < 0x7F; }

// A cell is one 8-byte word (the character, then the attribute and the
// width) on the machines we build for: blanks are then written as words,
// many at a time.
constexpr bool kCellIsWord = sizeof(Cell) == sizeof(std::uint64_t) && offsetof(Cell, ch) == 0 &&
                             offsetof(Cell, attr) == 4 && offsetof(Cell, width) == 5 &&
                             std::endian::native == std::endian::little;

// Makes `count` cells from `first` plain blanks in `attr`.
void FillBlanks(Cell* first, std::size_t count, std::uint8_t attr) {
  if constexpr (kCellIsWord) {
    const std::uint64_t blank = std::uint64_t{U' '} | (std::uint64_t{attr} << 32) | (std::uint64_t{1} << 40);
    for (std::size_t i = 0; i < count; ++i) std::memcpy(static_cast<void*>(first + i), &blank, sizeof blank);
  } else {
    std::fill(first, first + count, Cell{U' ', attr, 1});
  }
}

// Both coordinates are clamped, so a position off the screen lands on the nearest edge cell. Row
// 2, column 1 gives 80; row 25, column 80 gives 1999, the last cell.
std::size_t CellIndex(int row, int column) {
  return static_cast<std::size_t>(ClampRow(row) - 1) * kScreenColumns +
         static_cast<std::size_t>(ClampColumn(column) - 1);
}

}  // namespace

Cell Cp437Cell(std::uint8_t ch, std::uint8_t attr) { return Cell{Cp437GlyphCodePoint(ch), attr, 1}; }

// Foreground 20 on background 1 keeps 4 in the low bits, puts 1 at bit 4 and turns the 16 into bit
// 7: 0x94.
std::uint8_t MakeAttribute(int foreground, int background) {
  const int blink = (foreground & 16) != 0 ? 0x80 : 0;
  return static_cast<std::uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4) | blink);
}

int AttributeForeground(std::uint8_t attr) { return attr & 0x0F; }
int AttributeBackground(std::uint8_t attr) { return (attr >> 4) & 0x07; }
bool AttributeBlinks(std::uint8_t attr) { return (attr & 0x80) != 0; }

Screen::Screen() = default;

Cell& Screen::At(int row, int column) { return cells_[CellIndex(row, column)]; }

const Cell& Screen::At(int row, int column) const { return cells_[CellIndex(row, column)]; }

void Screen::SetView(int top, int bottom) {
  top = ClampRow(top);
  bottom = ClampRow(bottom);
  // The top must not pass the bottom, since std::clamp in PutChar, LineEnd and Write requires
  // ordered bounds. The cursor stays where it is, even outside the new view.
  if (top > bottom) std::swap(top, bottom);
  view_top_ = top;
  view_bottom_ = bottom;
}

void Screen::ClearView() {
  // The rows of the view lie side by side in the cells.
  FillBlanks(&At(view_top_, 1), static_cast<std::size_t>(view_bottom_ - view_top_ + 1) * kScreenColumns,
             attr_);
  cursor_row_ = view_top_;
  cursor_column_ = 1;
}

void Screen::MoveCursor(int row, int column) {
  cursor_row_ = ClampRow(row);
  cursor_column_ = ClampColumn(column);
}

void Screen::SplitWide(int row, int column) {
  Cell& cell = At(row, column);
  if (cell.width == 0 && column > 1) {
    At(row, column - 1) = Cell{U' ', At(row, column - 1).attr, 1};
  } else if (cell.width == 2 && column < kScreenColumns) {
    At(row, column + 1) = Cell{U' ', At(row, column + 1).attr, 1};
  }
  cell.width = 1;
}

void Screen::PutKeepingWide(int row, int column, Cell cell) {
  row = ClampRow(row);
  column = ClampColumn(column);
  Cell& target = At(row, column);
  // A narrow character over a narrow one, at the edge the place was held at.
  if (cell.width != 2 && target.width == 1) {
    target = Cell{cell.ch, cell.attr, 1};
    return;
  }
  SplitWide(row, column);
  if (cell.width == 2) {
    if (column == kScreenColumns) {
      cell = Cell{U' ', cell.attr, 1};
    } else {
      SplitWide(row, column + 1);
      At(row, column + 1) = Cell{U' ', cell.attr, 0};
    }
  } else {
    cell.width = 1;
  }
  At(row, column) = cell;
}

void Screen::PutCodePoint(char32_t ch) {
  const int width = CharWidth(ch);
  if (width <= 0) return;
  // Writing only ever happens inside the view; a cursor left outside it
  // is brought to the nearest row of the view first.
  cursor_row_ = std::clamp(cursor_row_, view_top_, view_bottom_);
  if (width == 2 && cursor_column_ == kScreenColumns) {
    Put(cursor_row_, cursor_column_, Cell{U' ', attr_, 1});
    LineEnd();
  }
  Put(cursor_row_, cursor_column_, Cell{ch, attr_, static_cast<std::uint8_t>(width == 2 ? 2 : 1)});
  const int next = cursor_column_ + (width == 2 ? 2 : 1);
  if (next <= kScreenColumns) {
    cursor_column_ = next;
  } else {
    LineEnd();
  }
}

int Screen::PutRowText(int row, int column, std::string_view text) {
  for (std::size_t at = 0; at < text.size() && column <= kScreenColumns;) {
    const Utf8Char ch = DecodeUtf8At(text, at);
    const bool glyph = IsStrayByte(ch.code_point) || ch.code_point < 0x20 || ch.code_point == 0x7F;
    const char32_t shown = glyph ? Cp437GlyphCodePoint(static_cast<std::uint8_t>(text[at])) : ch.code_point;
    at += ch.length;
    const int width = CharWidth(shown);
    if (width <= 0) continue;
    if (column + width - 1 > kScreenColumns) break;
    Put(row, column, Cell{shown, attr_, static_cast<std::uint8_t>(width)});
    column += width;
  }
  return column;
}

void Screen::LineEnd() {
  cursor_row_ = std::clamp(cursor_row_, view_top_, view_bottom_);
  cursor_column_ = 1;
  if (cursor_row_ < view_bottom_) {
    ++cursor_row_;
  } else {
    ScrollUp();
  }
}

void Screen::WriteCode(char32_t ch, int& bells) {
  switch (ch) {
    case kBellCode:
      ++bells;
      break;
    case kCursorRightCode:
      cursor_column_ = std::min(cursor_column_ + 1, kScreenColumns);
      break;
    case kCursorLeftCode:
      cursor_column_ = std::max(cursor_column_ - 1, 1);
      break;
    case kCursorUpCode:
      cursor_row_ = std::clamp(cursor_row_ - 1, view_top_, view_bottom_);
      break;
    case kCursorDownCode:
      cursor_row_ = std::clamp(cursor_row_ + 1, view_top_, view_bottom_);
      break;
    default:
      // The other control codes are shown as their code page 437 glyphs.
      PutCodePoint(ch < 0x20 ? Cp437GlyphCodePoint(static_cast<std::uint8_t>(ch)) : ch);
      break;
  }
}

int Screen::Write(std::string_view text) {
  int bells = 0;
  for (const char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    WriteCode(ch < 0x20 ? char32_t{ch} : Cp437GlyphCodePoint(ch), bells);
  }
  return bells;
}

std::size_t Screen::PutAsciiRun(std::string_view text, std::size_t at) {
  cursor_row_ = std::clamp(cursor_row_, view_top_, view_bottom_);
  const std::uint8_t attr = attr_;
  for (;;) {
    // The characters that go on the cursor's row.
    const auto room = static_cast<std::size_t>(kScreenColumns - cursor_column_ + 1);
    const std::size_t stop = std::min(text.size(), at + room);
    Cell* target = &At(cursor_row_, cursor_column_);
    std::size_t end = at;
    for (; end < stop && IsPrintableAscii(text[end]); ++end, ++target) {
      const auto ch = static_cast<char32_t>(text[end]);
      if (target->width == 1) {
        target->ch = ch;
        target->attr = attr;
      } else {
        // Over a half of a wide character Put blanks its other half.
        Put(cursor_row_, cursor_column_ + static_cast<int>(end - at), Cell{ch, attr, 1});
      }
    }
    const int column = cursor_column_ + static_cast<int>(end - at);
    at = end;
    if (column <= kScreenColumns) {
      cursor_column_ = column;
      return at;
    }
    LineEnd();
    if (at == text.size() || !IsPrintableAscii(text[at])) return at;
  }
}

int Screen::WriteUtf8(std::string_view text) {
  int bells = 0;
  for (std::size_t at = 0; at < text.size();) {
    // A run of printable ASCII is a column a character: written cell by
    // cell without decoding or looking up widths.
    if (IsPrintableAscii(text[at])) {
      at = PutAsciiRun(text, at);
      continue;
    }
    const Utf8Char ch = DecodeUtf8At(text, at);
    // A byte that is no part of a UTF-8 character is shown as its code
    // page 437 glyph, as the older files have it.
    WriteCode(IsStrayByte(ch.code_point) ? Cp437GlyphCodePoint(static_cast<std::uint8_t>(text[at]))
                                         : ch.code_point,
              bells);
    at += ch.length;
  }
  return bells;
}

void Screen::ScrollUp() {
  if (view_bottom_ > view_top_) {
    std::copy(&At(view_top_ + 1, 1), &At(view_bottom_, kScreenColumns) + 1, &At(view_top_, 1));
  }
  FillBlanks(&At(view_bottom_, 1), kScreenColumns, attr_);
}

std::string Screen::RowText(int row) const { return Text(row, 1, kScreenColumns); }

std::string Screen::Text(int row, int first_column, int length) const {
  std::string text;
  if (row < 1 || row > kScreenRows) return text;
  const long long first = std::max(first_column, 1);
  const long long last =
      std::min<long long>(static_cast<long long>(first_column) + std::max(length, 0) - 1, kScreenColumns);
  for (long long column = first; column <= last; ++column) {
    const Cell& cell = At(row, static_cast<int>(column));
    if (cell.width != 0) AppendUtf8(text, cell.ch);
  }
  return text;
}

std::vector<std::string> Screen::Rows() const {
  std::vector<std::string> rows;
  rows.reserve(kScreenRows);
  for (int row = 1; row <= kScreenRows; ++row) rows.emplace_back(WithoutTrailingBlanks(RowText(row)));
  return rows;
}

std::string Screen::Dump() const {
  std::string text;
  for (const std::string& row : Rows()) text += row + '\n';
  return text;
}

PageImage Screen::SavePage() const { return cells_; }

void Screen::RestorePage(const PageImage& image) { cells_ = image; }

}  // namespace kv
