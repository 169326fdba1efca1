// A write program on a scripted console in a fresh temporary folder, with
// a fixed clock: 09:05:03 on 03-04-2026.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "console/clock.h"
#include "console/console.h"
#include "console/file_layer.h"
#include "console/random.h"
#include "console/scripted_backend.h"
#include "handover/hand_over.h"
#include "writer/writer_program.h"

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
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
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
  bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
  std::filesystem::path old_;
};

inline HandOverBlock WriterTestBlock() {
  HandOverBlock block;
  block.launcher_line1 = "Ann Lee";
  block.launcher_line2 = "Hill School";
  block.mode_word = "LOCAL";
  block.sound_flag = "Y";
  return block;
}

// The program and everything it runs on.
struct WriterFixture {
  WriterFixture()
      : console(keys),
        files(MakeDiskFileLayer()),
        clock(TimeOfDay{2026, 3, 4, 9, 5, 3.75}),
        program(console, *files, clock, random, hand_over, WriterTestBlock()) {}

  // Queues replies, each typed and ended with Enter; the screen as it stood
  // at the prompt of the n-th reply queued so far is AtPrompt(n).
  void Replies(std::initializer_list<std::string> replies) {
    for (const std::string& reply : replies) {
      reply_starts_.push_back(queued_keys_);
      keys.Line(reply);
      queued_keys_ += reply.size() + 1;
    }
  }
  const Screen& AtPrompt(std::size_t reply) const {
    return keys.Snapshots().at(reply_starts_.at(reply));
  }

  // A row of the current screen without its trailing blanks.
  std::string Row(int row) const { return Trimmed(console.GetScreen().RowText(row)); }
  static std::string Row(const Screen& screen, int row) { return Trimmed(screen.RowText(row)); }
  static std::string Trimmed(std::string text) {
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
  WriterProgram program;

 private:
  std::vector<std::size_t> reply_starts_;
  std::size_t queued_keys_ = 0;
};

}  // namespace kv::testing
