#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/file_condition.h"
#include "questions/question_file.h"
#include "questions/question_file_fixture.h"

namespace kv {
namespace {

TEST(QuestionFileTextTest, WrittenLines) {
  const QuestionHeading heading{"Title  ", "Me", "  Comments"};
  struct Case {
    const char* name;
    std::vector<QuestionItem> items;
    bool with_heading;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"heading as held, answers lose trailing blanks, stem keeps them",
       {Item("Stem with blanks  ", "Paris  ", " two ", {"W1 ", "  ", "W3", ""})},
       true,
       {"Title  ", "Me", "  Comments", "Stem with blanks  ", "", "Paris", " two", "W1", "", "W3",
        ""}},
      {"no heading when appending", {Item("Q", "A")}, false, {"Q", "", "A", "", "", "", "", ""}},
      {"blank and erased items left out",
       {Item("", "gone"), Item("    ", "gone"), Item("ERASE:old question", "gone"),
        Item("Kept", "A"), Item("ERASE", "short mark kept")},
       false,
       {"Kept", "", "A", "", "", "", "", "", "ERASE", "", "short mark kept", "", "", "", "", ""}},
      {"heading only", {}, true, {"Title  ", "Me", "  Comments"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QuestionFileText(heading, c.items, c.with_heading), Joined(c.lines, "\r\n"));
  }
}

TEST_F(QuestionFileTest, WriteThenReadRoundTrip) {
  const QuestionHeading heading{"Capitals", "Me 01-01-1990", "Europe"};
  const std::vector<QuestionItem> items = {
      Item("What is the capital of France?  ", "Paris", "paris", {"Rome", "Madrid", "", ""}),
      Item("ERASE:dropped", "x"),
      Item("The earth is flat.", "FALSE  ", "", {"TRUE", "", "", ""}),
      Item("Name a noble gas.", "neon", "argon"),
  };
  const std::string path = Path("round.qst");
  WriteQuestionFile(path, heading, items, false, *files_);
  EXPECT_FALSE(files_->IsOpen(4));

  const std::vector<QuestionItem> expected = {
      items[0], Item("The earth is flat.", "FALSE", "", {"TRUE", "", "", ""}), items[3]};
  const QuestionBank bank = Load(path);
  EXPECT_EQ(bank.heading, heading);
  EXPECT_EQ(bank.items, expected);
  EXPECT_EQ(ReadQuestionFile(path, *files_).items, expected);
  EXPECT_EQ(Contents(path), QuestionFileText(heading, items, true));

  // Appending adds items without a second heading; replacing starts over.
  WriteQuestionFile(path, {"ignored", "", ""}, {Item("Appended?", "yes")}, true, *files_);
  const QuestionBank appended = Load(path);
  EXPECT_EQ(appended.heading, heading);
  ASSERT_EQ(appended.ItemCount(), 4);
  EXPECT_EQ(appended.items[3].stem, "Appended?");

  WriteQuestionFile(path, heading, {Item("Only one", "A")}, false, *files_);
  EXPECT_EQ(Load(path).ItemCount(), 1);
}

TEST_F(QuestionFileTest, WriteFailuresPassUpAndCloseTheChannel) {
  const std::vector<QuestionItem> items = {Item("Q", "A")};
  EXPECT_THROW(WriteQuestionFile(Path("missing/dir/out.qst"), {}, items, false, *files_),
               FileError);
  EXPECT_FALSE(files_->IsOpen(4));
  if (std::filesystem::exists("/dev/full")) {
    try {
      WriteQuestionFile("/dev/full", {}, items, false, *files_);
      ADD_FAILURE() << "writing to a full disk succeeded";
    } catch (const FileError& error) {
      EXPECT_EQ(error.Condition(), FileCondition::DiskFull);
    }
    EXPECT_FALSE(files_->IsOpen(4));
  }
}

}  // namespace
}  // namespace kv
