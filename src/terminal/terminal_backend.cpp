// The terminal back end. terminfo describes the terminal's controls, read
// once at the start; the frame writer works out what changed on the screen
// and the bytes that draw it, and each frame goes to the terminal in one
// write. The keys, modes and signals are the TerminalSession's.
#include "terminal/terminal_backend.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "terminal/frame_writer.h"
#include "terminal/terminal_session.h"
#include "terminal/terminal_text.h"

// Last, because it defines a macro for every capability name.
#include <term.h>

namespace kv {
namespace {

using Clock = std::chrono::steady_clock;

// Said once in a run, on the last row, when a terminal whose character set
// is not UTF-8 is to show a character beyond it (a Greek stem, say).
constexpr std::string_view kCharsetNotice = "Characters beyond this terminal's character set cannot be shown.";

// Whether a terminfo string capability is there.
bool HasCapability(const char* value) { return value != nullptr && value != reinterpret_cast<char*>(-1); }

// A capability without parameters as it is sent, or "" where it is missing.
std::string Plain(const char* value) { return HasCapability(value) ? WithoutPadding(value) : std::string(); }

// A capability with parameters, formatted (and its delays taken out) when
// it is used.
std::string Parameterised(const char* value) { return HasCapability(value) ? std::string(value) : std::string(); }

// The controls of the terminal type set up last. The capabilities by
// term.h's names (cup, sgr0, ...): tigetstr would build a table of every
// capability name to find them, for nothing.
TerminalControls ReadControls(bool utf8) {
  TerminalControls controls;
  controls.cup = Parameterised(cursor_address);
  controls.clear = Plain(clear_screen);
  controls.el = Plain(clr_eol);
  controls.sgr0 = Plain(exit_attribute_mode);
  controls.bold = Plain(enter_bold_mode);
  controls.blink = Plain(enter_blink_mode);
  controls.rev = Plain(enter_reverse_mode);
  controls.setaf = Parameterised(set_a_foreground);
  controls.setab = Parameterised(set_a_background);
  controls.setf = Parameterised(set_foreground);
  controls.setb = Parameterised(set_background);
  controls.smacs = Plain(enter_alt_charset_mode);
  controls.rmacs = Plain(exit_alt_charset_mode);
  controls.acsc = Plain(acs_chars);
  controls.civis = Plain(cursor_invisible);
  controls.cnorm = Plain(cursor_normal);
  controls.csr = Parameterised(change_scroll_region);
  controls.il1 = Plain(insert_line);
  controls.dl1 = Plain(delete_line);
  controls.auto_margins = auto_right_margin != 0;
  controls.late_wrap = eat_newline_glitch != 0;
  controls.utf8 = utf8;
  // NO_COLOR (set, not empty): drawn as on a terminal without colours, with
  // reverse video, bold and blinking.
  const char* no_color = std::getenv("NO_COLOR");
  const bool colours_wanted = no_color == nullptr || *no_color == '\0';
  const bool settable = (!controls.setaf.empty() && !controls.setab.empty()) ||
                        (!controls.setf.empty() && !controls.setb.empty());
  if (colours_wanted && settable && max_colors >= 8) controls.colors = max_colors;
  return controls;
}

class TerminfoTerminal final : public TerminalBackend {
 public:
  TerminfoTerminal() = default;
  ~TerminfoTerminal() override { End(); }
  TerminfoTerminal(const TerminfoTerminal&) = delete;
  TerminfoTerminal& operator=(const TerminfoTerminal&) = delete;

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
  void PrepareFatalReset();
  void Mirror(const Screen& screen);
  void ShowEnlargeNotice();
  void ApplyResize();
  // The bytes that give the terminal back: its own cursor and screen.
  std::string LeavingBytes();
  void Send(std::string_view bytes);

  // Throws TerminalGone when the session has ended one way or another.
  void CheckGone();

  std::optional<TerminalSession> session_;
  std::optional<FrameWriter> writer_;
  bool ended_ = false;
  bool suspended_ = false;  // lent to a program in the foreground
  bool entered_ = false;    // the program's screen (smcup) is in use
  bool notice_shown_ = false;
  bool charset_notice_given_ = false;  // once in a run

  std::string enter_screen_;  // smcup
  std::string leave_screen_;  // rmcup
  std::string cursor_shown_;  // cnorm
  std::string region_;        // csr, with parameters
  std::string bell_;

  bool cursor_style_ = false;
  std::optional<CursorShape> sent_shape_;

  int rows_ = kScreenRows;
  int columns_ = kScreenColumns;
  int described_rows_ = kScreenRows;  // the size terminfo gives, should the terminal not say
  int described_columns_ = kScreenColumns;
  bool too_small_ = false;
  bool region_pending_ = false;  // the scrolling region goes with the next frame
  bool output_failed_ = false;   // the terminal refused output

  std::size_t bytes_sent_ = 0;
};

void TerminfoTerminal::Open() {
  // Signals and modes first.
  session_.emplace();
  // Only the character set is taken from the user's locale: it is all the
  // terminal needs, and loading every other category would slow the start.
  // Number texts, times and the rest stay the system's own ("C").
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  const char* term = std::getenv("TERM");
  int status = 0;
  bool described = term != nullptr && *term != '\0' && setupterm(term, STDOUT_FILENO, &status) == 0;
  // A terminal type without a terminfo entry (common over remote logins)
  // gets the plain ANSI description, which nearly every terminal follows.
  if (!described) described = setupterm("ansi", STDOUT_FILENO, &status) == 0;
  if (!described) {
    throw std::runtime_error(std::string("cannot start the terminal: unknown terminal type ") +
                             (term != nullptr ? term : "(none)"));
  }
  writer_.emplace(ReadControls(utf8));
  enter_screen_ = Plain(enter_ca_mode);
  leave_screen_ = Plain(exit_ca_mode);
  cursor_shown_ = Plain(cursor_normal);
  region_ = Parameterised(change_scroll_region);
  bell_ = Plain(bell);
  if (lines > 0) described_rows_ = lines;
  if (columns > 0) described_columns_ = columns;
  // Everything is copied out: the entry itself is not kept.
  del_curterm(cur_term);

  cursor_style_ = TerminalTakesCursorStyle(term);
  PrepareFatalReset();
}

// The bytes that put the terminal back when a fatal signal arrives:
// default colours, the default cursor, visible, and the normal screen.
void TerminfoTerminal::PrepareFatalReset() {
  std::string reset = "\x1b[0m";
  if (cursor_style_) reset += kDefaultCursor;
  reset += cursor_shown_;
  reset += leave_screen_;
  reset += "\r\n";
  session_->SetFatalReset(reset);
}

std::string TerminfoTerminal::LeavingBytes() {
  std::string out;
  if (sent_shape_) out += kDefaultCursor;
  writer_->Normal(out);
  writer_->MoveTo(rows_, 1, out);
  out += cursor_shown_;
  writer_->ForgetVisibility();
  out += leave_screen_;
  writer_->Forget();
  entered_ = false;
  return out;
}

void TerminfoTerminal::End() {
  if (ended_) return;
  ended_ = true;
  if (writer_ && entered_ && !suspended_) Send(LeavingBytes());
  if (session_) session_->Restore();
}

// Gives the terminal back (its own screen comes back, the cursor is shown
// in its default shape) and puts the terminal's own modes back.
void TerminfoTerminal::Suspend() {
  if (ended_ || suspended_ || !writer_) return;
  suspended_ = true;
  if (entered_) Send(LeavingBytes());
  session_->LeaveRawModes();
}

// Raw modes again; since the program in the foreground may have written
// anywhere, the next frame sends every cell, the cursor's visibility and
// its shape anew.
void TerminfoTerminal::Resume(const Screen& screen) {
  if (ended_ || !suspended_) return;
  suspended_ = false;
  session_->EnterRawModes();
  sent_shape_.reset();
  region_pending_ = true;
  notice_shown_ = false;
  writer_->Forget();
  writer_->ForgetVisibility();
  Mirror(screen);
}

// --- output ---

void TerminfoTerminal::Send(std::string_view bytes) {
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

void TerminfoTerminal::ApplyResize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 && ioctl(STDIN_FILENO, TIOCGWINSZ, &size) != 0) {
    size.ws_row = static_cast<unsigned short>(described_rows_);
    size.ws_col = static_cast<unsigned short>(described_columns_);
  }
  if (size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  }
  // The scrolling region the terminal had may be smaller than the new size.
  region_pending_ = true;
  too_small_ = rows_ < kScreenRows || columns_ < kScreenColumns;
  notice_shown_ = false;
  writer_->SetSize(rows_, columns_);
  writer_->ForgetVisibility();
}

void TerminfoTerminal::ShowEnlargeNotice() {
  notice_shown_ = true;
  const std::string notice = "Please enlarge the terminal to at least 80 x 25 (now " + std::to_string(columns_) +
                             " x " + std::to_string(rows_) + ").";
  const auto parts = WrapWords(notice, static_cast<std::size_t>(std::max(columns_, 1)));
  const int top = std::max(0, (rows_ - static_cast<int>(parts.size())) / 2);
  Screen blank;
  blank.SetCursorVisible(false);
  std::string out;
  if (!entered_) out += enter_screen_;
  entered_ = true;
  // A blank frame clears the terminal and hides the cursor; the notice is
  // written over it, and the next frame of the program clears it again.
  writer_->Forget();
  writer_->Frame(blank, out);
  for (std::size_t i = 0; i < parts.size() && top + static_cast<int>(i) < rows_; ++i) {
    const int left = std::max(0, (columns_ - static_cast<int>(parts[i].size())) / 2);
    writer_->MoveTo(top + static_cast<int>(i) + 1, left + 1, out);
    out += parts[i].substr(0, static_cast<std::size_t>(columns_ - left));
    writer_->ForgetCursor();
  }
  writer_->Forget();
  Send(out);
}

void TerminfoTerminal::Mirror(const Screen& screen) {
  CheckGone();
  if (session_->TakeResize()) ApplyResize();
  if (too_small_) {
    if (!notice_shown_) ShowEnlargeNotice();
    return;
  }
  std::string out;
  if (!entered_) out += enter_screen_;
  entered_ = true;
  writer_->Frame(screen, out);
  if (!charset_notice_given_ && writer_->DrewUnshowable()) {
    charset_notice_given_ = true;
    writer_->ShowNotice(kCharsetNotice, out);
  }
  if (region_pending_) {
    // A frame never scrolls, but the terminal's scrolling region must be
    // the whole terminal for whatever is run in the foreground after us.
    // Setting it moves the cursor home, so the cursor is put back.
    region_pending_ = false;
    if (!region_.empty()) {
      out += WithoutPadding(tiparm(region_.c_str(), 0, rows_ - 1));
      writer_->ForgetCursor();
      writer_->MoveTo(std::clamp(screen.CursorRow(), 1, kScreenRows),
                      std::clamp(screen.CursorColumn(), 1, kScreenColumns), out);
    }
  }
  const CursorShape shape = screen.GetCursorShape();
  if (cursor_style_ && sent_shape_ != shape) {
    out += shape == CursorShape::Block ? kBlockCursor : kUnderlineCursor;
    sent_shape_ = shape;
  }
  Send(out);
  CheckGone();
}

// --- waits ---

void TerminfoTerminal::CheckGone() {
  if (ended_ || output_failed_) throw TerminalGone();
  session_->CheckWakeups();
}

std::string TerminfoTerminal::WaitKey(const Screen& screen) {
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

std::string TerminfoTerminal::PollKey(const Screen& screen) {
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

void TerminfoTerminal::Beep() {
  if (ended_) return;
  Send(bell_);
}

void TerminfoTerminal::Pause(const Screen& screen, double seconds) {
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
  auto terminal = std::make_unique<TerminfoTerminal>();
  try {
    terminal->Open();
  } catch (...) {
    terminal->End();
    throw;
  }
  return terminal;
}

}  // namespace kv
