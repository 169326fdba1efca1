// The block every hand-over test sends, shared by the tests and the child
// program they start. Identity and "shell" are set so that a real
// launcher, should one ever be reached, leaves at once.
#pragma once

#include <string>

#include "handover/handover_block.h"

namespace kv::testing {

inline HandOverBlock SentBlock() {
  HandOverBlock block;
  block.launcher_line1 = "Ann; Lee = \"x\"";
  block.launcher_line2 = std::string("Hill\r\nSchool\0\xC4", 15);
  block.skip_flag = "Skip";
  block.mode_word = "FULLGAME";
  block.file_hand_over = "/tmp/with blank/HIST.FIL";
  block.sound_flag = "N";
  block.normal_foreground = 15;
  block.normal_background = 4;
  block.printer = "|cat >> out";
  block.return_to = "shell";
  block.extra["%odd=name;"] = "value";
  return block;
}

}  // namespace kv::testing
