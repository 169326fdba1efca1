/*
 * Builds the state a program runs on and settles its random seed: the environment text is read
 * strictly, and a caller that wants it honoured stores the result in fixed_seed before seeding.
 */
#include "program/program_context.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace kv {

std::optional<double> ParseRandomSeed(const char* value) {
  if (value == nullptr || *value == '\0') return std::nullopt;
  char* end = nullptr;
  // strtod sets errno only on failure, so an old ERANGE would otherwise refuse a good seed.
  errno = 0;
  const double seed = std::strtod(value, &end);
  if (end == value || *end != '\0' || errno == ERANGE || !std::isfinite(seed)) {
    throw std::invalid_argument(std::string(kRandomSeedVariable) + " is not a number: " + value);
  }
  return seed;
}

std::optional<double> FixedSeedFromEnvironment() {
  return ParseRandomSeed(std::getenv(kRandomSeedVariable));
}

ProgramContext::ProgramContext(Console& console_in, FileLayer& files_in, const Clock& clock_in,
                               RandomSource& random_in, HandOver& hand_over_in,
                               HandOverBlock block_in)
    : console(console_in),
      files(files_in),
      clock(clock_in),
      random(random_in),
      hand_over(hand_over_in),
      block(std::move(block_in)) {
  // Reads the member, as block_in has been moved from.
  printer.target = block.printer.empty() ? "LPT1.PRN" : block.printer;
}

void ProgramContext::SeedRandomAtStart() {
  // Tests presence, not value, so a fixed seed of 0 counts.
  random.SeedRandom(fixed_seed ? *fixed_seed : SecondsSinceMidnight(clock));
}

}  // namespace kv
