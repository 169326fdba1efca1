#include "console/wrap_print.h"

#include <algorithm>

#include "console/console.h"
#include "console/report_sink.h"
#include "basics/text_trim.h"
#include "basics/unicode_text.h"

namespace kv {

std::vector<std::string> WrappedLines(std::string_view text, int width) {
  const int limit = std::max(width, 1);
  std::vector<std::string> lines;
  do {
    if (TextWidth(text) < limit) {
      lines.emplace_back(text);
      break;
    }
    // The characters that fit in the width (at least one, however wide).
    std::size_t fit = FitColumns(text, limit).size();
    if (fit == 0) fit = NextCharStart(text, 0);
    const std::size_t end = LastLineBreak(text, fit);
    const std::size_t piece = end == std::string_view::npos ? fit : end;
    lines.emplace_back(text.substr(0, piece));
    text = WithoutLeadingBlanks(text.substr(piece));
  } while (!text.empty());
  return lines;
}

std::vector<std::string> WrapPrintLines(std::string_view text, WrapLayout layout) {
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
