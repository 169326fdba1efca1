// The word BYE as a reply: it stops a review, a listing or a task, or
// leaves a program. Prompts differ in the spellings they take, so each
// caller picks the test its prompt names.
#pragma once

#include <string_view>

namespace kv {

// "BYE" in any mix of capitals and small letters ("BYE", "bye", "Bye",
// "bYE", ...), nothing around it.
bool IsBye(std::string_view reply);
// IsBye, or the single letter "B" or "b".
bool IsByeOrB(std::string_view reply);

}  // namespace kv
