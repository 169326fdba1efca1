// A whole number read from text, as the colours "FG,BG" are read wherever
// they are given: in the hand-over block, on the launcher's command line
// and in its menu. It lives with the hand-over because the hand-over stands
// on nothing else, and the launcher reads the same pair the block carries.
#pragma once

#include <optional>
#include <string_view>

namespace kv {

// A whole number, "-" allowed in front, nothing before or after it: none
// for an empty text, blanks, a "+", other characters or an int overflow.
std::optional<int> ParseNumber(std::string_view text);

}  // namespace kv
