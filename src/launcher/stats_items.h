// The item analysis of kv stats over the answers of the log: per item its
// attempts, facility, standard deviation, discrimination index (the
// correlation of the item's score with the rest of the learner's score on
// the file), discriminative efficiency, the share choosing each wrong
// answer and the median time; per file the internal consistency of its
// tests (Cronbach's alpha) and their standard error; per learner and day
// the answers, the right ones and the level of thinking reached.
// Every answer scores 1 when right and 0 otherwise (a pass is 0).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "launcher/stats_log.h"

namespace kv {

// The bounds outside which an item is flagged.
inline constexpr double kLowestFacility = 0.3;
inline constexpr double kHighestFacility = 0.7;
inline constexpr double kLowestDiscrimination = 0.25;

struct ItemStats {
  std::uint32_t key = 0;   // into the table's keys
  std::uint32_t file = 0;  // the file of its latest answer, into the table's files
  int item = 0;            // its number there
  int attempts = 0;
  double facility = 0;                   // the share right
  std::optional<double> sd;              // of the scores; with two attempts or more
  std::optional<double> discrimination;  // none when a score does not vary
  std::optional<double> efficiency;      // the index over the largest the scores allow
  double median_seconds = 0;
  std::vector<std::pair<std::uint32_t, double>> wrong_shares;  // chosen text, share of attempts; largest first
  std::vector<std::string> flags;        // why the item is flagged
};

// From each learner's first attempt at each item, or from every attempt:
// then each attempt is one score, and the rest of the learner's score
// takes each other item at the share of its attempts that were right.
// In the order of the files as the log first names them, then by number.
std::vector<ItemStats> ItemStatistics(const AnswerTable& table, bool all_attempts);

struct FileStats {
  std::uint32_t file = 0;
  int learners = 0;  // the learners who answered items of the file in tests
  int items = 0;     // the items answered in tests of the file
  std::optional<double> alpha;
  std::optional<double> standard_error;
};

// Over each learner's first TEST attempt at each item of the file (a
// learner's test score is the sum of them). When a test asks a sample of
// the file's items, alpha is estimated from the items' mean variance and
// mean covariance over the tests that asked them.
std::vector<FileStats> FileStatistics(const AnswerTable& table);

struct LearnerDay {
  std::uint32_t learner = 0;  // into the table's learners
  std::uint32_t day = 0;      // into the table's days
  int answers = 0;
  int right = 0;
  std::optional<double> level;  // the level of thinking: (2 Student + Pupil) / all points
};

// By learner, then by day.
std::vector<LearnerDay> LearnerStatistics(const AnswerTable& table);

}  // namespace kv
