// A write and edit program on a scripted console in a fresh temporary
// folder, with the whole screen as the view, as the main menu hands it to
// a task, and a clock at 09:05:03 on 03-04-2026.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/program_fixture.h"
#include "writer/menu/writer_start.h"
#include "writer/state/task_outcome.h"
#include "writer/state/writer_program.h"

namespace kv::testing {

struct WriterFixture : ProgramFixture<WriterProgram> {
  explicit WriterFixture(HandOverBlock block = TestBlock(),
                         std::unique_ptr<FileLayer> file_layer = MakeDiskFileLayer())
      : ProgramFixture<WriterProgram>(std::move(block), std::move(file_layer)) {
    clock.Set(TimeOfDay{2026, 3, 4, 9, 5, 3.75});
    console.SetView(1, 24);
    console.ClearView();
  }

  static std::string RowOf(const Screen& screen, int row) { return TrimmedRow(screen, row); }
  // What the last task or step run through the fixture decided, and
  // whether it left the task.
  TaskOutcome outcome = TaskOutcome::kGoOn;
  bool Left() const { return outcome == TaskOutcome::kLeave; }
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

  std::vector<std::size_t> reply_starts;
  std::size_t keys_queued = 0;
};

}  // namespace kv::testing
