// The hand-over block a test program starts with: a launcher that has set
// both identity lines, in local mode with sound on.
#pragma once

#include "handover/handover_block.h"

namespace kv::testing {

inline HandOverBlock TestBlock() {
  HandOverBlock block;
  block.launcher_line1 = "Ann Lee";
  block.launcher_line2 = "Hill School";
  block.mode_word = "LOCAL";
  block.sound_flag = "Y";
  return block;
}

}  // namespace kv::testing
