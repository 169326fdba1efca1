// The openings of the main menu's file tasks: each shows its title and
// help, then loads a data file. What each task does with the file is built
// apart; until then the opening says so and goes back to the main menu.
// Select and pool is the whole task (selecting.h).
#pragma once

namespace kv {

struct WriterProgram;

// Main-menu replies 2 (select and pool) and 4 (make a test file), by the
// program's task code.
void RunSelecting(WriterProgram& program);
// Main-menu reply 3: printing tests and cram notes.
void RunPrinting(WriterProgram& program);

}  // namespace kv
