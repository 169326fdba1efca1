// Fuzzes the GIFT reader: whatever the bytes, the bank read is well formed,
// and what the GIFT writer makes of its items reads back without a problem
// and without more items.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exchange/gift_reader.h"
#include "exchange/gift_writer.h"
#include "exchange_checks.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ReadBank bank = ReadGift(std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::CheckReadBank(bank);
  if (bank.items.empty()) return 0;
  const GiftWritten written = WriteGift({bank.title, "", ""}, "FUZZ.QST", bank.items);
  const ReadBank again = ReadGift(written.text);
  fuzz::CheckReadBank(again);
  if (again.problem) fuzz::Finding("written GIFT that reads back refused: " + again.problem->message);
  if (again.items.size() > bank.items.size()) fuzz::Finding("written GIFT that reads back with more items");
  return 0;
}
