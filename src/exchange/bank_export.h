// kv export: a question file of this system written out as GIFT or CSV in
// UTF-8. The format is the one asked for, else the one the output name
// tells (.csv CSV, anything else GIFT). The output goes to the name given,
// else to the question file's name with .gift or .csv in the current
// folder; it never replaces a file that exists unless `force`, and it is
// written whole.
#pragma once

#include <optional>
#include <string>

#include "exchange/bank_import.h"

namespace kv {

class FileLayer;

struct ExportRequest {
  std::string source;                 // the question file
  std::optional<std::string> format;  // "gift" or "csv"
  std::optional<std::string> output;
  bool force = false;
};

ExchangeOutcome ExportBank(const ExportRequest& request, FileLayer& files);

}  // namespace kv
