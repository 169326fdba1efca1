// The write and edit program's stand-in until the program itself is
// built: it says so and hands back to the launcher.
#pragma once

#include "console/console.h"
#include "handover/hand_over.h"

namespace kv {

// Never returns: hands over to "kv", at once when the launcher has not set
// both identity lines, else after the user presses ENTER (with "Skip").
[[noreturn]] void RunWriterPlaceholder(Console& console, HandOver& hand_over, HandOverBlock block);

}  // namespace kv
