// Blanks at the ends of a text, as the system trims them: only the blank
// (code 32) counts, never a tab or another control code. The views point
// into the text they were given.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// The text without the blanks at both ends.
std::string_view TrimBlanks(std::string_view text);
// The text without the blanks at its start.
std::string_view WithoutLeadingBlanks(std::string_view text);
// The text without the blanks at its end.
std::string_view WithoutTrailingBlanks(std::string_view text);
// The text with the blanks at its end replaced by exactly one, the way an
// editor line is held (an empty text becomes one blank).
std::string WithOneTrailingBlank(std::string_view text);

}  // namespace kv
