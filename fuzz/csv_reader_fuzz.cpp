// Fuzzes the CSV reader: whatever the bytes, the bank read is well formed,
// and its items written as CSV read back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exchange/csv_reader.h"
#include "exchange/csv_writer.h"
#include "exchange_checks.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ReadBank bank = ReadCsv(std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::CheckReadBank(bank);
  if (bank.items.empty()) return 0;
  const ReadBank again = ReadCsv(WriteCsv(bank.items).text);
  if (again.problem) fuzz::Finding("written CSV that reads back refused: " + again.problem->message);
  if (again.items != bank.items) fuzz::Finding("written CSV that reads back with other items");
  return 0;
}
