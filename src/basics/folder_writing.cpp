/*
 * Writes a run of files into one folder, choosing at the start between two ways. On the local
 * disk, the constructor lists the folder into a set of names and a map keyed by capitals. Exists
 * and Replace look names up there, and Replace adds the new ones. Finish comes after the last
 * Replace, as only then is the folder itself synced. On another layer each call passes straight
 * through.
 */
#include "basics/folder_writing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <map>
#include <set>

#include "basics/capitals.h"
#include "basics/local_paths.h"
#include "basics/safe_replace.h"

namespace kv {

namespace {

std::string BaseOf(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Through the layer's own calls, one at a time.
class LayerWriting : public FolderWriting {
 public:
  explicit LayerWriting(FileLayer& files) : files_(files) {}
  bool Exists(const std::string& name) override { return files_.FileExists(name); }
  void Replace(const std::string& name, std::string_view contents) override { files_.ReplaceFile(name, contents); }
  void Finish() override {}

 private:
  FileLayer& files_;
};

class DiskWriting : public FolderWriting {
 public:
  // ResolvePath raises an error on an empty name, so "" becomes "." first.
  explicit DiskWriting(const std::string& folder) : folder_(ResolvePath(folder.empty() ? "." : folder)) {
    if (DIR* dir = ::opendir(folder_.c_str())) {
      while (const dirent* entry = ::readdir(dir)) Note(entry->d_name);
      ::closedir(dir);
    }
    ClearKilledRewrites(folder_);
  }

  bool Exists(const std::string& name) override {
    const std::string real = RealName(BaseOf(name));
    if (real.empty()) return false;
    // The listing may name a file that has gone since, so the disk decides.
    struct stat info {};
    return ::stat(PathOf(real).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
  }

  void Replace(const std::string& name, std::string_view contents) override {
    const std::string base = BaseOf(name);
    const std::string real = RealName(base);
    // With "Bank.txt" in the folder, "BANK.TXT" replaces that file instead of adding a second.
    ReplaceFileOfMany(PathOf(real.empty() ? base : real), contents);
    if (real.empty()) Note(base);
  }

  void Finish() override { SyncFolder(folder_); }

 private:
  void Note(const std::string& name) {
    if (name == "." || name == "..") return;
    names_.insert(name);
    auto [at, fresh] = by_capitals_.emplace(AsciiCapitals(name), name);
    // The smallest spelling wins whatever order readdir gives: "Abc" replaces "abc", as "A" sorts
    // before "a".
    if (!fresh && name < at->second) at->second = name;
  }
  // The name as it stands in the folder: as written when it is there so,
  // else the first (in sorted order) that differs only by letter case.
  std::string RealName(const std::string& base) const {
    if (names_.contains(base)) return base;
    const auto found = by_capitals_.find(AsciiCapitals(base));
    return found == by_capitals_.end() ? std::string() : found->second;
  }
  std::string PathOf(const std::string& real) const {
    return folder_ == "." ? real : folder_ + (folder_.ends_with('/') ? "" : "/") + real;
  }

  std::string folder_;
  std::set<std::string> names_;
  std::map<std::string, std::string> by_capitals_;
};

}  // namespace

std::unique_ptr<FolderWriting> StartFolderWriting(FileLayer& files, const std::string& folder) {
  if (!files.OnLocalDisk()) return std::make_unique<LayerWriting>(files);
  return std::make_unique<DiskWriting>(folder);
}

}  // namespace kv
