/*
 * Turns the words of the command line into an answer of output text, error text and exit status,
 * or into leave to start the program. The decision is made without any output, and
 * StartAfterOptions then writes the texts and passes the status on.
 */
#include "program/program_options.h"

#include <cstdio>
#include <vector>

#include "basics/quoted_word.h"
#include "program/version.h"

namespace kv {

namespace {

ProgramOptionsAnswer UsageError(std::string_view program, const std::string& error) {
  ProgramOptionsAnswer answer;
  answer.run = false;
  answer.status = 2;
  answer.err = std::string(program) + ": " + error + "\nTry '" + std::string(program) +
               " --help' for more information.\n";
  return answer;
}

}  // namespace

ProgramOptionsAnswer AnswerProgramOptions(std::string_view program, std::string_view about,
                                          std::span<const std::string> arguments) {
  // Each path through the body returns, so the first word alone decides: "--help extra" still
  // shows the help. With no words the loop is skipped and the default answer starts the program.
  for (const std::string& word : arguments) {
    const std::string_view option = std::string_view(word).substr(0, word.find('='));
    if (option == "--help" || option == "--version") {
      // The name before "=" is shorter than the word only when a value was attached, so "--help=x"
      // ends with status 2.
      if (option.size() != word.size()) return UsageError(program, std::string(option) + " takes no value");
    }
    ProgramOptionsAnswer answer;
    answer.run = false;
    if (word == "--help" || word == "-h") {
      answer.out = "Usage: " + std::string(program) + " [--help | --version]\n" + std::string(about) +
                   "\n"
                   "  -h, --help     show this help\n"
                   "  -V, --version  show the version\n";
      return answer;
    }
    if (word == "--version" || word == "-V") {
      answer.out = std::string(program) + " " + kVersion + "\n";
      return answer;
    }
    if (word.starts_with("-") && word != "-") {
      return UsageError(program, "unknown option " + QuotedWord(option));
    }
    return UsageError(program, "unknown argument " + QuotedWord(word));
  }
  return {};
}

bool StartAfterOptions(std::string_view program, std::string_view about, int argc, char** argv, int& status) {
  // Skips the program name; with argc 0 there is none, and the range stays empty.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ProgramOptionsAnswer answer = AnswerProgramOptions(program, about, arguments);
  std::fputs(answer.out.c_str(), stdout);
  std::fputs(answer.err.c_str(), stderr);
  status = answer.status;
  return answer.run;
}

}  // namespace kv
