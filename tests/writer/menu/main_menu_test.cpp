/*
 * Checks how menu replies are mapped to choices, how the hand-over block is built for the next
 * program, and what the screen shows along the way. The first two tests call the mapping and block
 * functions directly; the others drive the whole program through a WriterFixture. There the menu
 * file is installed and the replies queued before Run, since Run consumes them. Afterwards the
 * tests read the returned target and block, the screen snapshots, or the state left in the
 * fixture's program and console.
 */
#include "writer/menu/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handover/handover_block.h"
#include "writer/writer_fixture.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using testing::WriterFixture;

// The accepted spellings are listed rather than folded by case: "DOS" and "dos" match but "Dos"
// does not, while "Bye" does and "bYE" does not. Blanks are not trimmed either, so " 1" only
// redraws.
TEST(MainMenuChoice, RepliesAreComparedExactly) {
  const std::vector<std::pair<std::string, MenuChoice>> cases = {
      {"1", MenuChoice::ItemEntry},     {"2", MenuChoice::SelectAndPool},
      {"3", MenuChoice::Printing},      {"4", MenuChoice::TestFile},
      {"5", MenuChoice::Directory},     {"DOS", MenuChoice::Directory},
      {"dos", MenuChoice::Directory},   {"Dos", MenuChoice::Redraw},
      {"6", MenuChoice::Review},        {"bye", MenuChoice::Leave},
      {"BYE", MenuChoice::Leave},       {"Bye", MenuChoice::Leave},
      {"bYE", MenuChoice::Redraw},      {"byE", MenuChoice::Redraw},
      {"7", MenuChoice::Redraw},        {"8", MenuChoice::Redraw},
      {" 1", MenuChoice::Redraw},       {"", MenuChoice::Redraw},
  };
  for (const auto& [reply, choice] : cases) {
    EXPECT_EQ(MenuChoiceFor(reply), choice) << "reply \"" << reply << "\"";
  }
}

TEST(MainMenuHandOver, TheBlockPassesThroughWithOnlyItsOwnFieldsChanged) {
  HandOverBlock block = testing::TestBlock();
  block.mode_word = "FULLGAME";
  block.sound_flag = "Y";
  block.normal_foreground = 14;
  block.normal_background = 1;
  block.printer = "|lpr";
  block.file_hand_over = "OLD.QST";
  block.extra["edition"] = "2";

  struct Case {
    std::string data_file_name;
    std::string handed_file;
  };
  // Here any mix of case counts as the leaving word, so "bYe" hands over an empty name although
  // the menu refuses that spelling. The whole name is compared: "byes.qst" passes through.
  for (const Case& c : {Case{"C:\\TESTS\\bio.qst", "C:\\TESTS\\bio.qst"}, Case{"bYe", ""},
                        Case{"BYE", ""}, Case{"", ""}, Case{"byes.qst", "byes.qst"}}) {
    // Starting from a copy and changing one field makes the comparison fail if any other field is
    // altered, including the entry in extra.
    HandOverBlock expected = block;
    expected.file_hand_over = c.handed_file;
    EXPECT_EQ(BlockForReview(block, c.data_file_name), expected) << c.data_file_name;
  }
  HandOverBlock leaving = block;
  leaving.skip_flag = "Skip";
  EXPECT_EQ(BlockForLauncher(block), leaving);
}

TEST(MainMenuScreen, TitleMenuLinesRuleAndPrompt) {
  WriterFixture f;
    f.InstallMenuFile();
  f.keys.Line("Bye");
  ASSERT_TRUE(f.Run().has_value());
  const std::vector<std::string> menu = WriterFixture::MenuLines();
  const Screen& seen = f.keys.Snapshots().front();
  EXPECT_EQ(seen.Text(2, 28, 17), "VELLICOR SOFTWARE");
  EXPECT_EQ(seen.Text(3, 30, 14), "Write and Edit");
  EXPECT_EQ(seen.RowText(5), testing::GlyphRun(80, '\xC4'));
  for (int row = 6; row <= 8; ++row) {
    const std::string& line = menu[static_cast<std::size_t>(176 + row - 6 - 1)];
    // The padding is unsigned arithmetic, so a menu line here must not exceed 47 characters; a
    // longer one would wrap to a huge count.
    EXPECT_EQ(seen.RowText(row), std::string(33, ' ') + line + std::string(80 - 33 - line.size(), ' '))
        << "row " << row;
  }
  for (int row = 9; row <= 21; ++row) {
    const std::string& line = menu[static_cast<std::size_t>(179 + row - 9 - 1)];
    EXPECT_EQ(seen.RowText(row), std::string(19, ' ') + line + std::string(80 - 19 - line.size(), ' '))
        << "row " << row;
  }
  EXPECT_EQ(seen.RowText(22), testing::GlyphRun(79, '\xC4') + " ");
  EXPECT_EQ(WriterFixture::RowOf(seen, 23), "                  Enter 1, 2, 3, 4, 5, 6, 7 or BYE ?");
  EXPECT_EQ(seen.CursorRow(), 23);
  EXPECT_EQ(seen.CursorColumn(), 54);
  EXPECT_EQ(seen.GetCursorShape(), CursorShape::Block);
}

TEST(MainMenuLeaving, ByeInItsThreeSpellingsGoesToTheLauncherWithSkip) {
  for (const std::string reply : {"bye", "BYE", "Bye"}) {
    WriterFixture f;
    f.InstallMenuFile();
    f.keys.Line(reply);
    const auto handed = f.Run();
    // Stops before the optional is dereferenced below.
    ASSERT_TRUE(handed.has_value()) << reply;
    EXPECT_EQ(handed->target, "kv");
    HandOverBlock expected = testing::TestBlock();
    expected.skip_flag = "Skip";
    EXPECT_EQ(handed->block, expected);
  }
}

TEST(MainMenuLeaving, OtherMixesOfCaseRedrawTheMenu) {
  WriterFixture f;
    f.InstallMenuFile();
  f.keys.Line("bYE").Line("byE").Line("8").Line("BYE");
  const auto handed = f.Run();
  ASSERT_TRUE(handed.has_value());
  EXPECT_EQ(handed->block.skip_flag, "Skip");
  int menus = 0;
  for (const Screen& screen : f.keys.Snapshots()) {
    // The title alone could match a screen that is not waiting at the menu prompt, so the cursor
    // column is required as well.
    if (screen.CursorColumn() == 54 && screen.Text(2, 28, 17) == "VELLICOR SOFTWARE") ++menus;
  }
  // Three refused replies each bring the menu back, and the first showing makes four.
  EXPECT_EQ(menus, 4);
}

TEST(MainMenuReview, SixHandsTheDataFileToTheReviewProgram) {
  struct Case {
    std::string data_file_name;
    std::string handed;
  };
  for (const Case& c : {Case{"BIO.QST", "BIO.QST"}, Case{"bye", ""}}) {
    WriterFixture f;
    f.InstallMenuFile();
    f.program.data_file_name = c.data_file_name;
    f.keys.Line("6");
    const auto handed = f.Run();
    ASSERT_TRUE(handed.has_value());
    EXPECT_EQ(handed->target, "kvvr");
    EXPECT_EQ(handed->block.file_hand_over, c.handed);
    // Unlike BYE, reply 6 leaves the skip flag empty.
    EXPECT_EQ(handed->block.skip_flag, "");
    EXPECT_EQ(f.console.GetScreen().Text(8, 1, 20), "  One moment please.");
  }
}

TEST(InstructionPages, EmptyOrSevenShowsThePagesInTurnAndBackToTheMenu) {
  const std::vector<std::string> menu = WriterFixture::MenuLines();
  auto line = [&menu](int k) { return menu[static_cast<std::size_t>(k - 1)]; };
  for (const std::string first : {"", "7"}) {
    WriterFixture f;
    f.InstallMenuFile();
    // The first reply opens page 1, the three empty ones leave pages 1, 2 and 3, and "Bye" answers
    // the menu that follows.
    f.keys.Line(first).Line().Line().Line().Line("Bye");
    ASSERT_TRUE(f.Run().has_value());
    // Each page: its title line at column 32, a rule, 19 lines at column 10,
    // a rule, and the prompt at column 10.
    for (const int title : {1, 22, 43}) {
      const Screen* page = f.FirstScreenWith(1, 32, line(title));
      ASSERT_NE(page, nullptr) << "page " << title;
      EXPECT_EQ(page->RowText(2), testing::GlyphRun(79, '\xC4') + " ");
      for (int k = 1; k <= 19; ++k) {
        EXPECT_EQ(page->Text(2 + k, 10, static_cast<int>(line(title + k).size())), line(title + k));
      }
      EXPECT_EQ(page->RowText(22), testing::GlyphRun(79, '\xC4') + " ");
      EXPECT_EQ(WriterFixture::RowOf(*page, 23),
                "         Enter 1 to 8 or Press <ENTER> key to continue menu?");
    }
    // After page 3 the menu comes again, and Bye leaves from it.
    EXPECT_EQ(f.keys.Snapshots().back().Text(2, 28, 17), "VELLICOR SOFTWARE");
  }
}

TEST(InstructionPages, AReplyOnAPageIsDispatchedAsAMenuReply) {
  const std::vector<std::string> menu = WriterFixture::MenuLines();
  WriterFixture f;
    f.InstallMenuFile();
  // Page 1, then "2" on page 2 starts selecting and pooling directly, whose
  // title (line 121) is tabbed from column 24 to column 23 of the next row.
  f.keys.Line().Line().Line("2");
  // The result is not checked because the run is judged by the screen and task code it leaves
  // behind.
  f.Run();
  const Screen& select = f.console.GetScreen();
  EXPECT_EQ(select.Text(3, 23, static_cast<int>(menu[120].size())), menu[120]);
  EXPECT_EQ(f.program.task_code, TaskCode::SelectAndPool);
  EXPECT_EQ(f.FirstScreenWith(1, 32, menu[42]), nullptr) << "page 3 was not shown";
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Reply 2 runs selecting and pooling even when another task ran before
// it, so the data file dialog treats a missing file as missing, never as
// a new file for item entry.
TEST(MainMenuTasks, SelectingAndPoolingAfterItemEntryIsSelectingAndPooling) {
  testing::WriterFixture f;
  f.InstallMenuFile();
  // "BYE" here ends item entry and returns to the menu, where "2" is then read; the last reply
  // answers the data file question.
  f.keys.Line("1").Line("BYE").Line("2").Line("NOSUCH.FIL");
  f.Run();
  EXPECT_EQ(f.program.task_code, TaskCode::SelectAndPool);
  EXPECT_FALSE(f.program.new_file);
  EXPECT_EQ(f.At(3, 19, 25), "NOSUCH.FIL was not found.");
}

}  // namespace
}  // namespace kv
