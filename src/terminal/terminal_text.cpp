/*
 * String helpers that keep no state: one tests a terminal name against prefixes, one fills lines
 * greedily, one copies a string while skipping its delays.
 */
#include "terminal/terminal_text.h"

#include <algorithm>
#include <cstring>

namespace kv {

bool TerminalTakesCursorStyle(const char* term) {
  if (term == nullptr) return false;
  const std::string_view name(term);
  // Prefixes cover whole families: "vt1" refuses "vt100", while "xterm" passes.
  for (const std::string_view prefix : {"linux", "cons", "dumb", "vt1", "vt2", "vt5", "sun", "ansi"}) {
    if (name.substr(0, prefix.size()) == prefix) return false;
  }
  return !name.empty();
}

std::vector<std::string> WrapWords(std::string_view text, std::size_t width) {
  std::vector<std::string> wrapped;
  std::string line;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    std::string_view word = text.substr(0, blank);
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    while (!word.empty()) {
      // Flushing first keeps line.size() below width, so the subtraction below cannot wrap around.
      // Width must be at least 1, or a word would never shrink. With width 5, "abcdefg hi" gives
      // "abcde" and "fg hi".
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        wrapped.push_back(line);
        line.clear();
      }
      if (!line.empty()) line += ' ';
      const std::size_t take = std::min(word.size(), width - line.size());
      line += word.substr(0, take);
      word.remove_prefix(take);
      if (!word.empty()) {
        wrapped.push_back(line);
        line.clear();
      }
    }
  }
  if (!line.empty()) wrapped.push_back(line);
  return wrapped;
}

std::string WithoutPadding(const char* text) {
  std::string bytes;
  for (const char* at = text; at != nullptr && *at != '\0'; ++at) {
    // An unclosed "$<" is copied as ordinary text; "a$<5>b" becomes "ab".
    const char* end = at[0] == '$' && at[1] == '<' ? std::strchr(at, '>') : nullptr;
    if (end != nullptr) {
      at = end;
    } else {
      bytes.push_back(*at);
    }
  }
  return bytes;
}

}  // namespace kv
