// Laying documents out on pages: a header with the title on every page,
// "Name:" and "Date:" to fill in on a test's first page, questions and
// listing items never split across pages (unless one is longer than a
// page), the answer key on pages of its own after each test with each
// right answer's text beside its letter, and "Page 2 of 5" at the foot.
// Each document starts on a new page and numbers its own pages. Plain
// code with no printing in it: the paged text and the PDF draw the same
// pages.
#pragma once

#include <string>
#include <vector>

#include "print/print_source.h"

namespace kv {

// What a line of a page is, so the PDF can set the title and headings apart.
enum class LineRole { Title, Rule, Form, Heading, Body, PageNumber };

struct PageLine {
  std::string text;  // UTF-8
  LineRole role = LineRole::Body;
  bool operator==(const PageLine&) const = default;
};

struct Page {
  std::vector<PageLine> lines;  // exactly the page's line count, the page number last
};

struct PagedDocument {
  std::string title;
  std::vector<Page> pages;
};

struct PageSetup {
  int lines_per_page = 62;
  int columns = 80;
  std::string title;           // the title every document gets; "" to take its own
  std::string default_title;   // the title of a document without one of its own
};

inline constexpr const char* kNameDateLine =
    "Name: ________________________________________  Date: ________________";
inline constexpr const char* kAnswerKeyHeading = "Answer key";

// The columns a UTF-8 text takes: two for a wide (East Asian) character,
// none for a combining mark, one for any other.
int TextColumns(const std::string& text);

// One answer-key entry as its page shows it: the number, the entry (the
// letter or the short answer) and, for a letter, the right option's text.
std::string KeyEntryLine(const KeyEntry& entry);

// The documents laid on pages.
std::vector<PagedDocument> LayOutDocuments(const std::vector<SourceDocument>& documents,
                                           const PageSetup& setup);

}  // namespace kv
