// Writing one heading text of a question file in a 50-column block.
#pragma once

#include <string_view>

namespace kv {

class Console;

// WriteHeadingLine: WrapPrint in the heading layout (console/wrap_print.h):
// blanks at both ends removed; an empty text just ends
// the line; otherwise pieces of at most 50 characters, broken after the
// last blank at or before position 50 (cut after 50 when there is none),
// each written at column 26 and ended.
void WriteHeadingLine(Console& console, std::string_view text);

}  // namespace kv
