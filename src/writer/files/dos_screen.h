// The directory and command screen of the write and edit program: main-menu
// reply 5, and the help shown when a data file is missing or a pooled
// file's name is taken.
#pragma once

#include "writer/state/task_outcome.h"

namespace kv {

struct WriterProgram;

// Shows the command help (under the screen's title when the directory task
// runs) and does what the reply asks: "1" lists all files, "2" lists them
// wide, a name or pattern lists those (the listing is made by the program
// itself, never by a command), "DOS" in any case or "3" asks for a command
// line and runs it with the terminal lent to it, then shows the screen
// again. BYE or STOP leave the task; an empty reply returns to go on.
TaskOutcome DosScreen(WriterProgram& program);

}  // namespace kv
