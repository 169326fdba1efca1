/*
 * Walks a folder tree and gives each entry one text under its path, so two snapshots compare as
 * plain maps.
 */
#include "folder_snapshot.h"

#include <filesystem>
#include <system_error>

#include "faulty_file_layer.h"

namespace kv::fuzz {

FolderSnapshot TakeSnapshot(const std::string& folder) {
  namespace fs = std::filesystem;
  FolderSnapshot snapshot;
  std::error_code error;
  // A folder that cannot be opened yields the end iterator at once: an empty snapshot.
  for (auto entry = fs::recursive_directory_iterator(folder, error); entry != fs::recursive_directory_iterator();
       entry.increment(error)) {
    if (error) break;
    const std::string path = entry->path().string();
    // The link's own status, not its target's; otherwise a link to a file would be recorded as
    // that file.
    const fs::file_status status = entry->symlink_status(error);
    if (fs::is_symlink(status)) {
      snapshot[path] = "link " + fs::read_symlink(entry->path(), error).string();
    } else if (fs::is_directory(status)) {
      snapshot[path] = "folder";
    } else if (fs::is_regular_file(status)) {
      snapshot[path] = "file " + FileContents(path).value_or("(unreadable)");
    } else {
      snapshot[path] = "other";
    }
  }
  return snapshot;
}

}  // namespace kv::fuzz
