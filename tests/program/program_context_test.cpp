// The program context's seed: the time of day, or the fixed seed that the
// environment names for repeatable runs.
#include "program/program_context.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "support/program_fixture.h"

namespace kv {
namespace {

TEST(ProgramContext, SeedsFromTheTimeOfDayUnlessASeedIsFixed) {
  struct Case {
    std::optional<double> fixed_seed;
    double seed;
  };
  const Case cases[] = {
      {std::nullopt, 10 * 3600 + 30 * 60 + 15.25},
      {7, 7},
      {0, 0},  // a seed of 0 is a seed like any other
  };
  for (const Case& c : cases) {
    testing::ProgramFixture<ProgramContext> f(HandOverBlock{});
    f.program.fixed_seed = c.fixed_seed;
    f.program.SeedRandomAtStart();
    EXPECT_EQ(f.random.LastSeed(), c.seed);
  }
}

TEST(ProgramContext, ReadsTheSeedVariableAsANumber) {
  struct Case {
    const char* value;
    std::optional<double> seed;
  };
  const Case cases[] = {
      {nullptr, std::nullopt}, {"", std::nullopt}, {"42", 42}, {"0.25", 0.25}, {"-7", -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    EXPECT_EQ(ParseRandomSeed(c.value), c.seed);
  }
  for (const char* value : {"abc", "12x", "4 2", "nan", "inf", "1e999"}) {
    SCOPED_TRACE(value);
    EXPECT_THROW(ParseRandomSeed(value), std::invalid_argument);
  }
}

}  // namespace
}  // namespace kv
