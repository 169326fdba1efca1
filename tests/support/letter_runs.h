// Runs of letters of one script for the width tests: Greek letters take a
// column each, Japanese ones two, whatever their bytes.
#pragma once

#include <cstddef>
#include <string>

namespace kv::testing {

// `count` letters of a script, cycling through `letters` (whole UTF-8
// characters of `bytes` bytes each).
inline std::string LetterRun(const std::string& letters, std::size_t bytes, int count) {
  std::string text;
  const std::size_t n = letters.size() / bytes;
  for (int i = 0; i < count; ++i) text += letters.substr(static_cast<std::size_t>(i) % n * bytes, bytes);
  return text;
}
inline std::string Greek(int count) { return LetterRun("αβγδεζηθικλμ", 2, count); }     // one column each
inline std::string Japanese(int count) { return LetterRun("日本語の文字", 3, count); }  // two columns each
inline std::string Letters(int count) { return LetterRun("abcdefghijklmnopqrstuvwxyz", 1, count); }

}  // namespace kv::testing
