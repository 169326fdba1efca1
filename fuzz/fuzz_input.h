// The pieces a harness takes from a fuzzer's input: single bytes, parts
// ended by a zero byte, lines, and the key texts of keystroke bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"

namespace kv::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  // The next byte, or 0 when none is left.
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto byte = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return byte;
  }
  // The bytes up to the next zero byte, which is used up; or all the rest.
  std::string_view Part() {
    const std::size_t end = rest_.find('\0');
    const std::string_view part = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return part;
  }
  bool AtEnd() const { return rest_.empty(); }
  std::string_view Rest() {
    const std::string_view rest = rest_;
    rest_ = {};
    return rest;
  }

 private:
  std::string_view rest_;
};

// The lines of a text split at LF, a CR before the LF dropped.
inline std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

// The key a keystroke byte stands for: LF is Enter, bytes 1 to 7 and 14
// the keys without a character, any other byte its own character (CR
// Enter, 8 Backspace, 27 Escape).
inline std::string KeyOf(unsigned char byte) {
  switch (byte) {
    case '\n': return keys::kEnter;
    case 1: return keys::kUp;
    case 2: return keys::kDown;
    case 3: return keys::kLeft;
    case 4: return keys::kRight;
    case 5: return keys::kHome;
    case 6: return keys::kEnd;
    case 7: return keys::kDelete;
    case 14: return keys::kInsert;
    default: return std::string(1, static_cast<char>(byte));
  }
}

// A folder of one run's own under TMPDIR, removed with all it holds when
// the run ends; while it stands it may be the current folder.
class ScratchFolder {
 public:
  enum class Current { Keep, Enter };
  explicit ScratchFolder(Current current = Current::Keep);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder's real path.
  const std::string& Path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }
  // Writes a file in the folder whole.
  void Write(std::string_view name, std::string_view bytes) const;

 private:
  std::string path_;
  std::string old_current_;
};

// Stops the run as a finding, naming what failed.
[[noreturn]] void Finding(const std::string& what);

}  // namespace kv::fuzz
