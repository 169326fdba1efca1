// What a task of the write program, or a step of one, decided.
#pragma once

namespace kv {

// The task goes on, or it is left for the main menu: the author typed BYE
// (or STOP), or the data file holds nothing to work on.
enum class TaskOutcome { kGoOn, kLeave };

}  // namespace kv
