// The review program's loading screen: the figures after each item, the
// notices that end a loading early and the channel left closed whatever
// the file holds. Loading goes through the question-file reader, which
// reports its progress to the screen.
#include "review/catalogue/loading_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "basics/file_condition.h"
#include "console/scripted_backend.h"
#include "basics/text_space.h"
#include "basics/using_template.h"
#include "questions/question_file.h"
#include "questions/question_file_fixture.h"
#include "support/lines_in_memory.h"

namespace kv {
namespace {

// The question file fixture with a scripted console that shows the
// review program's loading screen.
class LoadingScreenTest : public QuestionFileTest {
 protected:
  QuestionBank Load(const std::string& path, Console* console = nullptr) {
    if (console == nullptr) return QuestionFileTest::Load(path);
    LoadingScreen screen(*console);
    return LoadQuestionFile(path, *files_, space_, screen);
  }

  ScriptedBackend backend_;
  Console console_{backend_};
  LoadingScreen screen_{console_};
};

// The loading screen with a look at the screen when the heading comes.
class HeadingProbe : public LoadingScreen {
 public:
  HeadingProbe(Console& console, std::function<void(const QuestionHeading&)> probe)
      : LoadingScreen(console), probe_(std::move(probe)) {}
  void HeadingRead(const QuestionHeading& heading) override {
    probe_(heading);
    LoadingScreen::HeadingRead(heading);
  }

 private:
  std::function<void(const QuestionHeading&)> probe_;
};

TEST_F(LoadingScreenTest, HeadingShownBeforeTheItemsAreRead) {
  const std::string path = Write("heading_first.qst", NumberedFile(2));
  int calls = 0;
  QuestionHeading seen;
  bool figures_before = true;
  HeadingProbe screen(console_, [&](const QuestionHeading& heading) {
    ++calls;
    seen = heading;
    figures_before = console_.GetScreen().Text(13, 37, 7) != std::string(7, ' ');
  });
  const QuestionBank bank = LoadQuestionFile(path, *files_, space_, screen);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, bank.heading);
  EXPECT_FALSE(figures_before);
}

TEST_F(LoadingScreenTest, MoreThan200ItemsStopAtTheLimit) {
  const std::string path = Write("many.qst", NumberedFile(250));
  const QuestionBank bank = Load(path, &console_);
  ASSERT_EQ(bank.ItemCount(), 200);
  EXPECT_EQ(bank.items.back().stem, "Question 200");
  EXPECT_EQ(bank.review_order.size(), 200u);
  EXPECT_EQ(bank.review_order.back(), 200);
  const Screen& screen = console_.GetScreen();
  EXPECT_EQ(screen.Text(15, 10, 43), "Loaded the first 200 questions in the file.");
  EXPECT_EQ(screen.Text(15, 1, 9), std::string(9, ' '));
  EXPECT_EQ(backend_.Beeps(), 1);
  EXPECT_EQ(backend_.Pauses(), std::vector<double>{3.0});
  EXPECT_FALSE(files_->IsOpen(1));

  const EditorReadResult read = ReadQuestionFile(path, *files_);
  EXPECT_EQ(read.items.size(), 200u);
  EXPECT_TRUE(read.item_limit_reached);
  EXPECT_EQ(read.cut_short_lines, 0);
}

TEST_F(LoadingScreenTest, Exactly200ItemsLoadWithoutTheLimitNotice) {
  const std::string path = Write("full.qst", NumberedFile(200));
  EXPECT_EQ(Load(path, &console_).ItemCount(), 200);
  EXPECT_EQ(backend_.Beeps(), 0);
  EXPECT_TRUE(backend_.Pauses().empty());
  EXPECT_EQ(console_.GetScreen().Text(15, 10, 6), std::string(6, ' '));

  const EditorReadResult read = ReadQuestionFile(path, *files_);
  EXPECT_EQ(read.items.size(), 200u);
  EXPECT_FALSE(read.item_limit_reached);
}

TEST_F(LoadingScreenTest, FreeFiguresShownAfterEachItem) {
  const auto lines = NumberedFile(2);
  const std::string path = Write("figures.qst", lines);
  TextSpace space(100000);
  LoadQuestionFile(path, *files_, space, screen_);

  std::int64_t stored = 0;
  for (const std::string& line : lines) stored += static_cast<std::int64_t>(line.size());
  EXPECT_EQ(space.FreeTextSpace(), 100000 - stored);
  const TemplateValue text[] = {static_cast<double>(100000 - stored)};
  const Screen& screen = console_.GetScreen();
  EXPECT_EQ(screen.Text(13, 37, 7), UsingTemplate("#######", text));
  // The free memory: a right-aligned number in the same seven places.
  const std::string memory = screen.Text(12, 37, 7);
  const std::size_t first_digit = memory.find_first_not_of(' ');
  ASSERT_NE(first_digit, std::string::npos) << memory;
  EXPECT_EQ(memory.find_first_not_of("0123456789", first_digit), std::string::npos) << memory;
  EXPECT_EQ(screen.Text(12, 36, 1), " ");
  EXPECT_EQ(screen.Text(13, 44, 1), " ");
}

// The loading screen with the two figures read off it after each item.
class FigureProbe : public LoadingScreen {
 public:
  explicit FigureProbe(Console& console) : LoadingScreen(console), console_(console) {}
  void ItemRead(int count, const TextSpace& space) override {
    LoadingScreen::ItemRead(count, space);
    memory.push_back(std::stoll(console_.GetScreen().Text(12, 37, 7)));
    text.push_back(std::stoll(console_.GetScreen().Text(13, 37, 7)));
  }
  std::vector<long long> memory, text;

 private:
  Console& console_;
};

// With the text space the review program starts with, both figures fall
// as the items are stored.
TEST_F(LoadingScreenTest, FiguresFallAsItemsAreStored) {
  const std::string path = Write("falling.qst", NumberedFile(4));
  TextSpace space;
  FigureProbe probe(console_);
  LoadQuestionFile(path, *files_, space, probe);
  ASSERT_EQ(probe.memory.size(), 4u);
  ASSERT_EQ(probe.text.size(), 4u);
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_LT(probe.memory[i], probe.memory[i - 1]) << "item " << i + 1;
    EXPECT_LT(probe.text[i], probe.text[i - 1]) << "item " << i + 1;
  }
  EXPECT_EQ(probe.text.back(), space.FreeTextSpace());
  EXPECT_GE(probe.memory.back(), probe.text.back());
}

// A budget that runs below 1000 after the second item keeps that item and
// asks for ENTER.
TEST_F(LoadingScreenTest, LowTextSpaceKeepsTheItemAndAsksForEnter) {
  const auto lines = NumberedFile(5);
  const std::string path = Write("low.qst", lines);
  std::int64_t first_two = 0;
  for (int i = 0; i < 3 + 2 * kLinesPerItem; ++i)
    first_two += static_cast<std::int64_t>(lines[i].size());
  TextSpace space(first_two + 999);

  backend_.Line();
  const QuestionBank bank = LoadQuestionFile(path, *files_, space, screen_);
  EXPECT_EQ(bank.ItemCount(), 2);
  EXPECT_EQ(bank.items[1].stem, "Question 2");
  EXPECT_EQ(backend_.KeysLeft(), 0u);
  ASSERT_FALSE(backend_.Snapshots().empty());
  const Screen& asked = backend_.Snapshots().back();
  EXPECT_EQ(asked.Text(13, 37, 7), "    999");
  EXPECT_EQ(asked.RowText(14), std::string(80, ' '));
  EXPECT_EQ(asked.Text(15, 1, 42), "Memory is getting low with 2 items loaded.");
  EXPECT_EQ(asked.RowText(16), std::string(80, ' '));
  EXPECT_EQ(asked.Text(17, 1, 38), "Please press <ENTER> key to continue? ");
  EXPECT_FALSE(files_->IsOpen(1));

  // Without a console the loading stops at the same place, silently.
  TextSpace quiet(first_two + 999);
  EXPECT_EQ(LoadQuestionFile(path, *files_, quiet).ItemCount(), 2);
}

TEST_F(LoadingScreenTest, ChannelClosedWhenThePromptFails) {
  const std::string path = Write("unanswered.qst", NumberedFile(3));
  TextSpace space(10);  // low after the first item; the script has no reply
  EXPECT_THROW(LoadQuestionFile(path, *files_, space, screen_), ScriptExhausted);
  EXPECT_FALSE(files_->IsOpen(1));
  EXPECT_EQ(Load(path).ItemCount(), 3);  // the channel can be used again
}

// The budget is charged as each text is stored: stems of a million bytes
// use up a budget of 16 MiB after 17 items.
TEST_F(LoadingScreenTest, LargeTextsUseUpTheBudget) {
  space_ = TextSpace(16 * 1024 * 1024);
  std::vector<std::string> lines = Heading();
  for (int i = 0; i < 20; ++i) {
    auto item = ItemLines(std::string(1000000, static_cast<char>('a' + i)), "?");
    lines.insert(lines.end(), item.begin(), item.end());
  }
  const std::string path = Write("large.qst", lines);
  backend_.Line();
  const QuestionBank bank = Load(path, &console_);
  EXPECT_EQ(bank.ItemCount(), 17);
  EXPECT_EQ(bank.items.back().stem, std::string(1000000, 'q') + "?");
  EXPECT_EQ(space_.FreeTextSpace(), 0);
  EXPECT_EQ(console_.GetScreen().Text(13, 37, 7), "      0");
  EXPECT_EQ(console_.GetScreen().Text(15, 1, 43), "Memory is getting low with 17 items loaded.");
  EXPECT_EQ(backend_.KeysLeft(), 0u);
}

// However the file layer treats a 50 MB line (held whole, or refused as too
// long), the loading ends quickly on the low-space path.
TEST_F(LoadingScreenTest, HugeStemLineStopsWithTheLowSpacePath) {
  std::vector<std::string> lines = Heading();
  auto huge = ItemLines(std::string(50 * 1024 * 1024, 'x'), "!", "R1", "", "W1");
  auto next = ItemLines("Never read");
  lines.insert(lines.end(), huge.begin(), huge.end());
  lines.insert(lines.end(), next.begin(), next.end());
  const std::string path = Write("huge_stem.qst", lines);
  lines.clear();
  huge.clear();

  backend_.Line();
  const auto start = std::chrono::steady_clock::now();
  const QuestionBank bank = Load(path, &console_);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_LE(bank.ItemCount(), 1);
  if (bank.ItemCount() == 1) {
    EXPECT_EQ(bank.items[0].stem.size(), 50u * 1024 * 1024 + 1);
  }
  EXPECT_EQ(bank.heading.title, "Biology");
  EXPECT_LT(space_.FreeTextSpace(), kLowTextSpace);
  EXPECT_EQ(console_.GetScreen().Text(15, 1, 26), "Memory is getting low with");
  EXPECT_EQ(backend_.KeysLeft(), 0u);
  EXPECT_FALSE(files_->IsOpen(1));
  EXPECT_LT(seconds, 30.0);  // a bound against quadratic work, not a timing
}

TEST_F(LoadingScreenTest, OneHugeLineLoadsNoItems) {
  const std::string path = Write("one_line.qst", std::string(50 * 1024 * 1024, 'y'));
  backend_.Line();  // in case the low-space prompt comes
  const QuestionBank bank = Load(path, &console_);
  EXPECT_EQ(bank.ItemCount(), 0);
  EXPECT_FALSE(files_->IsOpen(1));
  try {
    EXPECT_TRUE(ReadQuestionFile(path, *files_).items.empty());
  } catch (const FileError& error) {
    EXPECT_EQ(error.Condition(), FileCondition::BufferOverflow);
  }
  EXPECT_FALSE(files_->IsOpen(1));
}

TEST_F(LoadingScreenTest, BinaryFileLoadsAndLeavesTheConsoleUsable) {
  std::mt19937_64 generator(1234);
  std::string bytes(50 * 1024 * 1024, '\0');
  for (std::size_t at = 0; at < bytes.size(); at += 8) {
    const std::uint64_t draw = generator();
    std::memcpy(bytes.data() + at, &draw, 8);
  }
  bytes[100] = '\0';
  bytes[101] = '\r';
  bytes[102] = '\n';
  const std::string path = Write("random.bin", bytes);
  bytes.clear();

  backend_.Line().Line();  // in case the low-space prompt comes
  const QuestionBank bank = Load(path, &console_);
  EXPECT_GT(bank.ItemCount(), 0);
  EXPECT_LE(bank.ItemCount(), 200);
  EXPECT_EQ(bank.review_order.size(), bank.items.size());
  EXPECT_FALSE(files_->IsOpen(1));

  const EditorReadResult read = ReadQuestionFile(path, *files_);
  EXPECT_LE(read.items.size(), 200u);

  console_.SetView(1, 24);
  console_.ClearView();
  console_.PutText("still here");
  EXPECT_EQ(console_.GetScreen().Text(1, 1, 10), "still here");
}


// A line the file layer refuses as too long ends the review program's
// loading on the low-space path with the complete items before it; the
// editor refuses the whole file with the condition. Other conditions pass
// up from both, and the channel is closed either way.
TEST(QuestionFileFailureTest, ConditionsWhileReading) {
  struct Case {
    const char* name;
    std::size_t fail_at;
    FileCondition condition;
    int review_items;  // -1: the condition passes up
  };
  const Case cases[] = {
      {"too long in the title", 0, FileCondition::BufferOverflow, 0},
      {"too long in the stem of item 3", 3 + 2 * kLinesPerItem, FileCondition::BufferOverflow, 2},
      {"too long in W4 of item 3", 3 + 3 * kLinesPerItem - 1, FileCondition::BufferOverflow, 2},
      {"drive fails in the heading", 2, FileCondition::DiskNotReady, -1},
      {"drive fails in item 2", 3 + kLinesPerItem + 4, FileCondition::DiskNotReady, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::LinesInMemory files(NumberedFile(4), c.fail_at, c.condition);
    TextSpace space;
    ScriptedBackend backend;
    backend.Line();
    Console console(backend);
    LoadingScreen screen(console);
    if (c.review_items < 0) {
      try {
        LoadQuestionFile("X.QST", files, space, screen);
        ADD_FAILURE() << "no condition raised";
      } catch (const FileError& error) {
        EXPECT_EQ(error.Condition(), c.condition);
      }
    } else {
      const QuestionBank bank = LoadQuestionFile("X.QST", files, space, screen);
      EXPECT_EQ(bank.ItemCount(), c.review_items);
      EXPECT_EQ(space.FreeTextSpace(), 0);
      EXPECT_EQ(console.GetScreen().Text(13, 37, 7), "      0");
      EXPECT_EQ(console.GetScreen().Text(15, 1, 42),
                "Memory is getting low with" + NumberText(c.review_items) + "items loaded.");
      EXPECT_EQ(backend.KeysLeft(), 0u);
    }
    EXPECT_FALSE(files.IsOpen(1));

    try {
      ReadQuestionFile("X.QST", files);
      ADD_FAILURE() << "the editor took the file";
    } catch (const FileError& error) {
      EXPECT_EQ(error.Condition(), c.condition);
    }
    EXPECT_FALSE(files.IsOpen(1));
  }
}

}  // namespace
}  // namespace kv
