// The laid-out pages as a PDF, set in a monospaced font that fontconfig
// finds (DejaVu Sans Mono, which has the code page 437 drawing characters,
// Greek and Cyrillic; characters it lacks, CJK among them, come from
// whatever font has them). Every document's pages follow each other in
// one PDF.
#pragma once

#include <string>
#include <vector>

#include "print/page_layout.h"
#include "print/paper.h"

namespace kv {

// True when this build writes PDF.
bool PdfAvailable();

// The PDF's bytes; "" when this build writes no PDF. `title` goes into
// the PDF's own title.
std::string PagesAsPdf(const std::vector<PagedDocument>& documents, Paper paper,
                       const std::string& title);

}  // namespace kv
