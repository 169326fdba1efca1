// The REPORT prompt (Student style) that judges typed answers as key
// terms.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "review/answering_fixture.h"
#include "review/engine/answering_styles.h"
#include "review/engine/key_terms.h"
#include "review/session/question_loop.h"
#include "review/engine/style_prompts.h"

namespace kv {
namespace {

using testing::AnsweringFixture;
using testing::Item;
using testing::Presented;

// ---- The REPORT prompt ----------------------------------------------------------

const QuestionItem kPlanet = Item("Which planet is known as the red planet?", "Mars", "",
                                  {"Venus", "Jupiter", "Saturn", ""});
// Beside a right answer of five characters or more short key terms are
// refused.
const QuestionItem kGiant = Item("Which is the largest planet?", "Jupiter", "", {"Venus", "Mars", "Saturn", ""});

class ReportTest : public ::testing::Test {
 protected:
  // The right answer stands second, so Venus is option 1, Mars 2 and Jupiter 3. Saturn belongs to
  // the item but is not presented.
  void AskPlanet() { f.Ask(kPlanet, Presented({"Venus", "Mars", "Jupiter"}, 2)); }
  AnsweringFixture f;
};

TEST_F(ReportTest, PromptLinesLabelAndReplyRow) {
  AskPlanet();
  f.keys.Line("Mars");
  EXPECT_EQ(AskStylePrompt(f.program), "Mars");
  const Screen& asked = f.keys.Snapshots().front();
  EXPECT_EQ(asked.Text(4, 34, 9), " Student ");
  EXPECT_EQ(AttributeBackground(asked.At(4, 34).attr), 7);
  EXPECT_EQ(AttributeForeground(asked.At(4, 34).attr), 0);
  // The label covers columns 34 to 42; column 43 shows that the reverse video ends with it.
  EXPECT_EQ(AttributeBackground(asked.At(4, 43).attr), 0);
  EXPECT_EQ(asked.Text(21, 1, 80),
            "REPORT:  Enter your own answer, press <O>, or press <ENTER> key to pass         ");
  EXPECT_EQ(asked.Text(22, 1, 80),
            "(Use OR and AND to enter several key terms; 5 characters minimum or the answer) ");
  EXPECT_EQ(asked.Text(23, 1, 10), "          ");
  EXPECT_EQ(asked.CursorRow(), 23);
  EXPECT_EQ(asked.CursorColumn(), 7);
  // The reply is returned and also stored with the question, where the help menu later replaces it
  // with its search string.
  EXPECT_EQ(f.program.review.question.reply, "Mars");
}

TEST_F(ReportTest, RefusedRepliesAskTheReportPromptAgain) {
  struct Case {
    std::string reply;
    int column;
    std::string message;
  };
  // The letters are refused in either case. "ars" is inside none of the exceptions: it has three
  // characters, fewer than five, and is not the whole answer "Jupiter".
  const std::vector<Case> cases = {
      {"b", 10, "The single letters A, B, C, D, E are not valid here."},
      {"E", 10, "The single letters A, B, C, D, E are not valid here."},
      {"ars", 10, "Enter a minimum of 5 characters or the answer, please."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // A new fixture for each reply keeps the beeps and pauses of one case out of the next.
    AnsweringFixture g;
    g.Ask(kGiant, Presented({"Venus", "Jupiter", "Mars"}, 2));
    EXPECT_EQ(HandleStyleReply(g.program, c.reply), ReviewOutcome::Retry);
    // Read after the call has returned, so the message is still standing on row 23 when the prompt
    // is asked again.
    EXPECT_EQ(g.At(23, c.column, static_cast<int>(c.message.size())), c.message);
    EXPECT_EQ(g.keys.Beeps(), 1);
    EXPECT_EQ(g.keys.Pauses(), std::vector<double>{3});
    // Even "ars", refused for its length, leaves no hits or too-short flag behind to affect the
    // next reply.
    EXPECT_FALSE(g.program.review.hits.too_short);
    EXPECT_EQ(g.program.review.hits.hit_count, 0);
    EXPECT_EQ(g.program.tally.TouristCount(), 0);
    EXPECT_EQ(g.RightCount() + g.WrongCount(), 0);
  }
}

// A short-answer item has no options to name: a single letter is its
// answer, judged as key terms.
TEST_F(ReportTest, ASingleLetterAnswersAShortAnswerItem) {
  const QuestionItem carbon = Item("What is the chemical symbol of carbon?", "C", "", {"", "", "", ""});
  f.Ask(carbon, Presented({"C"}, 1));
  // A finished item waits at the continue prompt, so this line must be scripted before the reply
  // is handled.
  f.keys.Line("");  // the continue prompt
  EXPECT_EQ(HandleStyleReply(f.program, "c"), ReviewOutcome::Finished);
  EXPECT_EQ(f.RightCount(), 1);
  // A right short answer is worth one point in all, split evenly between the Student and Pupil
  // styles. "c" matching "C" also shows that key terms ignore letter case.
  EXPECT_FLOAT_EQ(f.program.tally.StudentSum(), 0.5F);
  EXPECT_FLOAT_EQ(f.program.tally.PupilSum(), 0.5F);
  EXPECT_FALSE(f.ShownAtPause(23, 10, "The single letters"));
}

TEST_F(ReportTest, EnterOpensTheOptionsOfAnItemWithOptions) {
  AskPlanet();
  EXPECT_EQ(HandleStyleReply(f.program, ""), ReviewOutcome::OpenOptions);
  EXPECT_EQ(f.keys.Beeps(), 0);
}

TEST_F(ReportTest, AWrongHitGivesATouristPointAndOpensTheOptions) {
  AskPlanet();
  // The rows of the hits and messages are counted from the end of the stem, not from a fixed row.
  const int stem_end = f.program.review.question.stem_end_row;
  // "Jupit" has five characters and is found in "Jupiter" alone, so it is a single hit on a wrong
  // option. The item is not counted wrong yet; the learner goes on to the options.
  EXPECT_EQ(HandleStyleReply(f.program, "Jupit"), ReviewOutcome::OpenOptions);
  // Shown during the pause: the option hit, an empty row, the message.
  EXPECT_TRUE(f.ShownAtPause(stem_end + 1, 7, "   Jupiter"));
  EXPECT_TRUE(f.ShownAtPause(stem_end + 3, 1, "      Wrong Hit.  One Tourist Point."));
  EXPECT_EQ(f.keys.Pauses(), std::vector<double>{3});
  EXPECT_EQ(f.program.tally.TouristCount(), 1);
  EXPECT_EQ(f.RightCount() + f.WrongCount(), 0);
  // ... and cleared before the options open.
  for (int row = stem_end + 1; row <= stem_end + 3; ++row) EXPECT_EQ(f.At(row, 1, 80), std::string(80, ' '));
  // The view must be back on the question area, rows 6 to 19, before the options are drawn there.
  EXPECT_EQ(f.console.GetScreen().ViewTop(), 6);
  EXPECT_EQ(f.console.GetScreen().ViewBottom(), 19);
}

TEST_F(ReportTest, DuplicateHitsAskAgainAndClearTheFalsifiedMarks) {
  f.Ask(kPlanet, Presented({"Venus", "Mars", "Jupiter"}, 2));
  // Set beforehand so that the test can see the reply clear it.
  f.program.review.question.falsified_mark[1] = true;
  const int stem_end = f.program.review.question.stem_end_row;
  // The right answer is among the hits, but a second option hit beside it makes the reply
  // ambiguous, so it earns nothing and costs nothing.
  EXPECT_EQ(HandleStyleReply(f.program, "Venus OR Mars"), ReviewOutcome::Retry);
  EXPECT_TRUE(f.ShownAtPause(stem_end + 1, 10, "Venus"));
  EXPECT_TRUE(f.ShownAtPause(stem_end + 2, 10, "Mars"));
  // Each hit takes a row and an empty row follows: two hits put the message on the fourth row
  // below the stem, where a single hit puts it on the third.
  EXPECT_TRUE(f.ShownAtPause(stem_end + 4, 1, "         Duplicate Hits"));
  EXPECT_EQ(f.keys.Pauses(), std::vector<double>{3});
  EXPECT_EQ(f.program.review.question.falsified_mark[1], false);
  EXPECT_EQ(f.At(stem_end + 4, 1, 80), std::string(80, ' '));
  EXPECT_EQ(f.program.tally.TouristCount(), 0);
}

TEST_F(ReportTest, NoHitOpensTheOptionsAfterASecond) {
  AskPlanet();
  const int stem_end = f.program.review.question.stem_end_row;
  // Without AND or OR the three words are one term, and no option contains it.
  EXPECT_EQ(HandleStyleReply(f.program, "Pluto is small"), ReviewOutcome::OpenOptions);
  EXPECT_TRUE(f.ShownAtPause(stem_end + 1, 1, "      NO HIT"));
  EXPECT_EQ(f.keys.Pauses(), std::vector<double>{1});
  EXPECT_EQ(f.At(stem_end + 1, 1, 12), std::string(12, ' '));
  EXPECT_EQ(f.program.tally.TouristCount(), 0);
}

TEST_F(ReportTest, PhrasesInsideTheRightAnswerOpenTheOptionsSilently) {
  const QuestionItem none = Item("Which of these is a prime?", "none of the above", "", {"4", "6", "8", "9"});
  f.Ask(none, Presented({"4", "6", "none of the above"}, 3));
  // The words are part of the right answer, but they do not show that the learner knows it. The
  // reply is neither credited nor reported as NO HIT.
  EXPECT_EQ(HandleStyleReply(f.program, "of the above"), ReviewOutcome::OpenOptions);
  EXPECT_TRUE(f.keys.Pauses().empty());
  EXPECT_EQ(f.keys.Beeps(), 0);

  // With "all of the above" right, the wrong answers are what is matched.
  const QuestionItem all = Item("Which are mammals?", "All of the above", "", {"whale", "bat", "cat", ""});
  AnsweringFixture g;
  g.Ask(all, Presented({"whale", "bat", "All of the above"}, 3));
  EXPECT_EQ(HandleStyleReply(g.program, "of the above"), ReviewOutcome::OpenOptions);
  EXPECT_TRUE(g.keys.Pauses().empty());
  // The words must be the stored ones, letter case included.
  EXPECT_EQ(HandleStyleReply(g.program, "OF THE ABOVE"), ReviewOutcome::OpenOptions);
  // The single pause comes from the second call: the capitals do not match the stored words, so
  // the reply falls through to the NO HIT display and its one-second pause.
  EXPECT_EQ(g.keys.Pauses(), std::vector<double>{1});
  EXPECT_EQ(g.program.tally.TouristCount(), 0);
}

// The digit 0 opens the menu just like the letter, in either case.
TEST_F(ReportTest, HelpWithoutASearchStringAsksAgainWithoutAMessage) {
  for (const std::string reply : {"O", "o", "0"}) {
    SCOPED_TRACE(reply);
    AnsweringFixture g;
    g.Ask(kPlanet, Presented({"Venus", "Mars", "Jupiter"}, 2));
    g.keys.Line("");
    EXPECT_EQ(HandleStyleReply(g.program, reply), ReviewOutcome::Retry);
    // An empty line is one key and gives one snapshot, so the menu was shown once and nothing else
    // was asked.
    EXPECT_EQ(g.keys.Snapshots().size(), 1U);
    EXPECT_EQ(g.keys.Snapshots()[0].Text(10, 1, 34), "                 Key Term Examples");
    EXPECT_EQ(g.keys.Beeps(), 0);
    EXPECT_TRUE(g.keys.Pauses().empty());
    EXPECT_EQ(g.program.tally.TouristCount(), 0);
  }
}

TEST_F(ReportTest, HelpSearchStringIsJudgedInsteadOfTheReply) {
  AskPlanet();
  f.keys.Line("Jupit");
  EXPECT_EQ(HandleStyleReply(f.program, "O"), ReviewOutcome::OpenOptions);
  // The search string takes the place of the "O" and is judged like a reply typed at the prompt,
  // Tourist point included.
  EXPECT_EQ(f.program.review.question.reply, "Jupit");
  EXPECT_EQ(f.program.tally.TouristCount(), 1);
  // "O" typed again at the menu is one short key term.
  AnsweringFixture g;
  g.Ask(kGiant, Presented({"Venus", "Jupiter", "Mars"}, 2));
  // The menu does not open itself again: its "O" has one character where "Jupiter" demands five.
  g.keys.Line("O");
  EXPECT_EQ(HandleStyleReply(g.program, "0"), ReviewOutcome::Retry);
  EXPECT_EQ(g.At(23, 10, 54), "Enter a minimum of 5 characters or the answer, please.");
}

// ---- The judging of a REPORT reply, apart from the screen --------------------------

// Hits on the options 1-based, as the key terms would mark them.
KeyTermHits HitsOn(std::vector<int> options, bool too_short = false) {
  KeyTermHits hits;
  // Options count from 1, and at() throws if a case names an option beyond the marks. The count
  // comes from the list, so an option must not be listed twice.
  for (const int k : options) hits.hit_mark.at(static_cast<std::size_t>(k)) = true;
  hits.hit_count = static_cast<int>(options.size());
  hits.too_short = too_short;
  return hits;
}

TEST(ReportJudgmentTest, RepliesJudgedAsTyped) {
  ReportFacts options;  // an item with options, in CRAM
  options.option_total = 3;
  options.right_option = 2;
  ReportFacts short_answer;
  short_answer.short_answer = true;
  short_answer.option_total = 1;
  ReportFacts short_in_test = short_answer;
  short_in_test.test = true;
  // The refusal is the same for each letter: ask again and show the notice at column 10.
  const Verdict letter_refused = Verdict::Undecided(ReviewOutcome::Retry)
                                     .ShownAs(Showing::Notice("The single letters A, B, C, D, E are not valid here.", 10));
  struct Case {
    const char* name;
    ReportFacts facts;
    std::string reply;
    // Empty when the reply cannot be decided as typed and has to be matched as key terms first.
    std::optional<Verdict> verdict;
  };
  // The same reply can differ by item: "B" is refused where options exist, while "b" is an
  // ordinary answer to a short-answer item. ENTER opens options if there are any and otherwise
  // passes, and in a test the accepted answers stay hidden.
  const std::vector<Case> cases = {
      {"ENTER opens the options", options, "", Verdict::Undecided(ReviewOutcome::OpenOptions)},
      {"ENTER passes a short answer, showing the answers", short_answer, "",
       Verdict::Pass().ShownAs(Showing::Below(BelowStem::AcceptedAnswers))},
      {"ENTER in a test passes without showing them", short_in_test, "", Verdict::Pass()},
      {"a capital letter is refused", options, "B", letter_refused},
      {"a small letter is refused", options, "e", letter_refused},
      {"F is no option letter", options, "F", std::nullopt},
      {"two letters are key terms", options, "ab", std::nullopt},
      {"a letter is a short answer like any other", short_answer, "b", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JudgeReportAsTyped(c.facts, c.reply), c.verdict);
  }
}

// JudgeReportHits works from facts, marks and one flag alone, so each rule can be checked here
// without a console or a tally.
TEST(ReportJudgmentTest, HitsToVerdictsAndWhatIsShown) {
  ReportFacts plain;  // right answer B of A to C
  plain.option_total = 3;
  plain.right_option = 2;
  ReportFacts true_false = plain;
  true_false.true_false = true;
  true_false.option_total = 2;
  true_false.right_option = 1;
  ReportFacts short_answer;
  short_answer.short_answer = true;
  short_answer.option_total = 1;
  short_answer.right_option = 1;
  // Option 4 is not a further choice but the right answer again, so a hit on it counts as a hit on
  // option 2.
  ReportFacts other_wording = plain;  // the other wording of B as option 4
  other_wording.option_total = 4;
  other_wording.alternative_added = true;
  // Each part is true, so hitting any of options 1 to 3 is right, although right_option still says
  // 2.
  ReportFacts all = plain;  // "All of the above": options 1 to 3 are its parts
  all.right_reads_all = true;
  ReportFacts none = plain;
  none.right_reads_none = true;

  const Credit tourist = CreditTo(ThinkingLevel::Tourist, 1);
  // True/false and short-answer items split the point; an item with several options gives the
  // whole point to the Student style.
  const Credit halves = CreditTo(ThinkingLevel::Student, 0.5F) + CreditTo(ThinkingLevel::Pupil, 0.5F);
  const Showing bells = Showing::Below(BelowStem::Hits, 3);
  const Verdict right = Verdict::Right(CreditTo(ThinkingLevel::Student, 1)).ShownAs(bells);
  const Verdict right_halves = Verdict::Right(halves).ShownAs(bells);
  // The Tourist point is given with an undecided verdict: the item goes on to its options and can
  // still be answered right.
  const Verdict wrong_hit =
      Verdict::Undecided(ReviewOutcome::OpenOptions, tourist).ShownAs(Showing::Below(BelowStem::HitsWrongHit));
  const Verdict duplicate =
      Verdict::Undecided(ReviewOutcome::Retry).ShownAs(Showing::Below(BelowStem::HitsDuplicate));
  const Verdict open = Verdict::Undecided(ReviewOutcome::OpenOptions);
  struct Case {
    const char* name;
    ReportFacts facts;
    KeyTermHits hits;
    // True when the words of the reply stand in the right answer itself, which matters for the
    // "all" and "none of the above" items.
    bool reply_in_right;
    Verdict verdict;
  };
  // The number of hits does not decide by itself: options 2 and 4 are two wordings of one answer
  // and right, while 1 and 4 are duplicates. For "none of the above" a hit on option 3 opens the
  // options silently if the flag is set, and is a wrong hit if not. A wrong true/false or short
  // answer ends the item, since no options are left to open.
  const std::vector<Case> cases = {
      {"the right option alone", plain, HitsOn({2}), false, right},
      {"true/false right", true_false, HitsOn({1}), false, right_halves},
      {"a short answer hit", short_answer, HitsOn({1}), false, right_halves},
      {"a short answer missed", short_answer, HitsOn({}), false,
       Verdict::Wrong(tourist).ShownAs(Showing::Below(BelowStem::HitsWrongShortAnswer))},
      {"a wrong option alone", plain, HitsOn({3}), false, wrong_hit},
      {"true/false wrong", true_false, HitsOn({2}), false,
       Verdict::Wrong(tourist).ShownAs(Showing::Below(BelowStem::HitsWrongTrueFalse))},
      {"two options", plain, HitsOn({1, 2}), false, duplicate},
      {"no option", plain, HitsOn({}), false, open.ShownAs(Showing::Below(BelowStem::HitsNone))},
      {"too short", plain, HitsOn({}, true), false,
       Verdict::Undecided(ReviewOutcome::Retry)
           .ShownAs(Showing::Notice("Enter a minimum of 5 characters or the answer, please.", 10))},
      {"the other wording alone", other_wording, HitsOn({4}), false, right},
      {"both wordings", other_wording, HitsOn({2, 4}), false, right},
      {"a wrong option and the other wording", other_wording, HitsOn({1, 4}), false, duplicate},
      {"a part of all of the above", all, HitsOn({3}), false, right},
      {"the parts of all of the above", all, HitsOn({1, 3}), false, right},
      {"words of all of the above itself", all, HitsOn({}), true, open.ShownAs(Showing::Below(BelowStem::Hits))},
      {"words of none of the above itself", none, HitsOn({3}), true, open},
      {"a wrong option beside none of the above", none, HitsOn({3}), false, wrong_hit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole verdict is compared, so a case fails on a wrong credit or display as well as on a
    // wrong outcome.
    EXPECT_EQ(JudgeReportHits(c.facts, c.hits, c.reply_in_right), c.verdict);
  }
}

}  // namespace
}  // namespace kv
