// The catalogue QUESTFIL.MNU as the question file menu holds it.
#pragma once

#include <string>
#include <vector>

namespace kv {

inline constexpr int kMaxCatalogueLines = 50;

struct Catalogue {
  // The catalogue's lines: a name line held as its file number, three
  // blanks and the line; a description line as one blank and the line
  // without its leading blanks. At most 50, in file order.
  std::vector<std::string> lines;
  // The common path the entries are found on, or "No COMMON PATH in
  // QUESTFIL.MNU" / "No QUESTFIL.MNU".
  std::string common_path;
};

}  // namespace kv
