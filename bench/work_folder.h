// A temporary folder holding a copy of the shipped data files, so a
// program started by a benchmark finds its catalogue and writes nothing
// into the source tree. Removed whole at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kvbench {

class WorkFolder {
 public:
  explicit WorkFolder(const char* name = "kv_bench") {
    std::string pattern = std::string("/tmp/") + name + "_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    std::error_code error;
    std::filesystem::copy(KV_DATA_DIR, path_, std::filesystem::copy_options::recursive, error);
  }
  ~WorkFolder() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace kvbench
