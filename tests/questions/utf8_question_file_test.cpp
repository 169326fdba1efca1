// Question files saved as UTF-8 by today's editors: read into code page
// 437 with their accents (nearest letters for those the table lacks),
// while code page 437 files are read byte for byte; a file is written back
// in the encoding it was read in, a new one in code page 437.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basics/file_layer.h"
#include "questions/question_file.h"
#include "questions/question_file_fixture.h"

namespace kv {
namespace {

// A heading and three items, the accented texts given in one encoding.
struct French {
  std::string title, etre, etaient, doctor;
};
const French kUtf8{"Français", "être", "ils étaient", "Ärztin"};
const French kCp437{"Fran\x87" "ais", "\x88tre", "ils \x82taient", "\x8Erztin"};

std::vector<std::string> FrenchFile(const French& texts) {
  std::vector<std::string> lines = Heading(texts.title, "A. Author", "Verbs");
  for (const auto& item : {ItemLines("What is \"to be\"?", {}, texts.etre, {}, "avoir", "aller"),
                           ItemLines("What is \"they were\"?", {}, texts.etaient, {}, "ils sont"),
                           ItemLines("German for a woman doctor?", {}, texts.doctor)}) {
    lines.insert(lines.end(), item.begin(), item.end());
  }
  return lines;
}

TEST_F(QuestionFileTest, AUtf8FileIsReadWithItsAccentsInCodePage437) {
  const std::string utf8 = Write("french.qst", FrenchFile(kUtf8));
  const std::string cp437 = Write("french437.qst", FrenchFile(kCp437));

  for (const std::string& path : {utf8, cp437}) {
    SCOPED_TRACE(path);
    const QuestionBank bank = Load(path);
    ASSERT_EQ(bank.ItemCount(), 3);
    EXPECT_EQ(bank.heading.title, kCp437.title);
    EXPECT_EQ(bank.items[0].right1, kCp437.etre);
    EXPECT_EQ(bank.items[1].right1, kCp437.etaient);
    EXPECT_EQ(bank.items[2].right1, kCp437.doctor);
    EXPECT_EQ(ReadQuestionFile(path, *files_).items, bank.items);
  }
}

TEST_F(QuestionFileTest, LettersTheTableLacksTakeTheNearestAndMarksTheirPlainForms) {
  std::vector<std::string> lines = Heading("\xEF\xBB\xBFPortugu\xC3\xAAs", "", "");
  const auto item = ItemLines("Capital of S\xC3\xA3o Tom\xC3\xA9?", {}, "S\xC3\xA3o Tom\xC3\xA9",
                              {}, "\xE2\x80\x9CLuanda\xE2\x80\x9D");
  lines.insert(lines.end(), item.begin(), item.end());
  const QuestionBank bank = Load(Write("pt.qst", lines));
  ASSERT_EQ(bank.ItemCount(), 1);
  EXPECT_EQ(bank.heading.title, "Portugu\x88s");  // no byte order mark
  EXPECT_EQ(bank.items[0].right1, "Sao Tom\x82");
  EXPECT_EQ(bank.items[0].wrong[0], "\"Luanda\"");
}

// One line that is not UTF-8 makes the whole file code page 437.
TEST_F(QuestionFileTest, AFileThatIsNotWhollyUtf8IsReadByteForByte) {
  const French mixed{kUtf8.title, kUtf8.etre, kCp437.etaient, kUtf8.doctor};
  const QuestionBank bank = Load(Write("mixed.qst", FrenchFile(mixed)));
  ASSERT_EQ(bank.ItemCount(), 3);
  EXPECT_EQ(bank.items[0].right1, "être");
  EXPECT_EQ(bank.items[1].right1, "ils \x82taient");
}

TEST_F(QuestionFileTest, AUtf8FileKeepsTheItemLimit) {
  std::vector<std::string> lines = NumberedFile(250);
  lines[3 + 8 * 149] = "Question 150 über alles";
  const QuestionBank bank = Load(Write("many.qst", lines));
  ASSERT_EQ(bank.ItemCount(), kMaxQuestionItems);
  EXPECT_EQ(bank.items[149].stem, "Question 150 \x81" "ber alles");
  EXPECT_TRUE(ReadQuestionFile(Path("many.qst"), *files_).item_limit_reached);
}

// A file is written back in the encoding it was read in: code page 437
// byte for byte, UTF-8 as UTF-8 and with its byte order mark when it had
// one, ASCII control codes (a tab) as they were.
TEST_F(QuestionFileTest, AFileIsWrittenBackInTheEncodingItWasReadIn) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    TextEncoding encoding;
    std::string title;  // as held
  };
  std::vector<std::string> marked = FrenchFile(kUtf8);
  marked[0] = "\xEF\xBB\xBF" + marked[0];
  std::vector<std::string> tabbed = FrenchFile(kUtf8);
  tabbed[2] = "Verbs\tand nouns";
  std::vector<std::string> ascii_marked = Heading("\xEF\xBB\xBFPlain", "A. Author", "Notes");
  for (const auto& line : ItemLines("Question?", {}, "Answer")) ascii_marked.push_back(line);
  const Case cases[] = {
      {"code page 437", FrenchFile(kCp437), TextEncoding::Cp437, kCp437.title},
      {"UTF-8", FrenchFile(kUtf8), TextEncoding::Utf8, kCp437.title},
      {"UTF-8 with its mark", marked, TextEncoding::Utf8WithBom, kCp437.title},
      {"UTF-8 with a tab", tabbed, TextEncoding::Utf8, kCp437.title},
      {"ASCII with the mark", ascii_marked, TextEncoding::Utf8WithBom, "Plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EditorReadResult read = ReadQuestionFile(Write("in.qst", c.lines), *files_);
    EXPECT_EQ(read.encoding, c.encoding);
    EXPECT_EQ(read.heading.title, c.title);
    WriteQuestionFile(Path("out.qst"), read.heading, read.items, false, *files_, read.encoding);
    EXPECT_EQ(Contents(Path("out.qst")), Joined(c.lines));
  }
}

TEST_F(QuestionFileTest, AUtf8FileReadIsWrittenInCodePage437) {
  const QuestionBank bank = Load(Write("french.qst", FrenchFile(kUtf8)));
  WriteQuestionFile(Path("out.qst"), bank.heading, bank.items, false, *files_);
  EXPECT_EQ(Contents(Path("out.qst")), Joined(FrenchFile(kCp437)));
}

}  // namespace
}  // namespace kv
