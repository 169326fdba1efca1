/*
 * Checks how a print file's bytes become lines of UTF-8 text, and how those lines are split into
 * tests, listings and plain text. The tests are formatted by the writer's own code, so a change in
 * how it cuts lines shows up here as a reading failure; the listings and the odd lines are written
 * out by hand. OptionsOf and QuestionNumberAt are also tried on their own, since they recognise a
 * question from its layout alone.
 */
#include "print/print_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basics/cp437.h"
#include "printed_tests.h"

namespace kv {
namespace {

// Leaves out the encoding flag, which the tests of document splitting do not need.
std::vector<SourceDocument> Read(const std::string& bytes) {
  return ReadDocuments(DecodePrintFile(bytes).lines);
}

TEST(DecodePrintFile, TakesEveryLineEndFormFeedsTabsAndBothEncodings) {
  // A lone carriage return ends a line just as the other two line ends do, and the form feed ends
  // "four" and then stands as a line of its own. The tab fills up to column 8: "after" takes five
  // columns, so three blanks follow. The last line end adds no empty line.
  const SourceText mixed = DecodePrintFile("one\r\ntwo\nthree\rfour\fafter\tx\r\n");
  EXPECT_FALSE(mixed.utf8);
  EXPECT_EQ(mixed.lines, (std::vector<std::string>{"one", "two", "three", "four", "\f", "after   x"}));

  // Code page 437 bytes become their characters; a UTF-8 file stays as it is.
  const SourceText cp437 = DecodePrintFile("\xE1 \x84\xC4\r\n");
  // The flag tells which encoding the file had; the lines are UTF-8 in both cases.
  EXPECT_FALSE(cp437.utf8);
  EXPECT_EQ(cp437.lines, (std::vector<std::string>{"\xC3\x9F \xC3\xA4\xE2\x94\x80"}));
  const SourceText utf8 = DecodePrintFile("\xCE\xB1\xCE\xB2\r\n");
  EXPECT_TRUE(utf8.utf8);
  EXPECT_EQ(utf8.lines, (std::vector<std::string>{"\xCE\xB1\xCE\xB2"}));
}

TEST(QuestionNumberAt, KnowsTheWriterNumbersFromKeyLinesAndText) {
  const struct {
    const char* line;
    // Zero means that the line starts no question. One-digit and two-digit numbers need a dot, so
    // "12 is a number" gives 0, while "123 Stem" is taken without one. A number with no text after
    // it, such as " 100 ", gives 0 as well.
    int number;
  } cases[] = {
      {"  5. Stem", 5},   {" 12. Stem", 12}, {"123 Stem", 123}, {" 5  A", 0},
      {" 12 A", 0},       {" 100 ", 0},      {"     A) x", 0}, {"12 is a number", 0},
      {"  5.", 0},        {"Q1>   text", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(QuestionNumberAt(c.line), c.number) << c.line;
}

// The options read back from the lines the writer cut are the options it
// was given, in both styles, for short and long texts, for numbers that
// take the three widths.
TEST(OptionsOf, ReadsBackTheWritersOptionsFromEitherStyle) {
  const std::string long_text =
      "a very long option text that will not fit on one line of the test file however it is cut "
      "and runs on";
  // The third set has "(A)" inside an option's text, which must not be read as the start of
  // another option. The last two mix texts that wrap with short ones.
  const std::vector<std::vector<std::string>> option_sets = {
      {"Berlin", "Paris"},
      {"4", "9", "7", "11", "13"},
      {"first (A) or not", "second", long_text},
      {long_text, long_text + " again", "short", "x"},
  };
  // With 150 letters and no blank, the stem offers no word gap to break at.
  const std::string long_stem(150, 's');
  // Two styles, three numbers, two stems and four option sets make 48 round trips.
  for (const TestLayoutStyle style : {TestLayoutStyle::String, TestLayoutStyle::Tabular}) {
    for (const int number : {1, 12, 123}) {
      for (const std::string& stem : {std::string("Which?"), long_stem + " end"}) {
        for (const std::vector<std::string>& options : option_sets) {
          FormattedItem item;
          item.stem = stem;
          item.options = options;
          const std::vector<std::string> lines = FormatTestLines(number, item, style);
          EXPECT_EQ(OptionsOf(lines), options)
              << "style " << static_cast<int>(style) << " number " << number << " first line " << lines[0];
        }
      }
    }
  }
}

TEST(ReadDocuments, ReadsTestsWithTheirKeysAndTheRightAnswerTexts) {
  const std::string file =
      WrittenTest({{"Capital of France?", {"Berlin", "Paris", "Rome"}, 'B', ""},
                   {"Largest planet?", {}, 'A', "Jupiter  ::  jupiter"},
                   {"Which is prime?", {"4", "9", "7"}, 'C', ""}},
                  98, TestLayoutStyle::Tabular) +
      WrittenTest({{"Two plus two?", {"4", "5"}, 'A', ""}});
  const std::vector<SourceDocument> documents = Read(file);
  ASSERT_EQ(documents.size(), 2u);
  const SourceDocument& first = documents[0];
  EXPECT_EQ(first.kind, DocumentKind::Test);
  ASSERT_EQ(first.questions.size(), 3u);
  EXPECT_EQ(first.questions[2].number, 100);
  ASSERT_EQ(first.key.size(), 3u);
  // Number 100 reaches past column 4: its entry is on the next line.
  const std::vector<std::pair<int, std::string>> expected = {{98, "Paris"}, {99, ""}, {100, "7"}};
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(first.key[k].number, expected[k].first);
    EXPECT_EQ(first.key[k].answer_text, expected[k].second);
  }
  EXPECT_EQ(first.key[1].entry, "Jupiter  ::  jupiter");
  ASSERT_EQ(documents[1].questions.size(), 1u);
  // The second test starts again at 1 and has a key of its own; its letter A must be looked up
  // among its own options, not those of the first test.
  EXPECT_EQ(documents[1].key.at(0).answer_text, "4");
}

TEST(ReadDocuments, SplitsListingsFromOtherTextAndKeepsTheirItems) {
  const std::string rule(79, '-');
  const std::string listing =
      "     File Name:          BIOLOGY.QST  as  CRAM NOTES\r\n"
      "                         01-01-2027   10:00:00\r\n\r\n"
      "     Title:          Cells and tissues\r\n\r\n" + rule + "\r\n\r\n"
      " 1 \r\nQ1>   What is a cell?\r\nR1>   The unit of life\r\n\r\n"
      " 2 \r\nQ1>   What is a tissue?\r\nR1>   Cells together\r\n\r\n" + rule + "\r\n";
  // The listings follow each other directly, so the second heading alone has to start a new
  // document. The line before them becomes a text document of its own.
  const std::vector<SourceDocument> documents = Read("A report line\r\n" + listing + listing);
  ASSERT_EQ(documents.size(), 3u);
  EXPECT_EQ(documents[0].kind, DocumentKind::Text);
  EXPECT_EQ(documents[0].lines, std::vector<std::string>{"A report line"});
  for (const std::size_t d : {1u, 2u}) {
    EXPECT_EQ(documents[d].kind, DocumentKind::Listing);
    EXPECT_EQ(documents[d].title, "Cells and tissues");
    ASSERT_EQ(documents[d].items.size(), 2u);
    // Index 0 of an item is its number line, so the question stands at index 1.
    EXPECT_EQ(documents[d].items[1].at(1), "Q1>   What is a tissue?");
    // Of the lines outside the items only the closing rule is kept; the heading and the rule below
    // it are not.
    EXPECT_EQ(documents[d].lines, std::vector<std::string>{rule});
  }
}

TEST(ReadDocuments, TakesAFileThatIsNotAllTestAsPlainText) {
  // A question line and then text that is no key: not a test.
  const std::vector<SourceDocument> documents = Read("  1. Stem\r\n\r\nSome other text\r\n");
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0].kind, DocumentKind::Text);
  // The question line and the empty line are still there: the file falls back to text as a whole
  // and loses nothing.
  EXPECT_EQ(documents[0].lines.size(), 3u);
}

}  // namespace
}  // namespace kv
