#include "support/screen_rows.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "console/screen.h"

namespace kv {
namespace {

using testing::ExpectRows;
using testing::TrimmedRow;

Screen Shown() {
  Screen screen;
  screen.MoveCursor(3, 1);
  screen.Write("  first");
  screen.MoveCursor(4, 5);
  screen.Write("second   ");
  screen.MoveCursor(6, 1);
  screen.Write(std::string(79, '\xC4'));
  return screen;
}

TEST(TrimmedRow, CutsOnlyTheBlanksAtTheEnd) {
  const Screen screen = Shown();
  EXPECT_EQ(TrimmedRow(screen, 3), "  first");
  EXPECT_EQ(TrimmedRow(screen, 4), "    second");
  EXPECT_EQ(TrimmedRow(screen, 5), "");
}

TEST(ExpectRows, WholeRowsMatchWhateverBlanksFollowThem) {
  const Screen screen = Shown();
  ExpectRows(screen, 3, {"  first", "    second", "", testing::GlyphRun(79, '\xC4') + " "});
  ExpectRows(screen, 5, {std::string(80, ' ')});
  ExpectRows(screen, 25, {});
}

TEST(ExpectRows, AMismatchNamesTheRowAndShowsTheScreen) {
  const Screen screen = Shown();
  // A row cut short, a row moved by one column.
  EXPECT_NONFATAL_FAILURE(ExpectRows(screen, 3, {"  firs"}), "row 3:");
  EXPECT_NONFATAL_FAILURE(ExpectRows(screen, 3, {"  first", "   second"}), "shown    \"    second\"");
  // The dump shows code page 437 as its glyphs: the rule of row 6 as U+2500.
  EXPECT_NONFATAL_FAILURE(ExpectRows(screen, 3, {"first"}), " 6|\xE2\x94\x80\xE2\x94\x80");
  // A row off the screen.
  EXPECT_NONFATAL_FAILURE(ExpectRows(screen, 25, {"", "below"}), "row 26 is off the screen");
}

}  // namespace
}  // namespace kv
