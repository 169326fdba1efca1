// The dialogs that open each data file of the selecting tasks: the
// presentation sequence, the way of selecting and, for automatic
// selection, how many items to take. The replies given become the
// defaults of the next data file.
#pragma once

#include <optional>

#include "writer/state/writer_choices.h"

namespace kv {

struct WriterProgram;

// AskTargetCount's answer for "0": the data file ends at once.
inline constexpr int kEndTheFile = -1;

// The presentation dialog: "1" file or "2" random sequence, the default
// remembered; none for BYE, which leaves the task.
std::optional<PresentationMode> PresentationDialog(WriterProgram& program);

// The selection dialog on a cleared view: automatic ("1", "A") or manual
// ("2", "M"), the default remembered; none for BYE, which leaves the task.
std::optional<SelectionMode> SelectionDialog(WriterProgram& program);

// "Number of items or press <ENTER> for all": the number to take (0, all,
// for an empty reply), or kEndTheFile for "0". Any reply but digits gets
// "Please enter a number." and the question again.
int AskTargetCount(const WriterProgram& program);

}  // namespace kv
