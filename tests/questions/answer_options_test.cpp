/*
 * Turns question items into the options a pupil sees and checks the outcome: which answers appear,
 * in what order, where the right one stands and which number a computed stem received.
 * ScriptedRandom feeds PrepareOptions known draws, so a table row can be worked out by hand, while
 * SeededRandom covers many orders where just the rules are checked. The OptionPresentation passed
 * in is both output and state: its keep_once flag makes the next call repeat the numbers instead
 * of drawing, so tests either start with a fresh one or depend on what the last call left in it.
 * The later tests call the steps below PrepareOptions directly: number generation, rounding, the
 * money form and the sorting of items by kind.
 */
#include "questions/answer_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "basics/random.h"

namespace kv {
namespace {

// R2 stands before the wrong answers, so an item with wrong answers but one right wording must
// pass "" for it. The wrong texts keep their places W1 to W4, which matters because the scripted
// draws pick them by place.
QuestionItem Item(std::string stem, std::string r1, std::string r2 = "", std::string w1 = "",
                  std::string w2 = "", std::string w3 = "", std::string w4 = "") {
  return QuestionItem{std::move(stem),
                      std::move(r1),
                      std::move(r2),
                      {std::move(w1), std::move(w2), std::move(w3), std::move(w4)}};
}

// Options are numbered from 1, so place 0 of option_text is left out here. Comparing the resulting
// list with an expected one checks the number of options as well as their texts.
std::vector<std::string> Options(const OptionPresentation& p) {
  std::vector<std::string> texts;
  for (int k = 1; k <= p.option_total; ++k)
    texts.push_back(p.option_text[static_cast<std::size_t>(k)]);
  return texts;
}

// One presentation with scripted draws: every output that the review reads.
struct PrepareCase {
  const char* name;
  QuestionItem item;
  // The count asked for, not the count shown: a short answer asked with 5 shows one option, and an
  // item with both phrases asked with 3 shows four.
  int option_count;
  // Used in order: first the number for a computed stem, then R1 or R2 if the item has an R2, then
  // the place of the right answer, then the wrong answers. True-false, fixed-order and
  // short-answer rows need none.
  std::vector<double> draws;
  std::vector<std::string> options;
  // Counted from 1 and taken after the phrases have moved to the end, so it can differ from the
  // place that was drawn.
  int right_option;
  std::string right_answer_text;
  std::string generated_stem = "";  // empty: no number marker
  // The table expects 1 where both "all of the above" and "none of the above" are shown, and 0
  // where "none of the above" stands alone.
  int of_the_above_count = 0;
  bool is_true_false = false;
};

// The expected lists show wrong answers filling the free places from the last one back: in the
// CRAM row W4, drawn first, stands third and W2 second, the repeated W4 being passed over. In the
// PRACTICE row .7 gives 70 and so takes R2, and .99 puts it at INT(.99 * 3 + 1.5) = 4; "none of
// the above" then claims place 4 and the right answer ends at 3.
TEST(PrepareOptionsTest, PlacesTheAnswersOfEachKindOfItem) {
  // clang-format off
  const std::vector<PrepareCase> cases = {
      // x = INT(.6 * 6 + .5) + 3 = 7; right at INT(.5 * 2 + 1.5) = 2; W1 then W2.
      {"computed item", Item("What is **3-9 doubled?", "**2", "", "*+2", "**3"), 3,
       {0.6, 0.5, 0.2, 0.2, 0.7}, {"21", "14", "9"}, 2, "14", "What is 7 doubled?"},
      {"money with x = 3", Item("Pay for **3-3 apples", "$*+0.5", "$*-1"), 3, {0},
       {"$3.50", "$2.00"}, 1, "$3.50", "Pay for 3 apples"},
      {"money with x = 2", Item("Split it **2-2 ways", "$*/4", "$*/8"), 3, {0},
       {"$.50", "$0.25"}, 1, "$.50", "Split it 2 ways"},
      {"rounded share, text after the value kept", Item("Cut **1-1 cake", "*/3 of it"), 3, {0},
       {".333 of it"}, 1, ".333 of it", "Cut 1 cake"},
      {"no operators for x = 0", Item("Take **0-0 away", "*+5"), 3, {0}, {"*+5"}, 1, "*+5",
       "Take 0 away"},
      {"true", Item("Snow is white.", "TRUE", "", "FALSE"), 3, {}, {"true", "false"}, 1, "true",
       "", 0, true},
      {"false in small letters", Item("Fire is cold.", "false", "", "TRUE"), 5, {},
       {"true", "false"}, 2, "false", "", 0, true},
      {"fixed order", Item("Which is C?", "**C", "red", "blue", "green", "none of the above"), 3,
       {}, {"red", "blue", "green", "none of the above"}, 3, "green"},
      {"a fixed-order code naming no option is asked as an ordinary item",
       Item("Which?", "**9", "", "blue", "green"), 3, {0.0}, {"**9", "green", "blue"}, 1, "**9"},
      // Right at INT(0 * 2 + 1.5) = 1; wrong W4 (INT(.9 * 3 + 1.5) = 4), W4 again, W2.
      {"CRAM with four wrong answers",
       Item("Capital of France?", "Paris", "", "Rome", "Madrid", "Berlin", "Oslo"), 3,
       {0.0, 0.9, 0.9, 0.4}, {"Paris", "Madrid", "Oslo"}, 1, "Paris"},
      // INT(.505 * 100) = 50 keeps R1; 51 and up take R2.
      {"R1 at a draw of 50", Item("Pet?", "cat", "feline", "dog", "cow"), 3,
       {0.505, 0.0, 0.0, 0.99}, {"cat", "cow", "dog"}, 1, "cat"},
      {"R2 at a draw of 51", Item("Pet?", "cat", "feline", "dog", "cow"), 3,
       {0.51, 0.0, 0.0, 0.99}, {"feline", "cow", "dog"}, 1, "feline"},
      // The right answer drawn last is pushed forward by "none of the above".
      {"PRACTICE, none of the above in W2",
       Item("2 + 2?", "4", "four", "3", "none of the above", "5", "6"), 4,
       {0.7, 0.99, 0.4, 0.0, 0.0, 0.99}, {"6", "3", "four", "none of the above"}, 3, "four"},
      {"right answer all of the above, before none of the above",
       Item("Colours?", "all of the above", "", "red", "blue", "none of the above"), 5,
       {0.9, 0.0, 0.5}, {"blue", "red", "all of the above", "none of the above"}, 3,
       "all of the above", "", 1},
      {"two phrases raise three options to four",
       Item("Fruit?", "apples", "", "pears", "all of the above", "none of the above", "plums"), 3,
       {0.0, 0.4, 0.7, 0.0}, {"apples", "pears", "all of the above", "none of the above"}, 1,
       "apples", "", 1},
      {"short answer", Item("Capital of Canada?", "Ottawa"), 5, {}, {"Ottawa"}, 1, "Ottawa"},
      {"short answer with two wordings", Item("Largest planet?", "Jupiter", "Jove"), 3, {},
       {"Jupiter", "Jove"}, 1, "Jupiter"},
  };
  // clang-format on
  for (const PrepareCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom random(c.draws);
    // A fresh presentation for each row. A computed row leaves keep_once set, and a shared
    // presentation would carry that into the next row, which would then not draw.
    OptionPresentation p;
    PrepareOptions(c.item, c.option_count, random, p);
    EXPECT_EQ(Options(p), c.options);
    EXPECT_EQ(p.right_option, c.right_option);
    // The letters follow from the place: option 2 must give 'B' and 'b'.
    EXPECT_EQ(p.right_letter, 'A' + c.right_option - 1);
    EXPECT_EQ(p.right_letter_small, 'a' + c.right_option - 1);
    EXPECT_EQ(p.right_answer_text, c.right_answer_text);
    EXPECT_EQ(p.of_the_above_count, c.of_the_above_count);
    EXPECT_EQ(p.is_true_false, c.is_true_false);
    // A row with a generated stem stands for a computed item, and such an item must also set
    // keep_once so that its numbers survive the next call. A plain item must set neither flag.
    EXPECT_EQ(p.numbers_generated, !c.generated_stem.empty());
    EXPECT_EQ(p.keep_once, !c.generated_stem.empty());
    if (!c.generated_stem.empty()) {
      EXPECT_EQ(p.generated_stem, c.generated_stem);
    }
  }
}

TEST(PrepareOptionsTest, PhraseOptionsComeLastWhateverTheDraws) {
  const QuestionItem practice = Item("2 + 2?", "4", "four", "3", "none of the above", "5", "6");
  const QuestionItem cram = Item("Capital?", "Paris", "", "Rome", "Madrid", "Berlin", "Oslo");
  // The phrases are given in the opposite order to the one expected on screen, so keeping the
  // item's order would fail.
  const QuestionItem both =
      Item("Fruit?", "apples", "", "pears", "none of the above", "all of the above", "plums");
  for (int seed = 0; seed < 300; ++seed) {
    SCOPED_TRACE(seed);
    SeededRandom random(seed);
    // Shared by the three calls below. This works because none of the three items has a number
    // marker, so keep_once stays false and each call draws afresh.
    OptionPresentation p;

    // Three of the four wrong answers are shown; "none of the above", when
    // drawn, is the last option.
    PrepareOptions(practice, 4, random, p);
    ASSERT_EQ(p.option_total, 4);
    // Place 4 is not checked, because the phrase is one of four wrong answers of which three are
    // drawn, and it may be absent.
    for (int k = 1; k < 4; ++k)
      EXPECT_NE(p.option_text[static_cast<std::size_t>(k)], "none of the above");
    EXPECT_TRUE(p.right_answer_text == "4" || p.right_answer_text == "four");
    // When a phrase pushes the right answer forward, right_option has to move with the text; this
    // catches an index left at the old place.
    EXPECT_EQ(p.option_text[static_cast<std::size_t>(p.right_option)], p.right_answer_text);

    PrepareOptions(cram, 3, random, p);
    const std::vector<std::string> shown = Options(p);
    ASSERT_EQ(shown.size(), 3u);
    // A wrong answer can be drawn twice, as the CRAM row of the table shows, and the repeat must
    // be drawn again rather than shown.
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 3u) << "no answer twice";
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Paris"), 1);
    EXPECT_EQ(p.option_text[static_cast<std::size_t>(p.right_option)], "Paris");

    // Five options take the right answer and all four wrong ones, so both phrases appear for every
    // seed and their places can be checked exactly.
    PrepareOptions(both, 5, random, p);
    ASSERT_EQ(p.option_total, 5);
    EXPECT_EQ(p.option_text[4], "all of the above");
    EXPECT_EQ(p.option_text[5], "none of the above");
    EXPECT_EQ(p.option_tag[4], " 1");
    EXPECT_EQ(p.option_tag[5], " 2");
    EXPECT_EQ(p.option_text[static_cast<std::size_t>(p.right_option)], "apples");
  }
}

// Items of odd pieces (markers, operators, money, phrases, codes): the
// right answer is always one of the options shown.
TEST(PrepareOptionsTest, AnyItemGivesARightOptionAmongTheOptions) {
  // Whole operators and codes are mixed with fragments such as "$", ".", "-" and "E", so that
  // joining them yields half-formed numbers and operators as well as valid ones.
  const std::vector<std::string> pieces = {"**",
                                           "*/",
                                           "/*",
                                           "*+",
                                           "*-",
                                           "-*",
                                           "$",
                                           ".",
                                           "-",
                                           " ",
                                           "0",
                                           "7",
                                           "12",
                                           "3-9",
                                           "E",
                                           "**C",
                                           "**9",
                                           "TRUE",
                                           "false",
                                           "all of the above",
                                           "none of the above",
                                           "x"};
  // The fixed seed lets a failing run be repeated. Taking remainders of the engine's output,
  // rather than using a standard distribution, avoids results that differ between libraries.
  std::mt19937 engine(20261220);
  // Joins from 0 to `most` pieces, so a stem or a right answer may also come out empty.
  auto text = [&](int most) {
    std::string t;
    const int count = static_cast<int>(engine() % static_cast<unsigned>(most + 1));
    for (int i = 0; i < count; ++i) t += pieces[engine() % pieces.size()];
    return t;
  };
  for (int run = 0; run < 3000; ++run) {
    QuestionItem item = Item(text(6), text(3), engine() % 2 ? text(3) : "");
    const int wrong = static_cast<int>(engine() % 5);
    for (int w = 0; w < wrong; ++w) {
      item.wrong[static_cast<std::size_t>(w)] = text(3);
      // An empty text would count as no wrong answer, so "w" stands in for it and the item keeps
      // the number of wrong answers drawn, filled from W1 without gaps.
      if (item.wrong[static_cast<std::size_t>(w)].empty())
        item.wrong[static_cast<std::size_t>(w)] = "w";
    }
    SeededRandom random(run);
    OptionPresentation p;
    // Cycles through 3, 4 and 5 options; run 4, for instance, asks for 4.
    PrepareOptions(item, 3 + run % 3, random, p);
    SCOPED_TRACE(item.stem + " | " + item.right1 + " | " + item.right2);
    ASSERT_GE(p.option_total, 1);
    ASSERT_LE(p.option_total, kMaxOptions);
    // These range checks are ASSERTs because they end the test on failure, before right_option is
    // used as an index below.
    ASSERT_GE(p.right_option, 1);
    ASSERT_LE(p.right_option, p.option_total);
    EXPECT_EQ(p.option_text[static_cast<std::size_t>(p.right_option)], p.right_answer_text);
  }
}

TEST(PrepareOptionsTest, KeepOnceKeepsTheNumbersShownInTheStemForOneCall) {
  const QuestionItem item = Item("What is **3-9 doubled?", "**2", "", "*+1", "*+2", "*+3", "*+4");
  // The first draw gives INT(.6 * 6 + .5) + 3 = 7, and the second puts the right answer first.
  ScriptedRandom random({0.6, 0.0, 0.1, 0.5, 0.9});
  OptionPresentation p;
  PrepareOptions(item, 5, random, p);
  ASSERT_TRUE(p.keep_once);
  // A copy, since the second call writes into p itself and there would otherwise be nothing to
  // compare with.
  const OptionPresentation shown = p;
  const int draws = random.DrawsTaken();

  PrepareOptions(item, 5, random, p);  // opening the options
  // The call that honours the flag also clears it, so the numbers are kept for one repeat and not
  // for the presentation after it.
  EXPECT_FALSE(p.keep_once);
  EXPECT_EQ(random.DrawsTaken(), draws) << "nothing drawn";
  EXPECT_EQ(p.option_text, shown.option_text);
  EXPECT_EQ(p.option_tag, shown.option_tag);
  EXPECT_EQ(p.option_total, shown.option_total);
  EXPECT_EQ(p.right_option, shown.right_option);
  EXPECT_EQ(p.right_letter, shown.right_letter);
  EXPECT_EQ(p.right_answer_text, shown.right_answer_text);
  EXPECT_EQ(p.generated_stem, shown.generated_stem);
  EXPECT_EQ(p.drawn_number, shown.drawn_number);
  EXPECT_TRUE(p.numbers_generated);

  // A draw of 0 gives INT(0 * 6 + .5) + 3 = 3, so the right answer is 3 * 2 = 6. A stem still
  // holding 7 would mean the old numbers had been kept too long.
  ScriptedRandom later({0.0});
  PrepareOptions(item, 5, later, p);  // the next presentation draws again
  EXPECT_EQ(p.generated_stem, "What is 3 doubled?");
  EXPECT_EQ(p.right_answer_text, "6");
  EXPECT_TRUE(p.keep_once);
}

// The same presentation serves both items, so the number 2 and the computed flag from the first
// must be reset by the second call, not just left unset.
TEST(PrepareOptionsTest, APlainItemAfterAComputedOneIsNotComputed) {
  ScriptedRandom random({0.0});
  OptionPresentation p;
  PrepareOptions(Item("Add **2-2 apples", "*+1"), 3, random, p);
  p.keep_once = false;  // the question loop clears it for the next question
  PrepareOptions(Item("Plain stem", "plain"), 3, random, p);
  EXPECT_FALSE(p.numbers_generated);
  EXPECT_FALSE(p.keep_once);
  EXPECT_EQ(p.drawn_number, 0);
}

TEST(GenerateNumbersTest, ReplacesEachOperatorOnceInEveryAnswer) {
  // x = 6 for every draw.
  ScriptedRandom random({0.3});
  const QuestionItem item =
      Item("Six is **6-6 here", "**2", "*/4", "/*3", "*+1 and *+1", "*-10", "-*10 **2");
  const GeneratedItem g = GenerateNumbers(item, random, true);
  EXPECT_TRUE(g.numbers_generated);
  EXPECT_EQ(g.x, 6);
  EXPECT_EQ(g.stem, "Six is 6 here");
  const std::array<std::string, 6> expected = {"12", "1.5", ".5", "7 and *+1", "-4", "4 12"};
  EXPECT_EQ(g.answers, expected);
}

TEST(GenerateNumbersTest, PrintedTestsTakeTheValuesAsComputed) {
  const QuestionItem item = Item("Share among **3-3", "*/7", "$*+0.5");
  // No script is needed: the range 3-3 holds one number, so both calls below work with x = 3.
  ScriptedRandom random;
  const GeneratedItem review = GenerateNumbers(item, random, true);
  // With false, 3 / 7 keeps its seven places and $3.5 is not padded; with true, both the rounding
  // and the money rule apply.
  const GeneratedItem printed = GenerateNumbers(item, random, false);
  EXPECT_EQ(review.answers[0], ".429");
  EXPECT_EQ(review.answers[1], "$3.50");
  EXPECT_EQ(printed.answers[0], ".4285714");
  EXPECT_EQ(printed.answers[1], "$3.5");
  EXPECT_EQ(printed.stem, "Share among 3");
}

// Odd markers and operators give a stem and answers, never a crash.
TEST(GenerateNumbersTest, OddMarkersStillGiveTexts) {
  struct Case {
    const char* name;
    QuestionItem item;
    std::string stem;
    std::string r1;
  };
  // A marker without numbers gives x = 0, which leaves the operators in the answers unworked,
  // while an operator without a number counts as 0, so "*+" with x = 2 gives 2. A marker at the
  // very start leaves a blank before its number.
  const std::vector<Case> cases = {
      {"stem without a marker", Item("No marker", "**2"), "No marker", "**2"},
      {"marker at the very start", Item("**5 and more", "*+1"), " 5 and more", "6"},
      {"marker at the end", Item("Ends with **4-4", "*-1"), "Ends with 4", "3"},
      {"marker without a dash", Item("Just **8 here", "*/2"), "Just 8 here", "4"},
      {"marker without numbers", Item("Bold **text here", "*+1"), "Bold 0 here", "*+1"},
      {"division by zero", Item("Div **4-4 now", "*/0"), "Div 4 now", "3.4E+38"},
      {"huge range", Item("Big **99999999999-99999999999", "*+1"), "Big 1E+11", "1E+11"},
      {"operator without a number", Item("Add **2-2", "*+"), "Add 2", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom random({0.5});
    const GeneratedItem g = GenerateNumbers(c.item, random, true);
    EXPECT_EQ(g.stem, c.stem);
    EXPECT_EQ(g.answers[0], c.r1);
  }
}

TEST(RoundedOperatorValueTest, KeepsAboutThreeSignificantDigits) {
  struct Case {
    double v;
    bool money;
    const char* text;
  };
  // The decimals shrink as the value grows: two for 3.14159, one for 12.3456, none from 123.456
  // on. Whole digits are not cut, so 1234.567 gives 1235. Money keeps two decimals at any of the
  // sizes tried, but .5 stays ".5" here, since padding belongs to ApplyMoneyRule.
  const std::vector<Case> cases = {
      {3.14159, false, "3.14"},
      {12.3456, false, "12.3"},
      {123.456, false, "123"},
      {0.0123, false, ".012"},
      {14, false, "14"},
      {-3.14159, false, "-3.14"},
      {999.99, false, "1000"},
      {1234.567, false, "1235"},
      {1234.567, true, "1234.57"},
      {0.5, true, ".5"},
      {3.14159, true, "3.14"},
      {123.456, true, "123.46"},
      {12345678.9, false, "1.23E+07"},
      // below 1 the value is written to seven places, then rounded by the
      // place of its point: three decimals
      {0.00012345, false, "0"},
      {1.0 / 70, false, ".014"},
      {1.0 / 300, false, ".003"},
      {0.0156, false, ".016"},
      {-15500000, false, "-1.55E+07"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundedOperatorValue(c.v, c.money), c.text) << c.v << (c.money ? " money" : "");
  }
}

TEST(ApplyMoneyRuleTest, WritesTwoDecimals) {
  struct Case {
    const char* answer;
    const char* written;
  };
  // The zero before the point is added when the text begins with "$." and already has two
  // decimals: "$.25" changes, but "$.5" just gains its second decimal and "Pay $.25" stays as it
  // is. Amounts with an exponent are left alone.
  const std::vector<Case> cases = {
      {"$3.5", "$3.50"},        {"$.5", "$.50"},           {"$.25", "$0.25"},
      {"$3", "$3.00"},          {"$3 each", "$3.00 each"}, {"Pay $.5 now", "Pay $.50 now"},
      {"$12.25", "$12.25"},     {"Pay $.25", "Pay $.25"},  {"$1.5E+07", "$1.5E+07"},
      {"no money", "no money"},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyMoneyRule(c.answer), c.written) << c.answer;
}

// An item with no wrong answers is a short answer. True-false ignores letter case but nothing
// else: a blank after "TRUE" or a second wrong answer makes the item an ordinary one.
TEST(ItemKindTest, ClassifiesFromTheTexts) {
  EXPECT_TRUE(IsShortAnswer(Item("Q", "A", "")));
  EXPECT_FALSE(IsShortAnswer(Item("Q", "A", "", "W")));
  EXPECT_TRUE(IsTrueFalseItem(Item("Q", "True", "", "FALSE")));
  EXPECT_FALSE(IsTrueFalseItem(Item("Q", "TRUE", "", "FALSE", "maybe")));
  EXPECT_FALSE(IsTrueFalseItem(Item("Q", "TRUE ", "", "FALSE")));
  // An empty reply counts as "1"; replies 1 to 3 give two more options than their number.
  EXPECT_EQ(OptionCountForModeReply(""), 3);
  EXPECT_EQ(OptionCountForModeReply("1"), 3);
  EXPECT_EQ(OptionCountForModeReply("2"), 4);
  EXPECT_EQ(OptionCountForModeReply("3"), 5);
}

}  // namespace
}  // namespace kv
