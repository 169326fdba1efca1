// Percent encoding of byte strings into plain ASCII that survives an
// environment variable or a "key=value" line: every byte outside
// A-Z a-z 0-9 . _ ~ - becomes "%" and two upper-case hex digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv {

std::string PercentEncode(std::string_view bytes);
// The bytes back, or nothing when the text holds a bad escape or a byte
// that the encoding would have escaped.
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace kv
