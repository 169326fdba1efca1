/*
 * Both printing overloads take their lines from WrapPrintLines, which trims heading text and
 * leaves the cutting to WrappedLines, so screen and report differ only in the calls that place and
 * print each line.
 */
#include "console/wrap_print.h"

#include <algorithm>

#include "console/console.h"
#include "console/report_sink.h"
#include "basics/text_trim.h"

namespace kv {

std::vector<std::string> WrappedLines(std::string_view text, int width) {
  // At least 1, so `limit - 1` cannot wrap around and every pass removes something.
  const std::size_t limit = static_cast<std::size_t>(std::max(width, 1));
  std::vector<std::string> lines;
  do {
    if (text.size() < limit) {
      lines.emplace_back(text);
      break;
    }
    // At width 5, "ab cd" has its blank at index 2, giving "ab " and then "cd".
    const std::size_t blank = text.rfind(' ', limit - 1);
    const std::size_t piece = blank == std::string_view::npos ? limit : blank + 1;
    lines.emplace_back(text.substr(0, piece));
    text = WithoutLeadingBlanks(text.substr(piece));
  } while (!text.empty());
  return lines;
}

std::vector<std::string> WrapPrintLines(std::string_view text, WrapLayout layout) {
  // The column alone decides this, whatever the layout's width.
  if (layout.column == kHeadingWrap.column) text = TrimBlanks(text);
  return WrappedLines(text, layout.width);
}

void WrapPrint(Console& console, std::string_view text, WrapLayout layout) {
  for (const std::string& line : WrapPrintLines(text, layout)) {
    if (!line.empty()) console.MoveCursorColumn(layout.column);
    console.PutLine(line);
  }
}

void WrapPrint(ReportSink& sink, std::string_view text, WrapLayout layout) {
  for (const std::string& line : WrapPrintLines(text, layout)) {
    if (!line.empty()) sink.TabTo(layout.column);
    sink.PutLine(line);
  }
}

}  // namespace kv
