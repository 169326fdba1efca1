// Handing a print job to the printer target of the launcher's setting: a
// target that begins with "|" is a printing command ("|lp -d office")
// that gets the job on its standard input; any other is a file (or a
// character device) the job is appended to.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace kv {

bool IsCommandTarget(std::string_view target);

// Runs the command (the text after "|") with "/bin/sh -c", as the
// operator set it, with `job` on its standard input; no file name is ever
// put into the command's text. Its output goes where kv's goes. A command
// that takes longer than `limit` is ended with its whole process group.
// Returns "" when the command took the job and ended with status 0, else
// what went wrong.
std::string SendToCommand(const std::string& command, std::string_view job,
                          std::chrono::milliseconds limit);

// Appends `job` to the file in one write; a FIFO is refused rather than
// waited for. Returns "" or what went wrong.
std::string AppendToFile(const std::string& path, std::string_view job);

}  // namespace kv
