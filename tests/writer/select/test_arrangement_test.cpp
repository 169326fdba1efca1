// The arrangement of an item in the test task: the option order, the
// computed numbers and the right letter the browse shows are the ones the
// formatted question and its key get, through the item edit, the data edit
// and an erase mark; only a jiggle or an edit of the item draws them anew.
#include "writer/select/selecting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/backend.h"
#include "writer/writer_fixture.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

// One computed item with four wrong answers, so that every arrangement
// draws the number, the right answer's place and three wrong answers.
const Lines kDataFile = {"Numbers", "A. Author 01-02-2026", "Doubling",
                         "What is **3-9 doubled?", "", "**2", "", "*+1", "*+2", "*-1", "*+10"};

// Five draws per arrangement at four options (x, the right answer's place,
// three wrong answers that never repeat), three arrangements in the cycle:
//   1: x = 3, options 6 13 5 4, right A
//   2: x = 9, options 11 8 19 18, right D
//   3: x = 6, options 7 16 12 8, right C
const std::vector<double> kDraws = {0.0, 0.0,  0.0,  0.2, 0.99, 0.99, 0.99, 0.99,
                                    0.5, 0.2,  0.5,  0.5, 0.2,  0.99, 0.0};

const Lines kFirstShown = {"  1. What is 3 doubled?", "", "  A. 6", "  B. 13", "  C. 5", "  D. 4", "",
                           "ACCEPT:  A"};

struct TestRun : testing::WriterFixture {
  explicit TestRun(const std::vector<double>& draws = kDraws) {
    program.task_code = TaskCode::TestFile;
    program.menu_text = MenuText(MenuLines());
    for (double draw : draws) random.Queue(draw);
    folder.WriteLines("DATA.QST", kDataFile);
    // The data file, style S, first number 1, T.TXT, four options, file
    // sequence, manual selection: the browse asks at reply 8.
    Replies({"DATA.QST", "", "S", "", "T.TXT", "4", "", ""});
  }
  TestRun& Key(const std::string& key) {
    keys.Key(key);
    ++keys_queued;
    return *this;
  }
  bool Run() {
    try {
      RunSelectAndFormat(program);
    } catch (const ScriptExhausted&) {
      return false;
    }
    return true;
  }
  // The item display from the presented number to "ACCEPT:".
  static Lines Shown(const Screen& screen) {
    Lines rows;
    for (int row = 5; row <= 24; ++row) {
      rows.push_back(RowOf(screen, row));
      if (rows.back().starts_with("ACCEPT:")) break;
    }
    return rows;
  }
  static bool HasRow(const Screen& screen, const std::string& text) {
    for (int row = 1; row <= 24; ++row) {
      if (RowOf(screen, row) == text) return true;
    }
    return false;
  }
};

std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// "I" and "D" at the accept prompt, each left with Esc, draw the browse
// again in the arrangement it showed, and "S" writes that arrangement.
TEST(TestArrangement, TheItemEditAndTheDataEditKeepTheArrangementShown) {
  TestRun run;
  run.Replies({"S", "I"});
  run.Key(keys::kEscape).Reply("D");
  run.Key(keys::kEscape).Replies({"S", "M", "N"});
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(run.keys.KeysLeft(), 0u);

  EXPECT_EQ(TestRun::Shown(run.AtReply(8)), kFirstShown);
  const std::string formatted = "  1. What is 3 doubled?  A) 6  B) 13  C) 5  D) 4";
  EXPECT_TRUE(TestRun::HasRow(run.AtReply(9), formatted));
  for (const std::size_t reply : {10u, 11u}) {
    SCOPED_TRACE(reply == 10 ? "after the item edit" : "after the data edit");
    EXPECT_EQ(TestRun::Shown(run.AtReply(reply)), kFirstShown);
    EXPECT_TRUE(TestRun::HasRow(run.AtReply(reply), formatted));
  }
  EXPECT_EQ(run.folder.Read("T.TXT"), formatted + "\r\n\r\n 1  A\r\n");
  EXPECT_EQ(run.folder.Read("DATA.QST"), Joined(kDataFile));
}

// A jiggle draws the options again, at the count it names (the same count
// for "J"); the test holds the arrangement the jiggle showed, not a draw of
// its own.
TEST(TestArrangement, AJiggleDrawsAgainAndTheTestHoldsWhatItShowed) {
  struct Case {
    std::string jiggle;
    std::vector<double> draws;
    Lines shown;
    std::string test;
  };
  const Case cases[] = {
      {"J", kDraws,
       {"  1. What is 9 doubled?", "", "  A. 11", "  B. 8", "  C. 19", "  D. 18", "", "ACCEPT:  D"},
       "  1. What is 9 doubled?  A) 11  B) 8  C) 19  D) 18\r\n\r\n 1  D\r\n"},
      // The first arrangement, then four draws at three options: x = 6,
      // the right answer at place 2, W2 and W4.
      {"3", {0.0, 0.0, 0.0, 0.2, 0.99, 0.5, 0.5, 0.2, 0.99},
       {"  1. What is 6 doubled?", "", "  A. 16", "  B. 12", "  C. 8", "", "ACCEPT:  B"},
       "  1. What is 6 doubled?  A) 16  B) 12  C) 8\r\n\r\n 1  B\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jiggle);
    TestRun run(c.draws);
    run.Replies({c.jiggle, "S", "S", "M", "N"});
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(run.keys.KeysLeft(), 0u);
    EXPECT_EQ(TestRun::Shown(run.AtReply(8)), kFirstShown);
    EXPECT_EQ(TestRun::Shown(run.AtReply(9)), c.shown);
    EXPECT_EQ(run.folder.Read("T.TXT"), c.test);
  }
}

// At the browse: a data edit left with Esc keeps the arrangement; one that
// changes the item draws the edited item anew. An erase mark at the accept
// prompt shows the item again as it was, with the mark.
TEST(TestArrangement, OnlyAnEditThatChangesTheItemDrawsItAgain) {
  TestRun kept;
  kept.Reply("D");
  kept.Key(keys::kEscape).Replies({"S", "S", "M", "N"});
  ASSERT_TRUE(kept.Run());
  EXPECT_EQ(kept.keys.KeysLeft(), 0u);
  EXPECT_EQ(TestRun::Shown(kept.AtReply(9)), kFirstShown);
  EXPECT_EQ(kept.folder.Read("T.TXT"),
            "  1. What is 3 doubled?  A) 6  B) 13  C) 5  D) 4\r\n\r\n 1  A\r\n");

  TestRun edited;
  edited.Reply("D");
  edited.keys.Type("Now ");
  edited.keys_queued += 4;
  // Enter stops at the empty R2, goes on to W4 and asks to finish; Enter.
  edited.Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEnter).Replies({"S", "S", "Y", "M", "N"});
  ASSERT_TRUE(edited.Run());
  EXPECT_EQ(edited.keys.KeysLeft(), 0u);
  const Lines redrawn = {"  1. Now What is 9 doubled?", "", "  A. 11", "  B. 8", "  C. 19", "  D. 18",
                         "", "ACCEPT:  D"};
  EXPECT_EQ(TestRun::Shown(edited.AtReply(9)), redrawn);
  // The editor's own blank after the stem is not the arrangement's to judge.
  const std::string test = edited.folder.Read("T.TXT");
  EXPECT_TRUE(test.starts_with("  1. Now What is 9 doubled? ")) << test;
  EXPECT_TRUE(test.ends_with(" A) 11  B) 8  C) 19  D) 18\r\n\r\n 1  D\r\n")) << test;

  TestRun erased;
  erased.Replies({"S", "ER", "E", "N", "M"});
  ASSERT_TRUE(erased.Run());
  EXPECT_EQ(erased.keys.KeysLeft(), 0u);
  Lines marked = kFirstShown;
  marked[0] = "  1. ERASE: What is 3 doubled?";
  EXPECT_EQ(TestRun::Shown(erased.AtReply(10)), marked);
}

}  // namespace
}  // namespace kv
