#include "terminal/frame_writer.h"

#include <algorithm>
#include <cwchar>
#include <optional>

#include "basics/cp437.h"
#include "basics/unicode_text.h"
#include "terminal/terminal_text.h"

// Last, because it defines a macro for every capability name.
#include <term.h>

namespace kv {
namespace {

// The system's colour numbers (0 black, 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 brown, 7 white) in the ANSI order that setaf takes.
constexpr std::array<int, 8> kAnsiColor = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kWhite = 7;
constexpr int kBlack = 0;

// Unchanged cells between two changed ones that are sent again rather
// than moved over: a cursor move costs about as many bytes.
constexpr int kRewrittenGap = 6;

// The line-drawing letter (as the terminal's acsc names them) that stands
// for a code page 437 byte on a terminal without UTF-8, or 0 for none.
char LineDrawingLetter(std::uint8_t ch) {
  switch (ch) {
    case 196: case 205: return 'q';
    case 179: case 186: return 'x';
    case 218: case 201: case 213: case 214: return 'l';
    case 191: case 187: case 183: case 184: return 'k';
    case 192: case 200: case 211: case 212: return 'm';
    case 217: case 188: case 189: case 190: return 'j';
    case 195: case 204: case 198: case 199: return 't';
    case 180: case 185: case 181: case 182: return 'u';
    case 194: case 203: case 209: case 210: return 'w';
    case 193: case 202: case 207: case 208: return 'v';
    case 197: case 206: case 215: case 216: return 'n';
    case 176: case 177: return 'a';
    case 178: case 219: return '0';
    default: return 0;
  }
}

// What a line-drawing letter shows where the terminal has no such set.
char LineDrawingStandIn(char letter) {
  switch (letter) {
    case 'q': return '-';
    case 'x': return '|';
    case 'a': return ':';
    case '0': return '#';
    default: return '+';
  }
}

// The code page 437 byte whose glyph a cell's character is, when there is
// one: the screens' line-drawing and block characters, and the letters the
// older files hold.
std::optional<std::uint8_t> GlyphByte(char32_t ch) {
  if (ch < 0x80) return static_cast<std::uint8_t>(ch);
  const auto byte = UnicodeToCp437(ch);
  if (!byte || Cp437GlyphCodePoint(*byte) != ch) return std::nullopt;
  return byte;
}

// Cells a moved block of rows must save, at the least, to be moved in the
// terminal (the region, the cursor, the insertion and the region again).
constexpr int kLeastMoveSaving = 24;

template <typename Row>
int ChangedCells(const Row& next, const Row& sent) {
  int changed = 0;
  for (std::size_t i = 0; i < next.size(); ++i) changed += next[i] == sent[i] ? 0 : 1;
  return changed;
}

bool Printable(char32_t ch) { return ch >= 0x20 && ch < 0x7F; }

void AppendNumber(std::string& out, int n) {
  char digits[12];
  int used = 0;
  do {
    digits[used++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (used > 0) out += digits[--used];
}

void AppendFormatted(std::string& out, const std::string& control, int a, int b = 0) {
  if (control.empty()) return;
  out += WithoutPadding(tiparm(control.c_str(), a, b));
}

}  // namespace

FrameWriter::FrameWriter(const TerminalControls& controls) : controls_(controls) {
  standard_cup_ = controls_.cup == "\x1b[%i%p1%d;%p2%dH";
  if (!controls_.smacs.empty()) {
    const std::string& pairs = controls_.acsc;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
      const auto letter = static_cast<unsigned char>(pairs[i]);
      if (letter < acs_.size()) acs_[letter] = pairs[i + 1];
    }
  }
}

void FrameWriter::SetSize(int row_count, int column_count) {
  rows_ = row_count;
  columns_ = column_count;
  known_ = false;
}

CellLook FrameWriter::AttributeLook(std::uint8_t attr) const {
  const int foreground = AttributeForeground(attr);
  const int background = AttributeBackground(attr);
  CellLook look;
  look.blink = AttributeBlinks(attr);
  if (controls_.colors > 0) {
    int ansi_foreground = kAnsiColor[static_cast<std::size_t>(foreground & 7)];
    if (foreground >= 8) {
      if (controls_.colors >= 16) {
        ansi_foreground += 8;
      } else {
        look.bold = true;
      }
    }
    const int ansi_background = kAnsiColor[static_cast<std::size_t>(background & 7)];
    // White on black is the terminal's own colours.
    if (ansi_foreground != kWhite || ansi_background != kBlack) {
      look.foreground = ansi_foreground;
      look.background = ansi_background;
    }
  } else {
    look.reverse = background != 0;
    look.bold = foreground >= 8;
  }
  return look;
}

// A blank on a background other than black is drawn as reverse video of
// that colour: terminals inside tmux or screen paint the erase controls
// without the colour that was set, and reverse-video cells look the same
// wherever they are written, whatever another layer does with erasing. A
// blank shows no foreground, so it looks the same either way.
CellLook FrameWriter::LookOf(const Cell& cell) const {
  const int background = AttributeBackground(cell.attr);
  if (controls_.colors == 0 || background == 0 || !IsBlank(cell)) return AttributeLook(cell.attr);
  CellLook look;
  look.reverse = true;
  const int ansi = kAnsiColor[static_cast<std::size_t>(background & 7)];
  if (ansi != kWhite) {
    look.foreground = ansi;
    look.background = kBlack;
  }
  return look;
}

bool FrameWriter::IsBlank(const Cell& cell) const {
  if (cell.width == 0 || cell.ch == U' ') return true;
  if (controls_.utf8) return WideGlyph(cell) == U' ';
  bool line_drawing = false;
  return NarrowGlyph(cell, line_drawing) == ' ' && !line_drawing;
}

// What a cell shows on a UTF-8 terminal: its character, or a stand-in
// where the terminal's locale would give the character another width than
// the screen model does (the second half of a wide character that was
// given a stand-in shows as a blank).
char32_t FrameWriter::WideGlyph(const Cell& cell) const {
  if (cell.width == 0) return U' ';
  if (Printable(cell.ch)) return cell.ch;
  if (const auto byte = GlyphByte(cell.ch)) {
    const char32_t code = Cp437GlyphCodePoint(*byte);
    if (wcwidth(static_cast<wchar_t>(code)) == 1) return code;
    return static_cast<char32_t>(static_cast<unsigned char>(Cp437ToAscii(*byte)));
  }
  if (IsStrayByte(cell.ch)) return U'\uFFFD';
  return wcwidth(static_cast<wchar_t>(cell.ch)) == cell.width ? cell.ch : U'?';
}

// What a cell shows on a terminal without UTF-8: the line-drawing set's
// character where the terminal has it, else the code page 437 glyph's
// stand-in, or "?" for a character beyond the table.
char FrameWriter::NarrowGlyph(const Cell& cell, bool& line_drawing) const {
  line_drawing = false;
  if (cell.width == 0) return ' ';
  if (Printable(cell.ch)) return static_cast<char>(cell.ch);
  const auto byte = GlyphByte(cell.ch);
  if (!byte) return '?';
  if (const char letter = LineDrawingLetter(*byte)) {
    const char shown = acs_[static_cast<std::size_t>(letter)];
    if (shown != 0) {
      line_drawing = true;
      return shown;
    }
    return LineDrawingStandIn(letter);
  }
  return Cp437ToAscii(*byte);
}

void FrameWriter::SetLineDrawing(bool on, std::string& out) {
  if (on == line_drawing_) return;
  out += on ? controls_.smacs : controls_.rmacs;
  line_drawing_ = on;
}

void FrameWriter::Normal(std::string& out) {
  if (look_known_ && look_ == CellLook{}) return;
  SetLineDrawing(false, out);
  out += controls_.sgr0;
  look_ = CellLook{};
  look_known_ = true;
}

void FrameWriter::SetLook(const CellLook& look, std::string& out) {
  if (look_known_ && look == look_) return;
  const bool turned_off = (look_.bold && !look.bold) || (look_.blink && !look.blink) ||
                          (look_.reverse && !look.reverse) || (look_.foreground >= 0 && look.foreground < 0);
  if (!look_known_ || turned_off) {
    look_known_ = false;
    Normal(out);
  }
  if (look.bold && !look_.bold) out += controls_.bold;
  if (look.blink && !look_.blink) out += controls_.blink;
  if (look.reverse && !look_.reverse) out += controls_.rev;
  if (look.foreground >= 0 && look.foreground != look_.foreground) {
    if (!controls_.setaf.empty()) {
      AppendFormatted(out, controls_.setaf, look.foreground);
    } else {
      AppendFormatted(out, controls_.setf, kAnsiColor[static_cast<std::size_t>(look.foreground & 7)] + (look.foreground & 8));
    }
  }
  if (look.background >= 0 && look.background != look_.background) {
    if (!controls_.setab.empty()) {
      AppendFormatted(out, controls_.setab, look.background);
    } else {
      AppendFormatted(out, controls_.setb, kAnsiColor[static_cast<std::size_t>(look.background & 7)]);
    }
  }
  look_ = look;
}

void FrameWriter::MoveTo(int row, int column, std::string& out) {
  if (row == cursor_row_ && column == cursor_column_) return;
  if (standard_cup_) {
    out += "\x1b[";
    AppendNumber(out, row);
    out += ';';
    AppendNumber(out, column);
    out += 'H';
  } else {
    AppendFormatted(out, controls_.cup, row - 1, column - 1);
  }
  cursor_row_ = row;
  cursor_column_ = column;
}

void FrameWriter::WriteCell(const Cell& cell, std::string& out) {
  SetLook(LookOf(cell), out);
  if (controls_.utf8) {
    SetLineDrawing(false, out);
    const char32_t glyph = WideGlyph(cell);
    if (glyph < 0x80) {
      out += static_cast<char>(glyph);
    } else {
      AppendUtf8(out, glyph);
    }
    return;
  }
  bool line_drawing = false;
  const char glyph = NarrowGlyph(cell, line_drawing);
  // A character beyond the code page 437 table; the table's own glyphs
  // have their stand-ins.
  if (!Printable(cell.ch) && cell.width != 0 && !GlyphByte(cell.ch)) drew_unshowable_ = true;
  SetLineDrawing(line_drawing, out);
  out += glyph;
}

void FrameWriter::ShowNotice(std::string_view text, std::string& out) {
  const int back_row = cursor_row_;
  const int back_column = cursor_column_;
  Row& sent = sent_[kScreenRows - 1];
  kept_row_ = sent;
  Normal(out);
  MoveTo(kScreenRows, 1, out);
  // Never the last column, which would scroll some terminals.
  text = text.substr(0, static_cast<std::size_t>(std::max(0, std::min(columns_, kScreenColumns) - 1)));
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    sent[i] = Cell{static_cast<char32_t>(static_cast<unsigned char>(text[i])), 0x07, 1};
  }
  cursor_column_ += static_cast<int>(text.size());
  if (!controls_.el.empty()) {
    out += controls_.el;
    for (std::size_t i = text.size(); i < sent.size(); ++i) sent[i] = Cell{};
  }
  notice_kept_ = true;
  if (back_row > 0) MoveTo(back_row, back_column, out);
}

void FrameWriter::WriteSpan(const Row& cells, int row, int first, int last, std::string& out) {
  // A run of blanks in the terminal's own look up to the end of the row
  // is erased rather than written.
  int erase_from = last + 1;
  if (!controls_.el.empty()) {
    int from = kScreenColumns;
    while (from > first && IsBlank(cells[static_cast<std::size_t>(from - 1)]) &&
           LookOf(cells[static_cast<std::size_t>(from - 1)]) == CellLook{}) {
      --from;
    }
    if (from <= last && last + 1 - from > static_cast<int>(controls_.el.size())) erase_from = from;
  }
  MoveTo(row, first + 1, out);
  for (int column = first; column < erase_from; ++column) {
    // Writing the last cell of the terminal would scroll it on a terminal
    // that wraps at once; that one cell is left as it is.
    if (row == rows_ && column + 1 == columns_ && controls_.auto_margins && !controls_.late_wrap) break;
    const Cell& cell = cells[static_cast<std::size_t>(column)];
    WriteCell(cell, out);
    int advance = 1;
    // A wide character covers the cell after it, which is not written.
    if (controls_.utf8 && cell.width == 2 && WideGlyph(cell) == cell.ch && column + 1 < kScreenColumns) {
      advance = 2;
      ++column;
    }
    cursor_column_ += advance;
    if (cursor_column_ > columns_) cursor_row_ = cursor_column_ = 0;
  }
  if (erase_from <= last) {
    MoveTo(row, erase_from + 1, out);
    Normal(out);
    out += controls_.el;
  }
}

void FrameWriter::SetRegion(int top, int bottom, std::string& out) {
  AppendFormatted(out, controls_.csr, top, bottom);
  ForgetCursor();  // setting the region moves the cursor home
}

// Rows that moved up or down as a block (lines of a text inserted or
// taken out above them) are moved in the terminal, inside a scrolling
// region that holds them, instead of being written again where that saves
// enough. The rows left empty by the move are blank in the terminal's own
// colours, which the frame then writes over where it has more.
void FrameWriter::ShiftRows(const Rows& next, std::string& out) {
  if (controls_.csr.empty() || controls_.il1.empty() || controls_.dl1.empty()) return;
  std::array<int, kScreenRows> changed{};
  int rows_changed = 0;
  for (std::size_t r = 0; r < kScreenRows; ++r) {
    changed[r] = ChangedCells(next[r], sent_[r]);
    rows_changed += changed[r] != 0 ? 1 : 0;
  }
  if (rows_changed < 2) return;
  const Row blank{};
  int best_saving = kLeastMoveSaving;
  int best_shift = 0;
  int best_first = 0;
  int best_last = 0;
  for (const int shift : {1, -1, 2, -2, 3, -3}) {
    for (int r = 0; r < kScreenRows;) {
      const auto moved = [&](int row) {
        const int from = row - shift;
        return from >= 0 && from < kScreenRows &&
               next[static_cast<std::size_t>(row)] == sent_[static_cast<std::size_t>(from)];
      };
      if (!moved(r)) {
        ++r;
        continue;
      }
      const int first = r;
      int saving = 0;
      for (; r < kScreenRows && moved(r); ++r) saving += changed[static_cast<std::size_t>(r)];
      const int last = r - 1;
      // The rows the move leaves empty: above the block when it went down,
      // below it when it went up.
      const int empty_from = shift > 0 ? first - shift : last + 1;
      for (int v = empty_from; v < empty_from + std::abs(shift); ++v) {
        const auto at = static_cast<std::size_t>(v);
        saving -= std::max(0, ChangedCells(next[at], blank) - changed[at]);
      }
      if (saving > best_saving) {
        best_saving = saving;
        best_shift = shift;
        best_first = first;
        best_last = last;
      }
    }
  }
  if (best_shift == 0) return;
  Normal(out);
  const int count = std::abs(best_shift);
  const int top = best_shift > 0 ? best_first - count : best_first;
  const int bottom = best_shift > 0 ? best_last : best_last + count;
  SetRegion(top, bottom, out);
  MoveTo(top + 1, 1, out);
  for (int i = 0; i < count; ++i) out += best_shift > 0 ? controls_.il1 : controls_.dl1;
  SetRegion(0, rows_ - 1, out);
  if (best_shift > 0) {
    for (int r = bottom; r >= top + count; --r) {
      sent_[static_cast<std::size_t>(r)] = sent_[static_cast<std::size_t>(r - count)];
    }
    for (int r = top; r < top + count; ++r) sent_[static_cast<std::size_t>(r)] = blank;
  } else {
    for (int r = top; r <= bottom - count; ++r) {
      sent_[static_cast<std::size_t>(r)] = sent_[static_cast<std::size_t>(r + count)];
    }
    for (int r = bottom - count + 1; r <= bottom; ++r) sent_[static_cast<std::size_t>(r)] = blank;
  }
}

void FrameWriter::Frame(const Screen& screen, std::string& out) {
  // A terminal cleared for this frame has no rows worth moving: each row
  // that matches a blank one above or below it is blank itself, so
  // nothing is saved and the search for moved rows is left out.
  const bool cleared = !known_;
  if (!known_) {
    look_known_ = false;
    Normal(out);
    out += controls_.clear;
    cursor_row_ = cursor_column_ = 1;
    for (Row& row : sent_) row.fill(Cell{});
    known_ = true;
    notice_kept_ = false;
  }
  Rows next;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      next[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = screen.At(row, column);
    }
  }
  // A notice on the last row stays while the model's row is as it was
  // under it: the row counts as unchanged, unless a move of rows takes the
  // notice away.
  Row& last = next[kScreenRows - 1];
  if (notice_kept_ && last != kept_row_) notice_kept_ = false;
  const Row model_last = last;
  const Row last_sent = sent_[kScreenRows - 1];
  if (notice_kept_) last = last_sent;
  if (!cleared) ShiftRows(next, out);
  if (sent_[kScreenRows - 1] != last_sent) notice_kept_ = false;
  last = model_last;
  for (int row = 1; row <= kScreenRows; ++row) {
    const Row& cells = next[static_cast<std::size_t>(row - 1)];
    Row& sent = sent_[static_cast<std::size_t>(row - 1)];
    if (cells == sent || (notice_kept_ && row == kScreenRows)) continue;
    for (int column = 0; column < kScreenColumns;) {
      if (cells[static_cast<std::size_t>(column)] == sent[static_cast<std::size_t>(column)]) {
        ++column;
        continue;
      }
      int first = column;
      int last = column;
      for (int at = column + 1; at < kScreenColumns && at - last <= kRewrittenGap; ++at) {
        if (!(cells[static_cast<std::size_t>(at)] == sent[static_cast<std::size_t>(at)])) last = at;
      }
      // A wide character is written whole, the one shown before as well
      // as the one to come.
      const auto half = [&](int at) {
        return cells[static_cast<std::size_t>(at)].width == 0 || sent[static_cast<std::size_t>(at)].width == 0;
      };
      const auto whole = [&](int at) {
        return cells[static_cast<std::size_t>(at)].width == 2 || sent[static_cast<std::size_t>(at)].width == 2;
      };
      if (first > 0 && half(first)) --first;
      if (last + 1 < kScreenColumns && whole(last)) ++last;
      WriteSpan(cells, row, first, last, out);
      column = last + 1;
    }
    sent = cells;
  }
  SetLineDrawing(false, out);
  const int visibility = screen.CursorVisible() ? 1 : 0;
  if (visibility != visibility_) {
    out += visibility != 0 ? controls_.cnorm : controls_.civis;
    visibility_ = visibility;
  }
  MoveTo(std::clamp(screen.CursorRow(), 1, kScreenRows), std::clamp(screen.CursorColumn(), 1, kScreenColumns), out);
}

}  // namespace kv
