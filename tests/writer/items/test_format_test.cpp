/*
 * Checks how a question row becomes a numbered question of a printed test and its answer key
 * entry. FormatItem computes the texts, picks and orders the options and yields a FormattedItem;
 * FormatTestLines then puts number, stem and options together and breaks them into lines;
 * FormatTestItem does both in one call. Random sources decide the order of the options and the
 * numbers in computed items, so tests of a single outcome script the draws, while seeded ones
 * check what must hold for the order drawn.
 */
#include "writer/items/test_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "basics/random.h"

namespace kv {
namespace {

// Places not given stay empty, which FormatItem takes as missing answers. The index is not checked
// against the item, so pass no more than the four wrong answers it holds.
QuestionItem Row(std::string stem, std::string r1, std::string r2, std::vector<std::string> wrong) {
  QuestionItem item{std::move(stem), std::move(r1), std::move(r2), {}};
  for (std::size_t w = 0; w < wrong.size(); ++w) item.wrong[w] = wrong[w];
  return item;
}

// Below 100 the number is right-aligned in three columns, then a period and a blank. From 100 on,
// the text is one column shorter, four instead of five, so line lengths expected elsewhere depend
// on the number used.
TEST(TestNumberText, TakesFiveColumnsBelowHundredAndDropsThePeriodFromHundred) {
  EXPECT_EQ(TestNumberText(5), "  5. ");
  EXPECT_EQ(TestNumberText(12), " 12. ");
  EXPECT_EQ(TestNumberText(150), "150 ");
}

// The expected lines joined together give the text again: the blank at which a line ends stays on
// that line, and nothing is dropped or added.
struct CutCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

// The first line holds 75 columns, later ones 70. In the option letter case, number, word and two
// blanks take 71 columns, and the last blank within 75 is the one after "A)"; the cut goes back to
// column 71 so that the letter stays with its answer. In the case without a blank in the word, the
// only blank is the one after the number, which is left alone on its line.
TEST(CutTestText, EndsLinesAtBlanksNeverAfterAnOptionLetterAndCutsLongWords) {
  const std::string q64(64, 'q');
  const std::vector<CutCase> cases = {
      {"fits", std::string(75, 'a'), {std::string(75, 'a')}},
      {"option letter moves on", "  1. " + q64 + "  A) yes",
       {"  1. " + q64 + "  ", "A) yes"}},
      {"later lines at 70", "  2. " + std::string(60, 'a') + " " + std::string(65, 'b') + " cc",
       {"  2. " + std::string(60, 'a') + " ", std::string(65, 'b') + " cc"}},
      {"word without a blank", "  3. " + std::string(100, 'w'),
       {"  3. ", std::string(70, 'w'), std::string(30, 'w')}},
      {"no blank at all", std::string(80, 'w'), {std::string(75, 'w'), std::string(5, 'w')}},
  };
  for (const CutCase& c : cases) {
    EXPECT_EQ(CutTestText(c.text), c.lines) << c.name;
  }
}

// The limits count columns: Greek takes one a letter however many bytes it
// is, a Japanese character two, and a cut is never inside a character nor
// lets a wide one pass the limit.
TEST(CutTestText, CountsColumnsNotBytes) {
  // The repeating constructor of std::string takes a single char, and these letters are several
  // bytes each in UTF-8.
  const auto repeated = [](std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
  };
  const std::string greek_word = repeated("λ", 34);  // 34 columns, 68 bytes
  // The second Greek case ends exactly at the limit: 5 + 34 + 1 + 34 + 1 = 75 columns, its last
  // blank included. After 74 letters a wide character would reach column 76, so it moves on whole
  // and the line stays one column short.
  const std::vector<CutCase> cases = {
      {"Greek fits in 75", "  1. " + greek_word + " " + greek_word, {"  1. " + greek_word + " " + greek_word}},
      {"Greek ends at its last blank", "  2. " + greek_word + " " + greek_word + " Ωμέγα",
       {"  2. " + greek_word + " " + greek_word + " ", "Ωμέγα"}},
      {"Japanese without a blank", "  3. " + repeated("日", 40),
       {"  3. ", repeated("日", 35), repeated("日", 5)}},
      {"a wide character at the limit goes on", repeated("a", 74) + "日本",
       {repeated("a", 74), "日本"}},
      {"an option letter moves on after Greek", "  4. " + repeated("β", 64) + "  A) ναι",
       {"  4. " + repeated("β", 64) + "  ", "A) ναι"}},
  };
  for (const CutCase& c : cases) {
    EXPECT_EQ(CutTestText(c.text), c.lines) << c.name;
  }

  // A tabular option of Japanese breaks at 70 columns, three blanks in.
  FormattedItem item;
  item.stem = "日本語?";
  item.options = {repeated("本", 50)};
  item.right_letter = 'A';
  // "A) " and 33 wide characters make 69 columns, and one more would make 71. The other 17 follow
  // the indent.
  EXPECT_EQ(FormatTestLines(1, item, TestLayoutStyle::Tabular),
            (std::vector<std::string>{"  1. 日本語?", "A) " + repeated("本", 33), "   " + repeated("本", 17)}));
}

TEST(FormatItem, GivesTheOptionCountAskedForOrAsManyAsThereAreAnswers) {
  const QuestionItem full = Row("Which planet is largest?", "Jupiter", "", {"Mars", "Venus", "Earth", "Pluto"});
  const QuestionItem two_wrong = Row("Which is a metal?", "iron", "", {"wood", "glass"});
  struct Case {
    const QuestionItem* row;
    int count;
    std::size_t options;
  };
  // The count includes the right answer, so two wrong answers give at most three options even when
  // five are asked for.
  for (const Case c : {Case{&full, 2, 2}, Case{&full, 3, 3}, Case{&full, 4, 4}, Case{&full, 5, 5},
                       Case{&two_wrong, 5, 3}, Case{&two_wrong, 2, 2}}) {
    SeededRandom random(c.count * 7.0);
    const FormattedItem item = FormatItem(*c.row, c.count, random);
    ASSERT_EQ(item.options.size(), c.options) << c.count;
    // The letter is the place of the right answer among the options, which ties the printed
    // question to its key.
    const std::size_t right = static_cast<std::size_t>(item.right_letter - 'A');
    ASSERT_LT(right, item.options.size());
    EXPECT_EQ(item.options[right], c.row->right1);
    // Sorting brings equal options together, so adjacent_find meets any repeat; the copy leaves
    // the item's own order alone.
    std::vector<std::string> sorted = item.options;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "options repeat";
    EXPECT_EQ(item.answer_key_entry, std::string(1, item.right_letter));
    EXPECT_EQ(item.AcceptText(), item.answer_key_entry);
  }
}

TEST(FormatItem, ComputesTheStemAndTheAnswersWithMoney) {
  // The stem's draw gives 7 out of 3 to 9, and the answers are computed from that same number: 7
  // times 2 is 14, 7 times 3 is 21.
  ScriptedRandom random({0.7, 0.0});
  const FormattedItem doubled =
      FormatItem(Row("What is **3-9 doubled?", "**2", "", {"**3", "*+1"}), 3, random);
  EXPECT_EQ(doubled.stem, "What is 7 doubled?");
  // A blank letter would give a negative difference, which the cast turns into a huge index, so
  // the test must stop here first.
  ASSERT_NE(doubled.right_letter, ' ');
  EXPECT_EQ(doubled.options[static_cast<std::size_t>(doubled.right_letter - 'A')], "14");
  EXPECT_NE(std::find(doubled.options.begin(), doubled.options.end(), "21"), doubled.options.end());

  // A range from 3 to 3 leaves one possible value, so the result does not hang on the draw. With
  // no wrong answers the key holds the answer itself, not a letter.
  const FormattedItem cost = FormatItem(Row("Half of **3-3 dollars?", "$*/2", "", {}), 4, random);
  EXPECT_EQ(cost.stem, "Half of 3 dollars?");
  EXPECT_EQ(cost.answer_key_entry, "$1.50");
}

TEST(FormatItem, PutsAllOfTheAboveLastAndTreatsBlankWrongAnswersAsMissing) {
  SeededRandom random(3);
  const FormattedItem all =
      FormatItem(Row("Which are colours?", "all of the above", "", {"red", "blue", "green"}), 4, random);
  ASSERT_EQ(all.options.size(), 4u);
  EXPECT_EQ(all.options[3], "all of the above");
  EXPECT_EQ(all.answer_key_entry, "D");

  // The two blank answers do not count towards the four asked for, and the pair comes out in lower
  // case with true first.
  const FormattedItem true_false = FormatItem(Row("The sun is a star.", "TRUE", "", {"FALSE", "   ", " "}), 4, random);
  EXPECT_EQ(true_false.options, (std::vector<std::string>{"true", "false"}));
  EXPECT_EQ(true_false.answer_key_entry, "A");
}

// Without options the key entry is the answer text, so AcceptText differs from it: "BOTH" for two
// right answers, "A" for one. A right answer of blanks only counts as no answer.
TEST(FormatItem, ShortAnswersKeyBothRightAnswers) {
  SeededRandom random(1);
  const FormattedItem both = FormatItem(Row("Spell the number after five.", "six", "6", {}), 4, random);
  EXPECT_TRUE(both.no_wrong_answers);
  EXPECT_EQ(both.answer_key_entry, "six  ::  6");
  EXPECT_EQ(both.AcceptText(), "BOTH");
  const FormattedItem one = FormatItem(Row("Spell the number after five.", "six", "", {}), 4, random);
  EXPECT_EQ(one.answer_key_entry, "six");
  EXPECT_EQ(one.AcceptText(), "A");
  EXPECT_TRUE(FormatItem(Row("No answer yet", "  ", "", {}), 4, random).no_answers);
  // A short answer is never printed with its answers as options.
  for (TestLayoutStyle style : {TestLayoutStyle::String, TestLayoutStyle::Tabular}) {
    EXPECT_EQ(FormatTestLines(7, both, style), (std::vector<std::string>{"  7. Spell the number after five."}));
  }
}

TEST(FormatTestLines, RunsOptionsOnInStringStyleAndOneALineInTabularStyle) {
  FormattedItem item;
  item.stem = "Which planet is largest?";
  item.options = {"Jupiter", "Earth", "Venus", "Mars"};
  item.right_letter = 'A';
  EXPECT_EQ(FormatTestLines(6, item, TestLayoutStyle::String),
            (std::vector<std::string>{"  6. Which planet is largest?  A) Jupiter  B) Earth  C) Venus  D) Mars"}));
  EXPECT_EQ(FormatTestLines(150, item, TestLayoutStyle::Tabular),
            (std::vector<std::string>{"150 Which planet is largest?", "A) Jupiter", "B) Earth", "C) Venus",
                                      "D) Mars"}));

  // Long string options: no line ends with an option letter and its ")".
  item.stem = std::string(50, 's');
  item.options = {"first answer here", "second answer here", "third answer here", "fourth answer here"};
  // The first line stops at 73 columns, since "here" would take it to 77, past 75. The second
  // stops at 68, since "here" would make 72, past 70.
  const std::vector<std::string> lines = FormatTestLines(1, item, TestLayoutStyle::String);
  EXPECT_EQ(lines, (std::vector<std::string>{"  1. " + std::string(50, 's') + "  A) first answer ",
                                             "here  B) second answer here  C) third answer here  D) fourth answer ",
                                             "here"}));

  // Long tabular options break at a blank, or at the width for a long word,
  // and go on three blanks in.
  item.stem = "Pick one.";
  // The 150 letters split into 67 + 67 + 16, as the letter or the indent takes three of the 70
  // columns. The blank after "B)" is no place to break, unlike the one after a question number in
  // CutTestText.
  item.options = {std::string(60, 'a') + " " + std::string(20, 'b'), std::string(150, 'w')};
  EXPECT_EQ(FormatTestLines(2, item, TestLayoutStyle::Tabular),
            (std::vector<std::string>{"  2. Pick one.", "A) " + std::string(60, 'a') + " ",
                                      "   " + std::string(20, 'b'), "B) " + std::string(67, 'w'),
                                      "   " + std::string(67, 'w'), "   " + std::string(16, 'w')}));
}

TEST(FormatTestItem, FormatsTheRowWithItsDrawsAsTheNumberedQuestion) {
  ScriptedRandom random({0.0});
  const TestQuestion question =
      FormatTestItem(Row("Which planet is largest?", "Jupiter", "", {"Mars", "Venus", "Earth", "Pluto"}), 2,
                     random, 195, TestLayoutStyle::Tabular);
  // Draws of 0 put the right answer first and take the first wrong answer.
  EXPECT_EQ(question.lines, (std::vector<std::string>{"195 Which planet is largest?", "A) Jupiter", "B) Mars"}));
  EXPECT_EQ(question.item.answer_key_entry, "A");
}

}  // namespace
}  // namespace kv
