// How each program runs on the terminal and how it ends: the terminal is
// started, the program's body runs, and on every way out (a normal return,
// a lost terminal, a file condition nothing handled, any other failure)
// the terminal is restored first and a failure leaves one line on the
// standard error, never a core dump. Only the programs' main files use it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "console/console.h"
#include "basics/file_layer.h"
#include "basics/random.h"
#include "terminal/terminal_backend.h"
#include "handover/hand_over.h"
#include "program/program_context.h"

namespace kv {

// What a program does on the terminal; returns the exit status.
using TerminalBody = std::function<int(TerminalBackend& terminal)>;
using TerminalStart = std::function<std::unique_ptr<TerminalBackend>()>;

// Runs `body` on the terminal and returns the status to exit with: the
// body's own, 0 when the terminal went away, 1 after a failure or when the
// terminal went away while still too small, with the line "NAME: what
// failed". `start` is the seam for tests.
int RunOnTerminal(const std::string& name, const TerminalBody& body,
                  const TerminalStart& start = &TerminalBackend::Start);

// Runs a program built on a ProgramContext (constructible as one) on the
// terminal, with the disk files, the system clock, seeded random numbers
// (KV_RANDOM_SEED fixes the seed), the block from the environment and a
// hand-over that closes the files and restores the terminal first.
// `run(program)` hands over in the end and so never returns normally.
template <typename Program, typename Run>
int RunProgramOnTerminal(const std::string& name, Run run,
                         const TerminalStart& start = &TerminalBackend::Start) {
  return RunOnTerminal(
      name,
      [&run](TerminalBackend& terminal) {
        const std::optional<double> fixed_seed = FixedSeedFromEnvironment();
        Console console(terminal);
        std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
        SystemClock clock;
        SeededRandom random;
        ExecHandOver hand_over([&] {
          files->CloseAll();
          terminal.End();
        });
        Program program(console, *files, clock, random, hand_over, HandOverBlockFromEnvironment());
        program.fixed_seed = fixed_seed;
        run(program);
        return 0;
      },
      start);
}

}  // namespace kv
