/*
 * Tests the 25 by 80 screen model directly, with no console or backend around it. A test sets up a
 * screen, often with a view, a cursor position and colours, then writes and compares cells, rows
 * and the cursor with expected values or with a copy made beforehand. The copies matter most for
 * scrolling and clearing, where rows outside the view must stay as they were. Later tests cover
 * wide characters, which take two linked cells, and page images, which have to keep both.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basics/text_trim.h"
#include "basics/unicode_text.h"

namespace kv {
namespace {

// A screen whose every row holds its own text, so any change is visible.
Screen NumberedScreen() {
  Screen screen;
  for (int row = 1; row <= kScreenRows; ++row) {
    screen.MoveCursor(row, 1);
    // The row number serves as the colour too, so a row that moves without its colours is noticed.
    screen.SetAttribute(static_cast<std::uint8_t>(row));
    screen.Write("row " + std::to_string(row) + " text");
  }
  screen.SetAttribute(0x07);
  return screen;
}

// Pads to the full row width that RowText returns; it counts bytes, so it is meant for ASCII text.
std::string Padded(std::string text) {
  text.resize(kScreenColumns, ' ');
  return text;
}

TEST(MakeAttribute, PacksColourNumbers) {
  struct Case {
    int fg, bg;
    std::uint8_t attr;
    int fg_out, bg_out;
    bool blinks;
  };
  // A foreground of 16 or more means blinking: 23 is 16 + 7, so it packs to 0x80 + 7 = 0x87 and
  // reads back as colour 7 with the blink reported apart. With 31 on 7 all bits are set: 0x80 +
  // 0x70 + 0x0F = 0xFF.
  const Case cases[] = {
      {7, 0, 0x07, 7, 0, false},   {0, 7, 0x70, 0, 7, false},  {23, 0, 0x87, 7, 0, true},
      {15, 1, 0x1F, 15, 1, false}, {31, 7, 0xFF, 15, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fg) + " on " + std::to_string(c.bg));
    const std::uint8_t attr = MakeAttribute(c.fg, c.bg);
    EXPECT_EQ(attr, c.attr);
    EXPECT_EQ(AttributeForeground(attr), c.fg_out);
    EXPECT_EQ(AttributeBackground(attr), c.bg_out);
    EXPECT_EQ(AttributeBlinks(attr), c.blinks);
  }
}

TEST(Screen, WritesInCurrentAttributeAndMovesRight) {
  Screen screen;
  screen.MoveCursor(3, 10);
  screen.SetAttribute(MakeAttribute(23, 0));
  // The result of Write is the number of bells in the text, not of characters written, hence 0.
  EXPECT_EQ(screen.Write("Hi"), 0);
  EXPECT_EQ(screen.At(3, 10), (Cell{'H', 0x87}));
  EXPECT_EQ(screen.At(3, 11), (Cell{'i', 0x87}));
  EXPECT_EQ(screen.At(3, 12), (Cell{' ', 0x07}));
  EXPECT_EQ(screen.CursorRow(), 3);
  EXPECT_EQ(screen.CursorColumn(), 12);
}

TEST(Screen, WritingColumn80GoesAtOnceToNextRow) {
  Screen screen;
  screen.MoveCursor(7, 79);
  screen.Write("AB");
  // The cursor is on the next row as soon as column 80 is filled; it does not wait there for
  // another character.
  EXPECT_EQ(screen.CursorRow(), 8);
  EXPECT_EQ(screen.CursorColumn(), 1);
  screen.Write("C");
  EXPECT_EQ(screen.Text(7, 79, 2), "AB");
  EXPECT_EQ(screen.At(8, 1).ch, 'C');
}

TEST(Screen, CursorMovesAreClampedToTheScreen) {
  Screen screen;
  screen.MoveCursor(0, -4);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
  screen.MoveCursor(30, 99);
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 80);
}

class ViewScrolling : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = NumberedScreen();
    // Copied before the view is set, so it holds the numbered rows in their first places for the
    // comparisons after a scroll.
    before = screen;
    screen.SetView(5, 14);
    // Packs to 0x17, which none of the view's rows has (theirs are 0x05 to 0x0E), so a blank
    // filled in the current colours can be told from an old one.
    screen.SetAttribute(MakeAttribute(7, 1));
  }

  // Rows 1-4 and 15-25 as they were, rows 5-13 the old rows 6-14.
  void ExpectScrolledOnce() {
    // Row 14 is passed over here, because what the freed bottom row holds differs between callers;
    // they check it themselves. Row 5, for example, must now read "row 6 text" in colour 6.
    for (int row = 1; row <= kScreenRows; ++row) {
      SCOPED_TRACE("row " + std::to_string(row));
      if (row < 5 || row > 14) {
        for (int column = 1; column <= kScreenColumns; ++column) {
          ASSERT_EQ(screen.At(row, column), before.At(row, column));
        }
      } else if (row < 14) {
        EXPECT_EQ(screen.RowText(row), before.RowText(row + 1));
        EXPECT_EQ(screen.At(row, 1).attr, before.At(row + 1, 1).attr);
      }
    }
  }

  Screen screen;
  Screen before;
};

TEST_F(ViewScrolling, LineEndOnBottomRowScrollsOnlyTheView) {
  screen.MoveCursor(14, 30);
  screen.LineEnd();
  ExpectScrolledOnce();
  for (int column = 1; column <= kScreenColumns; ++column) {
    // The new row takes the current colours, not those of the row that moved up.
    ASSERT_EQ(screen.At(14, column), (Cell{' ', MakeAttribute(7, 1)}));
  }
  EXPECT_EQ(screen.CursorRow(), 14);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST_F(ViewScrolling, WritingPastColumn80OnBottomRowScrollsOnlyTheView) {
  screen.MoveCursor(14, 79);
  // "X" and "Y" fill columns 79 and 80, which scrolls the view at once, so "Z" starts the new
  // bottom row and leaves the cursor at column 2.
  screen.Write("XYZ");
  // The row that received "XY" has moved up to 13 with the rest of the view.
  EXPECT_EQ(screen.Text(13, 1, 13), "row 14 text  ");
  EXPECT_EQ(screen.Text(13, 79, 2), "XY");
  EXPECT_EQ(screen.RowText(14), Padded("Z"));
  EXPECT_EQ(screen.CursorRow(), 14);
  EXPECT_EQ(screen.CursorColumn(), 2);
  for (int row : {1, 4, 15, 25}) EXPECT_EQ(screen.RowText(row), before.RowText(row));
}

TEST_F(ViewScrolling, ClearViewFillsOnlyTheViewAndHomesTheCursor) {
  screen.MoveCursor(9, 40);
  screen.ClearView();
  for (int row = 1; row <= kScreenRows; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    if (row >= 5 && row <= 14) {
      EXPECT_EQ(screen.RowText(row), Padded(""));
      EXPECT_EQ(screen.At(row, 80).attr, MakeAttribute(7, 1));
    } else {
      EXPECT_EQ(screen.RowText(row), before.RowText(row));
    }
  }
  // Home is the top left of the view, not of the screen.
  EXPECT_EQ(screen.CursorRow(), 5);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST_F(ViewScrolling, WritingNeverReachesRowsOutsideTheView) {
  // Row 20 lies below the view, so the text goes to the view's last row, 14, in the same column.
  screen.MoveCursor(20, 1);
  screen.Write("inside");
  EXPECT_EQ(screen.RowText(20), before.RowText(20));
  EXPECT_EQ(screen.Text(14, 1, 6), "inside");
}

TEST(ScreenControlCodes, BellIsCountedNotWritten) {
  Screen screen;
  screen.MoveCursor(2, 1);
  // The three bells are returned as a count for the caller to sound; they take no cell, so the
  // cursor moves for "A" alone.
  EXPECT_EQ(screen.Write("\aA\a\a"), 3);
  EXPECT_EQ(screen.RowText(2), Padded("A"));
  EXPECT_EQ(screen.CursorColumn(), 2);
}

TEST(ScreenControlCodes, CursorCodesMoveWithinViewWithoutScrolling) {
  struct Case {
    const char* name;
    int row, column;
    std::string codes;
    int want_row, want_column;
  };
  // The codes stop at the edges: right at column 80 does not go on to the next row, and up or down
  // at the view's edge does not scroll. They move the cursor without touching a cell, which the
  // row comparison confirms.
  const Case cases[] = {
      {"right", 10, 40, "\x1c", 10, 41},
      {"left", 10, 40, "\x1d", 10, 39},
      {"up", 10, 40, "\x1e", 9, 40},
      {"down", 10, 40, "\x1f", 11, 40},
      {"right at column 80", 10, 80, "\x1c", 10, 80},
      {"left at column 1", 10, 1, "\x1d", 10, 1},
      {"up at view top", 5, 7, "\x1e\x1e", 5, 7},
      {"down at view bottom", 14, 7, "\x1f\x1f", 14, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen = NumberedScreen();
    screen.SetView(5, 14);
    const Screen before = screen;
    screen.MoveCursor(c.row, c.column);
    EXPECT_EQ(screen.Write(c.codes), 0);
    EXPECT_EQ(screen.CursorRow(), c.want_row);
    EXPECT_EQ(screen.CursorColumn(), c.want_column);
    for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(screen.RowText(row), before.RowText(row));
  }
}

TEST(ScreenControlCodes, OtherLowCodesAreGlyphs) {
  Screen screen;
  screen.Write(std::string("\x01\r\n\x1b", 4));
  // CR and LF are drawn like the other codes here and end no line; a line is ended with LineEnd.
  EXPECT_EQ(screen.Text(1, 1, 4), "☺♪◙←");
  EXPECT_EQ(screen.CursorColumn(), 5);
}

TEST(ScreenText, ReadsCodePageGlyphsAsUtf8AndKeepsTrailingBlanks) {
  Screen screen;
  screen.MoveCursor(4, 78);
  screen.Write("\xC4\xB3");
  EXPECT_EQ(screen.Text(4, 77, 4), " ─│ ");
  // The row still has 80 cells, 77 blanks, two glyphs and a blank, though its UTF-8 text has more
  // bytes than that.
  EXPECT_EQ(screen.RowText(4), std::string(77, ' ') + "─│ ");
  EXPECT_EQ(screen.Text(4, 79, 10), "│ ");  // cut at column 80
}

TEST(ScreenRows, CutOnlyTheBlanksAtTheRowEnds) {
  Screen screen;
  screen.MoveCursor(1, 3);
  screen.Write("lead kept");
  screen.MoveCursor(2, 1);
  screen.Write(std::string("tab\x09", 4));
  screen.MoveCursor(24, 78);
  screen.Write("\xC4\xB3");
  screen.At(25, 80) = Cell{' ', 0x70};  // a coloured blank is still a blank

  const std::vector<std::string> rows = screen.Rows();
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kScreenRows));
  // Blanks at the left are part of the layout and stay; those after the last visible character go.
  EXPECT_EQ(rows[0], "  lead kept");
  EXPECT_EQ(rows[1], "tab○");
  EXPECT_EQ(rows[2], "");
  EXPECT_EQ(rows[22], "");
  EXPECT_EQ(rows[23], std::string(77, ' ') + "─│");
  EXPECT_EQ(rows[24], "");

  std::string expected;
  for (const std::string& row : rows) expected += row + "\n";
  // The dump is the same trimmed rows with a line feed after each, the last included, so an empty
  // screen gives 25 line feeds.
  EXPECT_EQ(screen.Dump(), expected);
  EXPECT_EQ(Screen().Dump(), std::string(kScreenRows, '\n'));
}

TEST(ScreenWideCharacters, TakeTwoCellsAndNeverStraddleColumn80) {
  struct Case {
    const char* name;
    int column;
    std::string text;
    int row;                 // the row the text's first character is on
    std::string row_text;    // the trimmed text of that row
    int end_row;
    int end_column;          // the cursor after writing
  };
  // A wide character needs both its cells on one row. At 79 it fills 79 and 80 and the cursor goes
  // on to row 2; at 80 it does not fit and moves whole to row 2, ending at column 3. The combining
  // mark is left out of the row's text.
  const Case cases[] = {
      {"wide characters side by side", 1, "日本語", 1, "日本語", 1, 7},
      {"a wide character ending at 80", 79, "日", 1, std::string(78, ' ') + "日", 2, 1},
      {"a wide character at 80 goes to the next row whole", 80, "日", 2, "日", 2, 3},
      {"Greek and Cyrillic take one column", 1, "Ωμέγα Мир", 1, "Ωμέγα Мир", 1, 10},
      {"a combining mark takes no cell", 1, "e\u0301x", 1, "ex", 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.MoveCursor(1, c.column);
    screen.WriteUtf8(c.text);
    EXPECT_EQ(std::string(WithoutTrailingBlanks(screen.RowText(c.row))), c.row_text);
    EXPECT_EQ(screen.CursorRow(), c.end_row);
    EXPECT_EQ(screen.CursorColumn(), c.end_column);
  }
  Screen edge;
  edge.MoveCursor(1, 80);
  edge.WriteUtf8("日");
  // The third value is the width: 1 for an ordinary cell, 2 for the first half of a wide character
  // and 0 for its second half.
  EXPECT_EQ(edge.At(1, 80), (Cell{U' ', 0x07, 1}));  // column 80 left blank
  EXPECT_EQ(edge.At(2, 1), (Cell{U'日', 0x07, 2}));
  EXPECT_EQ(edge.At(2, 2).width, 0);
}

TEST(ScreenWideCharacters, OverwritingHalfOfOneBlanksTheOtherHalf) {
  struct Case {
    const char* name;
    int column;  // where "x" is written over "日本" at columns 1 to 4
    std::string row_text;
  };
  // Writing over either half leaves the other one without a partner, so it becomes a blank. At
  // column 2, "x" replaces the second half of the first character, column 1 turns blank and the
  // next character is untouched.
  const Case cases[] = {
      {"over the first half", 1, "x 本"},
      {"over the second half", 2, " x本"},
      {"over the next one's first half", 3, "日x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.WriteUtf8("日本");
    screen.MoveCursor(1, c.column);
    screen.Write("x");
    EXPECT_EQ(std::string(WithoutTrailingBlanks(screen.RowText(1))), c.row_text);
    // The row must still measure 80 columns; half a character left behind would change the width.
    EXPECT_EQ(TextWidth(screen.RowText(1)), kScreenColumns);
  }
  Screen wide;
  wide.Write("abcd");
  wide.MoveCursor(1, 2);
  wide.WriteUtf8("日");
  // The wide character takes the cells of "b" and "c", so "d" stays at column 4. Five bytes are
  // compared because it is three bytes long in UTF-8.
  EXPECT_EQ(wide.RowText(1).substr(0, 5), "a日d");
}

// Text is written a run of ASCII at a time; the screen must end up as if
// every character had been put on its own, wide characters and all.
TEST(ScreenWideCharacters, AsciiRunsWriteAsOneCharacterAtATime) {
  struct Case {
    const char* name;
    int row;
    int column;
    std::string text;
  };
  // From column 70, 11 characters fill row 14, 80 fill the next row and 79 remain, so this run
  // scrolls the view twice.
  const std::string long_run(170, 'r');
  // The last text is split into pieces because its letters are hex digits and would be read as
  // part of the escape before them.
  const Case cases[] = {
      {"a run ending with a wide character at 79", 1, 76, "abc日x"},
      {"a run ending with a wide character at 80", 1, 77, "abc日x"},
      {"a run filling the row up to 80, then Greek", 1, 75, "abcdefΩ"},
      {"a run from the second half of a wide character", 3, 12, "xyz"},
      {"a run ending on the first half of a wide character", 3, 5, "xyzw"},
      {"a run over whole wide characters", 3, 1, "abcdefghij"},
      {"a run wrapping past 80 onto the wide row", 2, 78, "abcdefgh"},
      {"a run past 80 on the view's bottom row scrolls", 14, 70, long_run},
      {"a run from a cursor below the view", 20, 3, "below"},
      {"runs between controls and stray bytes", 5, 1, "a\x1E" "b\x07" "c\x80" "d\x1C" "e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows of wide characters in a view to scroll, rows 1 to 14.
    Screen runs;
    for (int row = 1; row <= 4; ++row) {
      runs.MoveCursor(row, 1);
      runs.WriteUtf8("日本語日本語日本語日");
      runs.MoveCursor(row, 75);
      runs.WriteUtf8("日本");
    }
    runs.SetView(1, 14);
    runs.SetAttribute(MakeAttribute(14, 1));
    runs.MoveCursor(c.row, c.column);
    // Copied before the text is written, so both screens start with the same cells, view, colours
    // and cursor.
    Screen one_by_one = runs;
    const int bells = runs.WriteUtf8(c.text);

    int one_by_one_bells = 0;
    // Takes the text apart one decoded character at a time. Printable ASCII is put directly as a
    // code point; controls, stray bytes and other characters go through WriteUtf8 singly, so no
    // run of ASCII can form. The position advances by the decoded length, which must not be zero
    // or the loop would not end.
    for (std::size_t at = 0; at < c.text.size();) {
      const Utf8Char ch = DecodeUtf8At(c.text, at);
      if (ch.code_point >= 0x20 && ch.code_point < 0x7F) {
        one_by_one.PutCodePoint(ch.code_point);
      } else {
        one_by_one_bells += one_by_one.WriteUtf8(c.text.substr(at, ch.length));
      }
      at += ch.length;
    }
    EXPECT_EQ(runs.Dump(), one_by_one.Dump());
    EXPECT_TRUE(runs == one_by_one);  // every cell, its width and colours, and the cursor
    EXPECT_EQ(bells, one_by_one_bells);
  }
}

TEST(PageImage, IsEveryCellRowByRow) {
  Screen screen;
  screen.At(1, 1) = Cell{'a', 0x11};
  screen.At(1, 2) = Cell{'b', 0x22};
  screen.At(2, 1) = Cell{'c', 0x33};
  screen.At(25, 80) = Cell{'z', 0x44};
  screen.MoveCursor(5, 1);
  screen.WriteUtf8("日本");  // wide characters keep both their cells
  const PageImage image = screen.SavePage();
  // A cell's index is (row - 1) * 80 + column - 1: row 2, column 1 is 80, row 5, column 1 is 320,
  // and row 25, column 80 is 1999.
  EXPECT_EQ(image[0], (Cell{'a', 0x11}));
  EXPECT_EQ(image[1], (Cell{'b', 0x22}));
  EXPECT_EQ(image[80], (Cell{'c', 0x33}));
  EXPECT_EQ(image[1999], (Cell{'z', 0x44}));
  EXPECT_EQ(image[2], (Cell{' ', 0x07}));
  EXPECT_EQ(image[320], (Cell{U'日', 0x07, 2}));
  EXPECT_EQ(image[321].width, 0);

  Screen other;
  // Restored into a new screen, so the contents can come from the image alone; saving again must
  // give the same image, widths included.
  other.RestorePage(image);
  EXPECT_EQ(other.SavePage(), image);
  EXPECT_EQ(other.At(25, 80), (Cell{'z', 0x44}));
  EXPECT_EQ(other.Text(5, 1, 4), "日本");
}

}  // namespace
}  // namespace kv
