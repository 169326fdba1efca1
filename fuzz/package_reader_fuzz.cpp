// Fuzzes the deck package reader: whatever the bytes (a zip, an SQLite
// collection inside it, zstd data), the reading ends with decks of well
// formed items or one problem, and never with both; and the temporary
// folder it unpacks the collection into is gone when it ends.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "exchange/package_reader.h"
#include "exchange_checks.h"

using namespace kv;

namespace {

// TMPDIR for the reader: a folder of the harness's own, removed at exit,
// so that anything a reading leaves there is seen. Held on the heap, so
// that it outlives the other statics to the exit handler.
const std::string& TemporaryFolder() {
  static const std::string* const folder = [] {
    auto* pattern = new std::string((std::filesystem::temp_directory_path() / "kv-fuzz-XXXXXX").string());
    if (::mkdtemp(pattern->data()) == nullptr) fuzz::Finding("no temporary folder for the harness");
    ::setenv("TMPDIR", pattern->c_str(), 1);
    return pattern;
  }();
  static const int removed_at_exit = std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(*folder, ignored);
  });
  static_cast<void>(removed_at_exit);
  return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = TemporaryFolder();
  const PackageBank package = ReadPackage(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!std::filesystem::is_empty(folder)) fuzz::Finding("the reading left its temporary folder behind");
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
