// Fuzzes the reading of the catalogue QUESTFIL.MNU from its lines.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_input.h"
#include "review/catalogue/catalogue_reader.h"

using namespace kv;

// Splits the bytes with Lines and parses them whatever they hold; an exception is not caught here,
// and more than kMaxCatalogueLines lines ends the run as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Catalogue catalogue =
      ParseCatalogue(fuzz::Lines(std::string_view(reinterpret_cast<const char*>(data), size)));
  if (catalogue.lines.size() > static_cast<std::size_t>(kMaxCatalogueLines)) {
    fuzz::Finding("more than 50 catalogue lines");
  }
  return 0;
}
