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

// What a learner's reply decides at a prompt that can end things: go on,
// or stop here (BYE, or the review's 200th response).
enum class GoOnOrStop { GoOn, Stop };

struct PoolSlot {
  int item_number = 0;   // the item in the bank, 1-based
  int repeat_count = 0;  // right answers still owed from the missed queue
  bool operator==(const PoolSlot&) const = default;
};

struct ReviewProgram;
struct QuestionPoolPeer;

// QuestionPool: slots 1..PoolSize; the last MissedCount slots are the
// missed queue, oldest first, the slots before them the fresh part. Only
// the pool rules (question_pool.h) change it; everything else reads it.
class QuestionPool {
 public:
  int PoolSize() const { return static_cast<int>(slots_.size()); }
  int MissedCount() const { return missed_count_; }
  const PoolSlot& Slot(int slot) const { return slots_.at(slot - 1); }
  const std::vector<PoolSlot>& Slots() const { return slots_; }
  bool Holds(int slot) const { return slot >= 1 && slot <= PoolSize(); }
  bool InMissedQueue(int slot) const { return Holds(slot) && slot > PoolSize() - missed_count_; }

 private:
  friend void FillPool(QuestionPool& pool, int item_count);
  friend void EmptyMissedQueue(QuestionPool& pool);
  friend void RetireQuestion(QuestionPool& pool, int slot);
  friend void RemoveQuestion(QuestionPool& pool, int slot);
  friend void RequeueQuestion(ReviewProgram& program);
  friend void RepeatOrRetire(ReviewProgram& program);
  friend void RetireWrongInTest(ReviewProgram& program);
  // The tests' set-up of slots no review reaches directly; defined by the
  // tests alone.
  friend struct QuestionPoolPeer;

  // Retires the slot and puts the question into the last place again.
  void MoveToEnd(int slot, PoolSlot moved);

  std::vector<PoolSlot> slots_;
  int missed_count_ = 0;
};

struct Credit;
struct ReviewSettings;
struct ReviewTallyPeer;

// The score trail and the test's pass and item trails: one entry per
// response, 0..202.
using ResponseTrail = std::array<float, kMaxResponses + 3>;

// ReviewTally: the counters and scores of the running review; they stay
// valid after it for the records and reports. Only the scoring functions
// (scoring.h) change it; everything else reads it.
class ReviewTally {
 public:
  int ResponseCount() const { return response_count_; }
  int RightCount() const { return right_count_; }
  int WrongCount() const { return wrong_count_; }
  int PassCount() const { return pass_count_; }
  int ReviewSize() const { return review_size_; }
  int PresentedCount() const { return presented_count_; }
  int RepeatDrawCount() const { return repeat_draw_count_; }
  int PercentRight() const { return percent_right_; }  // %RT
  int ScorePercent() const { return score_percent_; }  // %SC
  const ResponseTrail& ScoreTrail() const { return score_trail_; }
  const ResponseTrail& PassTrail() const { return pass_trail_; }
  const ResponseTrail& ItemTrail() const { return item_trail_; }
  int TouristCount() const { return tourist_count_; }
  float PupilSum() const { return pupil_sum_; }
  float StudentSum() const { return student_sum_; }
  int ThinkingBar() const { return thinking_bar_; }
  int PassNumber() const { return pass_number_; }

 private:
  friend void ResetTally(ReviewTally& tally, int judgment_level);
  friend void ResetCreditsAndPercents(ReviewTally& tally);
  friend void SetReviewSize(ReviewTally& tally, int review_size);
  friend void CountPresented(ReviewTally& tally);
  friend void UncountPresented(ReviewTally& tally);
  friend void CountRepeatDraw(ReviewTally& tally);
  friend void CountPass(ReviewTally& tally);
  friend void StartNextTestPass(ReviewTally& tally);
  friend void CreditThinking(ReviewTally& tally, const Credit& credit);
  friend void SetThinkingBar(ReviewTally& tally, int thinking_bar);
  friend void TallyResponse(ReviewTally& tally, const ReviewSettings& settings, bool right,
                            int item_number);
  friend void UpdateScorePercent(ReviewTally& tally, bool test);
  // The tests' set-up of figures no review reaches directly; defined by
  // the tests alone.
  friend struct ReviewTallyPeer;

  int response_count_ = 0;
  int right_count_ = 0;
  int wrong_count_ = 0;
  int pass_count_ = 0;
  int review_size_ = 0;
  int presented_count_ = 0;  // drawn and not sent back; the number before the stem
  int repeat_draw_count_ = 0;  // draws from the missed queue (CRAM, PRACTICE)
  int percent_right_ = 0;
  int score_percent_ = 0;
  ResponseTrail score_trail_{};  // entry 0: the judgment level
  ResponseTrail pass_trail_{};
  ResponseTrail item_trail_{};
  int tourist_count_ = 0;
  float pupil_sum_ = 0;
  float student_sum_ = 0;
  int thinking_bar_ = 40;
  int pass_number_ = 1;  // TEST: after 9 comes 0
};

enum class AnswerStyle { Student, Scholar, Scientist, Pupil, Tourist };

// What a reply leads to; internal values, never typed text. ReviewOver:
// the learner stopped at the end screen, so the review ends at once.
enum class ReviewOutcome { Retry, OpenOptions, AskAgain, StyleChanged, Finished, ReviewOver };

// The option printer's bookkeeping for the current question (1-based).
struct OptionLayout {
  int options_printed = 0;
  int option_rows_printed = 0;  // the rows below the stem the options fill
  // Where option k starts below the stem and how many rows it takes, so
  // that it can be marked or erased where it stands.
  std::array<int, kMaxOptions + 2> option_row_offset{};
  std::array<int, kMaxOptions + 2> option_rows{};
};

// The question in hand: one at a time.
struct CurrentQuestion {
  int item_number = 0;
  int slot = 0;
  int repeat_count = 0;
  bool from_missed_queue = false;  // drawn from the missed queue, not a fresh slot
  AnswerStyle style = AnswerStyle::Student;
  bool options_open = false;       // the options are on the screen
  int stem_end_row = 7;            // the row the stem ends on; the options follow it
  int scroll_up = 0;               // rows the screen scrolled up, the style label with it
  std::array<bool, kMaxOptions + 2> falsified_mark{};  // option k was falsified: it is erased
  int tries_left = 0;              // the falsifying picks still to make
  bool alternative_added = false;  // the unused wording of the right answer is an option too
  std::string reply;
  // When the question was drawn and the credits the tally held then: the
  // answer log's seconds and credit of the answer (answer_log.h).
  double drawn_seconds = 0;
  int tourist_at_draw = 0;
  float pupil_at_draw = 0, student_at_draw = 0;
};

struct ReviewState {
  QuestionPool pool;
  CurrentQuestion question;
  OptionPresentation options;
  OptionLayout layout;
  KeyTermHits hits;
  // 1 when the question in hand was left unfinished (BYE at one of its
  // prompts), so that the counts of the end screen and the records leave it out.
  int question_open = 0;
  int passed_in_this_pass = 0;    // test questions passed, to come back in the next pass
  bool screen_saved = false;      // the saved screen image must be dropped when the review stops
  std::string continue_reply;     // the last reply at a continue prompt
};

}  // namespace kv
