// Opening a file that an untrusted user named, beneath the folders that
// user may read, in one step: the name is walked one part at a time from
// an open folder with openat and O_NOFOLLOW, so no part can lead out by a
// link or a ".." and nothing changed between a check and the open can
// matter, as there is no separate check. A link inside the folders is
// followed when where it leads lies beneath one of them; one that leads
// out is as if the file were not there.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Called before each part of the name is opened, with that part: a seam
// for tests that change the folders while the walk goes on.
using BeneathStepObserver = std::function<void(std::string_view part)>;

// Opens for reading the regular file `name` ("\" or "/" between folders; a
// part not found as written is looked for without regard to letter case)
// beneath the first of `folders` where it is found. Returns the descriptor
// (close-on-exec, not waiting), or -1 with `error` set: ENOENT when the
// name leads to nothing or out of the folders, EACCES for a complete path,
// a "..", or a file that is not a regular file, or the errno of a failure.
int OpenFileBeneath(const std::vector<std::string>& folders, std::string_view name, int& error,
                    const BeneathStepObserver& observer = {});

}  // namespace kv
