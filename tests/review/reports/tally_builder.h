// Tallies for tests, built the way a review builds them: every right or
// wrong answer goes through TallyResponse, and a pass is counted as the
// question loop counts it, so the trails, PercentRight and ScorePercent
// are the engine's own.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "review/state/review_state.h"
#include "review/engine/scoring.h"
#include "review/state/review_program.h"

namespace kv {

// Figures a test sets outright where a review would reach them only after
// many steps; the tally names this struct its friend for the tests alone.
struct ReviewTallyPeer {
  static void SetPresentedCount(ReviewTally& tally, int count) { tally.presented_count_ = count; }
  static void SetWrongCount(ReviewTally& tally, int count) { tally.wrong_count_ = count; }
  static void SetScorePercent(ReviewTally& tally, int percent) { tally.score_percent_ = percent; }
  static void SetPassNumber(ReviewTally& tally, int pass) { tally.pass_number_ = pass; }
  // TouristCount, PupilSum and StudentSum as given.
  static void SetCredits(ReviewTally& tally, int tourist, float pupil, float student) {
    tally.tourist_count_ = tourist;
    tally.pupil_sum_ = pupil;
    tally.student_sum_ = student;
  }
};

}  // namespace kv

namespace kv::testing {

using Peer = ReviewTallyPeer;

// The settings the scoring reads: the review mode and the judgment level.
inline ReviewSettings ScoringSettings(ReviewMode mode, int level) {
  ReviewSettings settings;
  settings.review_mode = mode;
  settings.judgment_level = level;
  return settings;
}

// A tally as a review starts it: the score trail and ScorePercent at the
// judgment level, and the review's size.
inline ReviewTally StartingTally(const ReviewSettings& settings, int review_size = 0) {
  ReviewTally tally;
  ResetTally(tally, settings.judgment_level);
  SetReviewSize(tally, review_size);
  return tally;
}

// Replays `answers` onto `tally`: 'R' right, 'W' wrong, 'P' a pass. For a
// TEST, `passes` holds the pass digit of each answer and `items` its item
// number (both by the answer's place; either may be left empty).
inline void ReplayAnswers(ReviewTally& tally, const ReviewSettings& settings,
                          std::string_view answers, std::string_view passes = {},
                          const std::vector<int>& items = {}) {
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (answers[i] == 'P') {
      CountPass(tally);
      continue;
    }
    if (i < passes.size()) Peer::SetPassNumber(tally, passes[i] - '0');
    const int item = i < items.size() ? items[i] : 0;
    TallyResponse(tally, settings, answers[i] == 'R', item);
  }
}

// A tally started at the settings' level with `answers` replayed.
inline ReviewTally TallyOf(const ReviewSettings& settings, std::string_view answers,
                           std::string_view passes = {}, const std::vector<int>& items = {}) {
  ReviewTally tally = StartingTally(settings);
  ReplayAnswers(tally, settings, answers, passes, items);
  return tally;
}

}  // namespace kv::testing
