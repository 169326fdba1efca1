// A small data file for the write program's tests: a heading, then items
// "Question n" with "Right n" and two wrong answers, laid out as the
// writing rules lay them out.
#pragma once

#include <string>
#include <vector>

namespace kv::testing {

using Lines = std::vector<std::string>;

inline const Lines kHeading = {"Animals", "A. Author 01-02-2026", "Chapter one"};

inline Lines ItemLines(int n) {
  const std::string k = std::to_string(n);
  return {"Question " + k, "", "Right " + k, "", "Wrong a", "Wrong b", "", ""};
}

// The heading and items 1..count.
inline Lines DataFile(int count) {
  Lines lines = kHeading;
  for (int n = 1; n <= count; ++n) {
    const Lines item = ItemLines(n);
    lines.insert(lines.end(), item.begin(), item.end());
  }
  return lines;
}

// The lines as the bytes of a file, each ended by `end`.
inline std::string Bytes(const Lines& lines, const char* end = "\r\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

}  // namespace kv::testing
