// Word-wrapped printing: a text cut into lines no wider than a width, each
// printed from one column, on the screen or on a report sink (a text file
// or the printer), so the same text gives the same lines everywhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

class Console;
class ReportSink;

// The width of the lines and the column they start in.
struct WrapLayout {
  int width = 70;
  int column = 7;
};

// The standing layout of the write program's texts.
inline constexpr WrapLayout kStandingWrap{70, 7};
// The layout around headings; at this column the text first loses the
// blanks at both of its ends.
inline constexpr WrapLayout kHeadingWrap{50, 26};

// The lines of `text` at `width`, counted in display columns (a wide
// character takes two). A text narrower than the width is one line.
// Otherwise the line ends with the last blank within the first `width`
// columns (so a text of exactly the width is split at its last blank), or
// before or after a wide character where that comes later (Japanese and
// Chinese break between any two characters), and
// the rest, without its leading blanks, is cut the same way until nothing
// is left. A word with no blank within the width is broken after the
// whole characters that fit in `width` columns. An empty text is one empty
// line.
std::vector<std::string> WrappedLines(std::string_view text, int width);

// The lines WrapPrint prints: WrappedLines at the layout's width, after
// removing the blanks at both ends of the text at the heading column.
std::vector<std::string> WrapPrintLines(std::string_view text, WrapLayout layout);

// Prints WrapPrintLines, each at the layout's column and ended; an empty
// line only ends the line.
void WrapPrint(Console& console, std::string_view text, WrapLayout layout = kStandingWrap);
void WrapPrint(ReportSink& sink, std::string_view text, WrapLayout layout = kStandingWrap);

}  // namespace kv
