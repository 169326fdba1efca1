/*
 * Turns parsed documents into pages of a fixed number of lines. LayOutDocuments picks a block
 * builder by the document's kind, and the builder cuts long lines and groups what belongs together
 * into blocks. FillBodies then packs the blocks into page bodies, and LayOutDocuments wraps each
 * body in title, rule, padding and page number. Cutting comes before packing because the fit is
 * judged in lines as printed. The header, footer and form constants must match the lines that
 * LayOutDocuments adds around a body.
 */
#include "print/page_layout.h"

#include <algorithm>
#include <cstdint>

namespace kv {
namespace {

constexpr int kHeaderLines = 3;  // the title, a rule, an empty line
constexpr int kFooterLines = 2;  // an empty line, the page number
constexpr int kFormLines = 2;    // the name and date line, an empty line
// Puts continuation lines under the answer text of a one-letter entry: 5 columns of number, 2
// blanks, the letter, 2 blanks.
constexpr std::size_t kKeyIndent = 10;

// A run of lines laid out together.
struct Block {
  std::vector<PageLine> lines;
  bool keep = false;      // kept on one page when it fits on one
  bool new_page = false;  // starts a page
  bool spacer = false;    // an empty line between blocks: dropped at a page's top
};

// The code point at `i` of a UTF-8 text, and moves `i` past it.
char32_t NextCodePoint(const std::string& text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // A sequence cut off by the end of the text is taken as a single byte, so no read passes the end
  // and `i` still moves on.
  if (i + static_cast<std::size_t>(length) > text.size()) length = 1;
  // The mask drops the length bits of the lead byte. For C3 A9 it leaves 3, and the loop makes (3
  // << 6) | 0x29 = 0xE9.
  char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
  for (int k = 1; k < length; ++k) code = (code << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
  i += static_cast<std::size_t>(length);
  return code;
}

// Marks of width 0 never push a line over its limit, so CutToColumns leaves them with the
// character before them.
int CodePointColumns(char32_t c) {
  if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) || (c >= 0xFE20 && c <= 0xFE2F)) return 0;
  const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
                    (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
                    (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
                    (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                    (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                    (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
  return wide ? 2 : 1;
}

// A line cut into pieces of at most `columns` columns; `indent` blanks
// stand before every piece after the first.
std::vector<std::string> CutToColumns(const std::string& line, int columns, std::size_t indent = 0) {
  std::vector<std::string> pieces;
  std::string piece;
  int used = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    const std::size_t start = i;
    const int width = CodePointColumns(NextCodePoint(line, i));
    // A wide character is not split: at 79 of 80 columns used, one of width 2 moves to the next
    // piece. The check for an empty piece lets a character wider than the whole line through
    // instead of putting an empty piece first.
    if (used + width > columns && !piece.empty()) {
      pieces.push_back(piece);
      piece = std::string(indent, ' ');
      used = static_cast<int>(indent);
    }
    piece.append(line, start, i - start);
    used += width;
  }
  // Pushed even when empty, so an empty line still takes up a line on the page and callers can
  // rely on at least one piece.
  pieces.push_back(piece);
  return pieces;
}

// Each source line may become several page lines: 170 narrow characters at 80 columns count as
// three when FillBodies measures the block.
Block LinesBlock(const std::vector<std::string>& lines, int columns, bool keep,
                 LineRole role = LineRole::Body) {
  Block block;
  block.keep = keep;
  for (const std::string& line : lines) {
    if (line == "\f") continue;  // a form feed inside a kept block: the block decides the page
    for (std::string& piece : CutToColumns(line, columns)) block.lines.push_back({std::move(piece), role});
  }
  return block;
}

Block Spacer() {
  Block block;
  block.spacer = true;
  block.lines.push_back({});
  return block;
}

// Each question is a kept block followed by a spacer, while key entries follow each other without
// one. The key's heading sits in the first entry's block, so the two move together.
std::vector<Block> TestBlocks(const SourceDocument& test, int columns) {
  std::vector<Block> blocks;
  for (const PrintedQuestion& question : test.questions) {
    blocks.push_back(LinesBlock(question.lines, columns, true));
    blocks.push_back(Spacer());
  }
  for (std::size_t k = 0; k < test.key.size(); ++k) {
    Block entry;
    entry.keep = true;
    if (k == 0) {
      entry.new_page = true;
      entry.lines.push_back({kAnswerKeyHeading, LineRole::Heading});
      entry.lines.push_back({});
    }
    for (std::string& piece : CutToColumns(KeyEntryLine(test.key[k]), columns, kKeyIndent)) {
      entry.lines.push_back({std::move(piece), LineRole::Body});
    }
    blocks.push_back(std::move(entry));
  }
  return blocks;
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// Each line is its own block, so text can break anywhere. A form feed only marks the next line, so
// several in a row make one break and one at the end adds no page.
std::vector<Block> TextBlocks(const SourceDocument& text, int columns) {
  std::vector<Block> blocks;
  bool break_next = false;
  for (const std::string& line : text.lines) {
    if (line == "\f") {
      break_next = true;
      continue;
    }
    Block block = LinesBlock({line}, columns, false);
    block.new_page = break_next;
    break_next = false;
    blocks.push_back(std::move(block));
  }
  return blocks;
}

std::vector<Block> ListingBlocks(const SourceDocument& listing, int columns) {
  std::vector<Block> blocks;
  blocks.push_back(LinesBlock(listing.heading, columns, true));
  for (const std::vector<std::string>& item : listing.items) {
    std::vector<std::string> lines = item;
    // The item's closing blank line becomes a spacer, so it neither counts when the item is fitted
    // nor shows at the top of a page.
    const bool spaced = !lines.empty() && IsBlank(lines.back());
    if (spaced) lines.pop_back();
    blocks.push_back(LinesBlock(lines, columns, true));
    if (spaced) blocks.push_back(Spacer());
  }
  // What follows the items (the closing rule and footer, and any text
  // printed after it) keeps its own page breaks.
  if (std::find(listing.lines.begin(), listing.lines.end(), "\f") == listing.lines.end()) {
    if (!listing.lines.empty()) blocks.push_back(LinesBlock(listing.lines, columns, true));
    return blocks;
  }
  // TextBlocks is used here because LinesBlock would drop the form feeds.
  SourceDocument closing;
  closing.lines = listing.lines;
  for (Block& block : TextBlocks(closing, columns)) blocks.push_back(std::move(block));
  return blocks;
}

// The blocks laid on page bodies: a kept block that does not fit on what is
// left of a page starts the next one; a longer one than a page runs on.
std::vector<std::vector<PageLine>> FillBodies(const std::vector<Block>& blocks,
                                              const auto& capacity_of) {
  // Starting with one body gives even an empty document a page.
  std::vector<std::vector<PageLine>> bodies(1);
  const auto room = [&] {
    return capacity_of(bodies.size() - 1) - static_cast<int>(bodies.back().size());
  };
  const auto next_page = [&] { bodies.emplace_back(); };
  for (const Block& block : blocks) {
    const int size = static_cast<int>(block.lines.size());
    // A break on a body that is still empty is ignored, which avoids a blank page.
    if (block.new_page && !bodies.back().empty()) next_page();
    if (block.spacer) {
      if (!bodies.back().empty() && room() >= size) {
        bodies.back().insert(bodies.back().end(), block.lines.begin(), block.lines.end());
      }
      continue;
    }
    // `bodies.size()` is the index of the next page, whose capacity may differ. With 62 lines a
    // test's first body holds 55 and later ones 57, so a 56-line question goes to page two. A
    // block too long for that page starts right where it is.
    if (block.keep && size > room() && size <= capacity_of(bodies.size())) next_page();
    for (const PageLine& line : block.lines) {
      // A page is opened only when a line is waiting for it, so filling one exactly adds no page
      // after it.
      if (room() <= 0) next_page();
      bodies.back().push_back(line);
    }
  }
  // Empty lines at the foot of a body say nothing.
  for (std::vector<PageLine>& body : bodies) {
    while (!body.empty() && body.back().role == LineRole::Body && IsBlank(body.back().text)) body.pop_back();
  }
  // A body emptied by the trimming stays in the list and still counts as a page.
  return bodies;
}

// "Page 2 of 5" has 11 columns, so at 80 it gets (80 - 11) / 2 = 34 blanks; text wider than the
// page gets none.
std::string Centred(const std::string& text, int columns) {
  const int blanks = std::max(0, (columns - TextColumns(text)) / 2);
  return std::string(static_cast<std::size_t>(blanks), ' ') + text;
}

}  // namespace

int TextColumns(const std::string& text) {
  int columns = 0;
  std::size_t i = 0;
  while (i < text.size()) columns += CodePointColumns(NextCodePoint(text, i));
  return columns;
}

std::string KeyEntryLine(const KeyEntry& entry) {
  std::string number = std::to_string(entry.number) + ".";
  // Right-aligns the numbers so their dots line up, "7." becoming "   7.". The size check keeps
  // the unsigned subtraction from wrapping on longer numbers.
  if (number.size() < 5) number.insert(0, 5 - number.size(), ' ');
  std::string text = entry.entry;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  std::string line = number + "  " + text;
  if (!entry.answer_text.empty()) line += "  " + entry.answer_text;
  return line;
}

std::vector<PagedDocument> LayOutDocuments(const std::vector<SourceDocument>& documents,
                                           const PageSetup& setup) {
  std::vector<PagedDocument> paged;
  const int columns = setup.columns;
  // 62 lines leave 57 for the body; a very small setting still leaves one.
  const int body_lines = std::max(1, setup.lines_per_page - kHeaderLines - kFooterLines);
  for (const SourceDocument& document : documents) {
    const bool test = document.kind == DocumentKind::Test;
    std::vector<Block> blocks = test                                      ? TestBlocks(document, columns)
                                : document.kind == DocumentKind::Listing ? ListingBlocks(document, columns)
                                                                          : TextBlocks(document, columns);
    const auto capacity_of = [&](std::size_t page) {
      return page == 0 && test ? std::max(1, body_lines - kFormLines) : body_lines;
    };
    const std::vector<std::vector<PageLine>> bodies = FillBodies(blocks, capacity_of);

    PagedDocument out;
    // The title set for the whole job wins over the document's own, and the default comes last.
    // `out.title` stays whole; only the line drawn on the page is cut.
    out.title = !setup.title.empty()      ? setup.title
                : !document.title.empty() ? document.title
                                          : setup.default_title;
    const std::string title_line = CutToColumns(out.title, columns).front();
    for (std::size_t p = 0; p < bodies.size(); ++p) {
      Page page;
      page.lines.push_back({title_line, LineRole::Title});
      std::string rule;
      // The rule character takes several bytes in UTF-8, so it is appended once per column.
      for (int c = 0; c < columns; ++c) rule += "\u2500";
      page.lines.push_back({rule, LineRole::Rule});
      page.lines.push_back({});
      // These two lines are the ones `capacity_of` took off the first page of a test.
      if (p == 0 && test) {
        page.lines.push_back({kNameDateLine, LineRole::Form});
        page.lines.push_back({});
      }
      page.lines.insert(page.lines.end(), bodies[p].begin(), bodies[p].end());
      while (static_cast<int>(page.lines.size()) < setup.lines_per_page - 1) page.lines.push_back({});
      // The padding stops one line short, so the number lands on the last line, the 62nd of 62.
      // The total is known because all bodies were filled first.
      page.lines.push_back({Centred("Page " + std::to_string(p + 1) + " of " + std::to_string(bodies.size()),
                                    columns),
                            LineRole::PageNumber});
      out.pages.push_back(std::move(page));
    }
    paged.push_back(std::move(out));
  }
  return paged;
}

}  // namespace kv
