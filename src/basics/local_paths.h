// The system's names turned into local paths.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// Turns a system name ("\" or "/" separators) into a local path, looking
// up each part without regard to letter case when the name as written does
// not exist. A name containing a NUL byte raises BadFileName.
std::string ResolvePath(std::string_view name);

// True for a complete path: it contains ":" or begins with "/" or "\".
bool IsCompletePath(std::string_view name);

}  // namespace kv
