// What the write program's harnesses share: the program on a scripted
// console with a fixed clock, seeded random numbers, a hand-over that only
// records and a command runner that only records, so that no reply of the
// fuzzer ever starts a shell; and the shipped files, read from the source
// tree's data folder (KV_DATA_DIR, set for every harness).
#pragma once

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basics/clock.h"
#include "console/console.h"
#include "basics/random.h"
#include "console/scripted_backend.h"
#include "fuzz_input.h"
#include "handover/hand_over.h"
#include "handover/handover_block.h"
#include "writer/files/command_runner.h"
#include "writer/state/menu_text.h"
#include "writer/state/writer_program.h"

namespace kv::fuzz {

// A shipped file of the data folder, whole.
inline std::string ShippedFile(const std::string& name) {
  std::ifstream in(std::string(KV_DATA_DIR) + "/" + name, std::ios::binary);
  if (!in) Finding("the shipped file " + name + " is missing");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped KVTW.MNU as the program holds it.
inline MenuText ShippedMenu() { return MenuText(Lines(ShippedFile("KVTW.MNU"))); }

// Keeps the command lines it is given; runs nothing.
class RecordingRunner : public CommandRunner {
 public:
  int Run(const std::string& line) override {
    lines.push_back(line);
    return 0;
  }
  std::vector<std::string> lines;
};

// The identity lines and settings the launcher hands the program.
inline HandOverBlock WriterBlock() {
  HandOverBlock block;
  block.launcher_line1 = "Fuzz Author";
  block.launcher_line2 = "Harness Site";
  block.mode_word = "LOCAL";
  block.sound_flag = "Y";
  block.printer = "LPT1.PRN";
  block.return_to = "menu";
  return block;
}

// The write program on a scripted console over `files`, the whole screen
// as the view, as the main menu hands it to a task.
struct WriterOnScript {
  explicit WriterOnScript(FileLayer& files, HandOverBlock block = WriterBlock())
      : console(keys),
        clock(TimeOfDay{2026, 3, 4, 9, 5, 3.75}),
        program(console, files, clock, random, hand_over, std::move(block)) {
    keys.SetKeepSnapshots(false);
    program.command_runner = &runner;
    console.SetView(1, 24);
    console.ClearView();
  }
  WriterOnScript(const WriterOnScript&) = delete;
  WriterOnScript& operator=(const WriterOnScript&) = delete;

  // Queues the keys of the bytes (see KeyOf), at most `most` of them.
  void QueueKeys(std::string_view bytes, std::size_t most) {
    for (std::size_t i = 0; i < bytes.size() && i < most; ++i) {
      keys.Key(KeyOf(static_cast<unsigned char>(bytes[i])));
    }
  }

  ScriptedBackend keys;
  Console console;
  FixedClock clock;
  SeededRandom random;
  RecordingHandOver hand_over;
  RecordingRunner runner;
  WriterProgram program;
};

}  // namespace kv::fuzz
