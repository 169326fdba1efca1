/*
 * Runs a Console on a ScriptedBackend, which hands out queued keys and records beeps, pauses and
 * screen snapshots. The tests draw through the console and then read cells, cursor and attributes
 * back from its Screen, or the order of happenings from the backend's event list. Rows and columns
 * count from 1. Keys have to be queued before the console asks for them, because an empty script
 * throws unless polling is told otherwise.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/scripted_backend.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

// RowText gives the full width of a row, so an expected text needs its trailing blanks; a text
// longer than the row would be cut here.
std::string Padded(std::string text) {
  text.resize(kScreenColumns, ' ');
  return text;
}

class ConsoleTest : public ::testing::Test {
 protected:
  // Every row gets its own text and colours.
  void FillScreen() {
    console.SetView(1, 25);
    for (int row = 1; row <= kScreenRows; ++row) {
      console.SetColors(row % 16, row % 8);
      console.MoveCursor(row, 1);
      // At most 68 characters, short of the 80 columns, so no row runs into the next and the
      // bottom row does not scroll.
      console.PutText("line " + std::to_string(row) + " " + std::string(60, 'a' + row % 26));
    }
    console.SetColors(7, 0);
  }

  // The order of these members matters: console is built on backend, and screen is bound to what
  // console returns, so each must follow the one it needs.
  ScriptedBackend backend;
  Console console{backend};
  Screen& screen = console.GetScreen();
};

TEST_F(ConsoleTest, TabToWritesBlanksUpToTheColumn) {
  console.SetColors(0, 7);
  console.MoveCursor(3, 1);
  console.PutText(std::string(40, 'x'));
  console.MoveCursor(3, 1);
  console.TabTo(22);
  EXPECT_EQ(console.CursorRow(), 3);
  EXPECT_EQ(console.CursorColumn(), 22);
  // Tabbing overwrites what it passes: columns 1 to 21 turn blank in the current colours, 0 on 7
  // being attribute 0x70, and the x in column 22 stays.
  EXPECT_EQ(screen.Text(3, 1, 22), std::string(21, ' ') + "x");
  EXPECT_EQ(screen.At(3, 21).attr, 0x70);
}

TEST_F(ConsoleTest, TabToOwnColumnDoesNothing) {
  console.MoveCursor(3, 15);
  // Two characters from column 15 leave the cursor on 17, the very column asked for below.
  console.PutText("ab");
  const Screen before = screen;
  console.TabTo(17);
  EXPECT_EQ(screen, before);
}

TEST_F(ConsoleTest, TabToLeftOfCursorGoesToThatColumnOfNextRow) {
  FillScreen();
  console.MoveCursor(10, 30);
  console.TabTo(5);
  EXPECT_EQ(console.CursorRow(), 11);
  EXPECT_EQ(console.CursorColumn(), 5);
  EXPECT_EQ(screen.Text(11, 1, 6), "     1");  // "line 11 ..." lost its first 4 cells
  EXPECT_EQ(screen.Text(10, 1, 7), "line 10");
}

TEST_F(ConsoleTest, TabToLeftOfCursorOnBottomRowScrollsTheView) {
  FillScreen();
  console.SetView(21, 23);
  console.MoveCursor(23, 30);
  console.TabTo(8);
  EXPECT_EQ(console.CursorRow(), 23);
  EXPECT_EQ(console.CursorColumn(), 8);
  EXPECT_EQ(screen.Text(22, 1, 7), "line 23");
  EXPECT_EQ(screen.RowText(23), Padded(""));
  EXPECT_EQ(screen.Text(20, 1, 7), "line 20");
  EXPECT_EQ(screen.Text(24, 1, 7), "line 24");
}

TEST_F(ConsoleTest, PutTextSoundsOneBeepPerBell) {
  console.PutText("\aOK\a");
  EXPECT_EQ(backend.Beeps(), 2);
  EXPECT_EQ(backend.Events(), (std::vector<std::string>{"beep", "beep"}));
  // A bell takes no cell, so OK starts in column 1 although a bell comes before it.
  EXPECT_EQ(screen.RowText(1), Padded("OK"));
}

TEST_F(ConsoleTest, PutLineEndsTheLine) {
  console.MoveCursor(4, 10);
  console.PutLine("one");
  console.PutLine();
  console.PutText("three");
  EXPECT_EQ(screen.Text(4, 10, 3), "one");
  EXPECT_EQ(screen.RowText(5), Padded(""));
  EXPECT_EQ(screen.RowText(6), Padded("three"));
}

TEST_F(ConsoleTest, WrittenCellsCarryTheCurrentColours) {
  struct Case {
    int fg, bg;
    int want_fg, want_bg;
    bool blinks;
  };
  // Foreground 23 is 16 + 7: the 16 becomes the blink bit and 7 remains as the colour.
  const Case cases[] = {{0, 7, 0, 7, false}, {7, 0, 7, 0, false}, {23, 0, 7, 0, true}, {14, 1, 14, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fg) + " on " + std::to_string(c.bg));
    console.SetColors(c.fg, c.bg);
    console.MoveCursor(2, 1);
    console.PutText("Q");
    const std::uint8_t attr = screen.At(2, 1).attr;
    EXPECT_EQ(AttributeForeground(attr), c.want_fg);
    EXPECT_EQ(AttributeBackground(attr), c.want_bg);
    EXPECT_EQ(AttributeBlinks(attr), c.blinks);
  }
}

TEST_F(ConsoleTest, HiddenCursorKeepsItsShapeForWhenItIsShownAgain) {
  console.SetCursorVisible(CursorMode::Underline);
  console.SetCursorVisible(CursorMode::Hidden);
  EXPECT_FALSE(screen.CursorVisible());
  EXPECT_EQ(screen.GetCursorShape(), CursorShape::Underline);
  console.SetCursorVisible(CursorMode::Block);
  EXPECT_TRUE(screen.CursorVisible());
  EXPECT_EQ(screen.GetCursorShape(), CursorShape::Block);
}

TEST_F(ConsoleTest, PutRuleDrawsLineCharactersWithoutEndingTheLine) {
  console.MoveCursor(5, 1);
  console.PutRule();
  // The rule is one short of the row, which leaves the cursor in column 80 instead of on the next
  // row.
  EXPECT_EQ(screen.RowText(5), testing::GlyphRun(79, '\xC4') + " ");
  EXPECT_EQ(console.CursorRow(), 5);
  EXPECT_EQ(console.CursorColumn(), 80);
}

TEST_F(ConsoleTest, PutUsingWritesTheTemplateAtTheCursor) {
  console.MoveCursor(6, 5);
  const std::vector<TemplateValue> values{7.0};
  console.PutUsing("[###]", values);
  EXPECT_EQ(screen.Text(6, 5, 5), "[  7]");
  EXPECT_EQ(console.CursorColumn(), 10);
}

TEST_F(ConsoleTest, RestoreScreenAfterClearingASmallViewBringsBackEveryRow) {
  FillScreen();
  const Screen before = screen;
  console.SaveScreen();
  // The view is changed and cleared twice after the save, so the saved image has to cover the
  // whole screen and not just the view in force at the restore.
  console.SetView(21, 23);
  console.SetColors(0, 7);
  console.ClearView();
  console.PutText("report");
  console.SetView(1, 24);
  console.ClearView();
  console.SetView(21, 23);
  console.MoveCursor(22, 9);

  console.RestoreScreen();
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      ASSERT_EQ(screen.At(row, column), before.At(row, column)) << row << "," << column;
    }
  }
  // Only the cells come back. Cursor and colours stay as they were last set after the save: row
  // 22, column 9, and 0 on 7.
  EXPECT_EQ(console.CursorRow(), 22);
  EXPECT_EQ(console.CursorColumn(), 9);
  EXPECT_EQ(screen.Attribute(), 0x70);
  EXPECT_FALSE(console.HasSavedScreen());

  // The image is gone: a second restore changes nothing.
  console.ClearView();
  const Screen cleared = screen;
  console.RestoreScreen();
  EXPECT_EQ(screen, cleared);
}

TEST_F(ConsoleTest, DiscardedScreenIsNotRestored) {
  console.PutText("kept");
  console.SaveScreen();
  console.DiscardSavedScreen();
  console.ClearView();
  console.RestoreScreen();
  EXPECT_EQ(screen.RowText(1), Padded(""));
}

TEST_F(ConsoleTest, PollKeyOnCursorLeftGivesCodeZeroAndK) {
  // Without this the third poll below would throw; with it, an empty string says that no key is
  // waiting.
  backend.SetPollThrowsWhenEmpty(false);
  backend.Key(keys::kLeft).Type("a");
  const std::string key = console.PollKey();
  // The key arrives as a nul and a code. It is checked by size and character, because a nul at the
  // start of a C literal would end the comparison text at once.
  ASSERT_EQ(key.size(), 2u);
  EXPECT_EQ(key[0], '\0');
  EXPECT_EQ(key[1], 'K');
  EXPECT_EQ(console.PollKey(), "a");
  EXPECT_EQ(console.PollKey(), "");
  EXPECT_EQ(backend.KeysLeft(), 0u);
}

TEST_F(ConsoleTest, EmptyScriptThrowsInsteadOfHanging) {
  EXPECT_THROW(console.WaitKey(), ScriptExhausted);
  EXPECT_THROW(console.PollKey(), ScriptExhausted);
}

TEST_F(ConsoleTest, PausesAndKeysAreRecordedInOrder) {
  backend.Type("x");
  console.Pause(3);
  console.PutText("\a");
  console.Pause(0.5);
  EXPECT_EQ(console.WaitKey(), "x");
  EXPECT_EQ(backend.Pauses(), (std::vector<double>{3, 0.5}));
  // The x was queued first but "key" comes last: a key is logged when it is read, not when it is
  // typed.
  EXPECT_EQ(backend.Events(), (std::vector<std::string>{"pause 3", "beep", "pause 0.5", "key"}));
}

TEST_F(ConsoleTest, SnapshotsShowTheScreenAtEachKey) {
  backend.Type("ab");
  console.PutText("first");
  console.WaitKey();
  console.PutText(" second");
  console.WaitKey();
  ASSERT_EQ(backend.Snapshots().size(), 2u);
  // The picture is taken as the key is read, so the first one lacks the text written afterwards.
  EXPECT_EQ(backend.Snapshots()[0].RowText(1), Padded("first"));
  EXPECT_EQ(backend.Snapshots()[1].RowText(1), Padded("first second"));

  backend.SetKeepSnapshots(false);
  backend.Type("c");
  console.WaitKey();
  // Switching snapshots off keeps the two already taken and adds none for the third key.
  EXPECT_EQ(backend.Snapshots().size(), 2u);
}

}  // namespace
}  // namespace kv
