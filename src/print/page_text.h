// The laid-out pages as text for a printer that takes text or a file:
// each page's lines with CR LF, and a form feed after every page.
#pragma once

#include <string>
#include <vector>

#include "print/page_layout.h"

namespace kv {

// In code page 437 (characters without a form there take the nearest
// one), or in UTF-8 when `utf8`.
std::string PagesAsText(const std::vector<PagedDocument>& documents, bool utf8);

}  // namespace kv
