// A fresh folder under the system's temporary folder for one test, removed
// whole with everything in it when the test ends. It can also be the
// current folder for its lifetime, the old one restored afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kv::testing {

class TempFolder {
 public:
  enum class Current { Keep, Enter };  // Enter: the folder becomes the current one

  explicit TempFolder(Current current = Current::Keep) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kv-test.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "no temporary folder from " + pattern);
    }
    path_ = pattern;
    if (current == Current::Enter) {
      old_current_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }

  ~TempFolder() {
    std::error_code ignored;
    if (!old_current_.empty()) std::filesystem::current_path(old_current_, ignored);
    if (path_.empty()) return;
    // A test may have taken the rights away from a folder inside; give them
    // back first so that everything can go.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    for (auto entry = std::filesystem::recursive_directory_iterator(path_, ignored);
         entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored)) {
      if (entry->is_directory(ignored) && !entry->is_symlink(ignored)) {
        std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
      }
    }
    std::filesystem::remove_all(path_, ignored);
  }

  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The full name of a file in the folder ("/" separates inner folders);
  // a full name stays as it is, so the functions below take either.
  std::string File(std::string_view name) const { return (path_ / name).string(); }

  bool Exists(std::string_view name) const { return std::filesystem::exists(File(name)); }

  // Writes a file of exactly these bytes; its full name.
  std::string WriteBytes(std::string_view name, std::string_view bytes) const {
    const std::string file = File(name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << "could not write " << file;
    return file;
  }
  // Writes a text file, each line ended by CR LF; its full name.
  std::string WriteLines(std::string_view name, const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return WriteBytes(name, bytes);
  }
  // The bytes of a file (empty when there is none).
  std::string Read(std::string_view name) const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path old_current_;
};

}  // namespace kv::testing
