// The system's names turned into local paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Turns a system name ("\" or "/" separators) into a local path, looking
// up each part in its code page 437 form and then without regard to letter
// case when the name as written does not exist. A name containing a NUL byte raises BadFileName.
std::string ResolvePath(std::string_view name);

// The forms one part of a name (UTF-8, as the programs hold text) may have
// on the disk, in the order they are tried: as written, then, when it has
// letters above ASCII that code page 437 holds, its code page 437 bytes,
// as the older tools named their files.
std::vector<std::string> DiskNameForms(std::string_view part);

// True for a complete path: it contains ":" or begins with "/" or "\".
bool IsCompletePath(std::string_view name);

}  // namespace kv
