// The keyboard and signal side of the terminal back end: raw modes on the
// terminal, keys read from fd 0 with poll() and decoded, and the signals
// that resize, end or kill the session turned into wake-ups. Used only by
// terminal_backend.cpp; no terminal library is involved here.
#pragma once

#include <termios.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/idle_memory.h"

namespace kv {

class TerminalSession {
 public:
  // Claims the one session of the process, installs the signal handlers
  // and sets raw modes. Throws when a session already runs.
  TerminalSession();
  ~TerminalSession() { Restore(); }
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Puts the modes and signal handlers back; safe to call twice.
  void Restore();
  // The terminal's own modes for a program run in the foreground, and the
  // raw modes again afterwards; the signal handlers stay.
  void LeaveRawModes();
  void EnterRawModes();
  // The bytes that a fatal signal writes to fd 1 before the process ends.
  void SetFatalReset(std::string_view bytes);

  // Throws TerminalGone once a hang-up or termination was signalled.
  void CheckWakeups();
  // True once after each resize signal.
  bool TakeResize();
  // Waits up to timeout_ms (-1 for no limit) for typed bytes (when
  // want_keys) or a signal; false when the time ran out. Throws
  // TerminalGone when the terminal has gone.
  bool WaitForInput(int timeout_ms, bool want_keys);
  // The next key from the bytes read so far; an unfinished key sequence
  // waits a short moment for its rest.
  std::optional<std::string> TakeKey();

 private:
  void ReadTyped();

  std::array<int, 2> wake_pipe_ = {-1, -1};
  termios saved_tty_{};
  termios raw_tty_{};
  bool tty_saved_ = false;
  bool restored_ = false;
  bool resize_pending_ = true;  // the first draw takes the size
  bool gone_ = false;
  int failed_reads_ = 0;
  std::string input_;
  IdleMemory idle_memory_;
};

}  // namespace kv
