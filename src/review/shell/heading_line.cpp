/*
 * Writes a heading in a field 50 wide from column 26, breaking it after a blank where it can.
 * Outer blanks are dropped, no line starts with one, and an empty heading still takes a line.
 */
#include "review/shell/heading_line.h"

#include "console/console.h"

namespace kv {
namespace {

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

std::string_view Trim(std::string_view text) {
  text = TrimLeft(text);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

void WriteHeadingLine(Console& console, std::string_view text) {
  constexpr std::size_t kWidth = 50;
  constexpr int kColumn = 26;
  text = Trim(text);
  if (text.empty()) {
    console.PutLine();
    return;
  }
  while (!text.empty()) {
    if (text.size() < kWidth) {
      console.MoveCursorColumn(kColumn);
      console.PutLine(text);
      return;
    }
    // The last blank at or before position 50; without one, cut after 50.
    std::size_t piece = kWidth;
    std::size_t blank = text.substr(0, kWidth).rfind(' ');
    // The piece keeps its blank: with the last one at index 44, 45 characters are printed and the
    // rest goes to the next line.
    if (blank != std::string_view::npos) piece = blank + 1;
    console.MoveCursorColumn(kColumn);
    console.PutLine(text.substr(0, piece));
    text = TrimLeft(text.substr(piece));
  }
}

}  // namespace kv
