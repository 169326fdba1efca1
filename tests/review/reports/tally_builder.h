// Tallies for tests, built the way a review builds them: every right or
// wrong answer goes through TallyResponse, and a pass is counted as the
// question loop counts it, so the trails, PercentRight and ScorePercent
// are the engine's own.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "review/engine/review_state.h"
#include "review/engine/scoring.h"
#include "review/review_program.h"

namespace kv::testing {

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
  tally.score_trail[0] = static_cast<float>(settings.judgment_level);
  tally.score_percent = settings.judgment_level;
  tally.review_size = review_size;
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
      ++tally.pass_count;
      continue;
    }
    if (i < passes.size()) tally.pass_number = passes[i] - '0';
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
