/*
 * Feeds CSV texts held in memory to ReadCsv and compares the bank that comes back. A reading ends
 * in one of two ways: items, perhaps with a list of skipped rows, or a problem that refuses the
 * whole text and leaves no items. The tests cover the good rows, the skipped rows and the refusals
 * in turn. Line numbers count lines of the text, not rows, which matters once a quoted field runs
 * over a line end.
 */
#include "exchange/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/item_printing.h"

namespace kv {
namespace {

using testing::Item;

TEST(CsvReader, RowsGiveTheirItems) {
  struct Case {
    const char* what;
    std::string csv;
    std::vector<QuestionItem> items;
  };
  // Columns are question, right answer, second right answer, then wrong answers. An empty third
  // column keeps its place, so "A?,b,,,c,,d" has no second right answer, while the gaps among the
  // wrong ones close up to c and d. A line end inside quotes becomes a blank, and a doubled quote
  // becomes a single one.
  const Case cases[] = {
      {"plain row", "Two and two?,four,4,five,three\n", {Item("Two and two?", "four", "4", {"five", "three"})}},
      {"quotes with commas and a line end inside",
       "\"Say \"\"hi\"\", then, well\nwait?\",\"yes, so\",,\"no\"\r\n",
       {Item("Say \"hi\", then, well wait?", "yes, so", "", {"no"})}},
      {"header row skipped", "Question,Answer,Other,Wrong\nOne?,1,,2\n", {Item("One?", "1", "", {"2"})}},
      {"front and back header", "front,back\nSun?,star\n", {Item("Sun?", "star")}},
      {"the export's own header, though an answer below repeats a label",
       "question,right answer,second right answer,wrong answer 1,wrong answer 2,wrong answer 3,wrong answer 4\r\n"
       "Name a right answer?,right answer\r\n",
       {Item("Name a right answer?", "right answer")}},
      {"semicolons", "\"One; two?\";yes;;no, never\n", {Item("One; two?", "yes", "", {"no, never"})}},
      {"tabs", "A?\tb\t\tc\n", {Item("A?", "b", "", {"c"})}},
      {"utf-8 with accents", "\xEF\xBB\xBF" "Caf\xC3\xA9?,cr\xC3\xA8me\n", {Item("Caf\xC3\xA9?", "cr\xC3\xA8me")}},
      {"code page 437", "Caf\x82?,cr\x8Ame\n", {Item("Caf\xC3\xA9?", "cr\xC3\xA8me")}},
      {"code page 437 with its end mark", "Caf\x82?,cr\x8Ame\r\n\x1a", {Item("Caf\xC3\xA9?", "cr\xC3\xA8me")}},
      {"gaps among wrong answers close up", "A?,b,,,c,,d\n", {Item("A?", "b", "", {"c", "d"})}},
      {"trailing empty columns and rows", "A?,b,,,,,,,,,\n\n,,,\n", {Item("A?", "b")}},
      {"true answer alone is true/false", "Fish swim?,True\n", {Item("Fish swim?", "True", "", {"FALSE"})}},
      {"blanks around fields", "  A? , b \n", {Item("A?", "b")}},
      {"no line end at the end", "A?,b\r\nC?,d", {Item("A?", "b"), Item("C?", "d")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadBank bank = ReadCsv(c.csv);
    // The message is evaluated just when the check fails, and then the problem exists, so the
    // dereference is valid.
    ASSERT_FALSE(bank.problem) << bank.problem->message;
    EXPECT_EQ(bank.items, c.items);
  }
}

TEST(CsvReader, RowsWithoutQuestionOrAnswerAreSkippedWithTheirLines) {
  const ReadBank bank = ReadCsv("question,answer\nA?,b\n,lonely answer\n\"Multi\nline?\"\nC?,d\n");
  ASSERT_FALSE(bank.problem);
  EXPECT_EQ(bank.items, (std::vector<QuestionItem>{Item("A?", "b"), Item("C?", "d")}));
  EXPECT_EQ(bank.skipped, (std::vector<SkippedQuestion>{{3, "no question text"}, {4, "no right answer"}}));
}

TEST(CsvReader, BadFilesAreRefusedAtTheirLine) {
  std::string wide = "A?,b\nC?,d\n\"x\ny\",z";
  for (int k = 2; k < 40; ++k) wide += ",w" + std::to_string(k);
  wide += "\nE?,f\n";
  struct Case {
    const char* what;
    std::string csv;
    ReadProblem problem;
  };
  // The binary text is given with its length of 6, because a plain literal would end at its first
  // zero byte and lose what is being tested.
  const Case cases[] = {
      {"a row of 40 columns", wide,
       {3, "a row of 40 columns; a row holds at most 7: question, right answer, second right answer and four "
           "wrong answers"}},
      {"quote left open", "A?,b\nC?,\"d\nE?,f\n", {2, "a quoted field is not closed by \""}},
      // Rows are read one at a time, but a quote left open still refuses
      // the file before a wide row above it does.
      {"wide row above a quote left open", wide + "G?,\"h\n", {6, "a quoted field is not closed by \""}},
      {"binary", std::string("PK\x03\x04\0\0", 6), {1, "not a text file (a control code or zero byte on this line)"}},
      {"empty", "", {1, "the file is empty"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadBank bank = ReadCsv(c.csv);
    ASSERT_TRUE(bank.problem);
    EXPECT_EQ(*bank.problem, c.problem);
    EXPECT_TRUE(bank.items.empty());
  }
}

}  // namespace
}  // namespace kv
