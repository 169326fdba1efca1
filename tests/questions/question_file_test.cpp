/*
 * Checks how question files are read from disk by the review program's loader, by the editor's
 * reader, and by the shared reader that reports its steps to an observer. A case builds its lines
 * in memory, writes them to a file through the fixture and reads that file back through the layer
 * `files_`. The later tests record the reports in the order they arrive and compare them with the
 * result returned and with the text space left over. Channel 1 has to be closed after a reading,
 * whether it returned or threw.
 */
#include "questions/question_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "basics/file_condition.h"
#include "basics/text_space.h"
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
  // Gives `items` whole items and then the first `tail_lines` lines of one more. The cases use one
  // or two lines, which reach no further than the two halves of the stem, so the extra item has no
  // R1 and counts as cut short.
  auto with_tail = [](int items, int tail_lines) {
    auto lines = NumberedFile(items);
    auto extra = ItemLines("Cut short", {}, "R1", "R2", "W1", "W2", "W3", "W4");
    lines.insert(lines.end(), extra.begin(), extra.begin() + tail_lines);
    return lines;
  };
  // Here the tail reaches at least R1 and carries on the numbering: with_last(12, 3) adds the stem
  // "Question 13", its empty second half and R1. Those three lines already make a whole item.
  auto with_last = [](int items, int tail_lines) {
    auto lines = NumberedFile(items);
    auto extra = ItemLines("Question " + std::to_string(items + 1), {}, "R1", "", "W1", "", "", "");
    lines.insert(lines.end(), extra.begin(), extra.begin() + tail_lines);
    return lines;
  };
  const std::vector<Case> cases = {
      {"empty file", {}, 0, 0, 0},
      {"heading only", Heading(), 0, 0, 0},
      {"two items", NumberedFile(2), 2, 2, 0},
      {"twelve items and two lines", with_tail(12, 2), 12, 0, 2},
      {"one item and one line", with_tail(1, 1), 1, 0, 1},
      {"two lines only", with_tail(0, 2), 0, 0, 2},
      // An editor took the empty lines at the end of the file away: the
      // last item ends after R1, or after W1, and is whole.
      {"last item without its empty lines", with_last(12, 3), 13, 13, 0},
      {"last item ending at W1", with_last(12, 5), 13, 13, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write("layout.qst", c.lines);
    const QuestionBank bank = Load(path);
    EXPECT_EQ(bank.ItemCount(), c.review_items);
    // The review order starts out as the item numbers in file order, counted from 1, so thirteen
    // items give 1 to 13. The items themselves are indexed from 0, hence the i + 1 in the stem
    // check below.
    std::vector<int> order;
    for (int i = 1; i <= c.review_items; ++i) order.push_back(i);
    EXPECT_EQ(bank.review_order, order);
    for (int i = 0; i < bank.ItemCount(); ++i) {
      EXPECT_EQ(bank.items[i].stem, "Question " + std::to_string(i + 1));
    }
    EXPECT_FALSE(files_->IsOpen(1));

    const EditorReadResult read = ReadQuestionFile(path, *files_);
    // With twelve items and two lines over, the review loader holds 12 items while the editor
    // returns none and reports the 2 lines. This refusal is a result and not an exception, and the
    // heading is still filled in.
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
  // A control character (codes 1 and 12 here) is dropped from the front of the title, once, and
  // not from the comments line: codes 1 and 2 before "T" leave code 2 and "T", and the form feed
  // before "Notes" stays. Whether the heading is empty is settled after the drop, so a title of
  // one form feed counts as empty.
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
  // The split falls inside a word and the second half starts with a blank, so trimming or adding a
  // blank at the joint would change the stem. The two blanks after Berlin must survive reading
  // too; answers lose them when a file is written.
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
  // A carriage return left on the end of a line would make the two headings or item lists differ.
  // The count is asserted before items[2] is used, so a short result ends the test instead of
  // being indexed past its end.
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
  // Backslash and slash both separate, even within one path, and the last of either kind decides.
  // A path that ends in a separator has nothing after it and gives an empty name.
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

TEST_F(QuestionFileTest, MissingFileRaisesItsCondition) {
  // EXPECT_THROW checks no more than the type, so the handler is needed to look at the condition.
  // FAIL() leaves the test by returning, and the handler therefore cannot mistake it for the
  // awaited error.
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

// Writes down each report of the reader as a short line of text.
class RecordingObserver : public QuestionFileObserver {
 public:
  void HeadingRead(const QuestionHeading& heading) override {
    events.push_back("heading " + heading.title);
  }
  void ItemRead(int count, const TextSpace&) override {
    events.push_back("item " + std::to_string(count));
  }
  void ItemLimitReached() override { events.push_back("limit"); }
  void TextSpaceLow(int count, const TextSpace& space) override {
    events.push_back("low " + std::to_string(count) + " free " +
                     std::to_string(space.FreeTextSpace()));
  }
  void ItemCutShort(int lines) override { events.push_back("cut " + std::to_string(lines)); }

  // Kept in the order of the calls. Tests compare the whole list, or its last entry where only the
  // ending matters, so the wording built above must match the literals in the cases.
  std::vector<std::string> events;
};

// Both ends are included: ItemEvents(1, 2) gives "item 1" and "item 2".
std::vector<std::string> ItemEvents(int from, int to) {
  std::vector<std::string> events;
  for (int i = from; i <= to; ++i) events.push_back("item " + std::to_string(i));
  return events;
}

// The left list is taken by value, so a chain of additions extends a copy and leaves named
// operands alone. A bare braced list cannot be an operand in C++, which is why the cases spell out
// the vector type.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Counts text without line ends, the same measure the reader charges to the space. `count` must
// not be larger than the number of lines.
std::int64_t Bytes(const std::vector<std::string>& lines, std::size_t count) {
  std::int64_t bytes = 0;
  for (std::size_t i = 0; i < count; ++i) bytes += static_cast<std::int64_t>(lines[i].size());
  return bytes;
}

// The one reader reports every step in file order and says how the
// reading ended; what an item cut short or a line too long means is left
// to its caller.
TEST_F(QuestionFileTest, ReaderReportsEachStepAndHowItEnded) {
  const std::vector<std::string> five = NumberedFile(5);
  auto with_tail = [](int items, int tail_lines) {
    auto lines = NumberedFile(items);
    auto extra = ItemLines("Cut short", {}, "R1", "R2", "W1", "W2", "W3", "W4");
    lines.insert(lines.end(), extra.begin(), extra.begin() + tail_lines);
    return lines;
  };
  // Makes the item after the first `items` ones unreadable at one of its lines, counted from 0.
  // For (1, 2) the index is 3 heading lines + 8 + 2 = 13, which is R1 of item 2.
  auto with_long_line = [](int items, int line) {
    auto lines = NumberedFile(items + 1);
    lines[3 + items * kLinesPerItem + line] = std::string(2 * 1024 * 1024, 'x');
    return lines;
  };
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::int64_t budget;
    std::vector<std::string> events;
    QuestionFileEnd end;
    int items;
    int cut_short;
  };
  // The two space cases hold the limit from both sides. With 999 bytes free after item 2 the
  // reading ends there; with 1000 it goes on, item 3 takes 38, and at 962 it ends. Item 201 brings
  // the limit report in place of an item report. A line too long has no report of its own and
  // shows only in `end`.
  const std::vector<Case> cases = {
      {"empty file", {}, kTextSpaceBudget, {"heading "}, QuestionFileEnd::kEndOfFile, 0, 0},
      {"two items", NumberedFile(2), kTextSpaceBudget,
       std::vector<std::string>{"heading Biology"} + ItemEvents(1, 2), QuestionFileEnd::kEndOfFile,
       2, 0},
      {"two items and two lines", with_tail(2, 2), kTextSpaceBudget,
       std::vector<std::string>{"heading Biology"} + ItemEvents(1, 2) +
           std::vector<std::string>{"cut 2"},
       QuestionFileEnd::kEndOfFile, 2, 2},
      {"201 items", NumberedFile(201), kTextSpaceBudget,
       std::vector<std::string>{"heading Biology"} + ItemEvents(1, 200) +
           std::vector<std::string>{"limit"},
       QuestionFileEnd::kItemLimit, 200, 0},
      {"space low after item 2", five, Bytes(five, 3 + 2 * kLinesPerItem) + 999,
       std::vector<std::string>{"heading Biology"} + ItemEvents(1, 2) +
           std::vector<std::string>{"low 2 free 999"},
       QuestionFileEnd::kTextSpaceLow, 2, 0},
      {"space at 1000 after item 2 goes on", five, Bytes(five, 3 + 2 * kLinesPerItem) + 1000,
       std::vector<std::string>{"heading Biology"} + ItemEvents(1, 3) +
           std::vector<std::string>{"low 3 free 962"},
       QuestionFileEnd::kTextSpaceLow, 3, 0},
      {"line too long in R1 of item 2", with_long_line(1, 2), kTextSpaceBudget,
       std::vector<std::string>{"heading Biology"} + ItemEvents(1, 1),
       QuestionFileEnd::kLineTooLong, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write("steps.qst", c.lines);
    TextSpace space(c.budget);
    RecordingObserver observer;
    const QuestionFileRead read = ReadQuestionItems(path, *files_, space, observer);
    EXPECT_EQ(observer.events, c.events);
    EXPECT_EQ(read.end, c.end);
    EXPECT_EQ(static_cast<int>(read.items.size()), c.items);
    EXPECT_EQ(read.cut_short_lines, c.cut_short);
    // Only the texts of kept items stay charged to the space.
    std::int64_t kept = 0;
    // Works out the charge again from what was returned: the heading and all seven texts of each
    // kept item. After two whole items and two lines, the 9 bytes of "Cut short" must be free
    // again; so must the stem of item 2 when its R1 is too long.
    for (const QuestionItem& item : read.items) {
      kept += static_cast<std::int64_t>(item.stem.size() + item.right1.size() + item.right2.size());
      for (const std::string& wrong : item.wrong) kept += static_cast<std::int64_t>(wrong.size());
    }
    kept += static_cast<std::int64_t>(read.heading.title.size() + read.heading.author_date.size() +
                                      read.heading.comments.size());
    EXPECT_EQ(space.FreeTextSpace(), std::max<std::int64_t>(c.budget - kept, 0));
    EXPECT_FALSE(files_->IsOpen(1));
  }
}

// The same file through the two programs' readings: the review program
// drops an item cut short and takes a line too long as the space running
// out; the write and edit program refuses the file in both cases.
TEST_F(QuestionFileTest, EachProgramDecidesOnCutItemsAndLongLines) {
  auto cut = NumberedFile(3);
  // Three items make 3 + 24 = 27 lines; without the last 6 there are 21, which is the heading, two
  // whole items and 2 lines of the third.
  cut.resize(cut.size() - 6);
  const std::string cut_path = Write("cut.qst", cut);
  RecordingObserver review;
  EXPECT_EQ(LoadQuestionFile(cut_path, *files_, space_, review).ItemCount(), 2);
  EXPECT_EQ(review.events.back(), "cut 2");
  RecordingObserver editor;
  TextSpace editor_space;
  // Both programs get the same "cut 2" report from the reader. They part only in what they return:
  // two items above, none here.
  const EditorReadResult refused = ReadQuestionFile(cut_path, *files_, editor_space, editor);
  EXPECT_TRUE(refused.items.empty());
  EXPECT_EQ(refused.cut_short_lines, 2);
  EXPECT_EQ(editor.events.back(), "cut 2");

  auto long_line = NumberedFile(3);
  // Index 19 is the first stem line of item 3, so two items are whole before the long line comes.
  // The review loader keeps these two and sets the free space to 0, as if the text had used it up.
  long_line[3 + 2 * kLinesPerItem] = std::string(2 * 1024 * 1024, 'y');
  const std::string long_path = Write("long.qst", long_line);
  RecordingObserver review_long;
  EXPECT_EQ(LoadQuestionFile(long_path, *files_, space_, review_long).ItemCount(), 2);
  EXPECT_EQ(review_long.events.back(), "low 2 free 0");
  EXPECT_EQ(space_.FreeTextSpace(), 0);
  RecordingObserver editor_long;
  // ADD_FAILURE notes the failure and goes on, so the checks on the last report and on the channel
  // still run.
  try {
    ReadQuestionFile(long_path, *files_, editor_space, editor_long);
    ADD_FAILURE() << "the editor took a line too long";
  } catch (const FileError& error) {
    EXPECT_EQ(error.Condition(), FileCondition::BufferOverflow);
  }
  EXPECT_EQ(editor_long.events.back(), "item 2");  // no low-space notice before the refusal
  EXPECT_FALSE(files_->IsOpen(1));

  // The editor stops on low text space too, keeping what it read.
  const auto five = NumberedFile(5);
  // Room for the heading and one item with 10 bytes over, well under the 1000 needed to go on, so
  // the reading ends after item 1.
  TextSpace small(Bytes(five, 3 + kLinesPerItem) + 10);
  const EditorReadResult low = ReadQuestionFile(Write("five.qst", five), *files_, small, editor);
  EXPECT_TRUE(low.text_space_low);
  EXPECT_EQ(low.items.size(), 1u);
}

}  // namespace
}  // namespace kv
