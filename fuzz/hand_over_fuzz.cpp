// Fuzzes the hand-over block's decoding: any value decodes to a block (an
// empty one when malformed), and a block decoded, encoded and decoded
// again is the same block; a block made of fuzzed fields survives its
// encoding exactly, which is plain ASCII.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "handover/handover_block.h"
#include "handover/percent_encoding.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const HandOverBlock decoded = DecodeHandOverBlock(bytes);
  if (DecodeHandOverBlock(EncodeHandOverBlock(decoded)) != decoded) fuzz::Finding("a decoded block changed");
  if (const auto text = PercentDecode(bytes)) {
    if (PercentDecode(PercentEncode(*text)) != text) fuzz::Finding("percent text that does not survive");
  }

  fuzz::FuzzInput input(data, size);
  HandOverBlock block;
  block.launcher_line1 = input.Part();
  block.launcher_line2 = input.Part();
  block.skip_flag = input.Part();
  block.mode_word = input.Part();
  block.file_hand_over = input.Part();
  block.sound_flag = input.Part();
  block.normal_foreground = static_cast<std::int8_t>(input.Byte());
  block.normal_background = static_cast<std::int8_t>(input.Byte());
  block.printer = input.Part();
  block.return_to = input.Part();
  const std::string name(input.Part());
  block.extra[name] = input.Rest();
  const std::string encoded = EncodeHandOverBlock(block);
  for (const char c : encoded) {
    if (c <= ' ' || c >= 127) fuzz::Finding("an encoded block that is not plain ASCII");
  }
  if (DecodeHandOverBlock(encoded) != block) fuzz::Finding("a block that does not survive its encoding");
  return 0;
}
