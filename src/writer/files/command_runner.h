// Running an operating-system command line for the directory and command
// screen with the shell.
#pragma once

#include <string>

#include "writer/state/commands.h"

namespace kv {

// Runs the line with "/bin/sh -c", on the terminal as it stands (the
// caller lends the terminal first). While the command runs, the program
// ignores the interrupt and quit keys, which the command takes. A hang-up
// or termination meanwhile ends the command (a hang-up, then a kill after
// two seconds) and returns at once, the program's own handler told, so the
// program ends as in any other state. With
// `wait_for_enter`, the command's output stays in view until the user
// presses ENTER, since the program's screen covers it again afterwards.
class ShellCommandRunner : public CommandRunner {
 public:
  explicit ShellCommandRunner(bool wait_for_enter = true) : wait_for_enter_(wait_for_enter) {}
  int Run(const std::string& line) override;

 private:
  bool wait_for_enter_;
};

}  // namespace kv
