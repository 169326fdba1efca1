// The command line of the review program and the write and edit program.
// They take nothing on it (what they start with comes in the hand-over
// block from kv), but answer --help and --version as any program does,
// without touching the terminal.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kv {

struct ProgramOptionsAnswer {
  bool run = true;  // no answer: start the program
  int status = 0;   // the exit status when not run
  std::string out;  // for the standard output
  std::string err;  // for the standard error
};

// `program` is the program's name, `about` the lines of its help that say
// what it is; `arguments` are the words after the program name.
ProgramOptionsAnswer AnswerProgramOptions(std::string_view program, std::string_view about,
                                          std::span<const std::string> arguments);

// Answers the command line on the standard streams: true when the
// program is to start, otherwise `status` holds its exit status.
bool StartAfterOptions(std::string_view program, std::string_view about, int argc, char** argv, int& status);

}  // namespace kv
