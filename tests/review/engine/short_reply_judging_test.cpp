// Short replies beside short right answers: a reply that is a whole answer
// of the item is judged before "0" can open the key-term menu, and beside a
// right answer of fewer than five characters a shorter reply is
// judged as a whole answer, right or wrong, never refused; beside longer
// answers short key terms are still refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "review/answering_fixture.h"
#include "review/session/question_loop.h"

namespace kv {
namespace {

using testing::AnsweringFixture;
using testing::Item;
using testing::Presented;

enum class Expect {
  Right,        // a right verdict
  Wrong,        // a wrong verdict
  WrongHit,     // a wrong option hit: a Tourist point and the options open
  NoHit,        // nothing hit: the options open without a point
  Refused,      // the five-character message and the same question again
  Help,         // the key-term menu
};

const char* Name(Expect expect) {
  switch (expect) {
    case Expect::Right: return "right";
    case Expect::Wrong: return "wrong";
    case Expect::WrongHit: return "wrong hit";
    case Expect::NoHit: return "no hit";
    case Expect::Refused: return "refused";
    case Expect::Help: return "help";
  }
  return "";
}

const QuestionItem kTimesZero = Item("5 x 0 = ?", "0", "", {"", "", "", ""});
const QuestionItem kNine = Item("3 x 3 = ?", "9", "", {"", "", "", ""});
const QuestionItem kTwelve = Item("4 x 3 = ?", "12", "", {"", "", "", ""});
const QuestionItem kFiveDigits = Item("Which number has the digits 1 to 5 in order?", "12345", "",
                                      {"", "", "", ""});
const QuestionItem kTimesOne = Item("5 x 1 = ?", "5", "", {"0", "50", "", ""});
const QuestionItem kPlanet = Item("Which planet is known as the red planet?", "Mars", "",
                                  {"Venus", "Jupiter", "Saturn", ""});
const QuestionItem kHenry = Item("Who followed William II?", "Henry I", "", {"Henry II", "Stephen", "", ""});
const QuestionItem kSeven = Item("What is 49 divided by 7?", "7", "", {"78", "17", "", ""});

struct Case {
  const QuestionItem* item;
  OptionPresentation options;
  AnswerStyle style;
  std::string reply;
  Expect expect;
};

TEST(ShortReplyJudgingTest, WholeAnswersAreJudgedAndShortRepliesBesideShortAnswersAreNeverRefused) {
  const OptionPresentation zero = Presented({"0"}, 1);
  const OptionPresentation nine = Presented({"9"}, 1);
  const OptionPresentation twelve = Presented({"12"}, 1);
  const OptionPresentation five_digits = Presented({"12345"}, 1);
  const OptionPresentation times_one = Presented({"0", "5", "50"}, 2);
  const OptionPresentation planet = Presented({"Venus", "Mars", "Jupiter"}, 2);
  const OptionPresentation henry = Presented({"Henry II", "Henry I", "Stephen"}, 2);
  const OptionPresentation seven = Presented({"78", "7", "17"}, 2);
  const std::vector<Case> cases = {
      // "0" as an answer.
      {&kTimesZero, zero, AnswerStyle::Student, "0", Expect::Right},
      {&kTimesZero, zero, AnswerStyle::Student, " 0 ", Expect::Right},
      {&kTimesZero, zero, AnswerStyle::Student, "O", Expect::Help},
      {&kNine, nine, AnswerStyle::Student, "0", Expect::Help},
      {&kTimesOne, times_one, AnswerStyle::Student, "0", Expect::WrongHit},
      {&kTimesOne, times_one, AnswerStyle::Scholar, "0", Expect::Wrong},
      {&kTimesOne, times_one, AnswerStyle::Pupil, "0", Expect::Wrong},
      // Short replies beside a short right answer.
      {&kNine, nine, AnswerStyle::Student, "9", Expect::Right},
      {&kNine, nine, AnswerStyle::Student, "10", Expect::Wrong},
      {&kNine, nine, AnswerStyle::Student, "9 OR", Expect::Wrong},
      {&kTwelve, twelve, AnswerStyle::Student, "13", Expect::Wrong},
      {&kTwelve, twelve, AnswerStyle::Student, "1", Expect::Wrong},
      {&kTwelve, twelve, AnswerStyle::Student, "123", Expect::Wrong},
      {&kSeven, seven, AnswerStyle::Student, "1", Expect::NoHit},
      {&kSeven, seven, AnswerStyle::Student, "17", Expect::WrongHit},
      {&kSeven, seven, AnswerStyle::Pupil, "1", Expect::Wrong},
      {&kSeven, seven, AnswerStyle::Scholar, "8", Expect::Wrong},
      {&kPlanet, planet, AnswerStyle::Student, "ars", Expect::NoHit},
      {&kPlanet, planet, AnswerStyle::Student, "mars", Expect::Right},
      {&kPlanet, planet, AnswerStyle::Scholar, "Jup", Expect::Wrong},
      // Beside right answers of five characters or more the rule stands.
      {&kFiveDigits, five_digits, AnswerStyle::Student, "1234", Expect::Refused},
      {&kFiveDigits, five_digits, AnswerStyle::Student, "54321", Expect::Wrong},
      {&kHenry, henry, AnswerStyle::Student, "Henr", Expect::Refused},
      {&kHenry, henry, AnswerStyle::Scholar, "Step", Expect::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.item->right1 + "', reply '" + c.reply + "', " + Name(c.expect));
    AnsweringFixture f;
    f.Ask(*c.item, c.options, c.style);
    if (c.style != AnswerStyle::Student) f.PrintOptions(c.style != AnswerStyle::Scholar);
    // The continue prompt, or ENTER at the key-term menu and the continue
    // prompt after it.
    f.keys.Line("");
    f.keys.Line("");
    const ReviewOutcome outcome = HandleStyleReply(f.program, c.reply);

    const bool help = !f.keys.Snapshots().empty() &&
                      f.keys.Snapshots()[0].Text(10, 1, 34) == "                 Key Term Examples";
    const bool refused = f.ShownAtPause(23, 10, "Enter a minimum of 5 characters or the answer, please.");
    EXPECT_EQ(help, c.expect == Expect::Help);
    EXPECT_EQ(refused, c.expect == Expect::Refused);
    EXPECT_EQ(f.RightCount(), c.expect == Expect::Right ? 1 : 0);
    EXPECT_EQ(f.WrongCount(), c.expect == Expect::Wrong ? 1 : 0);
    switch (c.expect) {
      case Expect::Right:
      case Expect::Wrong:
        EXPECT_EQ(outcome, ReviewOutcome::Finished);
        break;
      case Expect::WrongHit:
        EXPECT_EQ(outcome, ReviewOutcome::OpenOptions);
        EXPECT_EQ(f.program.tally.TouristCount(), 1);
        break;
      case Expect::NoHit:
        EXPECT_EQ(outcome, ReviewOutcome::OpenOptions);
        EXPECT_TRUE(f.ShownAtPause(f.program.review.question.stem_end_row + 1, 1, "      NO HIT"));
        EXPECT_EQ(f.program.tally.TouristCount(), 0);
        break;
      case Expect::Refused:
        EXPECT_EQ(outcome, c.style == AnswerStyle::Student ? ReviewOutcome::Retry : ReviewOutcome::AskAgain);
        break;
      case Expect::Help:
        // ENTER at the menu: the REPORT prompt again, nothing judged.
        EXPECT_EQ(outcome, ReviewOutcome::Retry);
        break;
    }
  }
}

}  // namespace
}  // namespace kv
