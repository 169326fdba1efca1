// A word of a command line as an error message shows it.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// The word in double quotes, its control codes as "?" so that the error
// stays one line.
std::string QuotedWord(std::string_view word);

}  // namespace kv
