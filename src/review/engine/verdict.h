// What a judge of the answering styles makes of one reply: right, wrong, a
// pass or no verdict yet, the credit to the levels of thinking, and where
// the question goes on without a verdict. The judges return it; the
// question loop applies it through the scoring and the pool rules.
#pragma once

#include "review/engine/review_state.h"

namespace kv {

enum class ThinkingLevel { Tourist = 0, Pupil = 1, Student = 2 };

// Credits to the levels of thinking: whole Tourist points, Pupil and
// Student points in steps of 0.5.
struct Credit {
  int tourist = 0;    // to TouristCount
  float pupil = 0;    // to PupilSum
  float student = 0;  // to StudentSum
  bool operator==(const Credit&) const = default;
};

constexpr Credit CreditTo(ThinkingLevel level, float points) {
  Credit credit;
  switch (level) {
    case ThinkingLevel::Tourist: credit.tourist = static_cast<int>(points); break;
    case ThinkingLevel::Pupil: credit.pupil = points; break;
    case ThinkingLevel::Student: credit.student = points; break;
  }
  return credit;
}

constexpr Credit operator+(const Credit& a, const Credit& b) {
  return Credit{a.tourist + b.tourist, a.pupil + b.pupil, a.student + b.student};
}

struct Verdict {
  enum class Kind { None, Right, Wrong, Pass };
  Kind kind = Kind::None;
  Credit credit;
  // Without a verdict: Retry, OpenOptions, AskAgain or StyleChanged.
  ReviewOutcome next = ReviewOutcome::AskAgain;
  bool operator==(const Verdict&) const = default;

  static constexpr Verdict Right(Credit credit = {}) { return {Kind::Right, credit, ReviewOutcome::Finished}; }
  static constexpr Verdict Wrong(Credit credit = {}) { return {Kind::Wrong, credit, ReviewOutcome::Finished}; }
  static constexpr Verdict Pass() { return {Kind::Pass, {}, ReviewOutcome::Finished}; }
  static constexpr Verdict Undecided(ReviewOutcome next, Credit credit = {}) {
    return {Kind::None, credit, next};
  }
};

}  // namespace kv
