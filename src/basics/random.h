// Random numbers: uniform draws from [0, 1), seedable, and a scripted
// source for tests that must force a draw.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace kv {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A real number uniformly drawn from 0 (inclusive) to 1 (exclusive).
  virtual double Random() = 0;
  // Restarts the sequence from a seed (seconds since midnight at start).
  virtual void SeedRandom(double seconds) = 0;
};

class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(double seed = 0) { SeedRandom(seed); }
  double Random() override;
  void SeedRandom(double seconds) override;

 private:
  std::mt19937_64 engine_;
};

// Returns the queued draws in order; when they run out it starts again
// from the first (an empty script always draws 0).
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<double> draws = {}) : draws_(std::move(draws)) {}
  double Random() override;
  void SeedRandom(double seconds) override { last_seed_ = seconds; }
  void Queue(double draw) { draws_.push_back(draw); }
  double LastSeed() const { return last_seed_; }
  int DrawsTaken() const { return taken_; }

 private:
  std::vector<double> draws_;
  std::size_t next_ = 0;
  int taken_ = 0;
  double last_seed_ = -1;
};

// INT(r * (n - 1) + 1.5): one of n slots, the two ends half as likely.
int DrawSlot(RandomSource& random, int n);
// INT(r * n + 1): a plain choice of 1..n.
int DrawChoice(RandomSource& random, int n);

}  // namespace kv
