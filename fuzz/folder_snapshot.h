// What a folder holds, taken before and after a run, so that a harness can
// tell what changed: every entry beneath it by its path, without following
// links.
#pragma once

#include <map>
#include <string>

namespace kv::fuzz {

// Each entry's path, and what it is: "file " and the contents of a
// regular file, "link " and the target of a link, "folder" or "other".
using FolderSnapshot = std::map<std::string, std::string>;

FolderSnapshot TakeSnapshot(const std::string& folder);

}  // namespace kv::fuzz
