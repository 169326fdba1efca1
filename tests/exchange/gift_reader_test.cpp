/*
 * Feeds GIFT texts held in memory to ReadGift and checks the parts of the bank it returns. A
 * question is either kept as an item or skipped with its line and kind, and a text that cannot be
 * parted into questions is refused as a whole with a problem. What is lost from a kept question is
 * counted, and Changes turns those counters into one line that a table row can state. The last
 * test checks that the encoding of the file does not show in the items.
 */
#include "exchange/gift_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exchange/item_printing.h"

namespace kv {
namespace {

using testing::Item;

TEST(GiftReader, EachConstructGivesItsItem) {
  struct Case {
    const char* what;
    std::string gift;
    QuestionItem item;
  };
  // The rows cover one construct each. Text after the closing brace makes a gap: "The {=heart
  // ~liver} pumps blood." gets "_____" where the answers stood. In the fixed order row the letter
  // C follows the comment, so the item holds "**C" as its right answer and then the choices in
  // their order 2, 4, 6, 8, of which the third, 6, is right.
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
      {"markdown emphasis goes", "[markdown]Is *this* bold? {=yes ~no}", Item("Is this bold?", "yes", "", {"no"})},
      {"stem over lines", "First line\nsecond line {=a ~b}", Item("First line second line", "a", "", {"b"})},
      {"fixed order comment", std::string(kFixedOrderComment) + "C\nLegs of an insect? {~2 ~4 =6 ~8}",
       Item("Legs of an insect?", "**C", "2", {"4", "6", "8"})},
      {"no blank line at the end", "A? {=b ~c}\n\n\n", Item("A?", "b", "", {"c"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadBank bank = ReadGift(c.gift);
    ASSERT_FALSE(bank.problem) << bank.problem->message;
    // A question that was skipped by mistake would also leave no item, so this check tells that
    // case from a text in which no question was found.
    EXPECT_TRUE(bank.skipped.empty());
    // Must stop the test on a wrong count, because the next line reads items[0].
    ASSERT_EQ(bank.items.size(), 1u);
    EXPECT_EQ(bank.items[0], c.item);
  }
}

// The counts of what a reading changed or dropped, as one line: the
// counters that are not zero, by name.
std::string Changes(const ReadBank& bank) {
  // Pairs a short name with each counter. The order here is the order in the line, so the expected
  // texts in the table have to follow it: "tolerances 1, numbers 1", not the other way round.
  const std::pair<const char*, int> counts[] = {
      {"weights", bank.weights_dropped},          {"part answers", bank.part_answers_dropped},
      {"tolerances", bank.tolerances_dropped},    {"numbers", bank.numbers_taken},
      {"format tags", bank.format_tags_dropped},  {"html", bank.html_made_plain},
      {"emphasis", bank.emphasis_dropped},        {"feedback", bank.feedback_dropped},
      {"wrong", bank.wrong_dropped},              {"right", bank.right_dropped}};
  std::string line;
  for (const auto& [name, count] : counts) {
    // Counters at zero are left out, so comparing the whole line also proves that nothing else was
    // counted.
    if (count > 0) line += (line.empty() ? "" : ", ") + std::string(name) + " " + std::to_string(count);
  }
  return line;
}

// Questions as banks of quiz platforms and of teachers write them: each
// row the item it must give (or the kind it is skipped as) and what the
// reading counts as changed.
TEST(GiftReader, QuestionsAsRealBanksWriteThem) {
  // A row holds either an item or a skipped kind, and the optional decides which of the two the
  // loop checks.
  struct Case {
    const char* what;
    std::string gift;
    std::optional<QuestionItem> item;  // none: skipped
    std::string skipped_kind;
    std::string changes;
  };
  // Counts go by text and not by mark: two entities in one stem give "html 1", while a format tag
  // on the stem and on three answers gives "format tags 4". With weights, %100% on a ~ answer
  // makes it the right one, and =%50%Cat beside a full answer is dropped and not turned into a
  // wrong one. "->" means matching when all answers pair; in one answer among others it stays
  // text. A "**" in a stem is kept just below the comment that marks a computed question.
  const Case cases[] = {
      {"format tags lead answers too", "[moodle]Never? {=[moodle]Nunca. ~[plain]blue ~[html]<b>red</b>}",
       Item("Never?", "Nunca.", "", {"blue", "red"}), "", "format tags 4, html 1"},
      {"a plain text keeps what looks like html", "[plain]Is <b> a tag? {=yes ~[html]<i>no</i>}",
       Item("Is <b> a tag?", "yes", "", {"no"}), "", "format tags 2, html 1"},
      {"html breaks, paragraphs and entities", "[html]<p>Caf&eacute; &amp; th&#233;</p><p>line<br/>two&nbsp;end</p> {=ok}",
       Item("Caf\xC3\xA9 & th\xC3\xA9 line two end", "ok"), "", "format tags 1, html 1"},
      {"an entity of a control code is a blank", "A&#127;B&#x9B;C? {=x}", Item("A B C?", "x"), "", "html 1"},
      {"a comparison is no tag", "Is 3 < 5 and 7 > 6? {T}", Item("Is 3 < 5 and 7 > 6?", "TRUE", "", {"FALSE"}), "", ""},
      {"emphasis of the stem goes", "Who's buried in **Grant's tomb**? {=Grant ~Lee}",
       Item("Who's buried in Grant's tomb?", "Grant", "", {"Lee"}), "", "emphasis 1"},
      {"a \"**\" that is no emphasis is never written", "Take **2-9 and add one? {=x}", std::nullopt,
       "\"**\" in a text (marks computed questions)", ""},
      {"our own computed question keeps its \"**\"",
       std::string(kComputedComment) + "\nTake **2-9 and add one? {=*+1}", Item("Take **2-9 and add one?", "*+1"), "",
       ""},
      {"partial-credit wrong answers", "Pick. {=right ~%50%half ~%-25%bad ~none}",
       Item("Pick.", "right", "", {"half", "bad", "none"}), "", "weights 2"},
      {"a full weight on a ~ answer is the right one", "Pick. {~%100%right ~%0%no ~%33.3%part}",
       Item("Pick.", "right", "", {"no", "part"}), "", "weights 3"},
      {"partial-credit right answers are dropped, never promoted", "Animal? {=Dog =%50%Cat =%100%Hound}",
       Item("Animal?", "Dog", "Hound"), "", "weights 2, part answers 1"},
      {"only part credit is several right answers", "Pick two. {~%50%a ~%50%b ~%-100%c}", std::nullopt,
       "multiple right answers with weights", ""},
      {"only part credit on one answer", "Animal? {=%50%Cat}", std::nullopt, "no fully right answer", ""},
      {"one answer without =", "Say one. {One}", Item("Say one.", "One"), "", ""},
      {"-> in a choice answer is text", "Which way? {=left -> right ~up ~down}",
       Item("Which way?", "left -> right", "", {"up", "down"}), "", ""},
      {"matching when every answer pairs", "Match. {=cat -> meow =dog -> woof}", std::nullopt, "matching", ""},
      {"a number", "Pi to two places? {#3.14}", Item("Pi to two places?", "3.14"), "", "numbers 1"},
      {"a number with its tolerance", "Pi? {#=3.14:0.01}", Item("Pi?", "3.14"), "", "tolerances 1, numbers 1"},
      {"a number with feedback", "Legs of a cat? {#4#Yes.}", Item("Legs of a cat?", "4"), "", "numbers 1, feedback 1"},
      {"a range", "Between? {#1..5}", std::nullopt, "numerical range", ""},
      {"several numbers", "Pi? {#=3.14:0 =%50%3:0.5}", std::nullopt, "numerical with several answers", ""},
      {"no number", "Pi? {#pie}", std::nullopt, "numerical", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadBank bank = ReadGift(c.gift);
    ASSERT_FALSE(bank.problem) << bank.problem->message;
    if (c.item) {
      // The kind is read just when the check fails, and then the list has a front element, so the
      // call is valid.
      EXPECT_TRUE(bank.skipped.empty()) << bank.skipped.front().kind;
      ASSERT_EQ(bank.items.size(), 1u);
      EXPECT_EQ(bank.items[0], *c.item);
    } else {
      EXPECT_TRUE(bank.items.empty());
      // Texts in the skipped rows are a single line, so the expected line can be fixed at 1 and a
      // row need not name it.
      EXPECT_EQ(bank.skipped, (std::vector<SkippedQuestion>{{1, c.skipped_kind}}));
    }
    // Checked for skipped questions as well as kept ones, so a reading that counts changes in a
    // question it then gives up is caught.
    EXPECT_EQ(Changes(bank), c.changes);
  }
}

TEST(GiftReader, FeedbackWeightsAndExtraAnswersAreDroppedAndCounted) {
  // The first question has five wrong answers, b to f, and an item holds four, so f goes. The
  // second has three right wordings and an item holds two, so "three" goes. Neither question is
  // skipped for it.
  const ReadBank bank = ReadGift(
      "Pick one. {=%100%a#good ~b#bad ~%-50%c ~d ~e ~f ####general}\n"
      "\n"
      "Name it. {=one =two =three}\n");
  ASSERT_FALSE(bank.problem);
  ASSERT_EQ(bank.items.size(), 2u);
  EXPECT_EQ(bank.items[0], Item("Pick one.", "a", "", {"b", "c", "d", "e"}));
  EXPECT_EQ(bank.items[1], Item("Name it.", "one", "two"));
  // The three are #good, #bad and the general feedback after ####.
  EXPECT_EQ(bank.feedback_dropped, 3);
  // These are %100% on a and %-50% on c. The weight of c is dropped, but c stays as a wrong
  // answer.
  EXPECT_EQ(bank.weights_dropped, 2);
  EXPECT_EQ(bank.wrong_dropped, 1);
  EXPECT_EQ(bank.right_dropped, 1);
}

TEST(GiftReader, KindsTheSystemCannotAskAreSkippedWithTheirLines) {
  const ReadBank bank = ReadGift(
      "$CATEGORY: $course$/top/Plants\n"
      "\n"
      "Match. {=cat -> meow =dog -> woof}\n"       // 3
      "\n"
      "Tell us about trees. {}\n"                  // 5
      "\n"
      "How tall? {#8..12}\n"                       // 7
      "\n"
      "Pick two. {~%50%a ~%50%b ~%-100%c}\n"       // 9
      "\n"
      "Two right. {=a =b =c ~d}\n"                 // 11
      "\n"
      "Just a note without answers.\n"             // 13
      "\n"
      "A kept one? {=yes ~no}\n");
  ASSERT_FALSE(bank.problem);
  // The title is the last part of the category path, so "$course$/top/" falls away.
  EXPECT_EQ(bank.title, "Plants");
  const std::vector<SkippedQuestion> expected{{3, "matching"},
                                              {5, "essay"},
                                              {7, "numerical range"},
                                              {9, "multiple right answers with weights"},
                                              {11, "multiple right answers"},
                                              {13, "description"}};
  // Compares the full list, so the order of the questions and the absence of further entries are
  // checked along with the kinds.
  EXPECT_EQ(bank.skipped, expected);
  ASSERT_EQ(bank.items.size(), 1u);
  // A skipped question must not end the reading: the one good question comes after six that are
  // given up.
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
    // Compares line and message together, so changing a wording in the reader means changing it
    // here too.
    EXPECT_EQ(*bank.problem, c.problem);
    // A refusal gives up the good questions as well, such as "Fine?" above the open brace, so a
    // caller cannot import half a file.
    EXPECT_TRUE(bank.items.empty());
  }
}

TEST(GiftReader, TextsAreUtf8WhetherTheFileIsUtf8OrCodePage437) {
  // The literal is split after the byte order mark, as the C of "Caf" would be taken for another
  // hex digit. The mark itself must not reach the stem.
  const ReadBank utf8 = ReadGift("\xEF\xBB\xBF" "Caf\xC3\xA9? {=cr\xC3\xA8me ~th\xC3\xA9}");
  // The same question in code page 437, where 82 is é and 8A is è. Here 82 follows a plain letter,
  // which valid UTF-8 does not allow, so the bytes cannot pass as UTF-8.
  const ReadBank cp437 = ReadGift("Caf\x82? {=cr\x8Ame ~th\x82}");
  ASSERT_EQ(utf8.items.size(), 1u);
  EXPECT_EQ(utf8.items[0], Item("Caf\xC3\xA9?", "cr\xC3\xA8me", "", {"th\xC3\xA9"}));
  ASSERT_EQ(cp437.items.size(), 1u);
  // Compared with the item from the UTF-8 text, which was checked above, so both encodings must
  // give the same bytes. The size checks come first because both sides are read by index.
  EXPECT_EQ(cp437.items[0], utf8.items[0]);
}

}  // namespace
}  // namespace kv
