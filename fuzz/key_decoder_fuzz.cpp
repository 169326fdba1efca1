// Fuzzes the decoding of terminal bytes into keys: the bytes are decoded
// key after key, as the terminal back end does, with and without the
// Escape delay run out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "terminal/key_decoder.h"
#include "fuzz_input.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const bool timed_out : {false, true}) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
      const DecodedKey decoded = DecodeKey(input, timed_out);
      if (decoded.consumed > input.size()) fuzz::Finding("more bytes used than given");
      if (decoded.status == DecodedKey::Status::NeedMore) {
        if (decoded.consumed != 0) fuzz::Finding("bytes used while waiting for more");
        if (timed_out) break;  // the rest waits for its delay
        input.remove_prefix(1);  // a later byte may complete it; go on from the next
        continue;
      }
      if (decoded.consumed == 0) fuzz::Finding("a key of no bytes");
      if (decoded.status == DecodedKey::Status::Key && decoded.key.empty()) fuzz::Finding("an empty key");
      input.remove_prefix(decoded.consumed);
    }
  }
  return 0;
}
