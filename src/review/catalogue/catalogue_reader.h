// The catalogue QUESTFIL.MNU read into the program's catalogue.
#pragma once

#include <string>
#include <vector>

#include "review/state/catalogue.h"

namespace kv {

struct ReviewProgram;

// ReadCatalogue: reads QUESTFIL.MNU (channel 1) into the program's
// catalogue; writes the not-found notice when it is missing.
void ReadCatalogue(ReviewProgram& program);

// Parses catalogue text lines (without line ends) the way ReadCatalogue
// reads the file.
Catalogue ParseCatalogue(const std::vector<std::string>& file_lines);

}  // namespace kv
