// kv print: a file the system wrote (a test file with its keys, a listing,
// cram notes, a report printed to a file) laid out on pages and written as
// a PDF, or handed to the printer target: a printing command gets the PDF
// (paged text in a build without PDF), a file gets paged text with form
// feeds.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "print/paper.h"

namespace kv {

struct PrintRequest {
  std::string file;                     // the file to print
  std::optional<std::string> pdf_path;  // --pdf: the PDF to write instead of printing
  std::string printer;                  // the printer target when there is no --pdf
  std::string title;                    // --title; "" for each document's own
  Paper paper = Paper::A4;
  std::chrono::milliseconds command_limit{120'000};
};

struct PrintOutcome {
  bool ok = false;
  std::string error;    // what went wrong, for the standard error
  std::string summary;  // what was printed where, for the standard output
};

PrintOutcome RunPrintJob(const PrintRequest& request);

}  // namespace kv
