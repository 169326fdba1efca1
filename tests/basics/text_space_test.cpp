#include <gtest/gtest.h>

#include "basics/text_space.h"

namespace kv {
namespace {

constexpr std::int64_t kShownAtMost = 9'999'999;  // fits "#######"

struct FreeMemoryCase {
  std::int64_t budget;
  std::int64_t memory_available;
  std::size_t taken;
  std::int64_t free_text_space;
  std::int64_t free_memory;
};

class FreeMemoryTest : public testing::TestWithParam<FreeMemoryCase> {};

TEST_P(FreeMemoryTest, FallsAsTextsAreStoredWithinItsDisplayBounds) {
  const FreeMemoryCase& c = GetParam();
  TextSpace space(c.budget, c.memory_available);
  space.Take(c.taken);
  EXPECT_EQ(space.FreeTextSpace(), c.free_text_space);
  EXPECT_EQ(space.FreeMemory(), c.free_memory);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreeMemoryTest,
    testing::Values(
        FreeMemoryCase{100000, 2'000'000, 0, 100000, 2'000'000},
        FreeMemoryCase{100000, 2'000'000, 500'000, 0, 1'500'000},
        // plenty of memory is shown as the largest figure that fits
        FreeMemoryCase{5000, 50'000'000, 0, 5000, kShownAtMost},
        FreeMemoryCase{kTextSpaceBudget, 50'000'000, 45'000'000, 0, 5'000'000},
        // little memory is never shown below the free text space
        FreeMemoryCase{5000, 3000, 0, 5000, 5000},
        FreeMemoryCase{5000, 3000, 4500, 500, 500},
        FreeMemoryCase{5000, 0, 9000, 0, 0}));

TEST(TextSpaceTest, GivenTextsBackRaiseItAgain) {
  TextSpace space(100000, 2'000'000);
  space.Take(600'000);
  space.Give(100'000);
  EXPECT_EQ(space.FreeMemory(), 1'500'000);
  space.Reset();
  EXPECT_EQ(space.FreeMemory(), 2'000'000);
}

// With the budgets the programs start with, both figures of the loading
// screens fall with every byte stored, however much memory the system has.
TEST(TextSpaceTest, FiguresOfTheProgramsFallAsTextsAreStored) {
  TextSpace space;
  const std::int64_t memory = space.FreeMemory();
  const std::int64_t text = space.FreeTextSpace();
  EXPECT_LE(memory, kShownAtMost);
  EXPECT_LE(text, kShownAtMost);
  space.Take(250'000);
  EXPECT_EQ(space.FreeTextSpace(), text - 250'000);
  EXPECT_LT(space.FreeMemory(), memory);
  EXPECT_GE(space.FreeMemory(), space.FreeTextSpace());
}

TEST(TextSpaceTest, ReadsTheSystemOnceAndStaysInBounds) {
  TextSpace space(5000);
  const std::int64_t first = space.FreeMemory();
  EXPECT_GE(first, space.FreeTextSpace());
  EXPECT_LE(first, kShownAtMost);
  EXPECT_EQ(space.FreeMemory(), first);
  space.Take(4500);
  EXPECT_GE(space.FreeMemory(), 500);
  EXPECT_LE(space.FreeMemory(), first);
}

}  // namespace
}  // namespace kv
