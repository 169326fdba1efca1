// A review program on a scripted console in a fresh temporary folder.
#pragma once

#include "review/state/review_program.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"
#include "support/test_block.h"

namespace kv::testing {

// The review program and everything it runs on.
struct ReviewFixture : ProgramFixture<ReviewProgram> {
  using ProgramFixture::ProgramFixture;
};

}  // namespace kv::testing
