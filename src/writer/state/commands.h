// What runs an operating-system command line for the directory and command
// screen. The program holds one when a test puts a recorder in its place,
// so that no test starts a shell; otherwise the screen runs the shell.
#pragma once

#include <string>

namespace kv {

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // Runs the command line in the foreground and waits for it; returns its
  // exit status (128 plus the signal number when a signal ended it, -1
  // when it could not be started).
  virtual int Run(const std::string& line) = 0;
};

}  // namespace kv
