// The whole right answer typed at the REPORT prompt and copied at the
// Scholar style: right, even when it is short or stands inside another
// option; short key terms that are no whole option are still refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basics/capitals.h"
#include "review/answering_fixture.h"
#include "review/session/question_loop.h"

namespace kv {
namespace {

using testing::AnsweringFixture;
using testing::Item;
using testing::Presented;

struct Question {
  QuestionItem item;
  OptionPresentation options;
};

// Each right answer (option B) lies inside the wrong option A.
std::vector<Question> Questions() {
  return {
      {Item("Which Morse code stands for E?", ".", "", {".-", "..", "-.-", ""}),
       Presented({".-", ".", ".."}, 2)},
      {Item("What is 49 divided by 7?", "7", "", {"78", "17", "77", ""}), Presented({"78", "7", "17"}, 2)},
      {Item("Who was the son of William the Conqueror crowned in 1100?", "Henry I", "",
            {"Henry II", "Stephen", "John", ""}),
       Presented({"Henry II", "Henry I", "Stephen"}, 2)},
      {Item("What is \"er wird sein\" in English?", "he will be", "",
            {"she will be", "we are", "it was", ""}),
       Presented({"she will be", "he will be", "we are"}, 2)},
  };
}

TEST(WholeAnswerJudgingTest, TheWholeRightAnswerIsRightAtTheReportPromptAndTheScholarCopy) {
  struct Style {
    AnswerStyle style;
    const char* name;
  };
  for (const Style style : {Style{AnswerStyle::Student, "Student"}, Style{AnswerStyle::Scholar, "Scholar"}}) {
    for (const Question& q : Questions()) {
      // In other letters and with blanks around it, so that the Scholar copy
      // is judged by its key terms rather than as the exact text.
      const std::string reply = " " + Capitals(q.options.right_answer_text) + " ";
      SCOPED_TRACE(std::string(style.name) + ": " + reply);
      AnsweringFixture f;
      f.Ask(q.item, q.options, style.style);
      if (style.style == AnswerStyle::Scholar) f.PrintOptions(false);
      f.keys.Line(reply);
      f.keys.Line("");  // the continue prompt
      EXPECT_EQ(f.Drive(), ReviewOutcome::Finished);
      EXPECT_EQ(f.RightCount(), 1);
      EXPECT_FLOAT_EQ(f.program.tally.StudentSum(), 1);
      EXPECT_EQ(f.program.tally.TouristCount(), 0);
      EXPECT_FALSE(f.ShownAtPause(23, 10, "Enter a minimum of 5 characters"));
      EXPECT_FALSE(f.ShownAtPause(23, 7, reply + " was found more than once"));
    }
  }
}

TEST(WholeAnswerJudgingTest, FourCharactersThatAreNoWholeOptionAreStillTooShort) {
  const Question henry = Questions()[2];
  AnsweringFixture report;
  report.Ask(henry.item, henry.options);
  EXPECT_EQ(HandleStyleReply(report.program, "Henr"), ReviewOutcome::Retry);
  EXPECT_EQ(report.At(23, 10, 54), "Enter a minimum of 5 characters or the answer, please.");

  AnsweringFixture scholar;
  scholar.Ask(henry.item, henry.options, AnswerStyle::Scholar);
  scholar.PrintOptions(false);
  EXPECT_EQ(HandleStyleReply(scholar.program, "henr"), ReviewOutcome::AskAgain);
  EXPECT_TRUE(scholar.ShownAtPause(23, 10, "Enter a minimum of 5 characters or the answer, please."));
  EXPECT_EQ(scholar.RightCount() + scholar.WrongCount() + report.RightCount() + report.WrongCount(), 0);
}

// A whole wrong option is that wrong option alone: a wrong hit, not a
// duplicate.
TEST(WholeAnswerJudgingTest, AWholeWrongOptionIsAWrongHit) {
  const QuestionItem item = Item("Which king followed Henry I?", "Stephen", "",
                                 {"Henry I", "Henry II", "John", ""});
  AnsweringFixture f;
  f.Ask(item, Presented({"Henry I", "Stephen", "Henry II"}, 2));
  const int stem_end = f.program.review.question.stem_end_row;
  EXPECT_EQ(HandleStyleReply(f.program, "henry i"), ReviewOutcome::OpenOptions);
  EXPECT_TRUE(f.ShownAtPause(stem_end + 3, 1, "      Wrong Hit.  One Tourist Point."));
  EXPECT_EQ(f.program.tally.TouristCount(), 1);
}

}  // namespace
}  // namespace kv
