// kvvr: the review program.
#include "program/program_options.h"
#include "program/run_on_terminal.h"
#include "review/state/review_program.h"
#include "review/shell/program_start.h"

int main(int argc, char** argv) {
  int status = 0;
  // A false result ends the program here with the value left in `status`; the terminal run below
  // is reached only when the start may go on.
  if (!kv::StartAfterOptions("kvvr",
                             "The review program: questions a learner on a question file of the\n"
                             "catalogue QUESTFIL.MNU in the current folder. It is started by kv,\n"
                             "which hands it the name, the site and the mode (see kv --help).\n",
                             argc, argv, status)) {
    return status;
  }
  // What the terminal run returns becomes the exit status.
  return kv::RunProgramOnTerminal<kv::ReviewProgram>("kvvr", kv::RunReviewProgram);
}
