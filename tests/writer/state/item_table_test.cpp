// The items of the item tables: wrong answers that leave no gap.
#include "writer/state/item_table.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv {
namespace {

// An item of a stem, R1 and W1 to W4 (R2 "Option one").
QuestionItem Row(const std::string& stem, const std::string& right1, const std::array<std::string, 4>& wrong) {
  return QuestionItem{stem, right1, "Option one", wrong};
}

TEST(CloseWrongAnswerGaps, MissingWrongAnswersAreTheLastOnes) {
  struct Case {
    const char* name;
    std::string stem, right1;
    std::array<std::string, 4> wrong;
    std::string right1_after;
    std::array<std::string, 4> wrong_after;
  };
  const Case cases[] = {
      {"no gap", "Q?", "R", {"a", "b", "", ""}, "R", {"a", "b", "", ""}},
      {"W2 emptied", "Q?", "R", {"a", " ", "c", "d"}, "R", {"a", "c", "d", " "}},
      {"W1 and W3 emptied", "Q?", "R", {"", "b", "", "d"}, "R", {"b", "d", "", ""}},
      {"a code naming an answer after the gap follows it", "Q?", "**4", {"", "b", "c", "d"}, "**3",
       {"b", "c", "d", ""}},
      {"a letter code keeps its kind", "Q?", "**E  ", {"a", "", "", "d"}, "**C  ", {"a", "d", "", ""}},
      {"a small letter too", "Q?", "**d", {"", "b", "c", ""}, "**c", {"b", "c", "", ""}},
      {"a code naming R2 stays", "Q?", "**1", {"", "b", "", ""}, "**1", {"b", "", "", ""}},
      {"a code naming the emptied answer stays", "Q?", "**2", {"", "b", "", ""}, "**2", {"b", "", "", ""}},
      {"a computed item has no code", "What is **2-9 doubled?", "**2", {"", "*+1", "", ""}, "**2",
       {"*+1", "", "", ""}},
  };
  for (const Case& c : cases) {
    QuestionItem row = Row(c.stem, c.right1, c.wrong);
    CloseWrongAnswerGaps(row);
    EXPECT_EQ(row, Row(c.stem, c.right1_after, c.wrong_after)) << c.name;
  }
}

// The numbers the screens show are the table's numbers: item 1 is the
// first stored; 0 and numbers past the end name no item.
TEST(ItemTable, NumbersRunFromOneAndNoOtherNumberNamesAnItem) {
  ItemTable table(3);
  table.ItemAt(1).stem = "first";
  table.ItemAt(3).stem = "last";
  EXPECT_EQ(table.Size(), 3);
  EXPECT_EQ(*table.begin(), (QuestionItem{"first", "", "", {}}));
  EXPECT_EQ((table.end() - 1)->stem, "last");
  for (const int number : {0, -1, 4}) {
    EXPECT_FALSE(table.Holds(number)) << number;
    EXPECT_THROW(table.ItemAt(number), std::out_of_range) << number;
  }
}

// Old items put in front of a pool: they take the first numbers and the
// pooled items follow in their order; more than the table holds is refused.
TEST(ItemTable, ItemsPutInFrontMoveTheOthersBack) {
  ItemTable table(5);
  table.ItemAt(1).stem = "pooled 1";
  table.ItemAt(2).stem = "pooled 2";
  table.PutInFront({QuestionItem{"old 1", "", "", {}}, QuestionItem{"old 2", "", "", {}}}, 2);
  std::vector<std::string> stems;
  for (const QuestionItem& item : table) stems.push_back(item.stem);
  EXPECT_EQ(stems, (std::vector<std::string>{"old 1", "old 2", "pooled 1", "pooled 2", ""}));
  EXPECT_THROW(table.PutInFront(std::vector<QuestionItem>(2), 4), std::out_of_range);
}

// A table made with a size holds that many empty items from the start,
// whether or not an item of it has been reached yet: used in any way, it
// gives what a table given as many empty items gives, and so do its copies.
TEST(ItemTable, ItemsNotYetReachedAreEmptyItems) {
  struct Case {
    const char* what;
    void (*use)(ItemTable&);
  };
  const Case cases[] = {
      {"untouched", [](ItemTable&) {}},
      {"emptied", [](ItemTable& t) { t.Clear(); }},
      {"an item appended", [](ItemTable& t) { t.Append(QuestionItem{"fifth", "", "", {}}); }},
      {"an item put in front", [](ItemTable& t) { t.PutInFront({QuestionItem{"old", "", "", {}}}, 0); }},
      {"the last item written", [](ItemTable& t) { t.ItemAt(4).stem = "fourth"; }},
  };
  for (const Case& c : cases) {
    ItemTable sized(4);
    ItemTable given;
    given.Assign(std::vector<QuestionItem>(4));
    c.use(sized);
    c.use(given);
    const ItemTable copy = sized;
    EXPECT_EQ(copy.Size(), given.Size()) << c.what;
    EXPECT_TRUE(copy == given) << c.what;
    EXPECT_TRUE(given == sized) << c.what;
    EXPECT_EQ(std::vector<QuestionItem>(sized.begin(), sized.end()),
              std::vector<QuestionItem>(given.begin(), given.end()))
        << c.what;
    EXPECT_THROW(copy.ItemAt(copy.Size() + 1), std::out_of_range) << c.what;
  }
  const ItemTable untouched(3);
  EXPECT_EQ(untouched.ItemAt(3), QuestionItem{});
  EXPECT_FALSE(untouched == ItemTable(4));
  EXPECT_FALSE(ItemTable(0).Holds(1));
}

// The presentation order's moves over the places in use; a place outside
// them holds no item, and an empty order is left as it is.
TEST(ItemOrder, MovesKeepEveryEntryAndTouchNoPlaceBeyondTheCount) {
  struct Case {
    const char* what;
    void (*move)(ItemOrder&);
    std::vector<int> after;  // places 1 to 5
  };
  const Case cases[] = {
      {"the second to the end", [](ItemOrder& o) { o.MoveToEnd(4, 2); }, {1, 3, 4, 2, 9}},
      {"the last to the front", [](ItemOrder& o) { o.MoveLastToFirst(4); }, {4, 1, 2, 3, 9}},
      {"the first removed", [](ItemOrder& o) { o.Remove(4, 1); }, {2, 3, 4, 0, 9}},
      {"nothing in use", [](ItemOrder& o) { o.MoveToEnd(0, 1); o.MoveLastToFirst(0); o.Remove(0, 1); },
       {1, 2, 3, 4, 9}},
  };
  for (const Case& c : cases) {
    ItemOrder order(5);
    for (const int n : {1, 2, 3, 4}) order.Put(n, n);
    order.Put(5, 9);
    c.move(order);
    std::vector<int> after;
    for (int place = 1; place <= order.Places(); ++place) after.push_back(order.NumberAt(place));
    EXPECT_EQ(after, c.after) << c.what;
    EXPECT_EQ(order.NumberAt(0), 0) << c.what;
    EXPECT_EQ(order.NumberAt(6), 0) << c.what;
  }
  ItemOrder order(2);
  EXPECT_THROW(order.Put(0, 1), std::out_of_range);
  EXPECT_THROW(order.Put(3, 1), std::out_of_range);
}

// Writing keeps an item as the file holds it when only blanks at the ends
// of its texts differ; any other difference in any field counts.
TEST(SameAsOnDisk, OnlyTrailingBlanksAreNoChange) {
  const QuestionItem on_disk{"Q?", "right", "", {"a", "b", "", ""}};
  struct Case {
    const char* what;
    QuestionItem held;
    bool same;
  };
  const Case cases[] = {
      {"as loaded", on_disk, true},
      {"shown: one blank after every field", {"Q? ", "right ", " ", {"a ", "b ", " ", " "}}, true},
      {"a leading blank", {" Q?", "right", "", {"a", "b", "", ""}}, false},
      {"W4 given", {"Q?", "right", "", {"a", "b", "", "d"}}, false},
      {"R2 given", {"Q?", "right", "also", {"a", "b", "", ""}}, false},
      {"wrong answers swapped", {"Q?", "right", "", {"b", "a", "", ""}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameAsOnDisk(c.held, on_disk), c.same) << c.what;
}

}  // namespace
}  // namespace kv
