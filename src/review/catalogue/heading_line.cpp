/*
 * Prints a heading text through WrapPrint, using the shared kHeadingWrap layout.
 */
#include "review/catalogue/heading_line.h"

#include "console/wrap_print.h"

namespace kv {

void WriteHeadingLine(Console& console, std::string_view text) {
  WrapPrint(console, text, kHeadingWrap);
}

}  // namespace kv
