// The state of one review: the pool of questions still to be mastered,
// the tally, and the current question with its options and screen rows.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "questions/answer_options.h"
#include "questions/key_term_query.h"

namespace kv {

inline constexpr int kMaxResponses = 200;

struct PoolSlot {
  int item_number = 0;   // ItemNumber: 1-based index into the bank
  int repeat_count = 0;  // RepeatCount
  bool operator==(const PoolSlot&) const = default;
};

// QuestionPool: slots 1..PoolSize (PoolSize is slots.size()); the last
// `missed_count` slots are the missed queue, oldest first.
struct QuestionPool {
  std::vector<PoolSlot> slots;
  int missed_count = 0;  // MissedCount
  int PoolSize() const { return static_cast<int>(slots.size()); }
  PoolSlot& Slot(int slot) { return slots.at(slot - 1); }
  const PoolSlot& Slot(int slot) const { return slots.at(slot - 1); }
};

// ReviewTally: the counters and scores of the running review; they stay
// valid after it for the records and reports.
struct ReviewTally {
  int response_count = 0;   // ResponseCount
  int right_count = 0;      // RightCount
  int wrong_count = 0;      // WrongCount
  int pass_count = 0;       // PassCount
  int review_size = 0;      // ReviewSize
  int presented_count = 0;  // PresentedCount
  int repeat_draw_count = 0;  // RepeatDrawCount
  int percent_right = 0;    // PercentRight (%RT)
  int score_percent = 0;    // ScorePercent (%SC)
  std::array<float, kMaxResponses + 3> score_trail{};  // ScoreTrail(0..202)
  std::array<float, kMaxResponses + 3> pass_trail{};   // PassTrail(1..202)
  std::array<float, kMaxResponses + 3> item_trail{};   // ItemTrail(1..202)
  int tourist_count = 0;    // TouristCount
  float pupil_sum = 0;      // PupilSum
  float student_sum = 0;    // StudentSum
  int thinking_bar = 40;    // ThinkingBar
  int pass_number = 1;      // PassNumber
};

enum class AnswerStyle { Student, Scholar, Scientist, Pupil, Tourist };

// What a reply leads to; internal values, never typed text.
enum class ReviewOutcome { Retry, OpenOptions, AskAgain, StyleChanged, Finished };

// The option printer's bookkeeping for the current question (1-based).
struct OptionLayout {
  int options_printed = 0;      // OptionsPrinted
  int option_rows_printed = 0;  // OptionRowsPrinted
  std::array<int, kMaxOptions + 2> option_row_offset{};  // OptionRowOffset(k)
  std::array<int, kMaxOptions + 2> option_rows{};        // OptionRows(k)
};

// CurrentQuestion: one question at a time.
struct CurrentQuestion {
  int item_number = 0;
  int slot = 0;
  int repeat_count = 0;
  bool from_missed_queue = false;  // FromMissedQueue
  AnswerStyle style = AnswerStyle::Student;
  bool options_open = false;       // OptionsOpen
  int stem_end_row = 7;            // StemEndRow
  int scroll_up = 0;               // ScrollUp
  std::array<bool, kMaxOptions + 2> falsified_mark{};  // FalsifiedMark(k)
  int tries_left = 0;              // TriesLeft
  bool alternative_added = false;  // AlternativeAdded
  std::string reply;
};

struct ReviewState {
  QuestionPool pool;
  CurrentQuestion question;
  OptionPresentation options;
  OptionLayout layout;
  KeyTermHits hits;
  int question_open = 0;          // QuestionOpen: 0, 1 or 2
  int passed_in_this_pass = 0;    // PassedInThisPass
  bool screen_saved = false;      // the saved screen image must be dropped when the review stops
  std::string continue_reply;     // the last reply at a continue prompt
  bool review_over = false;       // the end screen ended the review: unwind to RunReview
};

}  // namespace kv
