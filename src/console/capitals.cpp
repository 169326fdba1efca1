/*
 * Uppercases a copy byte by byte, so the length and all other bytes stay.
 */
#include "console/capitals.h"

namespace kv {

std::string Capitals(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace kv
