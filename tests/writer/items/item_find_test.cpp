// The key-term find: which rows a list of terms matches, and FindNext as
// item entry and the selecting browse run it (the terms shown as they are
// looked for, continuing, the end of the search and the position it keeps).
#include "writer/items/item_find.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "writer/writer_fixture.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using testing::WriterFixture;

// An item from the eight lines of a file (stem, stem continuation, R1, R2,
// W1..W4): the continuation joined onto the stem, as loading does.
QuestionItem Row(std::vector<std::string> lines) {
  lines.resize(kLinesPerItem);
  return QuestionItem{lines[0] + lines[1], lines[2], lines[3], {lines[4], lines[5], lines[6], lines[7]}};
}

TEST(TermsFoundInRowTest, CountsTheTermsFoundBeforeTheFirstMissing) {
  const QuestionItem bear = Row({"Where does the BEAR sleep?", "", "In a den", "", "Tree", "Cat flap"});
  struct Case {
    const char* what;
    std::vector<std::string> terms;
    QuestionItem row;
    std::size_t found;
  };
  const Case cases[] = {
      {"capitals in the stem, a capital initial in W2", {"BEAR", "CAT"}, bear, 2},
      {"terms in lower case", {"bear", "cat"}, bear, 2},
      {"the second term missing", {"BEAR", "DOG"}, bear, 1},
      {"the first term missing stops the count", {"DOG", "BEAR"}, bear, 0},
      {"a term of two letters", {"IN"}, bear, 1},
      {"a term of one letter", {"Y"}, Row({"Yes", "", "x"}), 1},
      {"the stem continuation", {"CONTINUED"}, Row({"Stem,", " continued", "x"}), 1},
      {"R2", {"TWO"}, Row({"Q", "", "one", "two"}), 1},
      {"W4, the last column", {"LAST"}, Row({"Q", "", "r", "", "", "", "", "last one"}), 1},
      {"a term across two columns is not found", {"DEN TREE"}, bear, 0},
      {"blanks belong to the term", {"BEAR "}, bear, 1},
      {"column 0 is not an item column", {"HIDDEN"},
       // An item has no such column any more: only its fields are looked in.
       Row({"Q", "", "r"}),
       0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TermsFoundInRow(c.terms, c.row), c.found) << c.what;
  }
}

class FindNextTest : public ::testing::Test {
 protected:
  // Items 1..n in presentation order i = i, as item entry holds them.
  void Items(const std::vector<QuestionItem>& rows) {
    int row = 0;
    for (const QuestionItem& item : rows) {
      ++row;
      run.program.item_table.ItemAt(row) = item;
      run.program.item_order.Put(row, row);
    }
    run.program.item_count = row;
  }
  FindOutcome Find(const std::string& command, FindCaller caller = FindCaller::kItemEntry) {
    return FindNext(run.program, command, caller);
  }
  std::string Line(int row) const { return run.Row(row); }

  WriterFixture run;
};

// The example of the find: "F bear and cat" finds the item with "BEAR" in
// its stem and "Cat" in W2, showing the terms as it looks for them; "F"
// goes on from the item after it; the end of the search puts the position
// back and forgets the search, so a further "F" does nothing.
TEST_F(FindNextTest, SearchContinueAndEnd) {
  Items({Row({"A dog barks."}),
         Row({"The BEAR sleeps.", "", "In a den", "", "Tree"}),
         Row({"Where is the BEAR?", "", "Hall", "", "Kitchen", "Cat flap"}),
         Row({"Polar bear?", "", "Ice", "", "Sand", "cats"}),
         Row({"A fish swims."})});
  run.console.MoveCursor(5, 1);

  EXPECT_EQ(Find("F bear and cat"), FindOutcome::kFound);
  EXPECT_EQ(run.program.last_item, 3);
  EXPECT_TRUE(run.program.find.active);
  EXPECT_EQ(run.program.find.search_text, "BEAR AND CAT");
  EXPECT_EQ(Line(5), "");                      // the line the search begins with
  EXPECT_EQ(Line(6), "BEAR");                  // item 1
  EXPECT_EQ(Line(7), "BEAR  CAT");             // item 2: no "CAT"
  EXPECT_EQ(run.At(8, 1, 11), "BEAR  CAT  ");  // item 3: found
  EXPECT_EQ(run.GetScreen().CursorRow(), 8);
  EXPECT_EQ(run.GetScreen().CursorColumn(), 12);

  EXPECT_EQ(Find("F"), FindOutcome::kFound);
  EXPECT_EQ(run.program.last_item, 4);
  EXPECT_EQ(run.At(9, 1, 11), "BEAR  CAT  ");

  EXPECT_EQ(Find("F"), FindOutcome::kEndOfSearch);
  EXPECT_EQ(run.program.last_item, 4);  // as before this search command
  EXPECT_EQ(Line(10), "BEAR");          // item 5
  EXPECT_EQ(Line(11), "");
  EXPECT_EQ(Line(12), "     **** END OF SEARCH ****");
  EXPECT_EQ(Line(13), "");
  EXPECT_EQ(Line(8), "BEAR  CAT");  // item entry keeps its screen
  EXPECT_FALSE(run.program.find.active);
  EXPECT_TRUE(run.program.find.ended);
  EXPECT_EQ(run.program.find.search_text, "");

  const Screen before = run.GetScreen();
  EXPECT_EQ(Find("F"), FindOutcome::kNoSearch);
  EXPECT_EQ(Find("F "), FindOutcome::kNoSearch);
  EXPECT_EQ(run.GetScreen(), before);
  EXPECT_EQ(run.program.last_item, 4);

  // "F " and terms start again from the first item.
  EXPECT_EQ(Find("F DOG"), FindOutcome::kFound);
  EXPECT_EQ(run.program.last_item, 1);
  EXPECT_FALSE(run.program.find.ended);
}

// A new search that finds nothing puts back the position it started from,
// whatever the search moved through; the selecting browse shows the end on
// a cleared view.
TEST_F(FindNextTest, EndOfANewSearchRestoresThePosition) {
  Items({Row({"One"}), Row({"Two"}), Row({"Three"})});
  run.program.last_item = 2;
  run.console.MoveCursor(3, 1);
  run.console.PutText("left from before");
  run.console.MoveCursor(20, 1);

  EXPECT_EQ(Find("F NOWHERE", FindCaller::kSelectingBrowse), FindOutcome::kEndOfSearch);
  EXPECT_EQ(run.program.last_item, 2);
  EXPECT_EQ(Line(1), "");
  EXPECT_EQ(Line(2), "     **** END OF SEARCH ****");
  EXPECT_EQ(Line(3), "");
  EXPECT_EQ(run.GetScreen().CursorRow(), 4);

  // Nothing to look at: the end at once.
  run.program.item_count = 0;
  EXPECT_EQ(Find("F ONE"), FindOutcome::kEndOfSearch);
  EXPECT_EQ(run.program.last_item, 2);
}

// The alternatives of " OR " (in any letter case) are tried in order at
// each item, a failed one ending its line; a two-letter term and a command
// without a blank after the F both search.
TEST_F(FindNextTest, AlternativesShortTermsAndCommandsWithoutBlank) {
  Items({Row({"Question one", "", "yes"}), Row({"Pull the ox cart", "", "ox"}),
         Row({"Another ox?", "", "no"})});
  run.console.MoveCursor(1, 1);

  EXPECT_EQ(Find("f zz or ox"), FindOutcome::kFound);
  EXPECT_EQ(run.program.last_item, 2);
  EXPECT_EQ(Line(2), "ZZ");  // item 1, first alternative
  EXPECT_EQ(Line(3), "OX");  // item 1, second alternative
  EXPECT_EQ(Line(4), "ZZ");  // item 2
  EXPECT_EQ(run.At(5, 1, 4), "OX  ");

  EXPECT_EQ(Find("FANOTHER"), FindOutcome::kFound);
  EXPECT_EQ(run.program.find.search_text, "ANOTHER");
  EXPECT_EQ(run.program.last_item, 3);
}

// The search goes through the places of the presentation order, as the
// selecting browse arranges it, not through the rows of the table.
TEST_F(FindNextTest, SearchesInPresentationOrder) {
  Items({Row({"cat one"}), Row({"dog"}), Row({"cat three"})});
  run.program.item_order.Put(1, 3);
  run.program.item_order.Put(2, 2);
  run.program.item_order.Put(3, 1);
  run.console.MoveCursor(1, 1);
  EXPECT_EQ(Find("F CAT"), FindOutcome::kFound);
  EXPECT_EQ(run.program.last_item, 1);  // row 3
  EXPECT_EQ(Find("F"), FindOutcome::kFound);
  EXPECT_EQ(run.program.last_item, 3);  // row 1
  EXPECT_EQ(Line(3), "CAT");            // place 2, row 2
}

// Item entry's find window: six rows up to the cursor for the first item
// found after a new search, five for each later one.
TEST_F(FindNextTest, FindWindowShrinksAfterTheFirstFind) {
  Items({Row({"cat"}), Row({"cat"})});
  for (int row = 1; row <= 24; ++row) {
    run.console.MoveCursor(row, 1);
    run.console.PutText("row " + std::to_string(row));
  }
  run.console.MoveCursor(18, 1);
  ASSERT_EQ(Find("F CAT"), FindOutcome::kFound);
  ASSERT_EQ(run.GetScreen().CursorRow(), 19);
  OpenFindWindow(run.program);
  EXPECT_EQ(Line(13), "row 13");
  EXPECT_EQ(Line(14), testing::GlyphRun(79, '\xC4'));
  for (int row = 15; row <= 19; ++row) EXPECT_EQ(Line(row), "") << row;
  EXPECT_EQ(Line(20), "row 20");
  EXPECT_EQ(run.GetScreen().CursorRow(), 15);
  EXPECT_EQ(run.GetScreen().CursorColumn(), 1);

  run.console.MoveCursor(18, 1);
  ASSERT_EQ(Find("F"), FindOutcome::kFound);
  OpenFindWindow(run.program);
  EXPECT_EQ(Line(15), testing::GlyphRun(79, '\xC4'));
  for (int row = 16; row <= 19; ++row) EXPECT_EQ(Line(row), "") << row;
  EXPECT_EQ(run.GetScreen().CursorRow(), 16);

  // After another command the next search opens the larger window again.
  EndFind(run.program.find);
  EXPECT_FALSE(run.program.find.active);
  EXPECT_EQ(run.program.find.search_text, "CAT");
  run.console.MoveCursor(10, 1);
  ASSERT_EQ(Find("F CAT"), FindOutcome::kFound);  // at row 11
  OpenFindWindow(run.program);
  EXPECT_EQ(Line(6), testing::GlyphRun(79, '\xC4'));
  EXPECT_EQ(run.GetScreen().CursorRow(), 7);
}

}  // namespace
}  // namespace kv
