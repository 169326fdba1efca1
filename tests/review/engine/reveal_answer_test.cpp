/*
 * Runs RevealAnswer against a screen built by hand and compares the rows it leaves behind. Show
 * prints a stem and its options and fills in the question, layout and option state that describe
 * the same rows, so screen and state agree before the call. SetUp comes first: it adds the one
 * item that item_number 1 refers to and marks the options as open, without which a reveal changes
 * nothing. The tests then read the rows back, and ExpectFrameKept checks the two rules and the
 * view around them.
 */
#include "review/engine/reveal_answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "review/review_fixture.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using testing::ReviewFixture;

// A question with its options on the screen as the option printer leaves
// them: the stem from row 7, an empty row, then each option's rows (its
// first row from column 7 with the letter, further rows from column 10).
class RevealAnswerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.program.bank.items.push_back(
        QuestionItem{"Stem", "right", "", {"wrong one", "wrong two", "wrong three", ""}});
    f.program.review.question.item_number = 1;
    f.program.review.question.options_open = true;
    // The view covers the whole screen here so that the rules can be put on rows 5 and 20 and the
    // tests can print on rows of their choice.
    f.console.SetView(1, 25);
    f.console.MoveCursor(5, 1);
    f.console.PutRule(79);
    f.console.MoveCursor(20, 1);
    f.console.PutRule(79);
  }

  // Prints the stem rows from `stem_top` and the options below them.
  void Show(const std::vector<std::string>& stem,
            const std::vector<std::vector<std::string>>& options, int right_option,
            const std::string& right_text, int stem_top = 7) {
    ReviewState& review = f.program.review;
    int row = stem_top;
    for (const std::string& line : stem) Put(row++, 1, line);
    // This is the row just after the last stem line, not the last line itself: a one-line stem on
    // row 7 gives 8. An empty stem gives stem_top.
    review.question.stem_end_row = row;
    review.layout = OptionLayout{};
    for (const auto& rows : options) {
      const int k = ++review.layout.options_printed;
      // Offsets count from stem_end_row and start at 1, which leaves the empty row under the stem.
      // Options of 1, 2, 1 and 2 rows get the offsets 1, 2, 4 and 5.
      review.layout.option_row_offset[static_cast<std::size_t>(k)] =
          review.layout.option_rows_printed + 1;
      review.layout.option_rows[static_cast<std::size_t>(k)] = static_cast<int>(rows.size());
      for (std::size_t i = 0; i < rows.size(); ++i) {
        ++review.layout.option_rows_printed;
        Put(review.question.stem_end_row + review.layout.option_rows_printed, i == 0 ? 7 : 10,
            rows[i]);
      }
    }
    review.options.option_total = review.layout.options_printed;
    review.options.right_option = right_option;
    review.options.right_answer_text = right_text;
  }

  void Put(int row, int column, const std::string& text) {
    f.console.MoveCursor(row, column);
    f.console.PutText(text);
  }

  std::vector<std::string> Rows(int first, int last) const {
    std::vector<std::string> rows;
    for (int row = first; row <= last; ++row) rows.push_back(f.Row(row));
    return rows;
  }

  void ExpectFrameKept() const {
    EXPECT_EQ(f.Row(5), testing::GlyphRun(79, '\xC4'));
    EXPECT_EQ(f.Row(20), testing::GlyphRun(79, '\xC4'));
    // SetUp leaves the view at rows 1 to 25 and Show does not set it, so the bottom of 19 has to
    // come from RevealAnswer, even in the cases where it changes no text.
    EXPECT_EQ(f.console.GetScreen().ViewTop(), 1);
    EXPECT_EQ(f.console.GetScreen().ViewBottom(), 19);
  }

  ReviewFixture f;
};

// The letter takes columns 7 to 9, so blanking it leaves the text at column 10, in line with its
// second row. The rows of the other options are emptied but not closed up.
TEST_F(RevealAnswerTest, LeavesTheRightOptionStandingWithoutItsLetter) {
  Show({"  1. Which of these rivers is the longest one on the", "      continent?"},
       {{"A) wrong one"},
        {"B) the right answer, which is long enough to", "take two rows"},
        {"C) wrong two"},
        {"D) wrong three which", "also takes two rows"}},
       2, "the right answer, which is long enough to take two rows");
  RevealAnswer(f.program);
  const std::vector<std::string> expected = {
      "  1. Which of these rivers is the longest one on the",
      "      continent?",
      "",
      "",
      "         the right answer, which is long enough to",
      "         take two rows",
      "",
      "",
      "",
  };
  EXPECT_EQ(Rows(7, 15), expected);
  ExpectFrameKept();
}

TEST_F(RevealAnswerTest, AllOfTheAboveShowsEveryOtherOptionAsRight) {
  Show({"  3. Which are colours?"},
       {{"A) red"}, {"B) blue"}, {"C) all of the above"}, {"D) none of the above"}}, 3,
       "all of the above");
  RevealAnswer(f.program);
  const std::vector<std::string> expected = {
      "  3. Which are colours?", "", "         red", "         blue", "", "", "",
  };
  EXPECT_EQ(Rows(7, 13), expected);
  ExpectFrameKept();
}

// The stem is on row 7 and the options are on rows 9 to 11, so row 12 is the first one that is not
// theirs. Blanking one row too many would wipe it.
TEST_F(RevealAnswerTest, AllOfTheAboveAsTheLastOptionKeepsTheRowsBelow) {
  Show({"  3. Which are colours?"}, {{"A) red"}, {"B) blue"}, {"C) all of the above"}}, 3,
       "all of the above");
  Put(12, 1, "below the options");
  RevealAnswer(f.program);
  const std::vector<std::string> expected = {
      "  3. Which are colours?", "", "         red", "         blue", "", "below the options",
  };
  EXPECT_EQ(Rows(7, 12), expected);
}

// The mark ends at column 9 and so covers the letter without moving the text from column 10. Here
// the other options keep their letters and stay on the screen.
TEST_F(RevealAnswerTest, NoneOfTheAboveIsMarkedRightInItsOwnRow) {
  Show({"  4. Which is a prime?"}, {{"A) four"}, {"B) six"}, {"C) none of the above"}}, 3,
       "none of the above");
  RevealAnswer(f.program);
  const std::vector<std::string> expected = {
      "  4. Which is a prime?",     "", "      A) four", "      B) six",
      "  RIGHT> none of the above", "",
  };
  EXPECT_EQ(Rows(7, 12), expected);
  ExpectFrameKept();
}

TEST_F(RevealAnswerTest, ChangesNothingBeforeTheOptionsAreShownOrForAShortAnswer) {
  Show({"  5. Stem"}, {{"A) wrong one"}, {"B) right"}}, 2, "right");
  // A copy, taken before the loop, so that the later rows are compared with the old screen and not
  // with themselves.
  const Screen before = f.console.GetScreen();
  struct Case {
    const char* name;
    bool options_open;
    std::string first_wrong;
  };
  for (const Case& c :
       {Case{"options not shown", false, "wrong one"}, Case{"short-answer item", true, ""}}) {
    SCOPED_TRACE(c.name);
    f.program.review.question.options_open = c.options_open;
    f.program.bank.items[0].wrong = {c.first_wrong, "", "", ""};
    RevealAnswer(f.program);
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(f.console.GetScreen().RowText(row), before.RowText(row)) << "row " << row;
    }
    ExpectFrameKept();
  }
}

// After the options were scrolled up, StemEndRow has moved up with them;
// the reveal follows it and leaves the panel and the rule alone.
TEST_F(RevealAnswerTest, FollowsOptionsScrolledUpIntoThePanelRows) {
  std::vector<std::vector<std::string>> options;
  for (int k = 0; k < 5; ++k) {
    const std::string letter(1, static_cast<char>('A' + k));
    options.push_back(
        {letter + ") first row of " + letter, "second row of " + letter, "third row of " + letter});
  }
  // 15 option rows scrolled up so that they end at row 18: StemEndRow 3.
  Put(2, 1, "     Right       panel figures");
  Show({}, options, 5, "first row of E second row of E third row of E", 3);
  RevealAnswer(f.program);
  EXPECT_EQ(f.Row(2), "     Right       panel figures");
  // Options A to D stood here. Row 5 is among their rows, so its rule is gone and ExpectFrameKept
  // cannot be used in this test.
  for (int row = 4; row <= 15; ++row) EXPECT_EQ(f.Row(row), "") << "row " << row;
  testing::ExpectRows(f.GetScreen(), 16,
                      {"         first row of E", "         second row of E", "         third row of E"});
  EXPECT_EQ(f.Row(20), testing::GlyphRun(79, '\xC4'));
}

}  // namespace
}  // namespace kv
