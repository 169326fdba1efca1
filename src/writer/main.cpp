// kvtw: the write and edit program.
#include "program/program_options.h"
#include "program/run_on_terminal.h"
#include "writer/menu/writer_start.h"
#include "writer/state/writer_program.h"

// Deals with the command line first and goes to the terminal only when the program is to run;
// otherwise the status set by StartAfterOptions is the exit code. RunWriterProgram ends by handing
// over, not by returning.
int main(int argc, char** argv) {
  int status = 0;
  if (!kv::StartAfterOptions("kvtw",
                             "The write and edit program: writes, edits, pools and prints the question\n"
                             "files of the current folder. It is started by kv, which hands it the\n"
                             "name, the site and the mode (see kv --help).\n",
                             argc, argv, status)) {
    return status;
  }
  return kv::RunProgramOnTerminal<kv::WriterProgram>(
      "kvtw", [](kv::WriterProgram& program) { kv::RunWriterProgram(program); });
}
