// The frame writer: turns the screen model into the bytes that bring the
// terminal from the last frame sent to the next one. It keeps that last
// frame and, row by row, sends only the range of columns that changed, in
// the terminal's own controls (read from terminfo once, by the back end).
// Nothing here touches the terminal: the bytes are handed back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace kv {

// The controls of a terminal type, as terminfo gives them (empty where the
// type has none), without their delays.
struct TerminalControls {
  std::string cup;    // cursor to row, column (parameterised)
  std::string clear;  // clear the screen, cursor home
  std::string el;     // erase to the end of the line
  std::string sgr0;   // all attributes off
  std::string bold, blink, rev;
  std::string setaf, setab;  // colours in the ANSI order
  std::string setf, setb;    // colours in the older order (blue first)
  std::string smacs, rmacs, acsc;  // the line-drawing set
  std::string civis, cnorm;        // cursor hidden, shown
  std::string csr;                 // the scrolling region (parameterised)
  std::string il1, dl1;            // insert, delete a line at the cursor
  int colors = 0;                  // 0: drawn without colours
  bool auto_margins = false;       // am: writing the last column wraps
  bool late_wrap = false;          // xenl: ...but only with the next character
  bool utf8 = false;               // the locale's character set is UTF-8
};

// The look of a cell on the terminal: attributes and colours (curses'
// numbering, ANSI order; -1 for the terminal's own colours).
struct CellLook {
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  int foreground = -1;
  int background = -1;
  bool operator==(const CellLook&) const = default;
};

class FrameWriter {
 public:
  explicit FrameWriter(const TerminalControls& controls);

  // The terminal's size; the next frame clears it and draws every cell.
  void SetSize(int rows, int columns);
  // What the terminal shows is no longer known (resize, another program
  // wrote to it): the next frame clears it and draws every cell.
  void Forget() { known_ = false; }

  // Appends to `out` what makes the terminal show `screen`, with its
  // cursor where the screen has it and shown or hidden as it says.
  void Frame(const Screen& screen, std::string& out);
  // Appends the cursor move to (row, column), 1-based, and notes it.
  void MoveTo(int row, int column, std::string& out);
  // Appends "all attributes off" when anything is on, and notes it.
  void Normal(std::string& out);
  // Where the cursor is, or whether it is shown, is no longer known.
  void ForgetCursor() { cursor_row_ = cursor_column_ = 0; }
  void ForgetVisibility() { visibility_ = -1; }

  // How a cell of the screen model is drawn.
  CellLook LookOf(const Cell& cell) const;

  // Whether a frame has drawn a character the terminal's character set
  // lacks (a "?" stands for it there).
  bool DrewUnshowable() const { return drew_unshowable_; }
  // Appends `text` on the screen's last row, which the programs never
  // write, in the terminal's own look, and puts the cursor back. It stays
  // there until the screen model's last row changes or the terminal is
  // drawn anew.
  void ShowNotice(std::string_view text, std::string& out);

 private:
  using Row = std::array<Cell, kScreenColumns>;
  using Rows = std::array<Row, kScreenRows>;

  void ShiftRows(const Rows& next, std::string& out);
  void SetRegion(int top, int bottom, std::string& out);

  void WriteSpan(const Row& cells, int row, int first, int last, std::string& out);
  void WriteCell(const Cell& cell, std::string& out);
  void SetLook(const CellLook& look, std::string& out);
  void SetLineDrawing(bool on, std::string& out);
  bool IsBlank(const Cell& cell) const;
  char32_t WideGlyph(const Cell& cell) const;
  char NarrowGlyph(const Cell& cell, bool& line_drawing) const;
  CellLook AttributeLook(std::uint8_t attr) const;

  TerminalControls controls_;
  bool standard_cup_ = false;  // cup is "ESC [ row ; column H"
  std::array<char, 128> acs_{};  // line-drawing letter -> the terminal's byte

  int rows_ = kScreenRows;
  int columns_ = kScreenColumns;
  bool known_ = false;
  Rows sent_{};
  int cursor_row_ = 0;  // 0: not known
  int cursor_column_ = 0;
  CellLook look_;
  bool look_known_ = false;
  bool line_drawing_ = false;
  int visibility_ = -1;
  bool drew_unshowable_ = false;
  bool notice_kept_ = false;  // the last row shows a notice over kept_row_
  Row kept_row_{};
};

}  // namespace kv
