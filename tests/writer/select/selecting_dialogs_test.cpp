// The number of items to take in automatic selection: only Enter takes
// them all, and a reply that is no number is asked again; the automatic
// choice of a test, remembered, is what a pooling offers next.
#include "writer/select/selecting_dialogs.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "writer/writer_fixture.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

TEST(SelectingDialogs, TheNumberOfItemsIsAskedUntilItIsANumberOrEnter) {
  struct Case {
    Lines replies;
    int taken;
  };
  const Case cases[] = {
      {{""}, 0},
      {{"3"}, 3},
      {{"  7 "}, 7},
      {{"0"}, kEndTheFile},
      {{"00"}, kEndTheFile},
      {{"D", "2"}, 2},
      {{"12abc", "-1", "1.5", "all", ""}, 0},
      {{"x", "0"}, kEndTheFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replies.front());
    testing::WriterFixture run;
    run.program.item_total = 103;
    for (const std::string& reply : c.replies) run.Reply(reply);
    EXPECT_EQ(AskTargetCount(run.program), c.taken);
    EXPECT_EQ(run.keys.KeysLeft(), 0u);
    for (std::size_t i = 1; i < c.replies.size(); ++i) {
      // Two empty lines after the reply, the notice, an empty line and
      // the question again.
      const Screen& again = run.AtReply(i);
      const int row = again.CursorRow();
      EXPECT_EQ(run.RowOf(again, row),
                std::string(12, ' ') + "Number of items or press <ENTER> for all 103 items?");
      EXPECT_EQ(run.RowOf(again, row - 1), "");
      EXPECT_EQ(run.RowOf(again, row - 2), std::string(14, ' ') + "Please enter a number.");
      EXPECT_EQ(run.RowOf(again, row - 3), "");
      EXPECT_EQ(run.RowOf(again, row - 4), "");
    }
  }

  // A count past any table takes every item.
  testing::WriterFixture run;
  run.program.item_total = 103;
  run.Reply("99999999999");
  EXPECT_GE(AskTargetCount(run.program), 103);
}

// Any reply to the presentation dialog becomes its default as typed, one
// that is neither 1 nor 2 too: the dialog comes again offering it, and it
// is offered still after BYE, until a 1 or a 2 replaces it.
TEST(SelectingDialogs, ThePresentationDefaultIsTheLastReplyAsTyped) {
  testing::WriterFixture run;
  run.Replies({"7", "bye"});
  EXPECT_FALSE(PresentationDialog(run.program).has_value());  // BYE: the task is left
  EXPECT_EQ(run.program.presentation_stray, "7");
  run.Replies({"", "2"});
  EXPECT_EQ(PresentationDialog(run.program), PresentationMode::RandomSequence);
  run.Reply("");
  EXPECT_EQ(PresentationDialog(run.program), PresentationMode::RandomSequence);
  EXPECT_EQ(run.keys.KeysLeft(), 0u);

  // The default each reply was typed over, at column 46 of the prompt.
  const char* offered[] = {"1", "7", "7", "7", "2"};
  for (std::size_t i = 0; i < std::size(offered); ++i) {
    SCOPED_TRACE(i);
    const Screen& asked = run.AtReply(i);
    EXPECT_EQ(run.RowOf(asked, asked.CursorRow()),
              std::string(25, ' ') + "Enter 1, 2, or BYE? " + offered[i]);
  }
}

// Main-menu reply 4 with automatic selection, then reply 2: its selection
// dialog offers Automatic, and "D" at the number of items (a data edit
// meant for the browse) is asked again instead of pooling the whole file.
TEST(SelectingDialogs, AStrayReplyAfterARememberedAutomaticChoiceSelectsNothing) {
  testing::WriterFixture run;
  run.InstallMenuFile();
  Lines file = {"Facts", "A. Author", "True or false"};
  for (const char* stem : {"The sun is a star.", "Ice is cold.", "Fire is hot."}) {
    const Lines item = {stem, "", "TRUE", "", "FALSE", "", "", ""};
    file.insert(file.end(), item.begin(), item.end());
  }
  run.folder.WriteLines("DATA.QST", file);
  // The test: every item, automatically, "M", and not printed.
  run.Replies({"4", "DATA.QST", "", "", "", "", "", "", "1", "", "M", "N"});
  // The pooling: the data file offered again; the defaults; "D", then 1.
  run.Replies({"2", "", "", "", "", "D", "1", "", "M"});
  run.Reply("Bye");
  ASSERT_TRUE(run.Run().has_value());
  EXPECT_EQ(run.keys.KeysLeft(), 0u);

  const Screen& selection = run.AtReply(16);
  EXPECT_EQ(run.RowOf(selection, 3), std::string(25, ' ') + "How to Select the Questions");
  EXPECT_EQ(selection.Text(selection.CursorRow(), 51, 1), "1");
  EXPECT_EQ(run.RowOf(run.AtReply(18), run.AtReply(18).CursorRow() - 2),
            std::string(14, ' ') + "Please enter a number.");
  const std::string pooled = run.folder.Read("POOLED.FIL");
  EXPECT_NE(pooled.find("\r\nThe sun is a star.\r\n"), std::string::npos);
  EXPECT_EQ(pooled.find("Ice is cold."), std::string::npos);
}

}  // namespace
}  // namespace kv
