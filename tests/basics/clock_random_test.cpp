/*
 * Checks the clock texts and the random draws against fixed inputs, so that expected values can be
 * exact. Time cases go through a fixed clock; the system clock is held only to ranges and text
 * shapes, since its value differs from run to run. Draws come from a seeded source for spread and
 * repeatability, or from a scripted one where a test must know each draw before it is mapped to a
 * slot or choice.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "basics/clock.h"
#include "basics/random.h"

namespace kv {
namespace {

struct ClockCase {
  TimeOfDay now;
  const char* date;
  const char* time;
  double seconds;
};

class ClockTextTest : public testing::TestWithParam<ClockCase> {};

TEST_P(ClockTextTest, WritesDateTimeAndSecondsSinceMidnight) {
  const ClockCase& c = GetParam();
  const FixedClock clock(c.now);
  EXPECT_EQ(DateText(clock), c.date);
  EXPECT_EQ(TimeText(clock), c.time);
  EXPECT_DOUBLE_EQ(SecondsSinceMidnight(clock), c.seconds);
}

// The time text cuts the fraction off instead of rounding, so 59.999 shows as 59, while the
// seconds value keeps it: 9 * 3600 + 5 * 60 + 4.75 = 32704.75. The year 987 is padded to four
// digits.
INSTANTIATE_TEST_SUITE_P(
    FixedTimes, ClockTextTest,
    testing::Values(
        ClockCase{{2024, 3, 7, 9, 5, 4.75}, "03-07-2024", "09:05:04", 32704.75},
        ClockCase{{1999, 12, 31, 23, 59, 59.999}, "12-31-1999", "23:59:59", 86399.999},
        ClockCase{{2000, 1, 1, 0, 0, 0}, "01-01-2000", "00:00:00", 0},
        ClockCase{{987, 10, 9, 13, 0, 0.5}, "10-09-0987", "13:00:00", 46800.5}));

TEST(SystemClockTest, GivesALocalTimeThatTheTextsCanShow) {
  const SystemClock clock;
  const TimeOfDay t = clock.Now();
  EXPECT_GE(t.month, 1);
  EXPECT_LE(t.month, 12);
  EXPECT_GE(t.day, 1);
  EXPECT_LE(t.day, 31);
  EXPECT_GE(t.hour, 0);
  EXPECT_LE(t.hour, 23);
  EXPECT_GE(t.second, 0);
  // Leaves room for a leap second, 60 and a fraction; the bound 86401 below allows for the same.
  EXPECT_LT(t.second, 61);
  const std::string date = DateText(clock);
  ASSERT_EQ(date.size(), 10u);
  EXPECT_EQ(date[2], '-');
  EXPECT_EQ(date[5], '-');
  ASSERT_EQ(TimeText(clock).size(), 8u);
  const double seconds = SecondsSinceMidnight(clock);
  EXPECT_GE(seconds, 0);
  EXPECT_LT(seconds, 86401);
}

TEST(SeededRandomTest, DrawsFromZeroToBelowOne) {
  SeededRandom random(12345.67);
  double sum = 0;
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    const double r = random.Random();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    sum += r;
  }
  // The seed is fixed, so this result repeats from run to run.
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(SeededRandomTest, TheSameSeedGivesTheSameSequence) {
  SeededRandom a(32704.75);
  SeededRandom b(32704.75);
  // Differs by only 0.01, so the fraction of a seed must count too.
  SeededRandom other(32704.76);
  std::vector<double> first, again, different;
  for (int i = 0; i < 20; ++i) {
    first.push_back(a.Random());
    again.push_back(b.Random());
    different.push_back(other.Random());
  }
  EXPECT_EQ(first, again);
  EXPECT_NE(first, different);
  // Seeding again restarts the sequence.
  a.SeedRandom(32704.75);
  EXPECT_EQ(a.Random(), first[0]);
}

TEST(ScriptedRandomTest, CyclesItsDrawsAndRecordsTheSeed) {
  ScriptedRandom random({0.25, 0.5});
  // Queued draws go after those given at construction; the fourth draw then starts again at 0.25.
  random.Queue(0.75);
  std::vector<double> drawn;
  for (int i = 0; i < 5; ++i) drawn.push_back(random.Random());
  EXPECT_EQ(drawn, (std::vector<double>{0.25, 0.5, 0.75, 0.25, 0.5}));
  EXPECT_EQ(random.DrawsTaken(), 5);
  random.SeedRandom(100.5);
  EXPECT_EQ(random.LastSeed(), 100.5);

  // With nothing scripted each draw is 0, and still counts as taken.
  ScriptedRandom empty;
  EXPECT_EQ(empty.Random(), 0.0);
  EXPECT_EQ(empty.Random(), 0.0);
  EXPECT_EQ(empty.DrawsTaken(), 2);
}

struct DrawCase {
  double r;
  int n;
  int slot;    // DrawSlot
  int choice;  // DrawChoice
};

class DrawTest : public testing::TestWithParam<DrawCase> {};

TEST_P(DrawTest, MapsTheDrawOntoOneToN) {
  const DrawCase& c = GetParam();
  ScriptedRandom random({c.r, c.r});
  EXPECT_EQ(DrawSlot(random, c.n), c.slot) << "r " << c.r << " n " << c.n;
  EXPECT_EQ(DrawChoice(random, c.n), c.choice) << "r " << c.r << " n " << c.n;
}

// For n = 5 the slots change at 0.125 and 0.875, where r * 4 rounds up to the next whole number;
// the choices change at multiples of 0.2.
INSTANTIATE_TEST_SUITE_P(
    Draws, DrawTest,
    testing::Values(DrawCase{0.0, 5, 1, 1}, DrawCase{0.124, 5, 1, 1}, DrawCase{0.125, 5, 2, 1},
                    DrawCase{0.2, 5, 2, 2}, DrawCase{0.5, 5, 3, 3}, DrawCase{0.874, 5, 4, 5},
                    DrawCase{0.875, 5, 5, 5}, DrawCase{0.999, 5, 5, 5}, DrawCase{0.999, 200, 200, 200},
                    DrawCase{0.0, 1, 1, 1}, DrawCase{0.999, 1, 1, 1},
                    // no slots at all, or a draw outside [0, 1): still a slot in 1..n
                    DrawCase{0.9, 0, 1, 1}, DrawCase{0.5, -3, 1, 1}, DrawCase{1.0, 5, 5, 5},
                    DrawCase{-0.5, 5, 1, 1}));

TEST(DrawSlotTest, TheTwoEndSlotsAreHalfAsLikely) {
  // Evenly spread draws stand for a uniform r.
  ScriptedRandom random;
  constexpr int kDraws = 1000;
  // Midpoints from 0.0005 to 0.9995 keep every draw off a boundary such as 0.125, so the counts
  // are exact.
  for (int i = 0; i < kDraws; ++i) random.Queue((i + 0.5) / kDraws);
  std::map<int, int> slots, choices;
  for (int i = 0; i < kDraws; ++i) ++slots[DrawSlot(random, 5)];
  // The source has come round to its first draw, so the choices are made from the same 1000
  // values.
  for (int i = 0; i < kDraws; ++i) ++choices[DrawChoice(random, 5)];
  EXPECT_EQ(slots, (std::map<int, int>{{1, 125}, {2, 250}, {3, 250}, {4, 250}, {5, 125}}));
  EXPECT_EQ(choices, (std::map<int, int>{{1, 200}, {2, 200}, {3, 200}, {4, 200}, {5, 200}}));
}

TEST(DrawSlotTest, ASeededSourceReachesEverySlot) {
  SeededRandom random(1.0);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int slot = DrawSlot(random, 7);
    ASSERT_GE(slot, 1);
    ASSERT_LE(slot, 7);
    seen.insert(slot);
  }
  EXPECT_EQ(seen.size(), 7u);
}

}  // namespace
}  // namespace kv
