// The terminal back end: mirrors the screen model to a real terminal with
// ncursesw and reads its keys. No other file sees ncurses.
#pragma once

#include <memory>

#include "console/backend.h"

namespace kv {

class TerminalBackend : public Backend {
 public:
  // Starts the terminal session (raw keys, no echo, colours, cursor style);
  // the session is ended by End() or the destructor, on every exit path.
  static std::unique_ptr<TerminalBackend> Start();
  ~TerminalBackend() override = default;
  // Restores the terminal (cursor shape, modes); safe to call twice.
  virtual void End() = 0;
  // Bytes written to the terminal so far (for the benchmarks).
  virtual std::size_t BytesSent() const = 0;
  // Whether the terminal was too small for the screen when last looked
  // at: a terminal that goes away then was given up on, not used.
  virtual bool TooSmall() const { return false; }
};

}  // namespace kv
