// The main menu's file tasks by the program's task code: select and pool,
// and selecting and formatting a test (selecting.h); printing
// (listing_task.h).
#pragma once

namespace kv {

struct WriterProgram;

// Main-menu replies 2 (select and pool) and 4 (make a test file), by the
// program's task code.
void RunSelecting(WriterProgram& program);
// Main-menu reply 3: printing tests and cram notes.
void RunPrinting(WriterProgram& program);

}  // namespace kv
