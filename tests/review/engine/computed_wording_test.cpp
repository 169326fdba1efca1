// The second wording of a computed item: it carries the numbers drawn for
// this presentation, like the other options, so typing it is right and the
// option hit never shows its operator.
#include <gtest/gtest.h>

#include <string>

#include "basics/random.h"
#include "questions/answer_options.h"
#include "review/answering_fixture.h"
#include "review/session/question_loop.h"

namespace kv {
namespace {

using testing::AnsweringFixture;
using testing::Item;

// x is always 2: the marker names a single number.
const QuestionItem kEggs = Item("How many eggs are in **2-2 dozen?", "**12", "**12 eggs",
                                {"**13", "**11", "**10", ""});

bool ScreenShows(const Screen& screen, const std::string& text) {
  for (int row = 1; row <= 24; ++row) {
    if (screen.Text(row, 1, 80).find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(ComputedWordingTest, TheWordingNotInUseIsTypedWithTheDrawnNumbers) {
  struct Case {
    double wording_draw;  // below .51 chooses R1, from .51 on R2
    std::string shown;    // the right answer among the options
    std::string typed;    // the other wording
  };
  const Case cases[] = {
      {0.1, "24", "24 eggs"},
      {0.9, "24 eggs", "24"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    AnsweringFixture f;
    // The draws: x, the wording, the place of the right answer, the wrong answers.
    ScriptedRandom draws({0.5, c.wording_draw, 0.0, 0.0, 0.6, 0.9});
    OptionPresentation options;
    PrepareOptions(kEggs, 3, draws, options);
    ASSERT_TRUE(options.numbers_generated);
    ASSERT_EQ(options.right_answer_text, c.shown);
    f.Ask(kEggs, options);
    f.keys.Line("");  // the continue prompt

    EXPECT_EQ(HandleStyleReply(f.program, c.typed), ReviewOutcome::Finished);
    EXPECT_EQ(f.RightCount(), 1);
    EXPECT_FLOAT_EQ(f.program.tally.StudentSum(), 1);
    for (const Screen& screen : f.keys.Snapshots()) EXPECT_FALSE(ScreenShows(screen, "**"));
    for (const Screen& screen : f.keys.PauseSnapshots()) EXPECT_FALSE(ScreenShows(screen, "**"));
    ASSERT_FALSE(f.keys.Snapshots().empty());
    EXPECT_TRUE(ScreenShows(f.keys.Snapshots().back(), "   " + c.typed));
  }
}

}  // namespace
}  // namespace kv
