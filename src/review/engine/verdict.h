// What a judge of the answering styles makes of one reply: right, wrong, a
// pass or no verdict yet, the credit to the levels of thinking, where the
// question goes on without a verdict, and what the screen shows of the
// reply. The judges return it; the question loop shows it and applies it
// through the scoring and the pool rules.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "review/state/review_state.h"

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

// What a REPORT reply shows below the stem. The Hits kinds print the
// options the key terms hit first, then what follows them.
enum class BelowStem {
  Nothing,
  AcceptedAnswers,       // a short-answer item's accepted answers, before its pass
  Hits,                  // the hit options alone
  HitsWrongShortAnswer,  // then the reply and the right answer below it
  HitsWrongTrueFalse,    // then the right answer over the option rows
  HitsWrongHit,          // then "Wrong Hit.  One Tourist Point."
  HitsDuplicate,         // then "Duplicate Hits"
  HitsNone,              // then "NO HIT"
};

// What the screen shows of a judged reply before its verdict is applied,
// in this order: the Tourist's marks over the open options and its guess,
// the falsified option leaving the screen or the REPORT prompt's rows
// below the stem, the bells, a refusal's beep and its message in the
// prompt area with the pause after it.
struct Showing {
  bool guess_marks = false;        // "?" over every option not falsified, then a pause
  int guess = 0;                   // the option the random guess marks, then a pause
  int falsified = 0;               // the option that leaves the screen
  BelowStem below_stem = BelowStem::Nothing;
  std::vector<std::string> lines;  // the options printed below the stem, as printed
  int rows = 0;                    // the rows they take, with what follows them
  std::string reply;               // the reply judged, under a short answer's hits
  std::string right_answer;        // "Right>" and the answer, after a wrong answer's hits
  int bells = 0;                   // rung when the sound is on
  bool beep = false;               // sounded whatever the sound setting
  std::string message;             // on row 23 at `message_column`, then `pause`
  int message_column = 0;
  int pause = 0;
  bool clear_prompt_area = false;  // rows 21 to 23 after the message
  bool operator==(const Showing&) const = default;

  // The bells of a right answer or a falsified option.
  static Showing Bells(int count) {
    Showing shown;
    shown.bells = count;
    return shown;
  }
  // A beep alone, for a letter of no option on the screen.
  static Showing Beep() {
    Showing shown;
    shown.beep = true;
    return shown;
  }
  // A refused reply: a beep and `message` at `column` of row 23 for three
  // seconds.
  static Showing Notice(std::string message, int column) {
    Showing shown;
    shown.beep = true;
    shown.message = std::move(message);
    shown.message_column = column;
    shown.pause = 3;
    return shown;
  }
  // A notice, then the prompt area cleared for the reply asked again.
  static Showing Refusal(std::string message, int column) {
    Showing shown = Notice(std::move(message), column);
    shown.clear_prompt_area = true;
    return shown;
  }
  // The REPORT prompt's rows below the stem (the lines to print are added
  // where the options are known), with `bells` after them.
  static Showing Below(BelowStem kind, int bells = 0) {
    Showing shown = Bells(bells);
    shown.below_stem = kind;
    return shown;
  }
  // A falsified option leaving the screen with three bells.
  static Showing Falsified(int option) {
    Showing shown = Bells(3);
    shown.falsified = option;
    return shown;
  }
  // The Tourist's marks over the open options, then the mark of its guess
  // (none when no option was open).
  static Showing GuessMarks(int guess) {
    Showing shown;
    shown.guess_marks = true;
    shown.guess = guess;
    return shown;
  }
};

struct Verdict {
  enum class Kind { None, Right, Wrong, Pass };
  Kind kind = Kind::None;
  Credit credit;
  // Without a verdict: Retry, OpenOptions, AskAgain or StyleChanged.
  ReviewOutcome next = ReviewOutcome::AskAgain;
  Showing show;
  bool operator==(const Verdict&) const = default;

  // The same verdict with what the screen shows of it.
  Verdict ShownAs(Showing shown) const {
    Verdict verdict = *this;
    verdict.show = std::move(shown);
    return verdict;
  }

  static constexpr Verdict Right(Credit credit = {}) { return {Kind::Right, credit, ReviewOutcome::Finished, {}}; }
  static constexpr Verdict Wrong(Credit credit = {}) { return {Kind::Wrong, credit, ReviewOutcome::Finished, {}}; }
  static constexpr Verdict Pass() { return {Kind::Pass, {}, ReviewOutcome::Finished, {}}; }
  static constexpr Verdict Undecided(ReviewOutcome next, Credit credit = {}) {
    return {Kind::None, credit, next, {}};
  }
};

}  // namespace kv
