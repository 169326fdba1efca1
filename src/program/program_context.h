// What every program of the system runs on: the console, the files, the
// clock, the random numbers, the hand-over with its block, the printer and
// the text space. The review program and the write and edit program each
// build their own state on top of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "basics/clock.h"
#include "console/console.h"
#include "basics/file_layer.h"
#include "basics/random.h"
#include "console/report_sink.h"
#include "basics/text_space.h"
#include "handover/hand_over.h"
#include "handover/handover_block.h"

namespace kv {

// The environment variable that fixes the seed of the random numbers, so
// that a run can be repeated screen for screen (a testing aid).
inline constexpr const char* kRandomSeedVariable = "KV_RANDOM_SEED";

// The seed a value of KV_RANDOM_SEED names: none for a missing or empty
// value; throws std::invalid_argument for anything but a number.
std::optional<double> ParseRandomSeed(const char* value);
// The same for the variable as the running program sees it.
std::optional<double> FixedSeedFromEnvironment();

struct ProgramContext {
  ProgramContext(Console& console_in, FileLayer& files_in, const Clock& clock_in,
                 RandomSource& random_in, HandOver& hand_over_in, HandOverBlock block_in);

  Console& console;
  FileLayer& files;
  const Clock& clock;
  RandomSource& random;
  HandOver& hand_over;

  HandOverBlock block;
  PrinterSetting printer;  // the block's printer, else LPT1.PRN
  TextSpace text_space;
  std::optional<double> fixed_seed;  // set: every run draws the same numbers

  // Seeds the random numbers once at start: from the time of day, so that
  // every run draws a different sequence, or from the fixed seed.
  void SeedRandomAtStart();
  // Normal text after reverse video.
  void NormalColors() { console.SetColors(block.normal_foreground, block.normal_background); }
  // Text in reverse video (black on white) at the cursor, or from `row` and
  // `column`; the text after it is normal again.
  void PutReverse(std::string_view text) {
    console.SetColors(0, 7);
    console.PutText(text);
    NormalColors();
  }
  void PutReverse(int row, int column, std::string_view text) {
    console.MoveCursor(row, column);
    PutReverse(text);
  }
};

}  // namespace kv
