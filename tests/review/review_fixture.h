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
#include "fixture_basics.h"
#include "handover/hand_over.h"
#include "review/review_program.h"

namespace kv::testing {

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
