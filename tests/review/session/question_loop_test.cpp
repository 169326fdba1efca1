// Whole reviews on the scripted console: the question loop from the
// instructions to its end, the interruptions, options that need the stem's
// rows, and the set-up driving a review in every mode.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "review/session/question_loop.h"
#include "review/instructions_then_review.h"
#include "review/reports/report_records.h"
#include "review/shell/end_menu.h"
#include "review/shell/review_setup.h"
#include "review/review_fixture.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using testing::InstructionsThenReview;
using testing::ReviewFixture;
using testing::TrimmedRow;

QuestionItem Item(std::string stem, std::string r1, std::string r2 = {},
                  std::array<std::string, 4> wrong = {}) {
  return QuestionItem{std::move(stem), std::move(r1), std::move(r2), std::move(wrong)};
}

// A short-answer question typed right as "itemNN".
QuestionItem ShortItem(int n) {
  const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
  return Item("Question " + std::to_string(n), "item" + number + " answer");
}
std::string RightReply(int n) { return std::string(n < 10 ? "item0" : "item") + std::to_string(n); }

// The typed lines of a script, so a test can look at the screen as it
// stood when the learner began each line.
class Lines {
 public:
  explicit Lines(ScriptedBackend& keys) : keys_(keys) {}
  int Add(std::string_view text = {}) {
    starts_.push_back(count_);
    count_ += text.size() + 1;
    keys_.Line(text);
    return static_cast<int>(starts_.size()) - 1;
  }
  const Screen& Seen(int line) const { return keys_.Snapshots().at(starts_.at(line)); }
  std::size_t Count() const { return starts_.size(); }

 private:
  ScriptedBackend& keys_;
  std::vector<std::size_t> starts_;
  std::size_t count_ = 0;
};

bool Shows(const Screen& screen, std::string_view text) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (screen.RowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

bool EverShown(const ScriptedBackend& keys, std::string_view text) {
  for (const Screen& screen : keys.Snapshots()) {
    if (Shows(screen, text)) return true;
  }
  return false;
}

struct LoopFixture : ReviewFixture {
  explicit LoopFixture(HandOverBlock block = testing::TestBlock()) : ReviewFixture(std::move(block)) {}

  void Prepare(const std::string& mode_reply, std::vector<QuestionItem> items, int level = 50) {
    program.bank.items = std::move(items);
    program.settings = *SettingsForModeReply(mode_reply, program.bank.ItemCount());
    program.settings.judgment_level = level;
    FillQuestionPool(program);
  }

  Lines lines{keys};
};

TEST(QuestionLoop, CramRunsUntilEveryQuestionIsMastered) {
  LoopFixture f;
  f.Prepare("1", {ShortItem(1), ShortItem(2)});
  f.lines.Add();  // the instructions
  const int pass = f.lines.Add();
  const int after_pass = f.lines.Add();
  const int second = f.lines.Add(RightReply(2));
  f.lines.Add();
  const int missed = f.lines.Add("nothing like it");
  const int after_wrong = f.lines.Add();
  const int again = f.lines.Add(RightReply(1));
  f.lines.Add();
  EXPECT_EQ(InstructionsThenReview(f.program), ReviewEnd::Complete);

  const Screen& first = f.lines.Seen(pass);
  EXPECT_EQ(TrimmedRow(first, 1), "     Remaining                   CRAMMING                       Mastery");
  EXPECT_EQ(first.Text(3, 8, 3), " 1 ");  // 2 questions, the one shown counted
  EXPECT_EQ(first.Text(4, 34, 9), " Student ");
  EXPECT_EQ(first.Text(6, 10, 14), "(Short Answer)");
  EXPECT_EQ(TrimmedRow(first, 7), "   1. Question 1");
  EXPECT_EQ(first.Text(20, 1, 79), testing::GlyphRun(79, '\xC4'));
  EXPECT_EQ(first.Text(21, 1, 8), "REPORT: ");
  EXPECT_EQ(f.lines.Seen(after_pass).Text(23, 34, 6), "  PASS");
  EXPECT_EQ(TrimmedRow(f.lines.Seen(second), 7), "   1. Question 2");
  // The missed question comes back as question 2: it was sent back.
  EXPECT_EQ(TrimmedRow(f.lines.Seen(missed), 7), "   2. Question 1");
  EXPECT_EQ(f.lines.Seen(after_wrong).Text(23, 32, 14), "You are WRONG!");
  EXPECT_EQ(TrimmedRow(f.lines.Seen(again), 7), "   2. Question 1");
  EXPECT_EQ(f.lines.Seen(again).Text(3, 8, 3), " 0 ");

  const ReviewTally& tally = f.program.tally;
  EXPECT_EQ(tally.RightCount(), 2);
  EXPECT_EQ(tally.WrongCount(), 1);
  EXPECT_EQ(tally.PassCount(), 1);
  EXPECT_EQ(tally.ResponseCount(), 3);
  EXPECT_EQ(tally.PresentedCount(), 2);
  EXPECT_EQ(tally.RepeatDrawCount(), 2);
  EXPECT_EQ(tally.ReviewSize(), 2);
  EXPECT_EQ(f.program.review.pool.PoolSize(), 0);
  EXPECT_EQ(f.keys.KeysLeft(), 0u);
  EXPECT_FALSE(EverShown(f.keys, "End of Recitation"));  // complete: no end screen
}

TEST(QuestionLoop, TestPassesReturnAfterTheRestOfThePassAndCountPasses) {
  // Eleven questions; in every pass the first one drawn is answered and
  // the others are passed, so pass p answers question p.
  LoopFixture f;
  std::vector<QuestionItem> items;
  for (int n = 1; n <= 11; ++n) items.push_back(ShortItem(n));
  f.Prepare("3", items, 70);
  f.lines.Add();
  std::vector<std::pair<int, int>> prompts;  // line, question asked
  for (int pass = 1; pass <= 11; ++pass) {
    prompts.emplace_back(f.lines.Add(RightReply(pass)), pass);
    f.lines.Add();
    for (int n = pass + 1; n <= 11; ++n) prompts.emplace_back(f.lines.Add(), n);
  }
  InstructionsThenReview(f.program);

  for (const auto& [line, question] : prompts) {
    const std::string stem = TrimmedRow(f.lines.Seen(line), 7);
    EXPECT_TRUE(stem.ends_with(". Question " + std::to_string(question))) << stem;
  }
  const ReviewTally& tally = f.program.tally;
  const float passes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1};
  for (int n = 1; n <= 11; ++n) {
    EXPECT_EQ(tally.PassTrail()[n], passes[n - 1]) << n;
    EXPECT_EQ(tally.ItemTrail()[n], float(n)) << n;
  }
  EXPECT_EQ(tally.PassNumber(), 1);
  EXPECT_EQ(tally.PassCount(), 55);
  EXPECT_EQ(tally.RightCount(), 11);
  EXPECT_EQ(tally.ResponseCount(), 11);
  EXPECT_EQ(tally.RepeatDrawCount(), 0);  // a test counts no repeat draws
  EXPECT_EQ(f.keys.KeysLeft(), 0u);
  EXPECT_FALSE(EverShown(f.keys, "End of test"));
}

TEST(QuestionLoop, TestEndsWhenEveryQuestionIsAnsweredAndNeverAsksAWrongOneAgain) {
  LoopFixture f;
  f.Prepare("3", {ShortItem(1), ShortItem(2), ShortItem(3)}, 90);
  f.lines.Add();
  f.lines.Add("no such thing");  // question 1 wrong
  f.lines.Add();
  f.lines.Add();  // question 2 passed: no prompt follows
  const int third = f.lines.Add(RightReply(3));
  f.lines.Add();
  const int back = f.lines.Add(RightReply(2));
  f.lines.Add();
  EXPECT_EQ(InstructionsThenReview(f.program), ReviewEnd::Complete);

  EXPECT_EQ(TrimmedRow(f.lines.Seen(third), 7), "   2. Question 3");
  EXPECT_EQ(TrimmedRow(f.lines.Seen(back), 7), "   3. Question 2");
  EXPECT_EQ(f.program.tally.RightCount() + f.program.tally.WrongCount(), 3);
  EXPECT_EQ(f.program.tally.PassCount(), 1);
  EXPECT_EQ(f.program.tally.PassNumber(), 2);
  EXPECT_EQ(f.keys.KeysLeft(), 0u);
  EXPECT_FALSE(EverShown(f.keys, "End of test"));
}

struct InstructionByeCase {
  std::string mode_reply;
  std::string mode_word;
  std::vector<std::pair<int, std::string>> rows;  // the end screen from column 20
};

TEST(QuestionLoop, ByeAtTheInstructionsShowsTheEndScreenAndEnterStartsTheReview) {
  const InstructionByeCase cases[] = {
      {"1", "LOCAL", {{10, "End of Recitation at 0 Items."},
                      {12, "Input (B)ye or press <ENTER> key to continue? "}}},
      {"2d", "LOCAL", {{10, "End of Recitation at 0 Items."}}},
      {"3", "LOCAL", {{10, "End of test with 0 answers."},
                      {12, "Input (B)ye or press <ENTER> key to continue? "}}},
      {"3", "FULLGAME", {{10, "Need 3 answers minimum for a game score."},
                         {12, "End of test with 0 answers."},
                         {14, "Input (B)ye or press <ENTER> key to continue? "}}},
  };
  for (const InstructionByeCase& c : cases) {
    SCOPED_TRACE(c.mode_reply + " " + c.mode_word);
    HandOverBlock block = testing::TestBlock();
    block.mode_word = c.mode_word;
    LoopFixture f(block);
    f.Prepare(c.mode_reply, {ShortItem(1), ShortItem(2), ShortItem(3), ShortItem(4)}, 70);
    f.lines.Add("BYE");
    const int end_screen = f.lines.Add();
    const int first = f.lines.Add(RightReply(1));
    f.lines.Add("BYE");  // at the continue prompt: the end screen again
    const int stop = f.lines.Add("b");
    const ReviewEnd end = InstructionsThenReview(f.program);

    const Screen& screen = f.lines.Seen(end_screen);
    for (const auto& [row, text] : c.rows) EXPECT_EQ(screen.Text(row, 20, text.size()), text);
    EXPECT_EQ(TrimmedRow(f.lines.Seen(first), 7), "   1. Question 1");
    EXPECT_TRUE(Shows(f.lines.Seen(stop), c.mode_reply == "3" ? "End of test with 1 answers."
                                                              : "End of Recitation at 1 Items."));
    EXPECT_EQ(end, ReviewEnd::Stopped);
    // Stopped early: CRAM and PRACTICE count the questions done, here the
    // one answered before BYE at its continue prompt.
    EXPECT_EQ(f.program.tally.ReviewSize(), c.mode_reply == "3" ? 4 : 1);
    EXPECT_EQ(f.keys.KeysLeft(), 0u);
  }
}

TEST(QuestionLoop, ByeAtTheReportPromptCountsTheOpenQuestionAsNotDone) {
  LoopFixture f;
  f.Prepare("1", {ShortItem(1), ShortItem(2), ShortItem(3)});
  f.lines.Add();
  f.lines.Add(RightReply(1));
  f.lines.Add();
  f.lines.Add("BYE");
  const int end_screen = f.lines.Add();
  const int again = f.lines.Add("bye");
  const int stop = f.lines.Add("Bye");
  InstructionsThenReview(f.program);

  EXPECT_EQ(f.lines.Seen(end_screen).Text(10, 20, 29), "End of Recitation at 1 Items.");
  const Screen& back = f.lines.Seen(again);  // ENTER: the same question again
  EXPECT_EQ(TrimmedRow(back, 7), "   2. Question 2");
  EXPECT_EQ(back.Text(3, 8, 3), " 1 ");
  EXPECT_EQ(TrimmedRow(back, 1), "     Remaining                   CRAMMING                       Mastery");
  EXPECT_EQ(back.Text(21, 1, 8), "REPORT: ");
  EXPECT_EQ(f.lines.Seen(stop).Text(10, 20, 29), "End of Recitation at 1 Items.");
  EXPECT_EQ(f.program.tally.ReviewSize(), 1);
  EXPECT_EQ(f.keys.KeysLeft(), 0u);
}

TEST(QuestionLoop, ByeAtTheContinuePromptKeepsTheAnsweredQuestionInTheReview) {
  LoopFixture f;
  f.Prepare("1", {ShortItem(1), ShortItem(2), ShortItem(3), ShortItem(4)});
  f.lines.Add();
  f.lines.Add(RightReply(1));
  f.lines.Add();
  f.lines.Add(RightReply(2));
  f.lines.Add("BYE");  // at the continue prompt after the second right answer
  const int stop = f.lines.Add("B");
  InstructionsThenReview(f.program);
  EXPECT_EQ(f.lines.Seen(stop).Text(10, 20, 29), "End of Recitation at 2 Items.");
  // Two questions done and both right: the review holds those two, so the
  // score its record gets is 100 and not beyond it.
  EXPECT_EQ(f.program.tally.ReviewSize(), 2);
  RecomputeScorePercent(f.program.tally, false);
  EXPECT_EQ(f.program.tally.ScorePercent(), 100);
}

// A multiple-choice item in a fixed order: A red (right), B blue, C green.
QuestionItem ColourItem() {
  return Item("Which colour is the sky at sunset over the sea?", "**1", "red",
              {"blue", "green", "", ""});
}

TEST(QuestionLoop, ByeAtAStylePromptRestoresTheScreenCellForCell) {
  LoopFixture f;
  f.Prepare("1", {ColourItem()});
  f.lines.Add();
  f.lines.Add();   // REPORT: open the options
  f.lines.Add();   // Scholar: down to falsifying
  f.lines.Add("B");  // blue is wrong: erased
  const int before = f.lines.Add("BYE");
  f.lines.Add();   // the end screen: go on
  const int after = f.lines.Add("c");  // the last wrong option: right
  f.lines.Add();
  InstructionsThenReview(f.program);

  const Screen& seen = f.lines.Seen(before);
  EXPECT_EQ(seen.Text(4, 34, 9), "Scientist");
  EXPECT_EQ(TrimmedRow(seen, 9), "      A) red");
  EXPECT_EQ(TrimmedRow(seen, 10), "");  // B falsified
  EXPECT_EQ(TrimmedRow(seen, 11), "      C) green");
  EXPECT_TRUE(EverShown(f.keys, "End of Recitation at 0 Items."));
  EXPECT_EQ(f.lines.Seen(after), seen);
  EXPECT_FALSE(f.console.HasSavedScreen());
  EXPECT_EQ(f.program.tally.RightCount(), 1);
  EXPECT_FLOAT_EQ(f.program.tally.StudentSum(), 1.0f);  // two falsifications
  EXPECT_EQ(f.keys.KeysLeft(), 0u);
}

TEST(QuestionLoop, ReviewEndingAtAStylePromptDropsTheSavedScreen) {
  LoopFixture f;
  f.Prepare("2", {ColourItem(), ShortItem(2)});
  f.lines.Add();
  f.lines.Add();
  f.lines.Add("bYe");
  const int stop = f.lines.Add("B");
  const ReviewEnd end = InstructionsThenReview(f.program);
  EXPECT_TRUE(Shows(f.lines.Seen(stop), "End of Recitation at 0 Items."));
  EXPECT_FALSE(f.console.HasSavedScreen());
  EXPECT_FALSE(f.program.review.screen_saved);
  EXPECT_EQ(end, ReviewEnd::Stopped);
  EXPECT_EQ(f.program.tally.ReviewSize(), 0);
}

// The progress report ("*") at a style prompt, at the report prompt and
// at the continue prompt after a verdict: the question goes on as it stood
// (its options and right answer kept), or the next question follows.
TEST(QuestionLoop, ProgressReportGoesOnWhereTheReviewStood) {
  // What a scripted line is for the checks: the one typed as "*", the
  // prompt after the report, and the line after that.
  enum class Mark { None, Before, Report, After };
  struct Step {
    std::string reply;
    Mark mark = Mark::None;
  };
  struct Case {
    std::string name;
    std::string mode_reply;
    std::vector<QuestionItem> items;
    std::vector<double> draws;  // queued before the review; none: the fixture's own
    std::vector<Step> script;
    bool screen_kept;  // the screen after the report is the one before "*"
    std::vector<std::pair<int, std::string>> rows_before;  // whole rows at "*"
    std::vector<std::pair<int, std::string>> rows_after;   // whole rows after the report
    std::vector<std::tuple<int, int, std::string>> texts_after;  // row, column, text
    int right_count;
    int right_option;   // 0: not checked
    int tourist_count;  // -1: not checked
  };
  const QuestionItem bird = Item("Which bird is the largest living bird?", "ostrich", "",
                                 {"sparrow", "robin", "", ""});
  const Case cases[] = {
      // The draws: the slot, then the options at display and at opening; a
      // preparation of the options after the report would place the right
      // answer first instead of second.
      {"at a style prompt",
       "1",
       {bird},
       {0.0, 0.0, 0.0, 0.9, 0.5, 0.0, 0.9},
       {{""},
        {""},
        {"*", Mark::Before},
        {"BYE"},  // the graph's destination: no graph
        {"", Mark::Report},
        {"b", Mark::After},  // the right letter at the Scholar style
        {""}},
       true,
       {{10, "         ostrich"}},
       {},
       {},
       1,
       2,
       1},
      {"at the report prompt",
       "2",
       {ShortItem(1)},
       {},
       {{""},
        {"*", Mark::Before},
        {"bye"},  // the graph's destination: no graph
        {"", Mark::Report},
        {RightReply(1), Mark::After},
        {""}},
       true,
       {},
       {},
       {},
       1,
       0,
       -1},
      {"after a verdict",
       "1",
       {ShortItem(1), ShortItem(2)},
       {},
       {{""},
        {RightReply(1)},
        {"*", Mark::Before},  // at the continue prompt
        {"BYE"},              // the graph's destination: no graph
        {"", Mark::Report},
        {RightReply(2), Mark::After},
        {""}},
       false,
       {},
       {{7, "   2. Question 2"}, {24, ""}},
       {{3, 65, "  0:1"}},
       2,
       0,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopFixture f;
    f.Prepare(c.mode_reply, c.items);
    for (const double r : c.draws) f.random.Queue(r);
    int before = -1, report = -1, after = -1;
    for (const Step& step : c.script) {
      const int line = f.lines.Add(step.reply);
      if (step.mark == Mark::Before) before = line;
      if (step.mark == Mark::Report) report = line;
      if (step.mark == Mark::After) after = line;
    }
    InstructionsThenReview(f.program);

    for (const auto& [row, text] : c.rows_before) EXPECT_EQ(TrimmedRow(f.lines.Seen(before), row), text);
    EXPECT_EQ(f.lines.Seen(report).Text(24, 16, 31), "Press <ENTER> key to continue? ");
    if (c.screen_kept) {
      EXPECT_EQ(f.lines.Seen(after), f.lines.Seen(before));
    }
    const Screen& screen = f.lines.Seen(after);
    for (const auto& [row, text] : c.rows_after) EXPECT_EQ(TrimmedRow(screen, row), text);
    for (const auto& [row, column, text] : c.texts_after) {
      EXPECT_EQ(screen.Text(row, column, static_cast<int>(text.size())), text);
    }
    if (c.right_option != 0) {
      EXPECT_EQ(f.program.review.options.right_option, c.right_option);
    }
    EXPECT_EQ(f.program.tally.RightCount(), c.right_count);
    if (c.tourist_count >= 0) {
      EXPECT_EQ(f.program.tally.TouristCount(), c.tourist_count);
    }
    EXPECT_EQ(f.keys.KeysLeft(), 0u);
  }
}

TEST(QuestionLoop, GeneratedNumbersOutlastAnInterruptionAtTheReportPrompt) {
  LoopFixture f;
  f.Prepare("1", {Item("What is **3-9 doubled?", "**2", "", {"*+100", "", "", ""})});
  // The slot, then x = 3 and the places at display; a second draw of the
  // numbers would take 0.99 and make x 9.
  for (double r : {0.0, 0.0, 0.0, 0.0, 0.99}) f.random.Queue(r);
  f.lines.Add();
  f.lines.Add("BYE");
  f.lines.Add();  // the end screen: go on
  const int report = f.lines.Add();
  const int scholar = f.lines.Add("6");
  f.lines.Add();
  InstructionsThenReview(f.program);

  EXPECT_EQ(TrimmedRow(f.lines.Seen(report), 7), "   1. What is 3 doubled?");
  const Screen& options = f.lines.Seen(scholar);
  EXPECT_TRUE(Shows(options, "         6")) << TrimmedRow(options, 9);
  EXPECT_TRUE(Shows(options, "         103"));
  EXPECT_EQ(f.program.tally.RightCount(), 1);
  EXPECT_EQ(f.keys.KeysLeft(), 0u);
}

TEST(QuestionLoop, AllOrNoneOfTheAboveItemSkipsFalsifying) {
  LoopFixture f;
  f.Prepare("2", {Item("Which of these is a prime number below ten?", "**4", "eight",
                       {"nine", "four", "none of the above", ""})});
  f.lines.Add();
  f.lines.Add();
  const int scholar = f.lines.Add();
  const int pupil = f.lines.Add("D");
  f.lines.Add();
  InstructionsThenReview(f.program);

  EXPECT_EQ(TrimmedRow(f.lines.Seen(scholar), 12), "         none of the above");
  const Screen& guess = f.lines.Seen(pupil);
  EXPECT_EQ(guess.Text(4, 34, 9), "  Pupil  ");
  EXPECT_EQ(guess.Text(21, 1, 15), "EDUCATED GUESS:");
  EXPECT_EQ(TrimmedRow(guess, 9), "      A) eight");
  EXPECT_EQ(TrimmedRow(guess, 12), "      D) none of the above");
  EXPECT_EQ(guess.At(9, 7).attr, 0x07);  // plain letters, not the Scientist's
  EXPECT_EQ(f.program.tally.RightCount(), 1);
}

TEST(QuestionLoop, OptionsThatWouldPassRow19ShortenTheStemInstead) {
  LoopFixture f;
  const std::string stem = "Which of the following long answers is the one that describes the "
                           "best way to keep a question file in good order over many years of use?";
  std::array<std::string, 5> long_options;
  for (int k = 0; k < 5; ++k) {
    long_options[k] = "Option " + std::string(1, char('A' + k)) +
                      " is a long answer written out in many words so that it must take two "
                      "rows on the screen";
  }
  f.Prepare("1", {Item(stem, "**1", long_options[0],
                       {long_options[1], long_options[2], long_options[3], long_options[4]})});
  f.lines.Add();
  const int report = f.lines.Add();
  const int scholar = f.lines.Add("A");  // the right letter
  const int after = f.lines.Add();
  InstructionsThenReview(f.program);

  const Screen& before = f.lines.Seen(report);
  EXPECT_EQ(TrimmedRow(before, 10), "");  // stem rows 7 to 9, StemEndRow 10
  EXPECT_EQ(before.Text(9, 7, 5), "order");

  // Ten option rows and the stem's three do not fit in rows 7 to 19: the
  // stem keeps one row, and nothing scrolls.
  const Screen& options = f.lines.Seen(scholar);
  EXPECT_EQ(options.Text(3, 8, 3), " 0 ");  // the panel's row 3
  EXPECT_EQ(options.Text(5, 1, 79), testing::GlyphRun(79, '\xC4'));
  EXPECT_EQ(options.Text(4, 34, 9), " Scholar ");
  EXPECT_EQ(options.At(4, 34).attr, MakeAttribute(0, 7));
  EXPECT_EQ(TrimmedRow(options, 7), "                 VISUALIZED");
  EXPECT_EQ(TrimmedRow(options, 8), "");
  EXPECT_EQ(options.Text(9, 10, 8), "Option A");
  EXPECT_EQ(options.Text(17, 10, 8), "Option E");
  EXPECT_EQ(TrimmedRow(options, 18), "         so that it must take two rows on the screen");
  EXPECT_EQ(TrimmedRow(options, 19), "");
  EXPECT_EQ(options.Text(20, 1, 79), testing::GlyphRun(79, '\xC4'));

  // The verdict shows the stem again on its one row, cut.
  const Screen& verdict = f.lines.Seen(after);
  EXPECT_EQ(TrimmedRow(verdict, 1),
            "     Remaining                   CRAMMING                       Mastery");
  EXPECT_EQ(verdict.Text(5, 1, 79), testing::GlyphRun(79, '\xC4'));
  EXPECT_EQ(TrimmedRow(verdict, 7), "   1. Which of the following long answers is the one that ...");
  EXPECT_EQ(TrimmedRow(verdict, 8), "");
  EXPECT_EQ(verdict.Text(9, 10, 8), "Option A");
  EXPECT_EQ(f.program.review.question.scroll_up, 0);
  EXPECT_EQ(f.program.tally.RightCount(), 1);
}

TEST(QuestionLoop, TheTwoHundredthResponseEndsTheReviewWhateverIsTyped) {
  LoopFixture f;
  f.Prepare("1", {ShortItem(1)});
  f.lines.Add();
  int last_continue = 0;
  for (int n = 1; n <= 200; ++n) {
    f.lines.Add("wrong again");
    last_continue = f.lines.Add();
  }
  const int end_screen = f.lines.Add();  // ENTER, yet the review ends
  const ReviewEnd end = InstructionsThenReview(f.program);

  EXPECT_EQ(f.lines.Seen(last_continue).Text(21, 1, 49),
            "  You have made 200 responses.  Time for a break.");
  EXPECT_TRUE(Shows(f.lines.Seen(end_screen), "End of Recitation at 1 Items."));
  EXPECT_EQ(end, ReviewEnd::Stopped);
  EXPECT_EQ(f.program.tally.ResponseCount(), 200);
  EXPECT_EQ(f.keys.KeysLeft(), 0u);
}

// Items every one of which "correct answer" answers right at the REPORT
// prompt: a short answer, a multiple choice in random order, a fixed order.
std::vector<QuestionItem> CorrectAnswerItems() {
  return {Item("Type the answer to the first question.", "the correct answer"),
          Item("Pick the answer to the second question.", "a correct answer here", "",
               {"wrong one", "wrong two", "wrong three", "wrong four"}),
          Item("Pick the answer to the third question.", "**2", "wrong red",
               {"correct answer blue", "wrong green", "", ""})};
}

TEST(QuestionLoop, SetUpRunsAWholeReviewInEveryModeAndEndsAtTheEndMenu) {
  for (const std::string mode : {"", "1", "1d", "2", "2d", "3"}) {
    SCOPED_TRACE("mode '" + mode + "'");
    LoopFixture f;
    for (double r : {0.1, 0.6, 0.3, 0.9}) f.random.Queue(r);
    f.program.bank.items = CorrectAnswerItems();
    f.program.end_menu_reply = "1";
    f.program.report_label = "Class 4";  // asked once per run, here before
    const int options = f.lines.Add(mode);
    if (mode == "3") {
      f.lines.Add("1");  // SELF-JUDGMENT: Pupil
      f.lines.Add();     // the warning of a small test
    }
    const int instructions = f.lines.Add();
    std::vector<int> reports;
    for (int n = 0; n < 3; ++n) {
      reports.push_back(f.lines.Add("correct answer"));
      f.lines.Add();
    }
    const int end_menu = f.lines.Add("BYE");
    EXPECT_THROW(RunMainLoop(f.program, EndMenuNext::ReviewSetup), HandedOver);

    EXPECT_EQ(f.lines.Seen(options).Text(2, 30, 17), "Answering Options");
    EXPECT_FALSE(Shows(f.lines.Seen(instructions), "Answering Options"));
    const std::string panel = mode == "3" ? "TESTING" : mode.starts_with("2") ? "PRACTICING" : "CRAMMING";
    for (int n = 0; n < 3; ++n) {
      EXPECT_TRUE(Shows(f.lines.Seen(reports[n]), panel)) << n;
      EXPECT_EQ(f.lines.Seen(reports[n]).Text(7, 1, 6), "   " + std::to_string(n + 1) + ". ") << n;
    }
    EXPECT_EQ(f.lines.Seen(end_menu).Text(7, 37, 8), "End Menu");
    EXPECT_NE(f.folder.Read("OLDREPRT.REC").find("Class 4"), std::string::npos);
    const ReviewTally& tally = f.program.tally;
    EXPECT_EQ(tally.RightCount(), 3);
    EXPECT_EQ(tally.WrongCount(), 0);
    EXPECT_EQ(tally.PresentedCount(), 3);
    EXPECT_FLOAT_EQ(tally.StudentSum() + tally.PupilSum(), 3.0f);
    EXPECT_EQ(tally.ScorePercent(), mode == "3" ? 53 : 100);  // trail 50 + 3; 3 net of 3
    EXPECT_EQ(f.keys.KeysLeft(), 0u);
  }
}

}  // namespace
}  // namespace kv
