// The key-term menu reached by "O" at the REPORT prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "review/answering_fixture.h"
#include "review/engine/answering_styles.h"
#include "review/engine/key_term_help.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using testing::AnsweringFixture;
using testing::Item;
using testing::Presented;

// Fills a row out to the 80 columns that Text(row, 1, 80) returns. The text must not be longer
// than 80 characters: the subtraction is unsigned and would wrap to a huge count.
std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }
// The rule takes 79 columns; the added blank stands for column 80, so it can be compared with a
// whole row.
const std::string kRule = testing::GlyphRun(79, '\xC4') + " ";

class KeyTermHelpTest : public ::testing::Test {
 protected:
  // Puts the screen in the state in which the menu is opened: the question asked, the view on rows
  // 21 to 23 and the REPORT label in it. The tests then call ShowKeyTermHelp directly, without
  // going through AskStylePrompt.
  void AskWithStem(const std::string& stem) {
    f.Ask(Item(stem, "Mars", "", {"Venus", "Jupiter", "", ""}), Presented({"Venus", "Mars", "Jupiter"}, 2));
    f.console.SetView(21, 23);
    f.console.ClearView();
    f.console.PutText("REPORT:");
  }
  AnsweringFixture f;
};

TEST_F(KeyTermHelpTest, TheMenuAsTheLearnerSeesIt) {
  AskWithStem("Which planet is known as the red planet?");
  f.keys.Line("red AND planet");
  EXPECT_EQ(ShowKeyTermHelp(f.program), "red AND planet");

  // The front snapshot is taken before the first character of the line is typed, so the reply row
  // is still empty in it.
  const Screen& menu = f.keys.Snapshots().front();
  const std::vector<std::string> rows = {
      "",                                                                  // 6
      "  SPEED NOTE: You skip this menu by entering key terms,",           // 7
      "              rather than an O, at the above prompt.",              // 8
      "",                                                                  // 9
      "                 Key Term Examples",                                // 10
      "",                                                                  // 11
      "  Bearcat                  = 1 term  (will also find bearcats)",    // 12
      "  bare cat                 = 1 term",                               // 13
      "  bear AND cat             = 2 terms (AND must be in UPPER case)",  // 14
      "  bear AND cat OR bearcat  = 3 terms (OR must be in UPPER case)",   // 15
      "",                                                                  // 16
  };
  // Entry i belongs to row 6 + i: the eleven entries cover rows 6 to 16, directly above the rule
  // on row 17.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(menu.Text(6 + static_cast<int>(i), 1, 80), Padded(rows[i])) << "row " << 6 + i;
  }
  EXPECT_EQ(menu.Text(17, 1, 80), kRule);
  EXPECT_EQ(menu.Text(18, 1, 80), Padded(""));
  EXPECT_EQ(menu.Text(19, 1, 80), Padded("   1. Which planet is known as the red planet?"));
  EXPECT_EQ(menu.Text(20, 1, 80), Padded(""));
  EXPECT_EQ(menu.Text(21, 1, 80), Padded("      Enter a search string of key terms:"));
  EXPECT_EQ(menu.Text(22, 1, 80), Padded("      ? "));
  EXPECT_EQ(menu.CursorRow(), 22);
  // The reply prompt is eight characters wide, so typing starts at column 9.
  EXPECT_EQ(menu.CursorColumn(), 9);
  // The panel stays.
  EXPECT_EQ(menu.Text(1, 34, 8), "CRAMMING");
}

TEST_F(KeyTermHelpTest, TheQuestionComesBackAfterTheMenu) {
  AskWithStem("Which planet is known as the red planet?");
  f.keys.Line("");
  EXPECT_EQ(ShowKeyTermHelp(f.program), "");
  EXPECT_EQ(f.At(6, 1, 80), Padded(""));
  EXPECT_EQ(f.At(7, 1, 80), Padded("   1. Which planet is known as the red planet?"));
  // The options stay hidden: only the stem returns.
  for (int row = 8; row <= 19; ++row) EXPECT_EQ(f.At(row, 1, 80), Padded("")) << row;
  EXPECT_EQ(f.At(20, 1, 80), kRule);
  // The REPORT label is gone too, so the caller has to ask the prompt again.
  for (int row = 21; row <= 24; ++row) EXPECT_EQ(f.At(row, 1, 80), Padded("")) << row;
  EXPECT_EQ(f.At(1, 34, 8), "CRAMMING");
  EXPECT_EQ(f.keys.Beeps(), 0);
}

TEST_F(KeyTermHelpTest, ALongStemPushesThePromptDown) {
  // These 89 characters and the six columns of the number do not fit in 80, so the stem takes two
  // rows. Everything below it moves down by one: the search prompt from row 21 to 22, the cursor
  // from 22 to 23.
  const std::string stem =
      "Which planet of the solar system shows the reddish colour that gave it the name of a god?";
  AskWithStem(stem);
  f.keys.Line("Mars");
  EXPECT_EQ(ShowKeyTermHelp(f.program), "Mars");
  const Screen& menu = f.keys.Snapshots().front();
  EXPECT_EQ(menu.Text(19, 1, 6), "   1. ");
  EXPECT_EQ(menu.Text(20, 1, 6), "      ");
  // Only the indent and the presence of text are checked, not the word at which the stem wraps.
  EXPECT_NE(menu.Text(20, 7, 10), std::string(10, ' '));
  EXPECT_EQ(menu.Text(21, 1, 80), Padded(""));
  EXPECT_EQ(menu.Text(22, 1, 80), Padded("      Enter a search string of key terms:"));
  EXPECT_EQ(menu.CursorRow(), 23);
}

}  // namespace
}  // namespace kv
