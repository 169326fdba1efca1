// kvtw: the write and edit program.
#include <filesystem>
#include <system_error>

#include "program/run_on_terminal.h"
#include "writer/writer_program.h"
#include "writer/writer_start.h"

int main() {
  std::error_code error;
  // With an error code passed in, a failed lookup does not throw; the path is then empty and the
  // program gets an empty folder.
  const std::string folder = std::filesystem::current_path(error).string();
  return kv::RunProgramOnTerminal<kv::WriterProgram>(
      "kvtw", [&folder](kv::WriterProgram& program) { kv::RunWriterProgram(program, folder); });
}
