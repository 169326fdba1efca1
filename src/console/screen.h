// The in-memory text screen: 25 rows x 80 columns of cells, each holding a
// character and its width, as a modern terminal's grid does. Every screen
// is drawn here first; a back end only mirrors it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenCells = kScreenRows * kScreenColumns;

// One cell: a character (a Unicode scalar), a colour attribute and the
// character's width. A wide character (East Asian) is held by its first
// cell, width 2, and covers the next, width 0. The attribute packs the
// foreground (bits 0-3), background (bits 4-6) and blinking (bit 7).
struct Cell {
  char32_t ch = U' ';
  std::uint8_t attr = 0x07;
  std::uint8_t width = 1;
  bool operator==(const Cell&) const = default;
};

// The cell of a code page 437 byte: its glyph, in `attr`.
Cell Cp437Cell(std::uint8_t ch, std::uint8_t attr);

// Builds an attribute from the system's colour numbers: a foreground 0 to 15
// (16 added for blinking) and a background 0 to 7.
std::uint8_t MakeAttribute(int foreground, int background);
int AttributeForeground(std::uint8_t attr);  // 0..15, without blinking
int AttributeBackground(std::uint8_t attr);  // 0..7
bool AttributeBlinks(std::uint8_t attr);

enum class CursorShape { Block, Underline };

// The whole screen's cells, for saving and restoring it.
using PageImage = std::array<Cell, kScreenCells>;

// Rows and columns count from 1.
class Screen {
 public:
  Screen();

  Cell& At(int row, int column);
  const Cell& At(int row, int column) const;

  // The view: a band of whole rows in which writing, line ends, scrolling
  // and clearing take place. Nothing outside it changes by writing.
  void SetView(int top, int bottom);
  int ViewTop() const { return view_top_; }
  int ViewBottom() const { return view_bottom_; }
  void ClearView();

  void MoveCursor(int row, int column);
  int CursorRow() const { return cursor_row_; }
  int CursorColumn() const { return cursor_column_; }

  void SetCursorShape(CursorShape shape) { cursor_shape_ = shape; }
  CursorShape GetCursorShape() const { return cursor_shape_; }
  void SetCursorVisible(bool visible) { cursor_visible_ = visible; }
  bool CursorVisible() const { return cursor_visible_; }

  void SetAttribute(std::uint8_t attr) { attr_ = attr; }
  std::uint8_t Attribute() const { return attr_; }

  // Writes one character at the cursor in the current colours and moves
  // right by its width; after column 80 the next character goes to column 1
  // of the next row, and a wide character that would straddle column 80
  // goes there whole, leaving column 80 blank. A character of no width (a
  // combining mark that NFC could not compose) is not shown. No control
  // codes are interpreted here.
  void PutCodePoint(char32_t ch);
  // The same for a code page 437 byte, shown as its glyph.
  void PutCp437(std::uint8_t ch) { PutCodePoint(Cp437Cell(ch, attr_).ch); }
  // Puts a cell without moving the cursor, keeping wide characters whole:
  // the halves of one it overwrites become blanks.
  void Put(int row, int column, Cell cell) {
    // The common case, kept inline: a narrow character over a narrow one.
    if (row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns && cell.width != 2) {
      Cell& target = cells_[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)];
      if (target.width == 1) {
        target = Cell{cell.ch, cell.attr, 1};
        return;
      }
    }
    PutKeepingWide(row, column, cell);
  }
  // Writes UTF-8 text into the cells of one row from `column` on in the
  // current colours, without moving the cursor: control codes and bytes
  // that are not part of a UTF-8 character show as their code page 437
  // glyphs, and nothing runs past column 80 (a wide character that would
  // straddle it is left out). Returns the column after the text.
  int PutRowText(int row, int column, std::string_view text);
  // Column 1 of the next row, scrolling the view when it would leave it.
  void LineEnd();
  // Writes code page 437 text, acting on the control codes 28 to 31
  // (cursor moves). Returns how many bells (code 7) the text held; the
  // caller sounds them.
  int Write(std::string_view text);
  // Writes UTF-8 text the same way, a character at a time; a byte that is
  // not part of a UTF-8 character is shown as its code page 437 glyph.
  int WriteUtf8(std::string_view text);
  // Scrolls the view up by one row; its bottom row becomes blank.
  void ScrollUp();

  // The characters of one row as UTF-8 text (80 columns of them).
  std::string RowText(int row) const;
  // Columns first..last of a row as UTF-8, trailing blanks kept; the
  // second half of a wide character is not a character of its own.
  std::string Text(int row, int first_column, int length) const;
  // The 25 rows as UTF-8 text, the blanks at their ends cut.
  std::vector<std::string> Rows() const;
  // The same rows one a line, each ended by a line feed: the whole screen
  // as a text, for a failure message or a comparison.
  std::string Dump() const;

  PageImage SavePage() const;
  void RestorePage(const PageImage& image);

  bool operator==(const Screen&) const = default;

 private:
  // Acts on a control code (the bell, the cursor moves) or writes the
  // character; counts the bells.
  void WriteCode(char32_t ch, int& bells);
  // Writes the printable ASCII characters of `text` from byte `at` on at
  // the cursor as PutCodePoint does, one column each; returns the byte
  // after them.
  std::size_t PutAsciiRun(std::string_view text, std::size_t at);
  // Put for the other cases: a wide character, a half of one under the
  // cell, or a place off the screen (held at its edge).
  void PutKeepingWide(int row, int column, Cell cell);
  // Makes the cell at row, column a plain blank when it is a half of a
  // wide character whose other half is about to change.
  void SplitWide(int row, int column);

  std::array<Cell, kScreenCells> cells_{};
  int view_top_ = 1;
  int view_bottom_ = kScreenRows;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  CursorShape cursor_shape_ = CursorShape::Block;
  bool cursor_visible_ = true;
  std::uint8_t attr_ = 0x07;
};

}  // namespace kv
