// The prompt of each answering style.
#pragma once

#include <string>

namespace kv {

struct ReviewProgram;

// Prints the StyleLabel and the prompt lines of the current style and
// reads the reply (Verbatim, six blanks, no question mark).
std::string AskStylePrompt(ReviewProgram& program);
// Prints the StyleLabel of the current style in the status panel.
void ShowStyleLabel(ReviewProgram& program);

}  // namespace kv
