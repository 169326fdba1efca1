// Fuzzes the deck package reader: whatever the bytes (a zip, an SQLite
// collection inside it, zstd data), the reading ends with decks of well
// formed items or one problem, and never with both.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exchange/package_reader.h"
#include "exchange_checks.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const PackageBank package = ReadPackage(std::string_view(reinterpret_cast<const char*>(data), size));
  if (package.bank.problem && !package.decks.empty()) fuzz::Finding("a refused package kept decks");
  if (package.bank.problem && package.bank.problem->message.empty()) fuzz::Finding("a refusal without a message");
  ReadBank all = package.bank;
  for (const DeckItems& deck : package.decks) {
    if (deck.title.empty() || deck.items.empty()) fuzz::Finding("a deck without its name or items");
    all.items.insert(all.items.end(), deck.items.begin(), deck.items.end());
  }
  if (all.problem) all.skipped.clear();
  fuzz::CheckReadBank(all);
  return 0;
}
