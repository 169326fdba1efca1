// A write and edit program on a scripted console in a fresh temporary
// folder, with the whole screen as the view, as the main menu hands it to
// a task, and a fixed clock: 09:05:03 on 03-04-2026.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/clock.h"
#include "console/console.h"
#include "console/file_layer.h"
#include "console/random.h"
#include "console/scripted_backend.h"
#include "fixture_basics.h"
#include "handover/hand_over.h"
#include "writer/writer_program.h"
#include "writer/writer_start.h"

namespace kv::testing {

// The program and everything it runs on. `files` is the disk under the
// temporary folder unless a test passes a layer of its own.
struct WriterFixture {
  explicit WriterFixture(HandOverBlock block = TestBlock(),
                         std::unique_ptr<FileLayer> file_layer = MakeDiskFileLayer())
      : console(keys),
        files(std::move(file_layer)),
        clock(TimeOfDay{2026, 3, 4, 9, 5, 3.75}),
        program(console, *files, clock, random, hand_over, std::move(block)) {
    console.SetView(1, 24);
    console.ClearView();
  }

  // The text at a row and column of the current screen (cp437 bytes).
  std::string At(int row, int column, int length) const {
    return console.GetScreen().Text(row, column, length);
  }
  // A row of the current screen without its trailing blanks.
  std::string Row(int row) const { return RowOf(console.GetScreen(), row); }
  static std::string RowOf(const Screen& screen, int row) { return Trimmed(screen.RowText(row)); }
  static std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // Queues a reply and Enter, remembering where its keys begin, so that a
  // test can look at the screen as it stood when the reply was asked for.
  WriterFixture& Reply(const std::string& text = {}) {
    reply_starts.push_back(keys_queued);
    keys.Line(text);
    keys_queued += text.size() + 1;
    return *this;
  }
  WriterFixture& Replies(std::initializer_list<std::string> replies) {
    for (const std::string& reply : replies) Reply(reply);
    return *this;
  }
  // The screen at the wait for the first key of reply `index` (0-based).
  const Screen& AtReply(std::size_t index) const {
    return keys.Snapshots().at(reply_starts.at(index));
  }

  // Puts the shipped KVTW.MNU into the folder, for running the program.
  void InstallMenuFile() const {
    std::filesystem::copy_file(std::filesystem::path(KV_DATA_DIR) / "KVTW.MNU",
                               folder.Path() / "KVTW.MNU");
  }
  // Runs the whole program until it hands over (the hand-over it made) or
  // the script runs out (none).
  std::optional<HandedOver> Run() {
    try {
      RunWriterProgram(program, folder.Path().string());
    } catch (const HandedOver& handed) {
      return handed;
    } catch (const ScriptExhausted&) {
    }
    return std::nullopt;
  }
  // The shipped menu text by line, line k at index k - 1.
  static std::vector<std::string> MenuLines() {
    std::ifstream in(std::filesystem::path(KV_DATA_DIR) / "KVTW.MNU", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // The first screen kept at a wait for a key on which `row` holds `text`
  // from `column`.
  const Screen* FirstScreenWith(int row, int column, const std::string& text) const {
    for (const Screen& screen : keys.Snapshots()) {
      if (screen.Text(row, column, static_cast<int>(text.size())) == text) return &screen;
    }
    return nullptr;
  }

  TempFolder folder;
  ScriptedBackend keys;
  Console console;
  std::unique_ptr<FileLayer> files;
  FixedClock clock;
  ScriptedRandom random;
  RecordingHandOver hand_over;
  WriterProgram program;
  std::vector<std::size_t> reply_starts;
  std::size_t keys_queued = 0;
};

}  // namespace kv::testing
