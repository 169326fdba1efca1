/*
 * Feeds GIFT texts to ReadGift and compares the returned ReadBank with what each construct should
 * become. A question can end in three ways here: as an item, perhaps with parts dropped and
 * counted; as a skipped entry with its kind and line; or as a problem that refuses the whole file
 * and leaves no items. Item builds the expected values, with unused answers left empty. Line
 * numbers count from 1 and include blank and comment lines.
 */
#include "exchange/gift_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/item_printing.h"

namespace kv {
namespace {

using testing::Item;

// Each text holds exactly one question, so a case fails if the reader splits it, skips it or
// refuses it.
TEST(GiftReader, EachConstructGivesItsItem) {
  struct Case {
    const char* what;
    std::string gift;
    QuestionItem item;
  };
  // A second = answer goes to the second right answer, not to the wrong ones. Text after the
  // closing brace makes a missing word question, with the gap written as five underscores. A //
  // counts as a comment at the start of a line but is kept as text further along. In the fixed
  // order case the = stands on the third choice, 6, so the first right answer becomes the mark
  // **C, and the choices 2, 4, 6, 8 fill the remaining fields in the order they were written.
  const Case cases[] = {
      {"multiple choice", "Which is a fruit? {=apple ~stone ~brick}",
       Item("Which is a fruit?", "apple", "", {"stone", "brick"})},
      {"answers over several lines", "Which is a fruit?\n{\n  =apple\n  ~stone\n  ~brick\n}",
       Item("Which is a fruit?", "apple", "", {"stone", "brick"})},
      {"a second right wording", "Largest planet? {=Jupiter =Jove ~Mars}", Item("Largest planet?", "Jupiter", "Jove", {"Mars"})},
      {"true", "The sun is a star. {T}", Item("The sun is a star.", "TRUE", "", {"FALSE"})},
      {"false", "Ice is hot. {FALSE}", Item("Ice is hot.", "FALSE", "", {"TRUE"})},
      {"true in words, small letters", "Fish swim. {true}", Item("Fish swim.", "TRUE", "", {"FALSE"})},
      {"f with feedback", "Ice is hot. {F#No, it is cold.#Right.}", Item("Ice is hot.", "FALSE", "", {"TRUE"})},
      {"short answer", "Capital of France? {=Paris =paris}", Item("Capital of France?", "Paris", "paris")},
      {"missing word", "The {=heart ~liver} pumps blood.", Item("The _____ pumps blood.", "heart", "", {"liver"})},
      {"missing word first", "{=Paris} is in France.", Item("_____ is in France.", "Paris")},
      {"title", "::Q 7:: Two and two? {=four ~five}", Item("Two and two?", "four", "", {"five"})},
      {"escapes", "Is \\{a\\} \\= \\~b\\#1 \\: c? {=x\\=y ~p\\~q ~\\#3 ~\\\\}",
       Item("Is {a} = ~b#1 : c?", "x=y", "", {"p~q", "#3", "\\"})},
      {"comments dropped", "// before\nOne? // not at the line start\n// inside\n{=1 ~2}",
       Item("One? // not at the line start", "1", "", {"2"})},
      {"html as plain text", "[html]<p>Is <b>this</b> &amp; that?</p> {=yes ~no}",
       Item("Is this & that?", "yes", "", {"no"})},
      {"markdown as it stands", "[markdown]Is *this* bold? {=yes ~no}", Item("Is *this* bold?", "yes", "", {"no"})},
      {"stem over lines", "First line\nsecond line {=a ~b}", Item("First line second line", "a", "", {"b"})},
      {"fixed order comment", std::string(kFixedOrderComment) + "C\nLegs of an insect? {~2 ~4 =6 ~8}",
       Item("Legs of an insect?", "**C", "2", {"4", "6", "8"})},
      {"no blank line at the end", "A? {=b ~c}\n\n\n", Item("A?", "b", "", {"c"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadBank bank = ReadGift(c.gift);
    ASSERT_FALSE(bank.problem) << bank.problem->message;
    EXPECT_TRUE(bank.skipped.empty());
    // Stops the case here when the count differs, since reading items[0] of an empty list would be
    // undefined.
    ASSERT_EQ(bank.items.size(), 1u);
    EXPECT_EQ(bank.items[0], c.item);
  }
}

TEST(GiftReader, FeedbackWeightsAndExtraAnswersAreDroppedAndCounted) {
  // The first question has feedback on a, on b and for the whole question, which makes 3, and
  // weights on a and c, which makes 2. Its five wrong answers b to f exceed the four places, so f
  // is dropped. The second has three right answers for two places, so three is dropped.
  const ReadBank bank = ReadGift(
      "Pick one. {=%100%a#good ~b#bad ~%-50%c ~d ~e ~f ####general}\n"
      "\n"
      "Name it. {=one =two =three}\n");
  ASSERT_FALSE(bank.problem);
  ASSERT_EQ(bank.items.size(), 2u);
  EXPECT_EQ(bank.items[0], Item("Pick one.", "a", "", {"b", "c", "d", "e"}));
  EXPECT_EQ(bank.items[1], Item("Name it.", "one", "two"));
  EXPECT_EQ(bank.feedback_dropped, 3);
  EXPECT_EQ(bank.weights_dropped, 2);
  EXPECT_EQ(bank.wrong_dropped, 1);
  EXPECT_EQ(bank.right_dropped, 1);
}

TEST(GiftReader, KindsTheSystemCannotAskAreSkippedWithTheirLines) {
  // Of the category path just the last part, Plants, becomes the title. Three = answers together
  // with a wrong one make the question a skipped kind, whereas three without a wrong one are cut
  // to two in the test above.
  const ReadBank bank = ReadGift(
      "$CATEGORY: $course$/top/Plants\n"
      "\n"
      "Match. {=cat -> meow =dog -> woof}\n"       // 3
      "\n"
      "Tell us about trees. {}\n"                  // 5
      "\n"
      "How tall? {#10:2}\n"                        // 7
      "\n"
      "Pick two. {~%50%a ~%50%b ~%-100%c}\n"       // 9
      "\n"
      "Two right. {=a =b =c ~d}\n"                 // 11
      "\n"
      "Just a note without answers.\n"             // 13
      "\n"
      "A kept one? {=yes ~no}\n");
  ASSERT_FALSE(bank.problem);
  EXPECT_EQ(bank.title, "Plants");
  const std::vector<SkippedQuestion> expected{{3, "matching"},
                                              {5, "essay"},
                                              {7, "numerical"},
                                              {9, "multiple right answers with weights"},
                                              {11, "multiple right answers"},
                                              {13, "description"}};
  EXPECT_EQ(bank.skipped, expected);
  ASSERT_EQ(bank.items.size(), 1u);
  EXPECT_EQ(bank.items[0].stem, "A kept one?");
}

TEST(GiftReader, BadFilesAreRefusedAtTheirLine) {
  struct Case {
    const char* what;
    std::string gift;
    ReadProblem problem;
  };
  const Case cases[] = {
      {"unclosed brace", "Fine? {=a ~b}\n\nBroken?\n{=a ~b\n\nNext? {=c ~d}\n",
       {4, "the answers opened by { are not closed by }"}},
      {"brace opened twice", "Broken? {=a ~b\nNext? {=c ~d}\n", {1, "the answers opened by { are not closed by }"}},
      {"two questions without a blank line", "One? {=a ~b}\nTwo? {=c ~d}\n",
       {2, "a second { in one question (questions are parted by an empty line)"}},
      {"title left open", "\n::Q1 What? {=a}\n", {2, "the title after :: is not closed by ::"}},
      {"binary", std::string("GIF89a\x01\x00\x02", 9) + "\nmore", {1, "not a text file (a control code or zero byte on this line)"}},
      {"zero byte later", std::string("A? {=b}\n\nC? {=d\0}", 17), {3, "not a text file (a control code or zero byte on this line)"}},
      {"empty", "", {1, "the file is empty"}},
      {"only blanks", " \r\n\n\t\n", {1, "the file is empty"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadBank bank = ReadGift(c.gift);
    ASSERT_TRUE(bank.problem);
    EXPECT_EQ(*bank.problem, c.problem);
    // Holds also where a good question comes before the fault, as Fine? does in the first case: no
    // part of a refused file is handed out.
    EXPECT_TRUE(bank.items.empty());
  }
}

TEST(GiftReader, TextsAreUtf8WhetherTheFileIsUtf8OrCodePage437) {
  // The same question in both encodings: the UTF-8 pair C3 A9 and the code page 437 byte 82 are
  // both é, and C3 A8 and 8A are both è.
  const ReadBank utf8 = ReadGift("\xEF\xBB\xBF" "Caf\xC3\xA9? {=cr\xC3\xA8me ~th\xC3\xA9}");
  const ReadBank cp437 = ReadGift("Caf\x82? {=cr\x8Ame ~th\x82}");
  ASSERT_EQ(utf8.items.size(), 1u);
  EXPECT_EQ(utf8.items[0], Item("Caf\xC3\xA9?", "cr\xC3\xA8me", "", {"th\xC3\xA9"}));
  ASSERT_EQ(cp437.items.size(), 1u);
  EXPECT_EQ(cp437.items[0], utf8.items[0]);
}

}  // namespace
}  // namespace kv
