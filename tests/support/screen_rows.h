// Reading whole rows of a screen in tests: one row with the blanks at its
// end cut, and a comparison of consecutive rows that shows the whole
// screen when they differ.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <source_location>
#include <sstream>
#include <string>
#include <vector>

#include "basics/cp437.h"
#include "basics/text_encoding.h"
#include "console/screen.h"
#include "basics/text_trim.h"

namespace kv::testing {

// The text of one row (UTF-8), the blanks at its end cut.
inline std::string TrimmedRow(const Screen& screen, int row) {
  return std::string(WithoutTrailingBlanks(screen.RowText(row)));
}

// A row a test expects, as UTF-8: a text that is not UTF-8 is read as code
// page 437, by the rule that tells a file's encoding, so that a test can
// name the screens' line-drawing characters by their bytes ("\xC4").
inline std::string ExpectedRow(std::string_view row) {
  return DetectEncoding(row) == TextEncoding::Cp437 ? Cp437TextToUtf8(row) : std::string(row);
}

// A run of one code page 437 glyph as the screen reads it back: the rules
// the screens draw with byte 196, say.
inline std::string GlyphRun(std::size_t count, char cp437) {
  return Cp437TextToUtf8(std::string(count, cp437));
}

// The screen as readable text for a failure message: every row numbered.
inline std::string ScreenForMessage(const Screen& screen) {
  std::ostringstream text;
  const std::vector<std::string> rows = screen.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    text << (i + 1 < 10 ? " " : "") << i + 1 << "|" << rows[i] << "\n";
  }
  return text.str();
}

// Expects rows first_row, first_row + 1, ... to show `rows` exactly, the
// blanks at the row ends aside (so a row of 80 columns compares as one of
// fewer with blanks after it). A mismatch names each differing row and
// prints the whole screen.
inline void ExpectRows(const Screen& screen, int first_row, const std::vector<std::string>& rows,
                       std::source_location where = std::source_location::current()) {
  std::ostringstream differences;
  const std::vector<std::string> shown = screen.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = first_row + static_cast<int>(i);
    const std::string expected(WithoutTrailingBlanks(ExpectedRow(rows[i])));
    if (row < 1 || row > kScreenRows) {
      differences << "  row " << row << " is off the screen (expected \"" << expected << "\")\n";
      continue;
    }
    const std::string& actual = shown[static_cast<std::size_t>(row - 1)];
    if (actual == expected) continue;
    differences << "  row " << row << ":\n"
                << "    expected \"" << expected << "\"\n"
                << "    shown    \"" << actual << "\"\n";
  }
  if (differences.str().empty()) return;
  ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
      << "rows " << first_row << " to " << first_row + static_cast<int>(rows.size()) - 1
      << " differ:\n"
      << differences.str() << "the screen:\n"
      << ScreenForMessage(screen);
}

}  // namespace kv::testing
