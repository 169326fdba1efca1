/*
 * Joins the lines of all pages into one string, dropping the blanks at each line's end before
 * converting it to code page 437 unless UTF-8 is wanted.
 */
#include "print/page_text.h"

#include "basics/cp437.h"

namespace kv {

std::string PagesAsText(const std::vector<PagedDocument>& documents, bool utf8) {
  std::string text;
  for (const PagedDocument& document : documents) {
    for (const Page& page : document.pages) {
      for (const PageLine& line : page.lines) {
        std::string shown = line.text;
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        text += utf8 ? shown : Utf8LineToCp437(shown);
        text += "\r\n";
      }
      text += '\f';
    }
  }
  return text;
}

}  // namespace kv
