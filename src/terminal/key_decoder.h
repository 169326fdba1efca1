// Turns the bytes a terminal sends into the system's key texts. A pure
// parser: the Escape delay is decided by the caller (timed_out).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

struct DecodedKey {
  enum class Status { Key, NeedMore, Resize, Ignored } status = Status::NeedMore;
  std::string key;           // the key text when status is Key (see backend.h)
  std::size_t consumed = 0;  // bytes used from the input
  bool bell = false;         // an Ignored character that the bell should answer
};

// Decodes the first key of `input` (UTF-8 or raw bytes as the terminal
// sends them). With `timed_out` false an incomplete escape sequence gives
// NeedMore; with it true a lone Escape is the Escape key. Typed non-ASCII
// characters become their code page 437 byte, or the nearest letter it
// has (NearestCp437); others are Ignored with the bell. DEL (127) is
// Backspace; LF and CR are Enter.
DecodedKey DecodeKey(std::string_view input, bool timed_out);

}  // namespace kv
