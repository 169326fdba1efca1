/*
 * Sends the menu's file tasks on to their own modules; RunSelecting treats every task code but
 * TestFile as select and pool.
 */
#include "writer/menu/task_openings.h"

#include "writer/print/listing_task.h"
#include "writer/select/selecting.h"
#include "writer/state/writer_program.h"

namespace kv {

void RunSelecting(WriterProgram& program) {
  if (program.task_code == TaskCode::TestFile) {
    RunSelectAndFormat(program);
  } else {
    RunSelectAndPool(program);
  }
}

void RunPrinting(WriterProgram& program) { RunListing(program); }

}  // namespace kv
