// What the console needs from a terminal: show the screen model, deliver
// keys, sound the bell and wait. The terminal back end (ncursesw) and the
// scripted back end for tests implement it.
#pragma once

#include <stdexcept>
#include <string>

#include "console/screen.h"

namespace kv {

// Thrown when the terminal is gone (hang-up, end of input). The programs
// let it unwind to main, which restores the terminal and ends at once.
class TerminalGone : public std::runtime_error {
 public:
  TerminalGone() : std::runtime_error("the terminal has gone away") {}
};

// Keys are the system's key texts: an ordinary key is one character (Enter
// is 13, Backspace 8, Escape 27); a key without a character is two, code 0
// and its scan code ("H" up, "P" down, "K" left, "M" right, "G" Home,
// "O" End, "S" Delete, "R" Insert).
namespace keys {
inline const std::string kEnter = "\r";
inline const std::string kBackspace = "\b";
inline const std::string kEscape = "\x1b";
inline const std::string kUp = std::string("\0H", 2);
inline const std::string kDown = std::string("\0P", 2);
inline const std::string kLeft = std::string("\0K", 2);
inline const std::string kRight = std::string("\0M", 2);
inline const std::string kHome = std::string("\0G", 2);
inline const std::string kEnd = std::string("\0O", 2);
inline const std::string kDelete = std::string("\0S", 2);
inline const std::string kInsert = std::string("\0R", 2);
}  // namespace keys

class Backend {
 public:
  virtual ~Backend() = default;
  // Mirrors the screen and waits for the next key. Throws TerminalGone.
  virtual std::string WaitKey(const Screen& screen) = 0;
  // Mirrors the screen and returns a waiting key, or "" when none waits.
  virtual std::string PollKey(const Screen& screen) = 0;
  virtual void Beep() = 0;
  // Mirrors the screen now, without waiting (a screen that stands only
  // for a moment, such as the loading screen).
  virtual void Present(const Screen& screen) = 0;
  // Mirrors the screen and waits the whole time; keys typed meanwhile stay
  // queued for the next read.
  virtual void Pause(const Screen& screen, double seconds) = 0;
  // Gives the terminal back in its normal modes, so that another program
  // can use it in the foreground; Resume takes it up again and draws the
  // whole screen anew. A back end without a terminal has nothing to do.
  virtual void Suspend() {}
  virtual void Resume(const Screen& /*screen*/) {}
};

}  // namespace kv
