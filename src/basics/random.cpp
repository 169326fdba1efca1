#include "basics/random.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace kv {

double SeededRandom::Random() {
  // The top 53 bits make a double in [0, 1); 1.0 can never come out.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void SeededRandom::SeedRandom(double seconds) {
  engine_.seed(std::bit_cast<std::uint64_t>(seconds));
}

double ScriptedRandom::Random() {
  ++taken_;
  if (draws_.empty()) return 0;
  if (next_ >= draws_.size()) next_ = 0;
  return draws_[next_++];
}

namespace {

// INT(x) kept inside 1..n; n below 1 still gives 1, and a draw outside
// [0, 1) cannot name a slot that does not exist.
int WholeChoice(double x, int n) {
  const int last = std::max(n, 1);
  if (!(x >= 1)) return 1;  // also NaN
  if (x >= last) return last;
  return static_cast<int>(std::floor(x));
}

}  // namespace

int DrawSlot(RandomSource& random, int n) {
  const double r = random.Random();
  return WholeChoice(r * (n - 1.0) + 1.5, n);
}

int DrawChoice(RandomSource& random, int n) {
  const double r = random.Random();
  return WholeChoice(r * n + 1.0, n);
}

}  // namespace kv
