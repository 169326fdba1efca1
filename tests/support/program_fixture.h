// One program of the system on everything a test can control: a scripted
// console, a fresh temporary folder that is the current folder with the
// real disk file layer over it, a fixed clock, scripted random draws and a
// hand-over that records instead of starting another program. `Program` is
// a program's state built on ProgramContext (its constructor takes the
// console, files, clock, random numbers, hand-over and block).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "basics/clock.h"
#include "console/console.h"
#include "basics/file_layer.h"
#include "basics/random.h"
#include "console/scripted_backend.h"
#include "console/screen.h"
#include "handover/hand_over.h"
#include "handover/handover_block.h"
#include "support/screen_rows.h"
#include "support/temp_folder.h"
#include "support/test_block.h"

namespace kv::testing {

// The time of day every program fixture's clock shows.
inline constexpr TimeOfDay kFixtureTime{2026, 12, 20, 10, 30, 15.25};

template <class Program, class Random = ScriptedRandom>
struct ProgramFixture {
  // `file_layer` is the disk under the temporary folder unless a test
  // brings a layer of its own.
  explicit ProgramFixture(HandOverBlock block = TestBlock(),
                          std::unique_ptr<FileLayer> file_layer = MakeDiskFileLayer())
      : console(keys),
        files(std::move(file_layer)),
        clock(kFixtureTime),
        program(console, *files, clock, random, hand_over, std::move(block)) {}

  ProgramFixture(const ProgramFixture&) = delete;
  ProgramFixture& operator=(const ProgramFixture&) = delete;

  const Screen& GetScreen() const { return console.GetScreen(); }
  // The text at a row and column of the current screen (cp437 bytes).
  std::string At(int row, int column, int length) const { return GetScreen().Text(row, column, length); }
  // A row of the current screen, the blanks at its end cut.
  std::string Row(int row) const { return TrimmedRow(GetScreen(), row); }

  // Made first and removed last: every file the program touches lies in it.
  TempFolder folder{TempFolder::Current::Enter};
  ScriptedBackend keys;
  Console console;
  std::unique_ptr<FileLayer> files;
  FixedClock clock;
  Random random;
  RecordingHandOver hand_over;
  Program program;
};

}  // namespace kv::testing
