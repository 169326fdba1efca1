#include "questions/question_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/file_condition.h"
#include "console/scripted_backend.h"
#include "console/text_space.h"
#include "console/using_template.h"
#include "questions/question_file_fixture.h"

namespace kv {
namespace {

// How both readers treat the layout: complete items only, and the editor
// refuses a file whose last item is cut short.
TEST_F(QuestionFileTest, BothReadersTakeCompleteItemsOnly) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int review_items;
    int editor_items;
    int cut_short;
  };
  auto with_tail = [](int items, int tail_lines) {
    auto lines = NumberedFile(items);
    auto extra = ItemLines("Cut short", {}, "R1", "R2", "W1", "W2", "W3", "W4");
    lines.insert(lines.end(), extra.begin(), extra.begin() + tail_lines);
    return lines;
  };
  const std::vector<Case> cases = {
      {"empty file", {}, 0, 0, 0},
      {"heading only", Heading(), 0, 0, 0},
      {"two items", NumberedFile(2), 2, 2, 0},
      {"twelve items and five lines", with_tail(12, 5), 12, 0, 5},
      {"one item and one line", with_tail(1, 1), 1, 0, 1},
      {"seven lines only", with_tail(0, 7), 0, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write("layout.qst", c.lines);
    const QuestionBank bank = Load(path);
    EXPECT_EQ(bank.ItemCount(), c.review_items);
    std::vector<int> order;
    for (int i = 1; i <= c.review_items; ++i) order.push_back(i);
    EXPECT_EQ(bank.review_order, order);
    for (int i = 0; i < bank.ItemCount(); ++i) {
      EXPECT_EQ(bank.items[i].stem, "Question " + std::to_string(i + 1));
    }
    EXPECT_FALSE(files_->IsOpen(1));

    const EditorReadResult read = ReadQuestionFile(path, *files_);
    EXPECT_EQ(static_cast<int>(read.items.size()), c.editor_items);
    EXPECT_EQ(read.cut_short_lines, c.cut_short);
    EXPECT_FALSE(read.item_limit_reached);
    EXPECT_EQ(read.heading, bank.heading);
    EXPECT_FALSE(files_->IsOpen(1));
  }
}

TEST_F(QuestionFileTest, HeadingLinesAndLeadingControlCharacter) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    QuestionHeading expected;
    bool empty;
  };
  const std::vector<Case> cases = {
      {"plain", Heading("Title", "Me 1990", "Notes"), {"Title", "Me 1990", "Notes"}, false},
      {"form feed", Heading("\fTitle", "Me", "\fNotes"), {"Title", "Me", "\fNotes"}, false},
      {"only one character dropped",
       Heading("\x01\x02T"),
       {"\x02T", "A. Author 01-02-1990", "Chapter one"},
       false},
      {"code 32 kept", Heading(" Title", "", ""), {" Title", "", ""}, false},
      {"title of a form feed alone", Heading("\f", "", ""), {"", "", ""}, true},
      {"three empty lines", Heading("", "", ""), {"", "", ""}, true},
      {"one line only", {"Just a title"}, {"Just a title", "", ""}, false},
      {"empty file", {}, {"", "", ""}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write("heading.qst", c.lines);
    EXPECT_EQ(Load(path).heading, c.expected);
    const EditorReadResult read = ReadQuestionFile(path, *files_);
    EXPECT_EQ(read.heading, c.expected);
    EXPECT_EQ(read.heading_empty, c.empty);
  }
}

TEST_F(QuestionFileTest, ItemFieldsAndSplitStemJoinedExactly) {
  std::vector<std::string> lines = Heading();
  auto first = ItemLines("What is the cap", " ital of France?", "Paris", "paris, France", "Rome",
                         "Madrid", "Berlin  ", "");
  auto second = ItemLines("  Ends in blanks  ", "", "TRUE", "", "FALSE");
  lines.insert(lines.end(), first.begin(), first.end());
  lines.insert(lines.end(), second.begin(), second.end());
  const std::string path = Write("fields.qst", lines);

  const std::vector<QuestionItem> expected = {
      Item("What is the cap ital of France?", "Paris", "paris, France",
           {"Rome", "Madrid", "Berlin  ", ""}),
      Item("  Ends in blanks  ", "TRUE", "", {"FALSE", "", "", ""}),
  };
  EXPECT_EQ(Load(path).items, expected);
  EXPECT_EQ(ReadQuestionFile(path, *files_).items, expected);
}

TEST_F(QuestionFileTest, CrLfAndLfFilesReadTheSame) {
  const auto lines = NumberedFile(3);
  const QuestionBank crlf = Load(Write("crlf.qst", Joined(lines, "\r\n")));
  const QuestionBank lf = Load(Write("lf.qst", Joined(lines, "\n")));
  EXPECT_EQ(crlf.heading, lf.heading);
  EXPECT_EQ(crlf.items, lf.items);
  ASSERT_EQ(lf.ItemCount(), 3);
  EXPECT_EQ(lf.items[2].right1, "right 3");
}

TEST(ReviewNameTest, PartAfterTheLastSeparatorInCapitals) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\TESTS\\bio.qst", "BIO.QST"},
      {"bio.qst", "BIO.QST"},
      {"tests/sub/Quiz.fil", "QUIZ.FIL"},
      {"C:\\a/b\\mixed.Qst", "MIXED.QST"},
      {"folder\\", ""},
      {"\x84gypt.qst", "\x84GYPT.QST"},  // only ASCII letters change
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReviewName(c.path), c.expected) << c.path;
  }
}

TEST_F(QuestionFileTest, BankKeepsPathAndReviewName) {
  const std::string path = Write("bio.qst", NumberedFile(1));
  const QuestionBank bank = Load(path);
  EXPECT_EQ(bank.file_path, path);
  EXPECT_EQ(bank.review_name, "BIO.QST");
}

TEST_F(QuestionFileTest, HeadingShownBeforeTheItemsAreRead) {
  const std::string path = Write("heading_first.qst", NumberedFile(2));
  int calls = 0;
  QuestionHeading seen;
  bool figures_before = true;
  const QuestionBank bank =
      LoadQuestionFile(path, *files_, space_, &console_, [&](const QuestionHeading& heading) {
        ++calls;
        seen = heading;
        figures_before = console_.GetScreen().Text(13, 37, 7) != std::string(7, ' ');
      });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, bank.heading);
  EXPECT_FALSE(figures_before);
}

TEST_F(QuestionFileTest, MissingFileRaisesItsCondition) {
  try {
    Load(Path("nothere.qst"));
    FAIL() << "no condition raised";
  } catch (const FileError& error) {
    EXPECT_EQ(error.Condition(), FileCondition::FileNotFound);
  }
  EXPECT_FALSE(files_->IsOpen(1));
  EXPECT_THROW(ReadQuestionFile(Path("nothere.qst"), *files_), FileError);
  EXPECT_FALSE(files_->IsOpen(1));
}

TEST_F(QuestionFileTest, MoreThan200ItemsStopAtTheLimit) {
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

TEST_F(QuestionFileTest, Exactly200ItemsLoadWithoutTheLimitNotice) {
  const std::string path = Write("full.qst", NumberedFile(200));
  EXPECT_EQ(Load(path, &console_).ItemCount(), 200);
  EXPECT_EQ(backend_.Beeps(), 0);
  EXPECT_TRUE(backend_.Pauses().empty());
  EXPECT_EQ(console_.GetScreen().Text(15, 10, 6), std::string(6, ' '));

  const EditorReadResult read = ReadQuestionFile(path, *files_);
  EXPECT_EQ(read.items.size(), 200u);
  EXPECT_FALSE(read.item_limit_reached);
}

TEST_F(QuestionFileTest, FreeFiguresShownAfterEachItem) {
  const auto lines = NumberedFile(2);
  const std::string path = Write("figures.qst", lines);
  TextSpace space(100000);
  LoadQuestionFile(path, *files_, space, &console_);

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

// A budget that runs below 1000 after the second item keeps that item and
// asks for ENTER.
TEST_F(QuestionFileTest, LowTextSpaceKeepsTheItemAndAsksForEnter) {
  const auto lines = NumberedFile(5);
  const std::string path = Write("low.qst", lines);
  std::int64_t first_two = 0;
  for (int i = 0; i < 3 + 2 * kLinesPerItem; ++i)
    first_two += static_cast<std::int64_t>(lines[i].size());
  TextSpace space(first_two + 999);

  backend_.Line();
  const QuestionBank bank = LoadQuestionFile(path, *files_, space, &console_);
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

TEST_F(QuestionFileTest, ChannelClosedWhenThePromptFails) {
  const std::string path = Write("unanswered.qst", NumberedFile(3));
  TextSpace space(10);  // low after the first item; the script has no reply
  EXPECT_THROW(LoadQuestionFile(path, *files_, space, &console_), ScriptExhausted);
  EXPECT_FALSE(files_->IsOpen(1));
  EXPECT_EQ(Load(path).ItemCount(), 3);  // the channel can be used again
}

// The real budget is charged as each text is stored: stems of a million
// bytes use up the 16 MiB after 17 items.
TEST_F(QuestionFileTest, LargeTextsUseUpTheBudget) {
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
TEST_F(QuestionFileTest, HugeStemLineStopsWithTheLowSpacePath) {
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

TEST_F(QuestionFileTest, OneHugeLineLoadsNoItems) {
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

TEST_F(QuestionFileTest, BinaryFileLoadsAndLeavesTheConsoleUsable) {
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

// A read-only file layer over lines in memory that raises `condition` when
// line `fail_at` (0-based) is read, and keeps raising it, as a disk would.
class FailingLines : public FileLayer {
 public:
  FailingLines(std::vector<std::string> lines, std::size_t fail_at, FileCondition condition)
      : lines_(std::move(lines)), fail_at_(fail_at), condition_(condition) {}

  void OpenRead(const std::string&, int channel) override {
    if (channel_ != 0) throw FileError(FileCondition::FileAccessError);
    channel_ = channel;
    next_ = 0;
  }
  void OpenWrite(const std::string&, int) override { Refuse(); }
  void OpenAppend(const std::string&, int) override { Refuse(); }
  std::string ReadFileLine(int) override {
    if (next_ == fail_at_) throw FileError(condition_);
    if (next_ >= lines_.size()) throw FileError(FileCondition::EndOfFile);
    return lines_[next_++];
  }
  bool AtEndOfFile(int) override { return next_ >= lines_.size(); }
  void WriteText(int, std::string_view) override { Refuse(); }
  void Close(int) override { channel_ = 0; }
  void CloseAll() override { channel_ = 0; }
  bool IsOpen(int channel) const override { return channel_ != 0 && channel == channel_; }
  void DeleteFile(const std::string&) override { Refuse(); }
  bool FileExists(const std::string&) override { return true; }
  void ReplaceFile(const std::string&, std::string_view) override { Refuse(); }
  void AppendRecord(const std::string&, std::string_view, std::string_view) override { Refuse(); }

 private:
  [[noreturn]] static void Refuse() { throw FileError(FileCondition::FileAccessError); }
  std::vector<std::string> lines_;
  std::size_t fail_at_;
  FileCondition condition_;
  std::size_t next_ = 0;
  int channel_ = 0;
};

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
    FailingLines files(NumberedFile(4), c.fail_at, c.condition);
    TextSpace space;
    ScriptedBackend backend;
    backend.Line();
    Console console(backend);
    if (c.review_items < 0) {
      try {
        LoadQuestionFile("X.QST", files, space, &console);
        ADD_FAILURE() << "no condition raised";
      } catch (const FileError& error) {
        EXPECT_EQ(error.Condition(), c.condition);
      }
    } else {
      const QuestionBank bank = LoadQuestionFile("X.QST", files, space, &console);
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
