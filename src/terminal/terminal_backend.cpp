// The terminal back end. ncursesw works out what changed on the screen and
// how to draw it; its output goes to an in-memory file that is relayed to
// the terminal after every update (so the bytes can be counted), and the
// keys, modes and signals are the TerminalSession's, since ncurses never
// sees the terminal itself.
#include "terminal/terminal_backend.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "basics/cp437.h"
#include "basics/unicode_text.h"
#include "terminal/terminal_session.h"
#include "terminal/terminal_text.h"

// Last, because it defines a macro for every capability name.
#include <term.h>

namespace kv {
namespace {

using Clock = std::chrono::steady_clock;

// The system's colour numbers (0 black, 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 brown, 7 white) as curses colours.
constexpr std::array<short, 8> kCursesColor = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The ncurses line-drawing character that stands for a byte on a terminal
// without UTF-8, or 0 for none.
chtype AcsFor(std::uint8_t ch) {
  switch (ch) {
    case 196: case 205: return ACS_HLINE;
    case 179: case 186: return ACS_VLINE;
    case 218: case 201: case 213: case 214: return ACS_ULCORNER;
    case 191: case 187: case 183: case 184: return ACS_URCORNER;
    case 192: case 200: case 211: case 212: return ACS_LLCORNER;
    case 217: case 188: case 189: case 190: return ACS_LRCORNER;
    case 195: case 204: case 198: case 199: return ACS_LTEE;
    case 180: case 185: case 181: case 182: return ACS_RTEE;
    case 194: case 203: case 209: case 210: return ACS_TTEE;
    case 193: case 202: case 207: case 208: return ACS_BTEE;
    case 197: case 206: case 215: case 216: return ACS_PLUS;
    case 176: case 177: return ACS_CKBOARD;
    case 178: case 219: return ACS_BLOCK;
    default: return 0;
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

// Whether a terminfo string capability is there.
bool HasCapability(const char* value) { return value != nullptr && value != reinterpret_cast<char*>(-1); }

// Whether terminfo describes a terminal type. A failed newterm leaves
// memory behind, so the type is looked up first.
bool KnownTerminal(const char* name, int fd) {
  if (name == nullptr || *name == '\0') return false;
  int status = 0;
  if (setupterm(name, fd, &status) != OK) return false;
  del_curterm(cur_term);
  return true;
}

class CursesTerminal final : public TerminalBackend {
 public:
  CursesTerminal() = default;
  ~CursesTerminal() override { End(); }
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // Sets everything up; on failure leaves nothing changed and throws.
  void Open();

  std::string WaitKey(const Screen& screen) override;
  std::string PollKey(const Screen& screen) override;
  void Beep() override;
  void Pause(const Screen& screen, double seconds) override;
  void Present(const Screen& screen) override { Mirror(screen); }
  void Suspend() override;
  void Resume(const Screen& screen) override;
  void End() override;
  std::size_t BytesSent() const override { return bytes_sent_; }
  bool TooSmall() const override { return too_small_; }

 private:
  struct Look {
    attr_t attrs = A_NORMAL;
    short pair = 0;
  };

  void PrepareColors();
  void PrepareGlyphs();
  void PrepareFatalReset();

  void Mirror(const Screen& screen);
  void DrawRow(const std::array<Cell, kScreenColumns>& cells, int row);
  bool ErasedAs(const Cell& cell);
  void ShowEnlargeNotice();
  void ApplyResize();
  void SendWholeScrollRegion(int row, int column);
  Look LookOf(std::uint8_t attr);
  Look BlankLookOf(std::uint8_t attr);
  Look CellLook(const Cell& cell);
  wchar_t WideGlyphOf(const Cell& cell) const;
  chtype NarrowGlyphOf(const Cell& cell) const;
  short PairFor(short foreground, short background);

  // Sends what ncurses has written so far.
  void Relay();
  void Send(std::string_view bytes);

  // Throws TerminalGone when the session has ended one way or another.
  void CheckGone();

  std::optional<TerminalSession> session_;
  SCREEN* curses_ = nullptr;
  WINDOW* canvas_ = nullptr;  // newscr: what the next update shows
  FILE* curses_out_ = nullptr;
  int relay_fd_ = -1;
  bool ended_ = false;
  bool suspended_ = false;  // lent to a program in the foreground

  bool utf8_ = false;
  std::array<wchar_t, 256> wide_glyph_{};
  std::array<chtype, 256> narrow_glyph_{};
  bool colors_ = false;
  bool sixteen_colors_ = false;
  std::array<short, 16 * 8> pair_of_{};
  int next_pair_ = 1;
  std::array<std::optional<Look>, 256> looks_{};
  std::array<std::optional<Look>, 256> blank_looks_{};

  // The cells last put into each row of the canvas, where known: a row that
  // holds them already is not put again (the first screen is mostly
  // blank rows, and a key mostly changes a row or two).
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> drawn_{};
  std::array<bool, kScreenRows> drawn_known_{};

  bool cursor_style_ = false;
  std::optional<CursorShape> sent_shape_;
  int shown_visibility_ = -1;

  int rows_ = kScreenRows;
  int columns_ = kScreenColumns;
  bool too_small_ = false;
  bool region_pending_ = false;  // the scrolling region goes after the next update
  bool output_failed_ = false;  // the terminal refused output

  std::size_t bytes_sent_ = 0;
};

void CursesTerminal::Open() {
  // Signals and modes first, so that ncurses keeps its own handlers out.
  session_.emplace();
  // Only the character set is taken from the user's locale: it is all the
  // terminal needs, and loading every other category would slow the start.
  // Number texts, times and the rest stay the system's own ("C").
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  relay_fd_ = memfd_create("kv-terminal", MFD_CLOEXEC);
  if (relay_fd_ < 0) {
    FILE* temporary = std::tmpfile();
    if (temporary != nullptr) {
      relay_fd_ = dup(fileno(temporary));
      std::fclose(temporary);
    }
  }
  const int curses_fd = relay_fd_ >= 0 ? fcntl(relay_fd_, F_DUPFD_CLOEXEC, 0) : -1;
  if (curses_fd >= 0) curses_out_ = fdopen(curses_fd, "w");
  if (curses_out_ == nullptr) {
    if (curses_fd >= 0) close(curses_fd);
    throw std::runtime_error("cannot start the terminal: no output buffer");
  }

  const char* term = std::getenv("TERM");
  if (KnownTerminal(term, curses_fd)) curses_ = newterm(term, curses_out_, stdin);
  // A terminal type without a terminfo entry (common over remote logins)
  // gets the plain ANSI description, which nearly every terminal follows.
  if (curses_ == nullptr) curses_ = newterm("ansi", curses_out_, stdin);
  if (curses_ == nullptr) {
    throw std::runtime_error(std::string("cannot start the terminal: unknown terminal type ") +
                             (term != nullptr ? term : "(none)"));
  }
  // What is drawn goes straight into ncurses' picture of the screen to
  // come (newscr), which its update compares with what the terminal shows:
  // a window of our own in between would be one more copy of the whole
  // screen in wide cells, for every learner on the host.
  wresize(stdscr, 1, 1);
  canvas_ = newscr;
  raw();
  noecho();
  nonl();
  // Keys are read here, never by ncurses, so it must not stop an update to
  // look for them.
  typeahead(-1);
  intrflush(canvas_, FALSE);
  leaveok(canvas_, FALSE);
  scrollok(canvas_, FALSE);

  PrepareColors();
  PrepareGlyphs();
  cursor_style_ = TerminalTakesCursorStyle(term);
  PrepareFatalReset();
}

void CursesTerminal::PrepareColors() {
  // NO_COLOR (set, not empty): drawn as on a terminal without colours, with
  // reverse video, bold and blinking.
  const char* no_color = std::getenv("NO_COLOR");
  if (no_color != nullptr && *no_color != '\0') return;
  if (!has_colors() || start_color() != OK) return;
  colors_ = true;
  sixteen_colors_ = COLORS >= 16;
}

void CursesTerminal::PrepareGlyphs() {
  for (int ch = 0; ch < 256; ++ch) {
    const auto byte = static_cast<std::uint8_t>(ch);
    const char ascii = Cp437ToAscii(byte);
    const char32_t code = Cp437GlyphCodePoint(byte);
    const auto wide = static_cast<wchar_t>(code);
    wide_glyph_[ch] = wcwidth(wide) == 1 ? wide : static_cast<wchar_t>(ascii);
    const chtype acs = AcsFor(byte);
    narrow_glyph_[ch] = acs != 0 ? acs : static_cast<chtype>(static_cast<unsigned char>(ascii));
  }
}

// The bytes that put the terminal back when a fatal signal arrives:
// default colours, the default cursor, visible, and the normal screen.
void CursesTerminal::PrepareFatalReset() {
  std::string reset = "\x1b[0m";
  if (cursor_style_) reset += kDefaultCursor;
  // The capabilities by term.h's names (cnorm, rmcup): tigetstr would
  // build a table of every capability name to find them, for nothing.
  for (const char* value : {cursor_normal, exit_ca_mode}) {
    if (HasCapability(value)) reset += value;
  }
  reset += "\r\n";
  session_->SetFatalReset(reset);
}

void CursesTerminal::End() {
  if (ended_) return;
  ended_ = true;
  if (curses_ != nullptr) {
    if (sent_shape_) Send(kDefaultCursor);
    curs_set(1);
    endwin();
    Relay();
    delscreen(curses_);
    curses_ = nullptr;
  }
  if (curses_out_ != nullptr) std::fclose(curses_out_);
  curses_out_ = nullptr;
  if (relay_fd_ >= 0) close(relay_fd_);
  relay_fd_ = -1;
  if (session_) session_->Restore();
}

// Leaves curses mode (the terminal's own screen comes back, the cursor is
// shown in its default shape) and puts the terminal's own modes back.
void CursesTerminal::Suspend() {
  if (ended_ || suspended_ || curses_ == nullptr) return;
  suspended_ = true;
  if (sent_shape_) Send(kDefaultCursor);
  curs_set(1);
  endwin();
  Relay();
  session_->LeaveRawModes();
}

// Raw modes again; the next update re-enters curses mode, and since the
// program in the foreground may have written anywhere, every cell, the
// cursor's visibility and its shape are sent anew.
void CursesTerminal::Resume(const Screen& screen) {
  if (ended_ || !suspended_) return;
  suspended_ = false;
  session_->EnterRawModes();
  sent_shape_.reset();
  shown_visibility_ = -1;
  region_pending_ = true;
  clearok(curscr, TRUE);
  Mirror(screen);
}

// --- output ---

void CursesTerminal::Send(std::string_view bytes) {
  int stalls = 0;
  while (!bytes.empty() && !output_failed_) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n > 0) {
      bytes_sent_ += static_cast<std::size_t>(n);
      bytes.remove_prefix(static_cast<std::size_t>(n));
      stalls = 0;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && ++stalls <= 50) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      poll(&out, 1, 100);
    } else {
      // The terminal no longer takes output: the next wait ends the session.
      output_failed_ = true;
    }
  }
}

void CursesTerminal::Relay() {
  if (relay_fd_ < 0) return;
  const off_t length = lseek(relay_fd_, 0, SEEK_CUR);
  if (length <= 0) return;
  // Read back through the stack, which a waiting program gives back, so
  // that no buffer the size of the largest update stays on the heap.
  char chunk[16384];
  for (off_t at = 0; at < length;) {
    const auto want = static_cast<std::size_t>(std::min<off_t>(length - at, sizeof chunk));
    const ssize_t got = pread(relay_fd_, chunk, want, at);
    if (got <= 0) break;
    Send(std::string_view(chunk, static_cast<std::size_t>(got)));
    at += got;
  }
  // Should the truncation fail, the offset below still restarts the buffer.
  [[maybe_unused]] const int truncated = ftruncate(relay_fd_, 0);
  lseek(relay_fd_, 0, SEEK_SET);
}

short CursesTerminal::PairFor(short foreground, short background) {
  // Pair 0 is white on black, the normal colours, to which ncurses returns
  // after every update; using it keeps small updates small.
  if (foreground == COLOR_WHITE && background == COLOR_BLACK) return 0;
  short& pair = pair_of_[static_cast<std::size_t>(foreground * 8 + (background & 7))];
  if (pair == 0 && next_pair_ < COLOR_PAIRS && next_pair_ <= 255) {
    if (init_pair(static_cast<short>(next_pair_), foreground, background) == OK) {
      pair = static_cast<short>(next_pair_++);
    }
  }
  return pair;  // pair 0 (white on black) once every pair is taken
}

CursesTerminal::Look CursesTerminal::LookOf(std::uint8_t attr) {
  std::optional<Look>& cached = looks_[attr];
  if (cached) return *cached;
  const int foreground = AttributeForeground(attr);
  const int background = AttributeBackground(attr);
  Look look;
  if (AttributeBlinks(attr)) look.attrs |= A_BLINK;
  if (colors_) {
    short curses_foreground = kCursesColor[static_cast<std::size_t>(foreground & 7)];
    if (foreground >= 8) {
      if (sixteen_colors_) {
        curses_foreground = static_cast<short>(curses_foreground + 8);
      } else {
        look.attrs |= A_BOLD;
      }
    }
    look.pair = PairFor(curses_foreground, kCursesColor[static_cast<std::size_t>(background)]);
  } else {
    if (background != 0) look.attrs |= A_REVERSE;
    if (foreground >= 8) look.attrs |= A_BOLD;
  }
  cached = look;
  return look;
}

// A blank on a background other than black is drawn as reverse video of
// that colour. ncurses would otherwise erase a run of such blanks with the
// erase controls (ech, el, ed), which terminals inside tmux or screen paint
// without the colour that was set, so a bar of blanks would vanish there;
// reverse-video cells are never erased, always written. A blank shows no
// foreground, so it looks the same either way.
CursesTerminal::Look CursesTerminal::BlankLookOf(std::uint8_t attr) {
  const int background = AttributeBackground(attr);
  if (!colors_ || background == 0) return LookOf(attr);
  std::optional<Look>& cached = blank_looks_[attr];
  if (!cached) {
    Look look;
    look.attrs = A_REVERSE;
    look.pair = PairFor(kCursesColor[static_cast<std::size_t>(background)], COLOR_BLACK);
    cached = look;
  }
  return *cached;
}

CursesTerminal::Look CursesTerminal::CellLook(const Cell& cell) {
  const bool blank = utf8_ ? WideGlyphOf(cell) == L' ' : NarrowGlyphOf(cell) == ' ';
  return blank ? BlankLookOf(cell.attr) : LookOf(cell.attr);
}

// What a cell shows on a UTF-8 terminal: its character, or a stand-in
// where the terminal's locale would give the character another width than
// the screen model does (the second half of a wide character that was
// given a stand-in shows as a blank).
wchar_t CursesTerminal::WideGlyphOf(const Cell& cell) const {
  if (cell.width == 0) return L' ';
  if (const auto byte = GlyphByte(cell.ch)) return wide_glyph_[*byte];
  if (IsStrayByte(cell.ch)) return L'\uFFFD';
  const auto wide = static_cast<wchar_t>(cell.ch);
  return wcwidth(wide) == cell.width ? wide : L'?';
}

// What a cell shows on a terminal without UTF-8: the code page 437
// glyph's stand-in, or "?" for a character beyond the table.
chtype CursesTerminal::NarrowGlyphOf(const Cell& cell) const {
  if (cell.width == 0) return ' ';
  if (const auto byte = GlyphByte(cell.ch)) return narrow_glyph_[*byte];
  return '?';
}

void CursesTerminal::DrawRow(const std::array<Cell, kScreenColumns>& cells, int row) {
  if (utf8_) {
    // A wide character is one entry that ncurses spreads over its two
    // columns, so its second cell is not put.
    std::array<cchar_t, kScreenColumns> line{};
    int entries = 0;
    bool covered = false;
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = cells[static_cast<std::size_t>(column - 1)];
      if (covered && cell.width == 0) {
        covered = false;
        continue;
      }
      const Look look = CellLook(cell);
      const wchar_t glyph = WideGlyphOf(cell);
      covered = cell.width == 2 && glyph == static_cast<wchar_t>(cell.ch);
      const wchar_t text[2] = {glyph, L'\0'};
      setcchar(&line[static_cast<std::size_t>(entries++)], text, look.attrs, look.pair, nullptr);
    }
    mvwadd_wchnstr(canvas_, row - 1, 0, line.data(), entries);
  } else {
    std::array<chtype, kScreenColumns + 1> line{};
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = cells[static_cast<std::size_t>(column - 1)];
      const Look look = CellLook(cell);
      line[static_cast<std::size_t>(column - 1)] =
          NarrowGlyphOf(cell) | look.attrs | static_cast<chtype>(COLOR_PAIR(look.pair));
    }
    mvwaddchnstr(canvas_, row - 1, 0, line.data(), kScreenColumns);
  }
}

// Whether what werase left in the canvas is what drawing `cell` would put
// there, so that a row of such cells need not be drawn after an erase.
bool CursesTerminal::ErasedAs(const Cell& cell) {
  const Look look = CellLook(cell);
  if (utf8_) {
    cchar_t erased{};
    wchar_t text[CCHARW_MAX + 1] = {};
    attr_t attrs = 0;
    short pair = 0;
    if (mvwin_wch(canvas_, 0, 0, &erased) == ERR || getcchar(&erased, text, &attrs, &pair, nullptr) == ERR) {
      return false;
    }
    return text[0] == WideGlyphOf(cell) && text[1] == L'\0' && attrs == look.attrs && pair == look.pair;
  }
  return mvwinch(canvas_, 0, 0) == (NarrowGlyphOf(cell) | look.attrs | static_cast<chtype>(COLOR_PAIR(look.pair)));
}

void CursesTerminal::ApplyResize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 && ioctl(STDIN_FILENO, TIOCGWINSZ, &size) != 0) {
    size.ws_row = static_cast<unsigned short>(LINES);
    size.ws_col = static_cast<unsigned short>(COLS);
  }
  if (size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  }
  resizeterm(rows_, columns_);
  // The scrolling region the terminal had may be smaller than the new size.
  region_pending_ = true;
  too_small_ = rows_ < kScreenRows || columns_ < kScreenColumns;
  werase(canvas_);
  clearok(curscr, TRUE);
  shown_visibility_ = -1;
  const Cell blank;
  const bool erased_blank = ErasedAs(blank);
  for (int row = 0; row < kScreenRows; ++row) {
    drawn_[static_cast<std::size_t>(row)].fill(blank);
    drawn_known_[static_cast<std::size_t>(row)] = erased_blank;
  }
}

// ncurses scrolls the whole screen with a line feed on its last row, so the
// terminal's scrolling region must be the whole screen. ncurses sets the
// region only when it starts, for the size terminfo gives (its output is
// the relay, which has no size to ask), and putp would write past the
// relay to stdout; so the region is sent here, after the update, and the
// cursor, which setting the region moves home, is put back.
void CursesTerminal::SendWholeScrollRegion(int row, int column) {
  region_pending_ = false;
  const char* region = change_scroll_region;  // csr
  if (!HasCapability(region)) return;
  std::string bytes = WithoutPadding(tiparm(region, 0, rows_ - 1));
  const char* move = cursor_address;  // cup
  if (HasCapability(move)) bytes += WithoutPadding(tiparm(move, row - 1, column - 1));
  Send(bytes);
}

void CursesTerminal::ShowEnlargeNotice() {
  const std::string notice = "Please enlarge the terminal to at least 80 x 25 (now " + std::to_string(columns_) +
                             " x " + std::to_string(rows_) + ").";
  const auto parts = WrapWords(notice, static_cast<std::size_t>(std::max(columns_, 1)));
  const int top = std::max(0, (rows_ - static_cast<int>(parts.size())) / 2);
  werase(canvas_);
  drawn_known_.fill(false);
  for (std::size_t i = 0; i < parts.size() && top + static_cast<int>(i) < rows_; ++i) {
    const int left = std::max(0, (columns_ - static_cast<int>(parts[i].size())) / 2);
    mvwaddnstr(canvas_, top + static_cast<int>(i), left, parts[i].c_str(), columns_ - left);
  }
  if (shown_visibility_ != 0) curs_set(0);
  shown_visibility_ = 0;
  doupdate();
  Relay();
}

void CursesTerminal::Mirror(const Screen& screen) {
  CheckGone();
  if (session_->TakeResize()) ApplyResize();
  if (too_small_) {
    ShowEnlargeNotice();
    return;
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    std::array<Cell, kScreenColumns> cells;
    for (int column = 1; column <= kScreenColumns; ++column) {
      cells[static_cast<std::size_t>(column - 1)] = screen.At(row, column);
    }
    const auto index = static_cast<std::size_t>(row - 1);
    if (drawn_known_[index] && drawn_[index] == cells) continue;
    DrawRow(cells, row);
    drawn_[index] = cells;
    drawn_known_[index] = true;
  }
  const int visibility = screen.CursorVisible() ? 1 : 0;
  if (visibility != shown_visibility_) {
    curs_set(visibility);
    shown_visibility_ = visibility;
  }
  const int row = std::clamp(screen.CursorRow(), 1, kScreenRows);
  const int column = std::clamp(screen.CursorColumn(), 1, kScreenColumns);
  wmove(canvas_, row - 1, column - 1);
  doupdate();
  Relay();
  if (region_pending_) SendWholeScrollRegion(row, column);
  const CursorShape shape = screen.GetCursorShape();
  if (cursor_style_ && sent_shape_ != shape) {
    Send(shape == CursorShape::Block ? kBlockCursor : kUnderlineCursor);
    sent_shape_ = shape;
  }
  CheckGone();
}

// --- waits ---

void CursesTerminal::CheckGone() {
  if (ended_ || output_failed_) throw TerminalGone();
  session_->CheckWakeups();
}

std::string CursesTerminal::WaitKey(const Screen& screen) {
  for (;;) {
    Mirror(screen);
    auto key = session_->TakeKey();
    if (key) {
      // Keys typed while the terminal is too small only wake us up.
      if (!too_small_) return std::move(*key);
      continue;
    }
    session_->WaitForInput(-1, true);
  }
}

std::string CursesTerminal::PollKey(const Screen& screen) {
  CheckGone();
  session_->WaitForInput(0, true);
  Mirror(screen);
  auto key = session_->TakeKey();
  if (too_small_) {
    while (session_->TakeKey()) {
    }
    return {};
  }
  return key ? std::move(*key) : std::string();
}

void CursesTerminal::Beep() {
  if (ended_) return;
  beep();
  Relay();
}

void CursesTerminal::Pause(const Screen& screen, double seconds) {
  Mirror(screen);
  if (!(seconds > 0)) return;
  seconds = std::min(seconds, 1e6);
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(seconds));
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    // Typed keys are left in the terminal's queue for the next read.
    session_->WaitForInput(static_cast<int>(std::min<long long>(left, 60'000)), false);
    Mirror(screen);
  }
}

}  // namespace

std::unique_ptr<TerminalBackend> TerminalBackend::Start() {
  auto terminal = std::make_unique<CursesTerminal>();
  try {
    terminal->Open();
  } catch (...) {
    terminal->End();
    throw;
  }
  return terminal;
}

}  // namespace kv
