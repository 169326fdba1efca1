// What a file holds at one moment, in a few bytes: its size and a hash of
// its bytes, to tell whether it was changed since it was read.
#pragma once

#include <cstdint>
#include <string_view>

namespace kv {

// Two stamps that differ mean the file was changed between them.
struct FileStamp {
  std::uint64_t size = 0;
  std::uint64_t content_hash = 14695981039346656037ull;  // FNV-1a, 64 bits, of no bytes
  bool operator==(const FileStamp&) const = default;
  // Takes the next bytes of the file into the stamp.
  void Add(std::string_view bytes);
};

// The stamp of these bytes.
FileStamp StampOf(std::string_view bytes);

}  // namespace kv
