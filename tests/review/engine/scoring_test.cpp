/*
 * Checks scoring in three layers: the percentage rule alone, TallyResponse on a bare tally, and
 * the feedback functions on a full review screen. In the last layer an answer goes into the tally
 * first, and the score it leaves decides which message appears; the reply at the prompt, or the
 * number of responses, then decides whether the review goes on. ScoringFixture sets up that
 * screen, and AnsweredBefore brings the tally close to a limit without touching the screen.
 * Replies must be queued before a call that prompts, and the screen at the prompt is read from the
 * first snapshot.
 */
#include "review/engine/scoring.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "review/session/question_loop.h"
#include "review/engine/question_pool.h"
#include "review/engine/status_panel.h"
#include "review/reports/tally_builder.h"
#include "review/review_fixture.h"

namespace kv {
namespace {

// ---- The pure rules -------------------------------------------------------

TEST(PercentRightFor, RoundsToTheNearestWithAHalfToEven) {
  struct Case {
    int right;
    int wrong;
    int percent;
  };
  // The halves tell the rounding rules apart: adding a half and cutting off would turn 12.5 into
  // 13 and 62.5 into 63, and only 37.5 would come out the same. With 0 and 0 there is nothing to
  // divide by, and the result must be 0.
  const Case cases[] = {
      {1, 1, 50},  {1, 7, 12},  // 12.5 goes down to the even 12
      {3, 5, 38},               // 37.5 goes up to the even 38
      {5, 3, 62},               // 62.5
      {10, 5, 67}, {1, 2, 33},  {2, 0, 100}, {0, 4, 0},
      {0, 0, 0},                // nothing judged yet
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PercentRightFor(c.right, c.wrong), c.percent) << c.right << " right, " << c.wrong << " wrong";
  }
}

struct TallyCase {
  const char* name;
  ReviewMode mode;
  int level;
  int review_size;
  int repeat_draws;
  int rights;  // the right answers come first
  int wrongs;
  float trail;  // ScoreTrail(n) afterwards
  // The score is measured against the size of the whole review, the percentage right only against
  // the answers given so far. That is why Cram20 has 55 for one and 75 for the other.
  int score_percent;
  int percent_right;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes, so it has to stay in the namespace of TallyCase.
void PrintTo(const TallyCase& c, std::ostream* out) { *out << c.name; }

class TallyResponseTest : public ::testing::TestWithParam<TallyCase> {};

TEST_P(TallyResponseTest, CountsTheTrailAndTheScores) {
  const TallyCase& c = GetParam();
  ReviewSettings settings;
  settings.review_mode = c.mode;
  settings.judgment_level = c.level;
  ReviewTally tally;
  ResetTally(tally, c.level);
  SetReviewSize(tally, c.review_size);
  for (int i = 0; i < c.repeat_draws; ++i) CountRepeatDraw(tally);
  // A pass number other than 0, so that an entry written to the pass trail can be told from an
  // untouched one.
  testing::Peer::SetPassNumber(tally, 3);
  for (int i = 0; i < c.rights + c.wrongs; ++i) TallyResponse(tally, settings, i < c.rights, 10 + i);

  const int n = c.rights + c.wrongs;
  EXPECT_EQ(tally.ResponseCount(), n);
  EXPECT_EQ(tally.RightCount(), c.rights);
  EXPECT_EQ(tally.WrongCount(), c.wrongs);
  // The steps of a test, such as 0.6 and 1.4, have no exact float value, and their errors add up
  // over as many as 50 answers.
  EXPECT_NEAR(tally.ScoreTrail()[static_cast<std::size_t>(n)], c.trail, 1e-3);
  EXPECT_EQ(tally.ScorePercent(), c.score_percent);
  EXPECT_EQ(tally.PercentRight(), c.percent_right);
  // The pass and item trails belong to a test.
  const bool test = c.mode == ReviewMode::Test;
  EXPECT_EQ(tally.PassTrail()[1], test ? 3.0f : 0.0f);
  EXPECT_EQ(tally.ItemTrail()[static_cast<std::size_t>(n)], test ? float(10 + n - 1) : 0.0f);
  // An answer writes just its own entry; the one after the last answer must still be 0.
  EXPECT_EQ(tally.ScoreTrail()[static_cast<std::size_t>(n) + 1], 0.0f);
}

// In a test a right answer adds (100 - level) / size and a wrong one takes level / size: Test70
// runs 70 + 10 x 0.6 - 5 x 1.4 = 69. In the cram and practice cases an answer moves the trail by
// 1, so Cram20 ends at 50 + 3 - 1 = 52, and its score is INT(2 / 20 x 50 + 50.5) = 55.
INSTANTIATE_TEST_SUITE_P(
    Reviews, TallyResponseTest,
    ::testing::Values(
        TallyCase{"Test70", ReviewMode::Test, 70, 50, 0, 10, 5, 69, 69, 67},
        TallyCase{"Cram20", ReviewMode::Cram, 50, 20, 0, 3, 1, 52, 55, 75},
        // Repeat draws widen the divisor: INT(-2 / 12 x 50 + 50.5) = 42.
        TallyCase{"CramWithRepeats", ReviewMode::Cram, 50, 10, 2, 1, 3, 48, 42, 25},
        TallyCase{"PracticeAllWrong", ReviewMode::Practice, 50, 4, 0, 0, 4, 46, 0, 0},
        // A whole test reaches 100 or 0 whatever the level.
        TallyCase{"Test90AllRight", ReviewMode::Test, 90, 50, 0, 50, 0, 100, 100, 100},
        TallyCase{"Test90AllWrong", ReviewMode::Test, 90, 50, 0, 0, 50, 0, 0, 0},
        TallyCase{"Test50AllRight", ReviewMode::Test, 50, 50, 0, 50, 0, 100, 100, 100}),
    [](const ::testing::TestParamInfo<TallyCase>& info) { return std::string(info.param.name); });

// ---- The feedback on the screen -------------------------------------------

constexpr const char* kStemRow = "   1. What carried the furs to the coast?";

// A review with the first of three questions on the screen: the panel, the
// options opened (the stem replaced by "VISUALIZED"), the cursor in the
// prompt rows.
struct ScoringFixture : testing::ReviewFixture {
  explicit ScoringFixture(ReviewMode mode = ReviewMode::Cram, std::string sound = "Y")
      : ReviewFixture(BlockWithSound(sound)) {
    ReviewSettings& settings = program.settings;
    settings.review_mode = mode;
    settings.mode_reply = mode == ReviewMode::Cram ? "1" : mode == ReviewMode::Practice ? "2" : "3";
    settings.judgment_level = mode == ReviewMode::Test ? 70 : 50;
    settings.repeat_cap = mode == ReviewMode::Test ? 1 : 2;
    program.bank.items.resize(3);
    program.bank.items[0].stem = "What carried the furs to the coast?";
    program.bank.items[0].right1 = "The rivers";
    FillPool(program.review.pool, 3);
    CurrentQuestion& question = program.review.question;
    question.item_number = 1;
    question.slot = 1;
    question.style = AnswerStyle::Scholar;
    question.stem_end_row = 8;
    // The starting tally is made from the settings, so they must be complete by now.
    // CountPresented then counts the first question, as the question loop does before a draw.
    program.tally = testing::StartingTally(settings, 3);
    CountPresented(program.tally);

    DrawPanel(program);
    UpdatePanel(program);
    console.SetView(6, 19);
    console.ClearView();
    // This word stands where the stem belongs. The tests that look for kStemRow on row 7 thereby
    // show that the feedback printed the stem again.
    console.MoveCursor(7, 18);
    console.PutText("VISUALIZED");
    console.SetView(21, 23);
    console.MoveCursor(22, 1);
  }

  // Static because its result is passed to the base class constructor, before the members of this
  // fixture exist.
  static HandOverBlock BlockWithSound(const std::string& sound) {
    HandOverBlock block = testing::TestBlock();
    block.sound_flag = sound;
    return block;
  }

  // `count` answers tallied before the one under test: alternately right
  // and wrong, ending with a wrong one, or all wrong.
  void AnsweredBefore(int count, bool all_wrong = false) {
    // Counting down makes the last answer a wrong one whatever the count: 3 gives WRW and 4 gives
    // RWRW. The alternation keeps the trail within a point of its start, so even 199 answers do
    // not bring it near the border for the low-score message.
    std::string answers;
    for (int left = count; left > 0; --left) answers += (all_wrong || left % 2 == 1) ? 'W' : 'R';
    testing::ReplayAnswers(program.tally, program.settings, answers);
  }

  // Row r of the screen at the continue prompt.
  std::string PromptRow(int row) const { return testing::TrimmedRow(keys.Snapshots().at(0), row); }
};

TEST(RecordWrong, TheMessageDependsOnTheStyleAndTheScore) {
  struct Case {
    const char* name;
    AnswerStyle style;
    int responses;  // wrong answers before this one, each taking 1 from the trail
    int column;
    std::string message;
  };
  const std::string think = " Think about what you are doing and then try again.";
  const Case cases[] = {
      {"Scholar", AnswerStyle::Scholar, 0, 32, "You are WRONG!"},
      {"Pupil", AnswerStyle::Pupil, 4, 32, "You are WRONG!"},  // the fifth: 45
      {"Student", AnswerStyle::Student, 0, 32, "You are WRONG!"},
      {"Tourist", AnswerStyle::Tourist, 0, 32, "Wrong.  You bet on luck."},
      {"Scientist", AnswerStyle::Scientist, 0, 20, "Wrong.  You selected this right answer."},
      {"still above 30", AnswerStyle::Scholar, 18, 32, "You are WRONG!"},  // 32 before, then 31
      {"at 30", AnswerStyle::Scholar, 19, 3, think},
      {"at 30 the style does not matter", AnswerStyle::Tourist, 19, 3, think},
  };
  for (const Case& c : cases) {
    ScoringFixture f;
    f.program.review.question.style = c.style;
    // The trail starts at 50, so 19 wrong answers leave 31 and the one under test brings it to 30.
    // That is the border: at 31 the message still follows the style, at 30 it no longer does.
    f.AnsweredBefore(c.responses, true);
    // The view is opened down to row 24 to leave old text there, which RecordWrong has to clear.
    f.console.SetView(23, 24);
    f.console.MoveCursor(24, 1);
    f.console.PutText("old row 24");

    RecordWrong(f.program);

    EXPECT_EQ(f.Row(23), std::string(static_cast<std::size_t>(c.column - 1), ' ') + c.message) << c.name;
    EXPECT_EQ(f.Row(24), "") << c.name;
    EXPECT_EQ(f.Row(7), kStemRow) << c.name;
    EXPECT_EQ(f.program.tally.ResponseCount(), c.responses + 1) << c.name;
    EXPECT_EQ(f.keys.Beeps(), 1) << c.name;
    // Column 3 is used only by the low-score message, so it also marks the cases that must pause.
    EXPECT_EQ(f.keys.Pauses(), c.column == 3 ? std::vector<double>{3} : std::vector<double>{}) << c.name;
  }
}

TEST(RecordWrong, TheTwentiethWrongAnswerInARowAsksForPractice) {
  ScoringFixture f;
  for (int answer = 1; answer <= 20; ++answer) {
    RecordWrong(f.program);
    if (answer < 20) {
      ASSERT_EQ(f.At(23, 32, 14), "You are WRONG!") << answer;
    }
  }
  EXPECT_EQ(f.program.tally.ScoreTrail()[20], 30.0f);
  // The low score shows two messages in a row: the snapshot taken during the pause holds the
  // first, and row 23 after the call holds the second. A single snapshot also proves that the 19
  // answers before did not pause.
  ASSERT_EQ(f.keys.PauseSnapshots().size(), 1u);
  EXPECT_EQ(testing::TrimmedRow(f.keys.PauseSnapshots()[0], 23),
            "  Success is the correction of error through practice.");
  EXPECT_EQ(f.Row(23), "   Think about what you are doing and then try again.");
  EXPECT_EQ(f.keys.Beeps(), 20);
}

// The border lies 20 below the starting level, here at 50. It is the same rule that gives 30 in a
// cram review, which starts at 50.
TEST(RecordWrong, InATestTheScoreFallsTwentyBelowTheLevel) {
  ScoringFixture f(ReviewMode::Test);
  // 70 - 1.4 per wrong answer: 14 wrong answers leave 50.4, the 15th 49.
  for (int answer = 1; answer <= 15; ++answer) RecordWrong(f.program);
  EXPECT_EQ(f.keys.PauseSnapshots().size(), 1u);
  EXPECT_EQ(f.program.tally.ScorePercent(), 49);
  // The entry is an item number: all fifteen answers were given to item 1, the question the
  // fixture has on the screen.
  EXPECT_EQ(f.program.tally.ItemTrail()[15], 1.0f);
}

TEST(RecordWrong, NoBellWhenTheSoundIsOff) {
  ScoringFixture f(ReviewMode::Cram, "N");
  RecordWrong(f.program);
  EXPECT_EQ(f.keys.Beeps(), 0);
}

TEST(RecordRight, ShowsTheVerdictThePanelAndThePrompt) {
  struct Case {
    AnswerStyle style;
    std::string sound;
    std::string message;
    int beeps;
  };
  const Case cases[] = {
      {AnswerStyle::Scholar, "Y", "RIGHT!!", 2},
      {AnswerStyle::Student, "N", "RIGHT!!", 0},
      {AnswerStyle::Tourist, "Y", "Lucky break, this time.", 2},
  };
  for (const Case& c : cases) {
    ScoringFixture f(ReviewMode::Cram, c.sound);
    f.program.review.question.style = c.style;
    // A marker on the top panel row. Drawing the whole panel again would overwrite it, while an
    // update of the figures leaves it standing.
    f.console.SetView(1, 1);
    f.console.MoveCursor(1, 1);
    f.console.PutText("scrolled panel row");
    f.keys.Line();

    // The right verdict as the question loop applies it: RecordRight, then
    // the pool rule.
    const ReviewOutcome outcome = ApplyVerdict(f.program, Verdict::Right());

    EXPECT_EQ(f.PromptRow(23), "                               " + c.message);
    EXPECT_EQ(f.PromptRow(7), kStemRow);
    EXPECT_EQ(f.PromptRow(21), "  Press <ENTER> key to continue?");
    EXPECT_EQ(f.PromptRow(22), "");
    // The panel is updated, not drawn again, when nothing was scrolled.
    EXPECT_EQ(f.PromptRow(1).substr(0, 18), "scrolled panel row");
    EXPECT_EQ(f.keys.Snapshots().at(0).Text(3, 65, 6), "  0:1 ");
    EXPECT_EQ(f.keys.Beeps(), c.beeps);
    EXPECT_EQ(f.program.tally.RightCount(), 1);
    EXPECT_EQ(f.program.tally.ScoreTrail()[1], 51.0f);
    // The question is retired after the prompt.
    EXPECT_EQ(f.program.review.pool.PoolSize(), 2);
    EXPECT_EQ(outcome, ReviewOutcome::Finished);  // the review goes on
  }
}

TEST(RecordRight, TheRightOptionStandsAtThePrompt) {
  ScoringFixture f;
  OptionPresentation& options = f.program.review.options;
  options.option_total = 3;
  options.right_option = 2;
  options.right_answer_text = "The rivers";
  // The reveal needs both a first wrong text and open options; if either is missing it leaves the
  // option rows as they are.
  f.program.bank.items[0].wrong = {"The roads", "The railway", "", ""};
  f.program.review.question.options_open = true;
  // The fixture ends with its view on the prompt rows, so it has to be moved before anything can
  // be printed from row 9, the first row below the stem and its empty row.
  f.console.SetView(1, 19);
  f.console.MoveCursor(9, 1);
  for (const char* text : {"   The roads", "   The rivers", "   The railway"}) PrintOption(f.program, text);
  f.keys.Line();

  RecordRight(f.program);

  EXPECT_EQ(f.PromptRow(9), "");
  EXPECT_EQ(f.PromptRow(10), "         The rivers");
  EXPECT_EQ(f.PromptRow(11), "");
  EXPECT_EQ(f.PromptRow(23), "                               RIGHT!!");
}

// No answer is recorded here, so the response count of 0 shows that the prompt itself tallies
// nothing. Of the three questions only a test drops the current one; cram and practice keep it in
// the pool.
TEST(ContinueAfterWrong, AsksWhetherToGoOnAndRetiresOnlyInATest) {
  for (ReviewMode mode : {ReviewMode::Cram, ReviewMode::Practice, ReviewMode::Test}) {
    ScoringFixture f(mode);
    f.keys.Line();
    // ContinueAfterWrong as the question loop runs it after a wrong answer,
    // the pool rules after it.
    const ReviewOutcome outcome = AfterFeedback(f.program);
    EXPECT_EQ(f.PromptRow(21), "  Press <ENTER> key to continue, enter BYE to stop, or an *?");
    EXPECT_EQ(f.program.review.pool.PoolSize(), mode == ReviewMode::Test ? 2 : 3);
    EXPECT_EQ(f.program.tally.ResponseCount(), 0);
    EXPECT_EQ(outcome, ReviewOutcome::Finished);  // the review goes on
  }
}

TEST(ContinueAfterWrong, AfterAScrollThePanelIsDrawnAgain) {
  ScoringFixture f(ReviewMode::Practice);
  // A scroll count other than 0 is what calls for a new panel. Rows 1 to 5 are wiped below, so
  // whatever the prompt shows there must have been drawn by the call.
  f.program.review.question.scroll_up = 2;
  f.console.SetView(1, 5);
  f.console.ClearView();
  f.keys.Line();
  ContinueAfterWrong(f.program);
  EXPECT_EQ(f.PromptRow(1).substr(33, 10), "PRACTICING");
  EXPECT_EQ(f.keys.Snapshots().at(0).Text(3, 1, 10), "       0 %");
}

// What the continue reply and the 200th response do, after a right answer
// and after a wrong one.
TEST(ContinuePrompts, ByeAndTheTwoHundredthResponseStopTheReview) {
  struct Case {
    const char* name;
    bool right;
    int responses;  // before RecordRight; after RecordWrong
    std::string reply;
    bool stop;
  };
  // "BYES" shows that the whole reply is compared and not just its start. At 200 responses an
  // empty reply stops the review too.
  const Case cases[] = {
      {"enter", true, 0, "", false},
      {"BYE", true, 0, "BYE", true},
      {"bye", true, 0, "bye", true},
      {"Bye", false, 1, "Bye", true},
      {"BYE and more", false, 1, "BYES", false},
      {"star", true, 0, "*", false},
      {"star after wrong", false, 1, "*", false},
      {"199th", true, 198, "", false},
      {"200th right", true, 199, "", true},
      {"200th wrong", false, 200, "", true},
  };
  for (const Case& c : cases) {
    ScoringFixture f;
    // RecordRight tallies one answer itself, so 199 before it make 200 at its prompt.
    // ContinueAfterWrong adds none, so its case starts with the full 200.
    f.AnsweredBefore(c.responses);
    f.keys.Line(c.reply);

    const GoOnOrStop next = c.right ? RecordRight(f.program) : ContinueAfterWrong(f.program);

    EXPECT_EQ(next == GoOnOrStop::Stop, c.stop) << c.name;
    // The reply is kept as it was typed; its case is ignored only when it is compared with BYE.
    EXPECT_EQ(f.program.review.continue_reply, c.reply) << c.name;
    // The break notice takes row 21 and moves the prompt down to row 22.
    const bool at_break = f.program.tally.ResponseCount() == 200;
    EXPECT_EQ(f.PromptRow(21).starts_with("  You have made 200 responses.  Time for a break."), at_break)
        << c.name;
    EXPECT_EQ(f.PromptRow(at_break ? 22 : 21).starts_with("  Press <ENTER> key to continue"), true)
        << c.name;
  }
}

}  // namespace
}  // namespace kv
