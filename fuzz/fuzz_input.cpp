/*
 * Gives a run its own folder on disk and its way to stop. The constructor makes the folder and may
 * enter it, Write fills it, and the destructor goes back and removes it. Finding prints and
 * aborts, which runs no destructors, so a failed run's folder stays behind.
 */
#include "fuzz_input.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kv::fuzz {

ScratchFolder::ScratchFolder(Current current) {
  const char* temporary = std::getenv("TMPDIR");
  std::string pattern = std::string(temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp") +
                        "/kv-fuzz.XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) Finding("no scratch folder at " + pattern);
  // The real path is kept, since CheckingFileLayer compares it with paths whose links are
  // followed.
  path_ = std::filesystem::canonical(pattern).string();
  if (current == Current::Enter) {
    old_current_ = std::filesystem::current_path().string();
    if (::chdir(path_.c_str()) != 0) Finding("cannot enter " + path_);
  }
}

ScratchFolder::~ScratchFolder() {
  if (!old_current_.empty() && ::chdir(old_current_.c_str()) != 0) std::perror(old_current_.c_str());
  std::error_code ignored;
  // A run may leave a folder without write permission; open it up first.
  for (auto entry = std::filesystem::recursive_directory_iterator(path_, ignored);
       entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored)) {
    // is_directory follows links, so without the second test a link's target outside the folder
    // would have its permissions changed.
    if (entry->is_directory(ignored) && !entry->is_symlink(ignored)) {
      std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open shows here too, because the stream stays failed.
  if (!out.flush()) Finding("cannot write " + File(name));
}

void Finding(const std::string& what) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  std::abort();
}

}  // namespace kv::fuzz
