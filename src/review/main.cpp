// kvvr: the review program.
#include "program/run_on_terminal.h"
#include "review/review_program.h"
#include "review/shell/program_start.h"

// Runs RunReviewProgram on the terminal and returns its result as the exit status.
int main() {
  return kv::RunProgramOnTerminal<kv::ReviewProgram>("kvvr", kv::RunReviewProgram);
}
