/*
 * Picks A4 or Letter from a word, a locale name or the environment, and works out how many lines
 * the chosen paper holds.
 */
#include "print/paper.h"

#include <array>
#include <cstdlib>
#include <string>

namespace kv {

std::optional<Paper> PaperFromWord(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  if (lower == "a4") return Paper::A4;
  if (lower == "letter") return Paper::Letter;
  return std::nullopt;
}

Paper PaperForLocale(std::string_view locale) {
  // The country stands between "_" and the codeset or modifier.
  const std::size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return Paper::A4;
  std::string_view country = locale.substr(underscore + 1);
  // "US.UTF-8" becomes "US"; without a codeset or modifier the search gives npos and the rest is
  // kept whole.
  country = country.substr(0, country.find_first_of(".@"));
  static constexpr std::array<std::string_view, 11> kLetterCountries = {
      "US", "CA", "MX", "CL", "CO", "CR", "GT", "PA", "PH", "PR", "VE"};
  for (const std::string_view letter : kLetterCountries) {
    if (country == letter) return Paper::Letter;
  }
  return Paper::A4;
}

Paper PaperFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, so the next name is tried.
    if (value != nullptr && *value != '\0') return PaperForLocale(value);
  }
  return Paper::A4;
}

PaperSize SizeOf(Paper paper) {
  return paper == Paper::Letter ? PaperSize{612, 792} : PaperSize{595.28, 841.89};
}

int LinesPerPage(Paper paper) {
  const PaperSize size = SizeOf(paper);
  // The cast drops a partial line: A4 gives 745.89 / 12, so 62, and Letter 696 / 12 = 58.
  return static_cast<int>((size.height - kTopMargin - kBottomMargin) / kLinePitch);
}

}  // namespace kv
