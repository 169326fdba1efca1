// The key-term menu: how to type an answer as key terms.
#pragma once

#include <string>

namespace kv {

struct ReviewProgram;

// ShowKeyTermHelp: the key-term menu; returns the new reply ("" for none).
std::string ShowKeyTermHelp(const ReviewProgram& program);

}  // namespace kv
