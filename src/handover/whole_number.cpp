/*
 * Turns text into an int, and accepts it only when the conversion consumes every character without
 * error.
 */
#include "handover/whole_number.h"

#include <charconv>

namespace kv {

std::optional<int> ParseNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace kv
