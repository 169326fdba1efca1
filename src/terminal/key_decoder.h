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
};

// Decodes the first key of `input` (UTF-8 or raw bytes as the terminal
// sends them). With `timed_out` false an incomplete escape sequence or
// character gives NeedMore; with it true a lone Escape is the Escape key.
// A typed non-ASCII character is its UTF-8 text, together with the
// combining marks that came with it, in NFC (a mark typed alone is a key
// of its own); bytes that are no character are Ignored. DEL (127) is Backspace; LF and CR are Enter.
DecodedKey DecodeKey(std::string_view input, bool timed_out);

}  // namespace kv
