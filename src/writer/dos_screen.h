// The directory and command screen of the write program.
#pragma once

#include "writer/writer_program.h"

namespace kv {

// Shows the directory commands and runs the one typed; may set StopFlag.
void DosScreen(WriterProgram& program);

}  // namespace kv
