// The answer log as a review writes it: one line per right, wrong or
// passed answer, under the heading, with the item's key, the style it was
// answered at, its credit and the text of the option chosen; none when
// the launcher turned the log off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "questions/answer_log_line.h"
#include "questions/item_key.h"
#include "review/instructions_then_review.h"
#include "review/session/question_loop.h"
#include "review/reports/answer_log.h"
#include "review/review_fixture.h"
#include "review/shell/review_setup.h"

namespace kv {
namespace {

using testing::ReviewFixture;

std::vector<std::string> LogLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

struct LogFixture : ReviewFixture {
  explicit LogFixture(HandOverBlock block = testing::TestBlock()) : ReviewFixture(std::move(block)) {}

  void Prepare(const std::string& mode_reply, std::vector<QuestionItem> items, int level = 50) {
    program.bank.file_path = "SCIENCE\\CAPITALS.QST";
    program.bank.items = std::move(items);
    program.settings = *SettingsForModeReply(mode_reply, program.bank.ItemCount());
    program.settings.judgment_level = level;
    FillQuestionPool(program);
  }
};

const QuestionItem kFrance{"What is the capital of France?", "Paris", "", {"Lyon", "Nice", "", ""}};
const QuestionItem kSpain{"What is the capital of Spain?", "Madrid", "", {}};
const QuestionItem kItaly{"What is the capital of It\x83ly?", "Rome", "", {}};

TEST(AnswerLog, EveryJudgedAnswerOfATestIsOneLine) {
  LogFixture f;
  f.Prepare("3", {kFrance, kSpain, kItaly}, 70);
  f.keys.Line("");  // the instructions
  // France: the options opened, down through falsifying to the educated
  // guess, and a wrong letter.
  f.keys.Line("");
  f.keys.Line("");
  f.keys.Line("");
  f.keys.Line("C");
  f.keys.Line("");
  // Spain typed right; Italy passed, then typed wrong in the next pass.
  f.keys.Line("Madrid");
  f.keys.Line("");
  f.keys.Line("");
  f.keys.Line("C:\\Napoli");
  f.keys.Line("");
  EXPECT_EQ(testing::InstructionsThenReview(f.program), ReviewEnd::Complete);

  const std::vector<std::string> lines = LogLines(f.folder.Read(kAnswerLogFile));
  ASSERT_EQ(lines.size(), 5u) << f.folder.Read(kAnswerLogFile);
  EXPECT_EQ(lines[0], AnswerLogHeading());
  std::vector<AnswerLogEntry> entries;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const AnswerLogRead read = ReadAnswerLogLine(lines[i]);
    ASSERT_EQ(read.kind, AnswerLogRead::Kind::Answer) << lines[i];
    entries.push_back(read.entry);
  }
  for (const AnswerLogEntry& e : entries) {
    EXPECT_EQ(e.time, UtcTimeText(f.clock));
    EXPECT_EQ(e.name, "Ann Lee");
    EXPECT_EQ(e.site, "Hill School");
    EXPECT_EQ(e.file, "SCIENCE\\CAPITALS.QST");
    EXPECT_EQ(e.mode, "TEST");
    EXPECT_EQ(e.judgment, "70");
    EXPECT_EQ(e.seconds, 0);
    ASSERT_GE(e.item, 1);
    EXPECT_EQ(e.key, ItemKey(f.program.bank.items[static_cast<std::size_t>(e.item - 1)]));
  }
  // The order the questions were drawn in: the first slot each time.
  EXPECT_EQ(entries[0].item, 1);
  EXPECT_EQ(entries[0].style, "Pupil");
  EXPECT_EQ(entries[0].verdict, "WRONG");
  EXPECT_EQ(entries[0].level, "0");
  EXPECT_EQ(entries[0].credit, "1");
  EXPECT_TRUE(entries[0].chosen == "Lyon" || entries[0].chosen == "Nice") << entries[0].chosen;

  EXPECT_EQ(entries[1].item, 2);
  EXPECT_EQ(entries[1].style, "Student");
  EXPECT_EQ(entries[1].verdict, "RIGHT");
  // A short answer typed right credits half a point to Pupil and Student.
  EXPECT_EQ(entries[1].level, "1.5");
  EXPECT_EQ(entries[1].credit, "1");
  EXPECT_EQ(entries[1].chosen, "Madrid");

  EXPECT_EQ(entries[2].item, 3);
  EXPECT_EQ(entries[2].verdict, "PASS");
  EXPECT_EQ(entries[2].level, "");
  EXPECT_EQ(entries[2].credit, "");
  EXPECT_EQ(entries[2].chosen, "");

  EXPECT_EQ(entries[3].item, 3);
  EXPECT_EQ(entries[3].verdict, "WRONG");
  EXPECT_EQ(entries[3].chosen, "C:\\Napoli");
  EXPECT_NE(lines[4].find("\tC:\\\\Napoli\t"), std::string::npos) << lines[4];
}

TEST(AnswerLog, TimesAreWrittenInUtc) {
  const char* before = std::getenv("TZ");
  const std::string saved = before ? before : "";
  const FixedClock clock(testing::kFixtureTime);  // 2026-12-20 10:30:15.25 local time
  for (const auto& [zone, utc] : {std::pair{"UTC0", "2026-12-20T10:30:15Z"}, std::pair{"EST5", "2026-12-20T15:30:15Z"},
                                  std::pair{"JST-9", "2026-12-20T01:30:15Z"}}) {
    ::setenv("TZ", zone, 1);
    ::tzset();
    EXPECT_EQ(UtcTimeText(clock), utc) << zone;
  }
  if (before) {
    ::setenv("TZ", saved.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

TEST(AnswerLog, TheLauncherCanTurnItOff) {
  HandOverBlock block = testing::TestBlock();
  block.extra[kAnswerLogField] = "off";
  LogFixture f(block);
  f.Prepare("1", {kSpain});
  f.keys.Line("");
  f.keys.Line("Madrid");
  f.keys.Line("");
  EXPECT_EQ(testing::InstructionsThenReview(f.program), ReviewEnd::Complete);
  EXPECT_EQ(f.program.tally.RightCount(), 1);
  EXPECT_FALSE(f.files->FileExists(kAnswerLogFile));
}

}  // namespace
}  // namespace kv
