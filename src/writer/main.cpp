// kvtw: the write and edit program.
#include "program/program_context.h"
#include "program/run_on_terminal.h"
#include "writer/writer_placeholder.h"

int main() {
  using namespace kv;
  return RunProgramOnTerminal<ProgramContext>("kvtw", [](ProgramContext& program) {
    RunWriterPlaceholder(program.console, program.hand_over, program.block);
  });
}
