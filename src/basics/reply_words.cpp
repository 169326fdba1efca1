/*
 * Compares the reply's capitals with one word, and the lone letter directly.
 */
#include "basics/reply_words.h"

#include "basics/capitals.h"

namespace kv {

bool IsBye(std::string_view reply) { return Capitals(reply) == "BYE"; }

bool IsByeOrB(std::string_view reply) { return IsBye(reply) || reply == "B" || reply == "b"; }

}  // namespace kv
