// Fuzzes kv print's reading and paging: whatever the bytes, every page has
// the page's lines with the page number last, each test keeps all its
// questions and key entries, and the paged text has a form feed per page.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "print/page_layout.h"
#include "print/page_text.h"
#include "print/print_source.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses a page length, short ones included.
  PageSetup setup;
  setup.lines_per_page = 8 + data[0] % 64;
  setup.default_title = "FUZZ.TXT";
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<SourceDocument> documents = ReadDocuments(DecodePrintFile(bytes).lines);
  const std::vector<PagedDocument> paged = LayOutDocuments(documents, setup);
  if (paged.size() != documents.size()) fuzz::Finding("a document lost or added in the paging");
  std::size_t pages = 0;
  for (std::size_t d = 0; d < paged.size(); ++d) {
    if (paged[d].pages.empty()) fuzz::Finding("a document without pages");
    for (const Page& page : paged[d].pages) {
      ++pages;
      if (static_cast<int>(page.lines.size()) != setup.lines_per_page) fuzz::Finding("a page of the wrong length");
      if (page.lines.back().role != LineRole::PageNumber) fuzz::Finding("a page without its number last");
    }
    // Every question's first line and every key entry stands on some page.
    const auto shown = [&](const std::string& text) {
      for (const Page& page : paged[d].pages) {
        for (const PageLine& line : page.lines) {
          if (line.text == text) return true;
        }
      }
      return false;
    };
    for (const PrintedQuestion& question : documents[d].questions) {
      if (TextColumns(question.lines.front()) <= setup.columns && !shown(question.lines.front())) {
        fuzz::Finding("a question missing from the pages");
      }
    }
    for (const KeyEntry& entry : documents[d].key) {
      const std::string line = KeyEntryLine(entry);
      if (TextColumns(line) <= setup.columns && !shown(line)) fuzz::Finding("a key entry missing from the pages");
    }
  }
  const std::string text = PagesAsText(paged, true);
  if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\f')) != pages) {
    fuzz::Finding("the paged text's form feeds are not its pages");
  }
  return 0;
}
