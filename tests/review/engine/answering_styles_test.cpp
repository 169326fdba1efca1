// The answering styles: their prompts, what each reply leads to, and the
// level of thinking every way of ending a question credits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "review/answering_fixture.h"
#include "review/engine/answering_styles.h"
#include "review/engine/key_terms.h"
#include "review/session/question_loop.h"
#include "review/engine/style_prompts.h"

namespace kv {
namespace {

using testing::AnsweringFixture;
using testing::Item;
using testing::Presented;

// At four letters, Mars stays below the five-character limit described at kGiant, so short key
// terms are judged here instead of refused.
const QuestionItem kPlanet = Item("Which planet is known as the red planet?", "Mars", "",
                                  {"Venus", "Jupiter", "Saturn", ""});
// The right option is number 2, letter B. With three options shown, D and E are letters past the
// end, and two wrong options are left to falsify.
const OptionPresentation kPlanetOptions = Presented({"Venus", "Mars", "Jupiter"}, 2);

// The blank wrong answers leave nothing to choose from. The cases present Paris alone, so a
// Student miss here ends the question as wrong instead of opening options.
const QuestionItem kCapital = Item("Name the capital of France.", "Paris", "", {"", "", "", ""});

// The right answer is stored in capitals while the option reads "true"; the cases reply in lower
// case and still expect a hit.
const QuestionItem kStar = Item("The sun is a star.", "TRUE", "", {"FALSE", "", "", ""});
// A function is used because the flag has to be set after Presented has built the options. With
// is_true_false set, a right answer splits its credit: 0.5 Pupil and 0.5 Student at each style
// tested with it.
OptionPresentation StarOptions() {
  OptionPresentation p = Presented({"true", "false"}, 1);
  p.is_true_false = true;
  return p;
}

// The right answer has two wordings, and the options show the second one, CO2. A Student reply of
// "carbon" must still count as right, although that wording is not on the screen.
const QuestionItem kGas = Item("What gas do plants take in?", "carbon dioxide", "CO2",
                               {"oxygen", "nitrogen", "helium", ""});
// The right option carries the alternative wording, so matching against the option texts alone
// would miss "carbon dioxide".
const OptionPresentation kGasOptions = Presented({"oxygen", "CO2", "nitrogen"}, 2);

// "none of the above" is a wrong answer here: the right one is plain.
const QuestionItem kPrime = Item("Which is a prime number?", "7", "", {"4", "none of the above", "6", ""});
// The count tells the judges that a phrase option is among those shown, even though the right one
// is B. That raises the credit of a right letter: Scholar earns 1 Student where an ordinary item
// gives 1 Tourist, and Pupil earns 1 Pupil.
OptionPresentation PrimeOptions() {
  OptionPresentation p = Presented({"4", "7", "none of the above"}, 2);
  p.of_the_above_count = 1;
  return p;
}

const QuestionItem kMammals = Item("Which are mammals?", "all of the above", "", {"whale", "bat", "cat", ""});
// Here the phrase option is itself the right one, letter C. Pupil and Tourist then earn a full
// Student credit for it, while a Scientist who picks A ends with a wrong verdict and no credit at
// all.
OptionPresentation MammalOptions() {
  OptionPresentation p = Presented({"whale", "bat", "all of the above"}, 3);
  p.of_the_above_count = 1;
  return p;
}

const QuestionItem kNoble = Item("Which is a noble gas?", "neon", "", {"iron", "copper", "zinc", "tin"});
// Five options with the right one at B leave four to falsify: A, C, D and E. This is the longest
// run a Scientist question can take in these tests.
const OptionPresentation kNobleOptions = Presented({"iron", "neon", "copper", "zinc", "tin"}, 2);

// ---- Credits at a glance ---------------------------------------------------------

enum class Verdict { Right, Wrong, None };

// One row is a whole question from first prompt to end. The members after the replies have
// defaults, but the initializers are positional, so a row that gives credits must also give the
// draws and the verdict, with {} for no draws.
struct CreditCase {
  const char* name;
  // The item and its options are held by value, so rows built from temporaries such as
  // StarOptions() stay valid while the loop runs.
  QuestionItem item;
  OptionPresentation options;
  AnswerStyle style;
  std::vector<std::string> replies;  // one per prompt
  std::vector<double> draws = {};    // the Tourist's guess
  // None means that the question has not ended: the reply opened the options, so neither a right
  // nor a wrong answer is counted.
  Verdict verdict = Verdict::Right;
  // The three numbers are tally totals after the last reply, not the credit of a single reply.
  // They add up over a Scientist's falsifications.
  int tourist = 0;
  float pupil = 0;
  float student = 0;
};

TEST(CreditsTest, EveryWayAQuestionCanEnd) {
  using enum AnswerStyle;
  // Each falsification credits 0.5 Student, so A, C, D, E on the noble gas item give 4 x 0.5 = 2.
  // One falsification and then the right option gives 0.5 Student plus 1 Pupil, although the
  // verdict is wrong; the right option first gives just 1 Tourist. Letters are taken in either
  // case.
  const std::vector<CreditCase> cases = {
      {"Student: key terms hit the right answer", kPlanet, kPlanetOptions, Student, {"Mars"},
       {}, Verdict::Right, 0, 0, 1},
      {"Student: short answer hit", kCapital, Presented({"Paris"}, 1), Student, {"paris"},
       {}, Verdict::Right, 0, 0.5F, 0.5F},
      {"Student: true/false hit", kStar, StarOptions(), Student, {"true"},
       {}, Verdict::Right, 0, 0.5F, 0.5F},
      {"Student: both wordings of the right answer hit", kGas, kGasOptions, Student,
       {"CO2 OR carbon dioxide"}, {}, Verdict::Right, 0, 0, 1},
      {"Student: the wording not shown hit", kGas, kGasOptions, Student, {"carbon"},
       {}, Verdict::Right, 0, 0, 1},
      {"Student: short answer, nothing hit", kCapital, Presented({"Paris"}, 1), Student,
       {"London"}, {}, Verdict::Wrong, 1, 0, 0},
      {"Student: true/false, the wrong option hit", kStar, StarOptions(), Student, {"false"},
       {}, Verdict::Wrong, 1, 0, 0},
      {"Student: one wrong option hit, the options open", kPlanet, kPlanetOptions, Student,
       {"Venus"}, {}, Verdict::None, 1, 0, 0},
      {"Scholar: exact right answer text", kPlanet, kPlanetOptions, Scholar, {"Mars"},
       {}, Verdict::Right, 0, 0, 1},
      {"Scholar: key terms hit only the right option", kPlanet, kPlanetOptions, Scholar,
       {"MARS"}, {}, Verdict::Right, 0, 0, 1},
      {"Scholar: right letter, ordinary item", kPlanet, kPlanetOptions, Scholar, {"b"},
       {}, Verdict::Right, 1, 0, 0},
      {"Pupil: right letter, ordinary item", kPlanet, kPlanetOptions, Pupil, {"B"},
       {}, Verdict::Right, 1, 0, 0},
      {"Scholar: right letter, item with a none-of-the-above option", kPrime, PrimeOptions(),
       Scholar, {"B"}, {}, Verdict::Right, 0, 0, 1},
      {"Tourist: right guess, item with a none-of-the-above option", kPrime, PrimeOptions(),
       Tourist, {"G"}, {0.4}, Verdict::Right, 0, 0, 1},
      {"Pupil: exact right answer text", kPlanet, kPlanetOptions, Pupil, {"Mars"},
       {}, Verdict::Right, 0, 1, 0},
      {"Pupil: key terms hit only the right option", kPlanet, kPlanetOptions, Pupil, {"MARS"},
       {}, Verdict::Right, 0, 1, 0},
      {"Pupil: right letter, the phrase option is not the right one", kPrime, PrimeOptions(),
       Pupil, {"b"}, {}, Verdict::Right, 0, 1, 0},
      {"Pupil: right text, the phrase option is not the right one", kPrime, PrimeOptions(),
       Pupil, {"7"}, {}, Verdict::Right, 0, 1, 0},
      {"Pupil: right letter of an all-of-the-above answer", kMammals, MammalOptions(), Pupil,
       {"C"}, {}, Verdict::Right, 0, 0, 1},
      {"Scholar: right text of an all-of-the-above answer", kMammals, MammalOptions(), Scholar,
       {"all of the above"}, {}, Verdict::Right, 0, 0, 1},
      {"Tourist: right guess of an all-of-the-above answer", kMammals, MammalOptions(), Tourist,
       {"G"}, {0.9}, Verdict::Right, 0, 0, 1},
      {"Scholar: true/false right letter", kStar, StarOptions(), Scholar, {"a"},
       {}, Verdict::Right, 0, 0.5F, 0.5F},
      {"Pupil: true/false right letter", kStar, StarOptions(), Pupil, {"A"},
       {}, Verdict::Right, 0, 0.5F, 0.5F},
      {"Pupil: true/false right text", kStar, StarOptions(), Pupil, {"true"},
       {}, Verdict::Right, 0, 0.5F, 0.5F},
      {"Tourist: true/false right guess", kStar, StarOptions(), Tourist, {"G"}, {0.1},
       Verdict::Right, 0, 0.5F, 0.5F},
      {"Scientist: every wrong option falsified", kNoble, kNobleOptions, Scientist,
       {"A", "C", "D", "E"}, {}, Verdict::Right, 0, 0, 2},
      {"Scientist: the right option after one falsification", kNoble, kNobleOptions, Scientist,
       {"a", "b"}, {}, Verdict::Wrong, 0, 1, 0.5F},
      {"Scientist: the right option first", kNoble, kNobleOptions, Scientist, {"B"},
       {}, Verdict::Wrong, 1, 0, 0},
      {"Scientist: an all-of-the-above answer", kMammals, MammalOptions(), Scientist, {"A"},
       {}, Verdict::Wrong, 0, 0, 0},
      {"Scholar: anything else", kPlanet, kPlanetOptions, Scholar, {"Pluto is small"},
       {}, Verdict::Wrong, 1, 0, 0},
      {"Scholar: key terms hit a wrong option", kPlanet, kPlanetOptions, Scholar, {"Venus"},
       {}, Verdict::Wrong, 1, 0, 0},
      {"Pupil: a wrong letter", kPlanet, kPlanetOptions, Pupil, {"c"}, {}, Verdict::Wrong, 1, 0, 0},
      {"Pupil: key terms hit a wrong option", kPlanet, kPlanetOptions, Pupil, {"Jupiter"},
       {}, Verdict::Wrong, 1, 0, 0},
      {"Tourist: right guess, ordinary item", kPlanet, kPlanetOptions, Tourist, {"G"}, {0.5},
       Verdict::Right, 1, 0, 0},
      {"Tourist: wrong guess", kPlanet, kPlanetOptions, Tourist, {"x"}, {0.0},
       Verdict::Wrong, 1, 0, 0},
  };
  for (const CreditCase& c : cases) {
    SCOPED_TRACE(c.name);
    AnsweringFixture f;
    // A draw between 0 and 1 is spread over the options shown: with three options 0.4 and 0.5 fall
    // on the second, 0.9 on the third and 0.0 on the first; with two, 0.1 falls on the first.
    for (const double draw : c.draws) f.random.Queue(draw);
    f.Ask(c.item, c.options, c.style);
    // The Student answers before any options are visible, so none are printed. The Scholar sees
    // them without letters, the remaining styles with letters.
    if (c.style != AnswerStyle::Student) f.PrintOptions(c.style != AnswerStyle::Scholar);
    for (const std::string& reply : c.replies) f.keys.Line(reply);
    // A question that ends stops at one more prompt, which needs its own line. After OpenOptions
    // no such prompt comes, and an extra line would be left over and fail the KeysLeft check.
    if (c.verdict != Verdict::None) f.keys.Line("");  // the continue prompt

    // One call takes the whole list of replies, so the AskAgain results between a Scientist's
    // falsifications are not seen here, just the final outcome.
    const ReviewOutcome outcome = f.Drive();

    // Right and wrong answers both finish the question; the outcome alone does not tell them
    // apart, hence the two counts below.
    EXPECT_EQ(outcome, c.verdict == Verdict::None ? ReviewOutcome::OpenOptions : ReviewOutcome::Finished);
    EXPECT_EQ(f.RightCount(), c.verdict == Verdict::Right ? 1 : 0);
    EXPECT_EQ(f.WrongCount(), c.verdict == Verdict::Wrong ? 1 : 0);
    EXPECT_EQ(f.program.tally.TouristCount(), c.tourist);
    EXPECT_FLOAT_EQ(f.program.tally.PupilSum(), c.pupil);
    EXPECT_FLOAT_EQ(f.program.tally.StudentSum(), c.student);
    // Nothing may be left in the queue. A leftover line would mean that the question ended earlier
    // than the row says.
    EXPECT_EQ(f.keys.KeysLeft(), 0U);
  }
}

// The extra bells come before the verdict's own and only with the sound on.
TEST(CreditsTest, ExtraBellsOfARightAnswer) {
  struct Case {
    AnswerStyle style;
    std::string reply;
    int extra_bells;
  };
  // The Scholar rows differ in case alone: "Mars" copies the answer exactly and adds no bells,
  // while "MARS" is matched as key terms and adds two.
  const std::vector<Case> cases = {
      {AnswerStyle::Student, "Mars", 3},
      {AnswerStyle::Scholar, "MARS", 2},
      {AnswerStyle::Scholar, "Mars", 0},
  };
  for (const Case& c : cases) {
    for (const bool sound : {true, false}) {
      SCOPED_TRACE(c.reply + (sound ? " with sound" : " without sound"));
      AnsweringFixture f;
      // The flag is set before the question is asked, so the whole run, including the verdict's
      // own bells, sees the same setting.
      f.program.block.sound_flag = sound ? "Y" : "N";
      f.Ask(kPlanet, kPlanetOptions, c.style);
      if (c.style != AnswerStyle::Student) f.PrintOptions(false);
      f.keys.Line("");
      // Counting starts after the question and options are up, so a bell sounded while they are
      // shown cannot slip into the result. With sound on, "Mars" at the Student style must add 3 +
      // 2 = 5.
      const int before = f.keys.Beeps();
      EXPECT_EQ(HandleStyleReply(f.program, c.reply), ReviewOutcome::Finished);
      // RecordRight adds two bells of its own when the sound is on.
      EXPECT_EQ(f.keys.Beeps() - before, sound ? c.extra_bells + 2 : 0);
    }
  }
}

// A judge only decides: it returns the verdict with its credit and leaves
// the tally, the pool, the style and the continue prompt to the question
// loop.
TEST(CreditsTest, AJudgeReturnsItsVerdictAndAppliesNothing) {
  using enum AnswerStyle;
  using Kind = kv::Verdict::Kind;
  // The kind says how the question is judged and next says where the loop goes. They are separate
  // because a kind of None can lead to OpenOptions, StyleChanged or AskAgain.
  struct Case {
    const char* name;
    QuestionItem item;
    OptionPresentation options;
    AnswerStyle style;
    std::string reply;
    Kind kind;
    ReviewOutcome next;
    Credit credit;
  };
  // The members are in the order tourist, pupil, student. This one credit serves both right and
  // wrong verdicts, and also the Student's wrong hit that opens the options.
  const Credit tourist{1, 0, 0};
  // The empty credits belong to replies that judge nothing: a pass, and ENTER at the Scholar
  // style, which changes the style.
  const std::vector<Case> cases = {
      {"Student: right", kPlanet, kPlanetOptions, Student, "Mars", Kind::Right,
       ReviewOutcome::Finished, {0, 0, 1}},
      {"Student: a wrong hit opens the options", kPlanet, kPlanetOptions, Student, "Venus",
       Kind::None, ReviewOutcome::OpenOptions, tourist},
      {"Student: a short-answer pass", kCapital, Presented({"Paris"}, 1), Student, "", Kind::Pass,
       ReviewOutcome::Finished, {}},
      {"Scholar: ENTER", kPlanet, kPlanetOptions, Scholar, "", Kind::None,
       ReviewOutcome::StyleChanged, {}},
      {"Scholar: right letter", kPlanet, kPlanetOptions, Scholar, "b", Kind::Right,
       ReviewOutcome::Finished, tourist},
      {"Scientist: a wrong option falsified", kNoble, kNobleOptions, Scientist, "A", Kind::None,
       ReviewOutcome::AskAgain, {0, 0, 0.5F}},
      {"Scientist: the right option", kNoble, kNobleOptions, Scientist, "B", Kind::Wrong,
       ReviewOutcome::Finished, tourist},
      {"Pupil: true/false right", kStar, StarOptions(), Pupil, "A", Kind::Right,
       ReviewOutcome::Finished, {0, 0.5F, 0.5F}},
      {"Pupil: a wrong letter", kPlanet, kPlanetOptions, Pupil, "c", Kind::Wrong,
       ReviewOutcome::Finished, tourist},
      {"Tourist: ENTER", kPlanet, kPlanetOptions, Tourist, "", Kind::Pass,
       ReviewOutcome::Finished, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnsweringFixture f;
    f.Ask(c.item, c.options, c.style);
    if (c.style != Student) f.PrintOptions(c.style != Scholar);
    // This copy is taken after the question is set up and before the judge runs, so a difference
    // later can come from the judge alone.
    const std::vector<PoolSlot> pool = f.program.review.pool.Slots();

    // The qualified name is needed: plain Verdict finds the enum declared in this file, which has
    // no credit or next step.
    kv::Verdict verdict;
    // The judges are called directly because HandleStyleReply would also apply the verdict, and
    // the tally checks below would then fail.
    switch (c.style) {
      case Student: verdict = ReportReply(f.program, c.reply); break;
      case Scholar: verdict = ScholarReply(f.program, c.reply); break;
      case Scientist: verdict = FalsifyOption(f.program, c.reply); break;
      case Pupil: verdict = PupilReply(f.program, c.reply); break;
      case Tourist: verdict = TouristReply(f.program, c.reply); break;
    }

    EXPECT_EQ(verdict.kind, c.kind);
    EXPECT_EQ(verdict.next, c.next);
    EXPECT_EQ(verdict.credit.tourist, c.credit.tourist);
    EXPECT_FLOAT_EQ(verdict.credit.pupil, c.credit.pupil);
    EXPECT_FLOAT_EQ(verdict.credit.student, c.credit.student);
    const ReviewTally& tally = f.program.tally;
    // Adding the four counts is enough since each must still be zero: the credit sits in the
    // returned verdict and has not reached the tally.
    EXPECT_EQ(tally.ResponseCount() + tally.RightCount() + tally.WrongCount() + tally.PassCount(), 0);
    EXPECT_EQ(tally.TouristCount(), 0);
    EXPECT_FLOAT_EQ(tally.PupilSum() + tally.StudentSum(), 0);
    EXPECT_EQ(f.program.review.pool.Slots(), pool);
    // A Scholar's ENTER returns StyleChanged, yet the style must still be Scholar here. Lowering
    // it is left to whoever applies the verdict.
    EXPECT_EQ(f.program.review.question.style, c.style);
    // No reply lines are queued in this test, so a judge that stopped at a prompt would find
    // nothing to read.
    EXPECT_TRUE(f.keys.Snapshots().empty()) << "a prompt was read";
  }
}

// ---- The prompts -------------------------------------------------------------------

TEST(StylePromptTest, LabelsAndPromptLines) {
  struct Case {
    AnswerStyle style;
    std::string label;
    std::vector<std::string> lines;
  };
  // The labels are padded to nine characters, so each fills columns 34 to 42. The Scholar has a
  // one-line prompt and the others two, which moves the row where the reply is typed.
  const std::vector<Case> cases = {
      {AnswerStyle::Scholar, " Scholar ",
       {"EDIT: Copy at least 5 characters, the answer, or press <ENTER> key to pass."}},
      {AnswerStyle::Scientist, "Scientist",
       {"FALSIFIY: Select one WRONG answer or press <ENTER> key to pass.",
        "           Enter WRONG A, B, C, D, or E"}},
      {AnswerStyle::Pupil, "  Pupil  ",
       {"EDUCATED GUESS:  Select the right answer or press <ENTER> key to pass.",
        "                 Enter A, B, C, D, or E"}},
      {AnswerStyle::Tourist, " Tourist ",
       {"RANDOM GUESS:  Enter (G)uess or press <ENTER> key to pass.",
        "               The question will return if you pass at this time."}},
  };
  for (const Case& c : cases) {
    // Two values show that the label follows the scrolled text, going from row 4 to row 2, while
    // the prompt lines stay at row 21.
    for (const int scroll_up : {0, 2}) {
      SCOPED_TRACE(c.label + " scrolled " + std::to_string(scroll_up));
      AnsweringFixture f;
      f.Ask(kPlanet, kPlanetOptions, c.style);
      f.program.review.question.scroll_up = scroll_up;
      f.keys.Line("typed");
      EXPECT_EQ(AskStylePrompt(f.program), "typed");
      // The snapshot holds the screen as it was when the reply was read, before later output could
      // change it.
      const Screen& asked = f.keys.Snapshots().front();
      const int label_row = 4 - scroll_up;
      EXPECT_EQ(asked.Text(label_row, 34, 9), c.label);
      // The padding is part of the label: its blanks are in reverse video too, and column 43 must
      // be back to normal.
      for (int column = 34; column <= 42; ++column) {
        EXPECT_EQ(asked.At(label_row, column).attr, MakeAttribute(0, 7)) << column;
      }
      EXPECT_EQ(asked.At(label_row, 43).attr, MakeAttribute(7, 0));
      for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const std::string& line = c.lines[i];
        // The comparison covers all 80 columns, so text left over from an earlier, longer prompt
        // on that row would fail.
        EXPECT_EQ(asked.Text(21 + static_cast<int>(i), 1, 80), line + std::string(80 - line.size(), ' '));
      }
      // One prompt line puts the reply on row 22, two lines put it on row 23.
      const int reply_row = 21 + static_cast<int>(c.lines.size());
      EXPECT_EQ(asked.CursorRow(), reply_row);
      EXPECT_EQ(asked.CursorColumn(), 7);
      // This holds for the Scholar alone. Its prompt is a line shorter, so row 23 has to be
      // cleared of what a two-line prompt may have left.
      if (reply_row == 22) {
        EXPECT_EQ(asked.Text(23, 1, 80), std::string(80, ' '));
      }
    }
  }
}

TEST(StylePromptTest, FalsifyingLinesShowWrongInReverseVideo) {
  AnsweringFixture f;
  f.Ask(kPlanet, kPlanetOptions, AnswerStyle::Scientist);
  f.keys.Line("");
  AskStylePrompt(f.program);
  const Screen& asked = f.keys.Snapshots().front();
  // The arguments of MakeAttribute are foreground and background, so 0 on 7 is the reverse of the
  // normal 7 on 0.
  const auto reversed = [&](int row, int column) { return asked.At(row, column).attr == MakeAttribute(0, 7); };
  // The word WRONG starts at column 22 in the first line and at column 18 in the second. Checking
  // columns 1 to 30 also proves that the highlight stops at the word's edges.
  for (int column = 1; column <= 30; ++column) {
    EXPECT_EQ(reversed(21, column), column >= 22 && column <= 26) << "row 21 column " << column;
    EXPECT_EQ(reversed(22, column), column >= 18 && column <= 22) << "row 22 column " << column;
  }
}

TEST(StylePromptTest, StudentLabelStaysOnRowFour) {
  AnsweringFixture f;
  f.Ask(kPlanet, kPlanetOptions, AnswerStyle::Student);
  // The other styles would move their label up to row 4 - 3 = 1. The Student's must ignore the
  // scroll.
  f.program.review.question.scroll_up = 3;
  f.keys.Line("");
  AskStylePrompt(f.program);
  EXPECT_EQ(f.keys.Snapshots().front().Text(4, 34, 9), " Student ");
}

// ---- Style by style ------------------------------------------------------------------

TEST(StyleStepTest, EnterLowersTheStyle) {
  // Both ENTER replies go to the same question, so the second one starts from the style that the
  // first one left. No continue line is queued, as a change of style does not end the question.
  AnsweringFixture f;
  f.Ask(kPlanet, kPlanetOptions, AnswerStyle::Scientist);
  f.PrintOptions(true);
  EXPECT_EQ(HandleStyleReply(f.program, ""), ReviewOutcome::StyleChanged);
  EXPECT_EQ(f.program.review.question.style, AnswerStyle::Pupil);
  EXPECT_EQ(HandleStyleReply(f.program, ""), ReviewOutcome::StyleChanged);
  EXPECT_EQ(f.program.review.question.style, AnswerStyle::Tourist);
  EXPECT_EQ(f.RightCount() + f.WrongCount(), 0);
  EXPECT_EQ(f.program.tally.TouristCount(), 0);
}

TEST(StyleStepTest, ScholarEnterReprintsTheStemAndLettersTheOptions) {
  AnsweringFixture f;
  f.Ask(kPlanet, kPlanetOptions, AnswerStyle::Scholar);
  const int stem_end = f.program.review.question.stem_end_row;
  // The view is narrowed to the stem's rows so that ClearView wipes those rows and nothing else.
  // The word written there afterwards must be gone once the stem is printed again.
  f.console.SetView(6, stem_end);
  f.console.ClearView();
  f.console.MoveCursor(7, 18);
  f.console.PutText("VISUALIZED");
  f.PrintOptions(false);
  // A mark on option 2 imitates an earlier key-term hit. It must not survive into the next style,
  // where it would describe a search that is over.
  f.program.review.hits.hit_mark[2] = true;

  EXPECT_EQ(HandleStyleReply(f.program, ""), ReviewOutcome::StyleChanged);
  EXPECT_EQ(f.program.review.question.style, AnswerStyle::Scientist);
  // The stem with its number takes 46 columns, so 14 blanks fill the 60 compared. They catch a
  // remainder of the overwritten text behind the stem.
  EXPECT_EQ(f.At(7, 1, 60), "   1. Which planet is known as the red planet?" + std::string(14, ' '));
  EXPECT_EQ(f.At(stem_end + 1, 7, 8), "A) Venus");
  EXPECT_EQ(f.At(stem_end + 2, 7, 7), "B) Mars");
  EXPECT_EQ(f.At(stem_end + 3, 7, 10), "C) Jupiter");
  EXPECT_FALSE(f.program.review.hits.hit_mark[2]);
}

TEST(StyleStepTest, ScholarEnterKeepsTheScrollOfTheOptions) {
  AnsweringFixture f;
  f.Ask(kPlanet, kPlanetOptions, AnswerStyle::Scholar);
  // The scroll is set by hand, so the value after ENTER shows that reprinting the stem and options
  // does not reset it to zero.
  f.program.review.question.scroll_up = 2;
  EXPECT_EQ(HandleStyleReply(f.program, ""), ReviewOutcome::StyleChanged);
  EXPECT_EQ(f.program.review.question.scroll_up, 2);
}

TEST(FalsifyTest, RepliesThatAskAgain) {
  struct Case {
    const char* name;
    std::string reply;
    int bells;
  };
  // The last character of the reply is the one judged. In "Dx" that is x, no option letter, so
  // there is no bell; judged by its first character it would sound one, as "D" alone does with
  // three options shown.
  const std::vector<Case> cases = {
      {"not a letter", "x7", 0},
      {"a letter past the options shown", "D", 1},
      {"the last character counts", "Dx", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnsweringFixture f;
    f.Ask(kPlanet, kPlanetOptions, AnswerStyle::Scientist);
    f.PrintOptions(true);
    EXPECT_EQ(HandleStyleReply(f.program, c.reply), ReviewOutcome::AskAgain);
    EXPECT_EQ(f.keys.Beeps(), c.bells);
    EXPECT_EQ(f.program.tally.StudentSum(), 0);
    // Three options start with two tries, one for each wrong option. A reply that asks again must
    // not use one up.
    EXPECT_EQ(f.program.review.question.tries_left, 2);
  }
}

TEST(FalsifyTest, AFalsifiedOptionLeavesTheScreenAndCannotCountTwice) {
  AnsweringFixture f;
  f.Ask(kNoble, kNobleOptions, AnswerStyle::Scientist);
  f.PrintOptions(true);
  const int stem_end = f.program.review.question.stem_end_row;
  ASSERT_EQ(f.At(stem_end + 3, 7, 9), "C) copper");

  // The last character decides, so "xC" falsifies C.
  EXPECT_EQ(HandleStyleReply(f.program, "xC"), ReviewOutcome::AskAgain);
  // The row is blanked and not closed up: B and D keep their rows, so the letters on the screen
  // still match the option numbers.
  EXPECT_EQ(f.At(stem_end + 3, 1, 80), std::string(80, ' '));
  EXPECT_EQ(f.At(stem_end + 2, 7, 7), "B) neon");
  EXPECT_EQ(f.At(stem_end + 4, 7, 7), "D) zinc");
  EXPECT_EQ(f.keys.Beeps(), 3);
  EXPECT_TRUE(f.program.review.question.falsified_mark[3]);
  // Five options start with four tries, one for each wrong option, and this falsification leaves
  // three.
  EXPECT_EQ(f.program.review.question.tries_left, 3);
  EXPECT_FLOAT_EQ(f.program.tally.StudentSum(), 0.5F);

  // The same option again, in lower case, must change nothing: no more bells, no try used and no
  // second 0.5. Without falsified_mark, repeating one letter could collect credit without end.
  EXPECT_EQ(HandleStyleReply(f.program, "c"), ReviewOutcome::AskAgain);
  EXPECT_EQ(f.keys.Beeps(), 3);
  EXPECT_EQ(f.program.review.question.tries_left, 3);
  EXPECT_FLOAT_EQ(f.program.tally.StudentSum(), 0.5F);
}

TEST(FalsifyTest, FalsificationsOfAnOptionOnTwoRows) {
  AnsweringFixture f;
  const std::string long_text =
      "a metal that is drawn into wires and carries electricity in every house";
  // The item stays the same but the options are its own set, with the long one as the third, so
  // that erasing it has to clear more than one row.
  f.Ask(kNoble, Presented({"iron", "neon", long_text}, 2), AnswerStyle::Scientist);
  f.PrintOptions(true);
  const int stem_end = f.program.review.question.stem_end_row;
  // The text must really wrap, otherwise the blank second row checked below would prove nothing.
  ASSERT_EQ(f.program.review.layout.option_rows[3], 2);
  EXPECT_EQ(HandleStyleReply(f.program, "C"), ReviewOutcome::AskAgain);
  EXPECT_EQ(f.At(stem_end + 3, 1, 80), std::string(80, ' '));
  EXPECT_EQ(f.At(stem_end + 4, 1, 80), std::string(80, ' '));
  EXPECT_EQ(f.At(stem_end + 2, 7, 7), "B) neon");
}

TEST(FalsifyTest, TheRightOptionAfterAFalsificationSaysSo) {
  AnsweringFixture f;
  f.Ask(kNoble, kNobleOptions, AnswerStyle::Scientist);
  f.PrintOptions(true);
  // One line is enough, for the prompt after the verdict. Both replies are passed in directly and
  // the falsification does not stop at a prompt.
  f.keys.Line("");
  EXPECT_EQ(HandleStyleReply(f.program, "E"), ReviewOutcome::AskAgain);
  EXPECT_EQ(HandleStyleReply(f.program, "B"), ReviewOutcome::Finished);
  EXPECT_EQ(f.WrongCount(), 1);
  // The last snapshot is the prompt that ends the question, when the message is still on row 23.
  EXPECT_EQ(f.keys.Snapshots().back().Text(23, 20, 39), "Wrong.  You selected this right answer.");
}

TEST(TouristTest, TheGuessNeverPicksAFalsifiedOption) {
  AnsweringFixture f;
  f.Ask(kNoble, kNobleOptions, AnswerStyle::Tourist);
  f.PrintOptions(true);
  // This is a reference, so the marks set through it reach the program, and q.reply below shows
  // the value after the guess.
  CurrentQuestion& q = f.program.review.question;
  q.falsified_mark[1] = true;
  q.falsified_mark[3] = true;
  const int stem_end = q.stem_end_row;
  // Option A is blanked as a real falsification would leave it, but C's text stays on the screen.
  // C must still get no question mark, so the marks have to follow falsified_mark and not what the
  // row shows.
  f.console.SetView(1, 19);
  f.console.MoveCursor(stem_end + 1, 1);
  f.console.PutText("            ");  // option A was erased
  // 0.0 draws A and 0.5 draws C, both falsified; 0.7 draws D.
  for (const double draw : {0.0, 0.5, 0.7}) f.random.Queue(draw);
  f.keys.Line("");

  EXPECT_EQ(HandleStyleReply(f.program, "G"), ReviewOutcome::Finished);
  // Three draws for one guess: a draw that lands on a falsified option is thrown away and taken
  // again, not moved to a neighbouring option.
  EXPECT_EQ(f.random.DrawsTaken(), 3);
  EXPECT_EQ(q.reply, "D");
  EXPECT_EQ(f.WrongCount(), 1);
  EXPECT_EQ(f.program.tally.TouristCount(), 1);

  // The checks index the first two pauses, so the test has to stop here if there are fewer.
  ASSERT_EQ(f.keys.PauseSnapshots().size() >= 2, true);
  const Screen& marks = f.keys.PauseSnapshots()[0];
  EXPECT_FALSE(marks.CursorVisible());
  for (int k = 1; k <= 5; ++k) {
    const Cell& cell = marks.At(stem_end + k, 7);
    // B, D and E are still open and get a question mark in place of their letter; A and C do not.
    const bool marked = k != 1 && k != 3;
    EXPECT_EQ(cell.ch == '?', marked) << k;
    if (marked) {
      EXPECT_TRUE(AttributeBlinks(cell.attr)) << k;
      EXPECT_EQ(AttributeForeground(cell.attr), 7) << k;
      EXPECT_EQ(AttributeBackground(cell.attr), 0) << k;
    }
  }
  EXPECT_EQ(marks.Text(21, 1, 80), std::string(80, ' '));
  // By the second pause the choice is visible: D's mark has turned to steady reverse video while B
  // keeps the look it had.
  const Screen& guess = f.keys.PauseSnapshots()[1];
  EXPECT_TRUE(guess.CursorVisible());
  EXPECT_EQ(guess.At(stem_end + 4, 7).ch, '?');
  EXPECT_EQ(guess.At(stem_end + 4, 7).attr, MakeAttribute(0, 7));
  EXPECT_EQ(guess.At(stem_end + 2, 7).attr, MakeAttribute(23, 0));
  EXPECT_EQ(f.keys.Pauses()[0], 3);
  EXPECT_EQ(f.keys.Pauses()[1], 3);
}

TEST(TouristTest, EnterPassesTheQuestion) {
  AnsweringFixture f;
  f.Ask(kPlanet, kPlanetOptions, AnswerStyle::Tourist);
  f.PrintOptions(true);
  // This line must not be taken as the reply to the question. The reply is the empty string passed
  // in below.
  f.keys.Line("");  // the continue prompt after the pass
  EXPECT_EQ(HandleStyleReply(f.program, ""), ReviewOutcome::Finished);
  EXPECT_EQ(f.program.tally.PassCount(), 1);
  EXPECT_EQ(f.RightCount() + f.WrongCount(), 0);
  EXPECT_EQ(f.program.tally.TouristCount(), 0);
  // Passing has to come before any draw, otherwise it would use up a random number without a guess
  // being made.
  EXPECT_EQ(f.random.DrawsTaken(), 0);
}

// ---- Key terms at the Scholar and Pupil styles -----------------------------------------

// Short key terms are refused only beside a right answer of five
// characters or more.
const QuestionItem kGiant = Item("Which is the largest planet?", "Jupiter", "", {"Venus", "Mars", "Saturn", ""});
// The right option contains "ter", so refusing that reply is a matter of its length and not of a
// failed search.
const OptionPresentation kGiantOptions = Presented({"Venus", "Jupiter", "Mars"}, 2);

TEST(JudgeKeyTermsTest, RefusedKeyTermsAskAgain) {
  struct Case {
    std::string reply;
    int column;
    std::string message;
  };
  // "Venus OR Mars" is long enough but hits two options, so it names neither of them.
  const std::vector<Case> cases = {
      {"ter", 10, "Enter a minimum of 5 characters or the answer, please."},
      {"Venus OR Mars", 7, "Venus OR Mars was found more than once, please try again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    AnsweringFixture f;
    f.Ask(kGiant, kGiantOptions, AnswerStyle::Scholar);
    f.PrintOptions(false);
    // JudgeKeyTerms can rewrite the reply it is given, so it gets a copy that it may change.
    std::string reply = c.reply;
    // The judge's result may be empty; value() makes the test fail at this point if no verdict
    // came back.
    EXPECT_EQ(ApplyVerdict(f.program, JudgeKeyTerms(f.program, reply).value()), ReviewOutcome::AskAgain);
    EXPECT_TRUE(f.ShownAtPause(23, c.column, c.message));
    EXPECT_EQ(f.keys.Pauses(), std::vector<double>{3});
    EXPECT_EQ(f.keys.Beeps(), 1);
    // The search had already marked its hits when it was refused. They must be cleared, or the
    // next attempt would start with old ones.
    EXPECT_EQ(f.program.review.hits.hit_count, 0);
    for (int row = 21; row <= 23; ++row) EXPECT_EQ(f.At(row, 1, 80), std::string(80, ' '));
    // A refusal is free: the reader tries again without the Tourist credit that a wrong answer
    // brings.
    EXPECT_EQ(f.program.tally.TouristCount(), 0);
  }
}

TEST(JudgeKeyTermsTest, HelpAtTheScholarStyleWithoutASearchStringIsWrong) {
  AnsweringFixture f;
  f.Ask(kPlanet, kPlanetOptions, AnswerStyle::Scholar);
  f.PrintOptions(false);
  // The order of the two lines matters: the menu opened by "O" reads the first as an empty search
  // string, and the end of the question reads the second.
  f.keys.Line("");  // the key-term menu
  f.keys.Line("");  // the continue prompt
  EXPECT_EQ(HandleStyleReply(f.program, "O"), ReviewOutcome::Finished);
  EXPECT_EQ(f.WrongCount(), 1);
  EXPECT_EQ(f.program.tally.TouristCount(), 1);
}

TEST(JudgeKeyTermsTest, HelpAtThePupilStyleJudgesTheSearchString) {
  AnsweringFixture f;
  f.Ask(kPlanet, kPlanetOptions, AnswerStyle::Pupil);
  f.PrintOptions(true);
  f.keys.Line("mars");  // the key-term menu
  f.keys.Line("");      // the continue prompt
  std::string reply = "o";
  EXPECT_EQ(ApplyVerdict(f.program, JudgeKeyTerms(f.program, reply).value()), ReviewOutcome::Finished);
  // The search string typed at the menu replaces the "o" in the caller's variable, so it is judged
  // in place of the request for help and earns the usual Pupil credit of 1.
  EXPECT_EQ(reply, "mars");
  EXPECT_EQ(f.RightCount(), 1);
  EXPECT_FLOAT_EQ(f.program.tally.PupilSum(), 1);
}

// The judges draw nothing and sound nothing: what a reply shows (the hit
// options, a falsified option leaving, bells, a refusal's message, the
// Tourist's marks) comes back with the verdict for the question loop.
TEST(JudgesTest, ReturnWhatTheScreenShowsAndDrawNothing) {
  using enum AnswerStyle;
  using kv::Showing;
  // The reply keeps its own spelling, while the listed line shows the option's text indented by
  // three blanks.
  Showing wrong_hit = Showing::Below(BelowStem::HitsWrongHit);
  wrong_hit.lines = {"   Venus"};
  wrong_hit.rows = 3;
  wrong_hit.reply = "Venus";
  // The 3 is the number of bells for a right hit, the same extra bells that a Student hears before
  // the verdict's own. The reply stays "mars" although the line reads "Mars".
  Showing right_hit = Showing::Below(BelowStem::Hits, 3);
  right_hit.lines = {"   Mars"};
  right_hit.rows = 3;
  right_hit.reply = "mars";
  struct Case {
    const char* name;
    QuestionItem item;
    OptionPresentation options;
    AnswerStyle style;
    std::string reply;
    std::vector<double> draws;
    Showing shown;
  };
  // Options are counted from 1, so falsifying C is Falsified(3) and a 0.5 draw over three options
  // is GuessMarks(2). The empty Showing{} is for replies that add nothing to the screen, such as
  // the right option at the Scientist style.
  const std::vector<Case> cases = {
      {"Student: a wrong hit", kPlanet, kPlanetOptions, Student, "Venus", {}, wrong_hit},
      {"Student: a right hit", kPlanet, kPlanetOptions, Student, "mars", {}, right_hit},
      {"Student: a letter", kPlanet, kPlanetOptions, Student, "b", {},
       Showing::Notice("The single letters A, B, C, D, E are not valid here.", 10)},
      {"Scientist: a wrong option falsified", kNoble, kNobleOptions, Scientist, "C", {},
       Showing::Falsified(3)},
      {"Scientist: a letter past the options", kPlanet, kPlanetOptions, Scientist, "E", {}, Showing::Beep()},
      {"Scientist: the right option", kPlanet, kPlanetOptions, Scientist, "B", {}, Showing{}},
      {"Scholar: key terms of the right answer", kPlanet, kPlanetOptions, Scholar, "MARS", {},
       Showing::Bells(2)},
      {"Scholar: the right answer copied", kPlanet, kPlanetOptions, Scholar, "Mars", {}, Showing{}},
      {"Scholar: key terms too short", kGiant, kGiantOptions, Scholar, "ter", {},
       Showing::Refusal("Enter a minimum of 5 characters or the answer, please.", 10)},
      {"Pupil: key terms found twice", kGiant, kGiantOptions, Pupil, "Venus OR Mars", {},
       Showing::Refusal("Venus OR Mars was found more than once, please try again.", 7)},
      {"Pupil: key terms of the right answer", kPlanet, kPlanetOptions, Pupil, "mars", {}, Showing::Bells(2)},
      {"Tourist: a guess of B", kPlanet, kPlanetOptions, Tourist, "G", {0.5}, Showing::GuessMarks(2)},
      {"Tourist: a guess of A", kPlanet, kPlanetOptions, Tourist, "G", {0.0}, Showing::GuessMarks(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnsweringFixture f;
    for (const double draw : c.draws) f.random.Queue(draw);
    f.Ask(c.item, c.options, c.style);
    if (c.style != Student) f.PrintOptions(c.style != Scholar);
    // A full copy of the screen is needed, since a reference would follow later drawing and
    // compare the screen with itself.
    const Screen before = f.console.GetScreen();
    // The question and options are already up, so the bells are compared with this count and not
    // with zero.
    const int beeps = f.keys.Beeps();

    kv::Verdict verdict;
    std::string reply = c.reply;
    switch (c.style) {
      case Scholar: verdict = ScholarReply(f.program, reply); break;
      case Scientist: verdict = FalsifyOption(f.program, reply); break;
      case Pupil: verdict = PupilReply(f.program, reply); break;
      case Tourist: verdict = TouristReply(f.program, reply); break;
      case Student: verdict = ReportReply(f.program, reply); break;
    }

    // The whole Showing is compared, so an unexpected line, bell count or reply fails as well as a
    // missing one.
    EXPECT_EQ(verdict.show, c.shown);
    // All 25 rows are compared by their text, which would catch a judge that printed its message
    // or erased an option itself.
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(f.console.GetScreen().RowText(row), before.RowText(row)) << "row " << row;
    }
    EXPECT_EQ(f.keys.Beeps(), beeps);
    EXPECT_TRUE(f.keys.Pauses().empty());
  }
}

}  // namespace
}  // namespace kv
