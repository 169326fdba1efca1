// The pool rules as sequences of draws and outcomes: which question comes
// next, from where, and with what repeat count.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "review/session/question_loop.h"
#include "review/engine/question_pool.h"
#include "review/shell/review_setup.h"
#include "review/review_fixture.h"

namespace kv {

// Slots with repeat counts set outright, for the rules that move them.
struct QuestionPoolPeer {
  static void SetSlots(QuestionPool& pool, std::vector<PoolSlot> slots) {
    pool.slots_ = std::move(slots);
  }
};

namespace {

using testing::ReviewFixture;

enum class Then { Miss, Right };

// One question of a sequence: what must be drawn, then what happens to it.
struct Step {
  int item;
  bool from_missed_queue;
  int repeat_count;
  Then then;
};

// A review of `items` questions on the pool alone: every draw takes the
// first fresh slot (the scripted draws are all 0).
struct PoolRun {
  PoolRun(int items, const std::string& mode_reply) {
    f.program.bank.items.resize(static_cast<std::size_t>(items));
    f.program.settings = *SettingsForModeReply(mode_reply, items);
    FillQuestionPool(f.program);
  }

  // The next-question bookkeeping around DrawQuestion, then the rule.
  void Play(const std::vector<Step>& steps) {
    ReviewTally& tally = f.program.tally;
    const CurrentQuestion& question = f.program.review.question;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1));
      const Step& step = steps[i];
      ASSERT_LT(tally.PresentedCount(), tally.ReviewSize()) << "the review is already complete";
      CountPresented(tally);
      DrawQuestion(f.program);
      EXPECT_EQ(question.item_number, step.item);
      EXPECT_EQ(question.from_missed_queue, step.from_missed_queue);
      EXPECT_EQ(question.repeat_count, step.repeat_count);
      if (step.then == Then::Miss) {
        RequeueQuestion(f.program);
      } else {
        RepeatOrRetire(f.program);
      }
    }
  }

  std::vector<PoolSlot> Slots() const { return f.program.review.pool.Slots(); }

  ReviewFixture f;
};

TEST(QuestionPool, RetireMovesTheLaterSlotsDownAndKeepsTheSize) {
  QuestionPool pool;
  QuestionPoolPeer::SetSlots(pool, {{1, 0}, {2, 1}, {3, 0}, {4, 2}});
  RetireQuestion(pool, 2);
  EXPECT_EQ(pool.Slots(), (std::vector<PoolSlot>{{1, 0}, {3, 0}, {4, 2}, {4, 2}}));
  RetireQuestion(pool, 4);  // the last slot: nothing moves
  EXPECT_EQ(pool.PoolSize(), 4);
  RetireQuestion(pool, 0);  // outside the pool: nothing happens
  RetireQuestion(pool, 5);
  EXPECT_EQ(pool.Slots(), (std::vector<PoolSlot>{{1, 0}, {3, 0}, {4, 2}, {4, 2}}));
}

TEST(QuestionPool, OneQuestionInCramMissedOnceIsDrawnFromTheQueueUntilRight) {
  PoolRun run(1, "1");
  run.f.random.Queue(0.99);  // with one slot any draw takes slot 1
  run.Play({{1, false, 0, Then::Miss}});
  EXPECT_EQ(run.f.program.review.pool.MissedCount(), 1);
  EXPECT_EQ(run.Slots(), (std::vector<PoolSlot>{{1, 1}}));
  EXPECT_EQ(run.f.program.tally.PresentedCount(), 0);

  run.Play({{1, true, 1, Then::Right}});
  EXPECT_EQ(run.f.program.tally.RepeatDrawCount(), 1);
  EXPECT_EQ(run.f.program.review.pool.PoolSize(), 0);
  EXPECT_EQ(run.f.program.review.pool.MissedCount(), 0);
  EXPECT_EQ(run.f.program.tally.PresentedCount(), 1);  // the review is complete
}

TEST(QuestionPool, FourthMissedQuestionWaitsForTheOldestInCramButNotInDelayedCram) {
  // Three missed questions fill the queue of "1": the next draw serves it.
  PoolRun cram(6, "1");
  cram.Play({{1, false, 0, Then::Miss},
             {2, false, 0, Then::Miss},
             {3, false, 0, Then::Miss},
             {1, true, 1, Then::Right},
             {4, false, 0, Then::Miss},
             {2, true, 1, Then::Right}});
  EXPECT_EQ(cram.Slots(), (std::vector<PoolSlot>{{5, 0}, {6, 0}, {3, 1}, {4, 1}}));
  EXPECT_EQ(cram.f.program.review.pool.MissedCount(), 2);
  EXPECT_EQ(cram.f.program.tally.RepeatDrawCount(), 2);

  // "1d": every fresh question first, then the missed ones oldest first.
  PoolRun delayed(6, "1d");
  delayed.Play({{1, false, 0, Then::Miss},
                {2, false, 0, Then::Miss},
                {3, false, 0, Then::Miss},
                {4, false, 0, Then::Miss},
                {5, false, 0, Then::Right},
                {6, false, 0, Then::Right},
                {1, true, 1, Then::Right},
                {2, true, 1, Then::Right},
                {3, true, 1, Then::Right},
                {4, true, 1, Then::Right}});
  EXPECT_EQ(delayed.f.program.review.pool.PoolSize(), 0);
  EXPECT_EQ(delayed.f.program.tally.PresentedCount(), 6);
}

TEST(QuestionPool, QuestionMissedTwiceMustBeAnsweredRightOnTwoReturns) {
  PoolRun run(8, "1");
  run.Play({{1, false, 0, Then::Miss},
            {2, false, 0, Then::Miss},
            {3, false, 0, Then::Miss},
            {1, true, 1, Then::Miss},  // missed again: back with 2
            {2, true, 1, Then::Right},
            {4, false, 0, Then::Miss},
            {3, true, 1, Then::Right},
            {5, false, 0, Then::Miss}});
  EXPECT_EQ(run.Slots(), (std::vector<PoolSlot>{{6, 0}, {7, 0}, {8, 0}, {1, 2}, {4, 1}, {5, 1}}));
  EXPECT_EQ(run.f.program.tally.PresentedCount(), 2);

  // Its first right answer sends it to the end of the queue and does not
  // count it as presented.
  run.Play({{1, true, 2, Then::Right}});
  EXPECT_EQ(run.Slots(), (std::vector<PoolSlot>{{6, 0}, {7, 0}, {8, 0}, {4, 1}, {5, 1}, {1, 1}}));
  EXPECT_EQ(run.f.program.review.pool.MissedCount(), 3);
  EXPECT_EQ(run.f.program.tally.PresentedCount(), 2);

  run.Play({{4, true, 1, Then::Right}, {6, false, 0, Then::Right}, {7, false, 0, Then::Right},
            {8, false, 0, Then::Right}, {5, true, 1, Then::Right}, {1, true, 1, Then::Right}});
  EXPECT_EQ(run.f.program.review.pool.PoolSize(), 0);
  EXPECT_EQ(run.f.program.tally.PresentedCount(), 8);
}

TEST(QuestionPool, RepeatCapShrinksToTheQuestionsStillToBeDone) {
  PoolRun run(3, "1");
  run.Play({{1, false, 0, Then::Miss}, {2, false, 0, Then::Right}});
  EXPECT_EQ(run.f.program.settings.repeat_cap, 2);  // 3 - 1 still to do
  // Everything still to be done is in the queue: it is served first.
  run.Play({{3, false, 0, Then::Miss}, {1, true, 1, Then::Miss}, {3, true, 1, Then::Right}});
  EXPECT_EQ(run.Slots(), (std::vector<PoolSlot>{{1, 2}}));
  EXPECT_EQ(run.f.program.settings.repeat_cap, 1);
  // The last question needs one right answer, not two.
  run.Play({{1, true, 1, Then::Right}});
  EXPECT_EQ(run.f.program.review.pool.PoolSize(), 0);
  EXPECT_EQ(run.f.program.tally.PresentedCount(), 3);
}

TEST(QuestionPool, WrongTestAnswerRetiresTheQuestionWhereverItWas) {
  PoolRun run(4, "3");
  run.Play({{1, false, 0, Then::Miss}});  // a pass
  EXPECT_EQ(run.Slots(), (std::vector<PoolSlot>{{2, 0}, {3, 0}, {4, 0}, {1, 1}}));

  // A wrong fresh question leaves the queue alone.
  CountPresented(run.f.program.tally);
  DrawQuestion(run.f.program);
  RetireWrongInTest(run.f.program);
  EXPECT_EQ(run.Slots(), (std::vector<PoolSlot>{{3, 0}, {4, 0}, {1, 1}}));
  EXPECT_EQ(run.f.program.review.pool.MissedCount(), 1);

  // A wrong passed question leaves the queue.
  CurrentQuestion& question = run.f.program.review.question;
  question = CurrentQuestion{};
  question.slot = 3;
  question.item_number = 1;
  question.from_missed_queue = true;
  RetireWrongInTest(run.f.program);
  EXPECT_EQ(run.Slots(), (std::vector<PoolSlot>{{3, 0}, {4, 0}}));
  EXPECT_EQ(run.f.program.review.pool.MissedCount(), 0);
  EXPECT_FALSE(question.from_missed_queue);
}

TEST(QuestionPool, RequeueOfAQueuedQuestionDoesNotCountItTwice) {
  PoolRun run(2, "2d");
  run.Play({{1, false, 0, Then::Miss}, {2, false, 0, Then::Miss}});
  EXPECT_EQ(run.f.program.review.pool.MissedCount(), 2);
  EXPECT_EQ(run.f.program.review.passed_in_this_pass, 2);
  run.Play({{1, true, 1, Then::Miss}});
  EXPECT_EQ(run.f.program.review.pool.MissedCount(), 2);
  EXPECT_EQ(run.Slots(), (std::vector<PoolSlot>{{2, 1}, {1, 2}}));
  EXPECT_EQ(run.f.program.tally.RepeatDrawCount(), 1);
}

}  // namespace
}  // namespace kv
