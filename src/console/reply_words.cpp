/*
 * Compares whole replies against fixed words, folding case through Capitals.
 */
#include "console/reply_words.h"

#include "console/capitals.h"

namespace kv {

bool IsBye(std::string_view reply) { return Capitals(reply) == "BYE"; }

// The single letter bypasses Capitals, so both cases are listed.
bool IsByeOrB(std::string_view reply) { return IsBye(reply) || reply == "B" || reply == "b"; }

}  // namespace kv
