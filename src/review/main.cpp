// kvvr: the review program.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "console/clock.h"
#include "console/file_condition.h"
#include "console/file_layer.h"
#include "console/random.h"
#include "console/terminal_backend.h"
#include "handover/hand_over.h"
#include "review/shell/program_start.h"
#include "review/review_program.h"

int main() {
  using namespace kv;
  HandOverBlock block = HandOverBlockFromEnvironment();
  std::unique_ptr<TerminalBackend> terminal;
  try {
    terminal = TerminalBackend::Start();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kvvr: cannot use this terminal: %s\n", error.what());
    return 1;
  }
  try {
    Console console(*terminal);
    std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
    SystemClock clock;
    SeededRandom random;
    ExecHandOver hand_over([&] {
      files->CloseAll();
      terminal->End();
    });
    ReviewProgram program(console, *files, clock, random, hand_over, block);
    RunReviewProgram(program);
  } catch (const TerminalGone&) {
    terminal->End();
    return 0;
  } catch (const FileError& error) {
    terminal->End();
    std::fprintf(stderr, "kvvr: %s\n", ConditionDescription(error.Condition()).c_str());
    return 1;
  }
}
