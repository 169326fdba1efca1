// A review program on a scripted console in a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "console/clock.h"
#include "console/console.h"
#include "console/file_layer.h"
#include "console/random.h"
#include "console/scripted_backend.h"
#include "handover/hand_over.h"
#include "review/review_program.h"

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

// The program and everything it runs on.
struct ReviewFixture {
  explicit ReviewFixture(HandOverBlock block = TestBlock())
      : console(keys),
        files(MakeDiskFileLayer()),
        clock(TimeOfDay{2026, 12, 20, 10, 30, 15.25}),
        program(console, *files, clock, random, hand_over, std::move(block)) {}

  // The text at a row and column of the current screen (cp437 bytes).
  std::string At(int row, int column, int length) const {
    return console.GetScreen().Text(row, column, length);
  }
  std::string Row(int row) const {
    std::string text = console.GetScreen().RowText(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

  TempFolder folder;
  ScriptedBackend keys;
  Console console;
  std::unique_ptr<FileLayer> files;
  FixedClock clock;
  ScriptedRandom random;
  RecordingHandOver hand_over;
  ReviewProgram program;
};

}  // namespace kv::testing
