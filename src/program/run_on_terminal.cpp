#include "program/run_on_terminal.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "basics/file_condition.h"
#include "basics/safe_replace.h"

namespace kv {

namespace {

// Restores the terminal; a terminal that fails even at that is left as it is.
void EndQuietly(TerminalBackend& terminal) {
  try {
    terminal.End();
  } catch (...) {
  }
}

int Failed(const std::string& name, TerminalBackend& terminal, const std::string& what) {
  EndQuietly(terminal);
  std::fprintf(stderr, "%s: %s\n", name.c_str(), what.c_str());
  return 1;
}

}  // namespace

int RunOnTerminal(const std::string& name, const TerminalBody& body, const TerminalStart& start) {
  ClearKilledRewritesAtStart();
  std::unique_ptr<TerminalBackend> terminal;
  try {
    terminal = start();
    if (!terminal) throw std::runtime_error("no terminal");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: cannot use this terminal: %s\n", name.c_str(), error.what());
    return 1;
  }
  try {
    const int status = body(*terminal);
    EndQuietly(*terminal);
    return status;
  } catch (const TerminalGone&) {
    // A terminal closed while it showed only the request to enlarge it was
    // given up on: a failure, not the end of a session.
    if (terminal->TooSmall()) {
      return Failed(name, *terminal, "the terminal stayed smaller than 80 x 25");
    }
    EndQuietly(*terminal);
    return 0;
  } catch (const FileError& error) {
    // A condition that no handler took ends the program with its standard
    // description.
    return Failed(name, *terminal, ConditionDescription(error.Condition()));
  } catch (const std::exception& error) {
    return Failed(name, *terminal, error.what());
  } catch (...) {
    return Failed(name, *terminal, "an unexpected failure");
  }
}

}  // namespace kv
