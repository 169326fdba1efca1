// Item keys: the same question keeps its key wherever it stands and however
// its blanks and letter case were typed; an edit of its stem or answer
// gives it another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "questions/item_key.h"
#include "questions/question_file.h"
#include "questions/question_file_fixture.h"

namespace kv {
namespace {

struct KeyCase {
  const char* name;
  const char* stem_a;
  const char* right_a;
  const char* stem_b;
  const char* right_b;
  bool same;
};

class ItemKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ItemKeyTest, ReadsTheItemAsTheJudgingDoes) {
  const KeyCase& c = GetParam();
  const std::string a = ItemKey(c.stem_a, c.right_a);
  const std::string b = ItemKey(c.stem_b, c.right_b);
  EXPECT_EQ(a.size(), kItemKeyLength);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos) << a;
  if (c.same) {
    EXPECT_EQ(a, b);
  } else {
    EXPECT_NE(a, b);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ItemKeyTest,
    ::testing::Values(
        KeyCase{"LetterCase", "What is the capital of France?", "Paris", "WHAT IS THE CAPITAL OF FRANCE?", "paris",
                true},
        // The small and capital accented letters of code page 437.
        KeyCase{"AccentedCase", "Qu'est-ce qu'\x88tre ?", "\x82t\x82", "QU'EST-CE QU'\x88TRE ?", "\x90T\x90", true},
        // A stem's two lines are joined with the blanks each kept.
        KeyCase{"BlanksInside", "What is   the capital  of France?", " Paris ", "What is the capital of France?",
                "Paris", true},
        KeyCase{"StemEdited", "What is the capital of France?", "Paris", "What is the capital of Spain?", "Paris",
                false},
        KeyCase{"AnswerEdited", "What is the capital of France?", "Paris", "What is the capital of France?",
                "Lyon", false},
        // Words moved from the stem to the answer make another item.
        KeyCase{"WordsMoved", "The capital of France is", "Paris", "The capital of", "France is Paris", false},
        KeyCase{"BlankBetweenWordsMatters", "Name the cell part", "nucleus", "Name the cellpart", "nucleus",
                false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(QuestionFileTest, TheSameItemInTwoFilesHasTheSameKey) {
  // One file in code page 437, the other saved as UTF-8 with its stem
  // split over the item's two lines and the items in another order.
  std::vector<std::string> cp437 = Heading("Verbs");
  for (const auto& item : {ItemLines("What is \"to be\" in French?", {}, "\x88tre", {}, "avoir"),
                           ItemLines("What is \"to go\"?", {}, "aller", {}, "venir")}) {
    cp437.insert(cp437.end(), item.begin(), item.end());
  }
  std::vector<std::string> utf8 = Heading("Verbes", "Other author");
  for (const auto& item : {ItemLines("What is \"to go\"?", {}, "aller", {}, "partir", "courir"),
                           ItemLines("What is \"to be\"", " in French?", "être", {}, "avoir")}) {
    utf8.insert(utf8.end(), item.begin(), item.end());
  }
  const QuestionBank first = Load(Write("verbs.qst", cp437));
  const QuestionBank second = Load(Write("verbes.qst", utf8));
  ASSERT_EQ(first.ItemCount(), 2);
  ASSERT_EQ(second.ItemCount(), 2);
  EXPECT_EQ(ItemKey(first.items[0]), ItemKey(second.items[1]));
  EXPECT_EQ(ItemKey(first.items[1]), ItemKey(second.items[0]));
  EXPECT_NE(ItemKey(first.items[0]), ItemKey(first.items[1]));
}

}  // namespace
}  // namespace kv
