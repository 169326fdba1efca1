// What the program fixtures of the tests build on: a fresh temporary folder
// that is the current folder while a test runs, and a hand-over block with
// both identity lines set, as the launcher leaves it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "handover/handover_block.h"

namespace kv::testing {

// Runs the test in a temporary folder that is the current folder.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kv-test.XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempFolder() {
    std::filesystem::current_path(old_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

  // Writes a text file, lines joined with CR LF.
  void Write(const std::string& name, const std::vector<std::string>& lines) const {
    std::ofstream out(path_ / name, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path old_;
};

inline HandOverBlock TestBlock() {
  HandOverBlock block;
  block.launcher_line1 = "Ann Lee";
  block.launcher_line2 = "Hill School";
  block.mode_word = "LOCAL";
  block.sound_flag = "Y";
  return block;
}

}  // namespace kv::testing
