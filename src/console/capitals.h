// Letter case as the system compares replies: only the letters a to z
// change, so code page 437 bytes above 127 stay as they are.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// The text with a to z turned into A to Z.
std::string Capitals(std::string_view text);

}  // namespace kv
