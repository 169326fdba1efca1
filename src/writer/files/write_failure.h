// The notice of a file the write program could not write: the name and
// the condition on a cleared screen, then a wait for ENTER. Writing back
// the data file and storing a pool both show it.
#pragma once

#include <string_view>

namespace kv {

class Console;
class FileError;

// Row 10 names the file and the condition; `kept` (when not empty) at row
// 11 tells what is still held; the wait for ENTER stands two rows below
// the last line. The name is shown as glyphs, since it may come from a
// hand-over or the disk and must never move the cursor.
void ShowWriteFailure(Console& console, std::string_view name, const FileError& error,
                      std::string_view kept = {});

}  // namespace kv
