/*
 * Lays out tests, listings and plain text on numbered pages and checks both the pages and the
 * bytes made from them. Most input is built in memory, decoded by DecodePrintFile, split by
 * ReadDocuments and then given to LayOutDocuments; PagesAsText turns the result into what a
 * printer gets. ExpectPagingRules holds the source documents against their pages, so it needs both
 * in the same order. The tests share builders but no state, and can run in any order.
 */
#include "print/page_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/page_text.h"
#include "print/paper.h"
#include "printed_tests.h"

namespace kv {
namespace {

// Spells out a listing by hand: heading, title, rule, items, closing rule and footer. Each item is
// five lines: its number, the question, the right answers, the wrong answer and an empty line. The
// title "Cells" is what the paging test looks for at the top of the pages, so the two must change
// together.
std::string ListingOf(int items) {
  std::string text =
      "     File Name:          BIOLOGY.QST  as  CONDENSED DATA FILE\r\n"
      "                         01-01-2027   10:00:00\r\n\r\n"
      "     Title:          Cells\r\n\r\n" + std::string(79, '-') + "\r\n\r\n";
  for (int i = 1; i <= items; ++i) {
    const std::string n = std::to_string(i);
    text += " " + n + " \r\nQ1>   Question " + n + "\r\nR1>   Right " + n + "   R2> also " + n +
            "\r\nW1>   Wrong " + n + "\r\n\r\n";
  }
  return text + std::string(79, '-') + "\r\n       (Ann Author, Hill School)\r\n\r\n\r\n\r\n";
}

// Numbers the questions from `first` and starts the answer key at the same number: LongTest(12,
// 30, 5) asks questions 5 to 16. Each call returns a complete test with its key, so joining two
// results gives a file of two documents.
std::string LongTest(int questions, int words, int first = 1) {
  std::vector<QuestionToPrint> asked;
  for (int n = first; n < first + questions; ++n) asked.push_back(LongQuestion(n, words));
  return WrittenTest(asked, first);
}

// Stops at the end of the page, so a block that runs over the page's end comes back shorter than
// asked for; the comparison then fails instead of reading past the vector.
std::vector<std::string> Texts(const std::vector<PageLine>& lines, std::size_t from, std::size_t to) {
  std::vector<std::string> texts;
  for (std::size_t i = from; i < to && i < lines.size(); ++i) texts.push_back(lines[i].text);
  return texts;
}

// The rules every laid-out document keeps: each page has the page's lines
// with the title first and "Page i of N" last; a test's first page alone
// has the name and date line; a question and a listing item stand whole
// on one page; the answer key starts a page that holds no question.
void ExpectPagingRules(const SourceDocument& source, const PagedDocument& paged, int lines_per_page,
                       const std::string& title) {
  const std::size_t total = paged.pages.size();
  for (std::size_t p = 0; p < total; ++p) {
    const std::vector<PageLine>& lines = paged.pages[p].lines;
    // Must come before the lines are indexed: on a wrong count the assertion leaves this function,
    // so front(), back() and lines[3] are not reached on a page that is too short.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(lines_per_page)) << "page " << p + 1;
    EXPECT_EQ(lines.front().text, title);
    EXPECT_EQ(lines.back().role, LineRole::PageNumber);
    EXPECT_NE(lines.back().text.find("Page " + std::to_string(p + 1) + " of " + std::to_string(total)),
              std::string::npos)
        << lines.back().text;
    const bool form = lines[3].role == LineRole::Form;
    EXPECT_EQ(form, source.kind == DocumentKind::Test && p == 0) << "page " << p + 1;
  }
  // Where a block's first line stands, the rest follow on the same page.
  const auto expect_whole = [&](const std::vector<std::string>& block) {
    // Counts the places where the block's first line stands. The count must end at 1, which
    // catches a block left out as well as one printed twice; this needs first lines that differ
    // within a document, which the numbers in them provide.
    int found = 0;
    for (const Page& page : paged.pages) {
      for (std::size_t i = 0; i < page.lines.size(); ++i) {
        if (page.lines[i].text != block.front()) continue;
        ++found;
        // One longer than a page body starts a body and runs on.
        if (block.size() > static_cast<std::size_t>(lines_per_page - 5)) {
          // Index 3 is the first line below the page's head. On a test's first page the name and
          // date line stands there, and the questions begin at index 5.
          EXPECT_TRUE(i == 3 || i == 5) << "a long block starts a page: " << block.front();
          continue;
        }
        EXPECT_EQ(Texts(page.lines, i, i + block.size()), block) << "split: " << block.front();
      }
    }
    EXPECT_EQ(found, 1) << block.front();
  };
  for (const PrintedQuestion& question : source.questions) expect_whole(question.lines);
  for (const std::vector<std::string>& item : source.items) {
    // The item must have at least two lines here: one is taken off, and expect_whole reads the
    // front of what is left.
    expect_whole(std::vector<std::string>(item.begin(), item.end() - 1));  // less its empty line
  }
  if (source.kind == DocumentKind::Test) {
    // The page count stands for "not found", since page indexes end at total - 1. Taking the
    // minimum keeps the first page with the heading if later pages have it too.
    std::size_t key_page = total;
    for (std::size_t p = 0; p < total; ++p) {
      if (paged.pages[p].lines[3].text == kAnswerKeyHeading) key_page = std::min(key_page, p);
    }
    ASSERT_LT(key_page, total) << "no answer key page";
    for (std::size_t p = key_page; p < total; ++p) {
      // The key's own numbered lines, such as "   9.  B  Paris", are read here as well, so
      // QuestionNumberAt must give 0 for them and not take them for questions.
      for (const PageLine& line : paged.pages[p].lines) EXPECT_EQ(QuestionNumberAt(line.text), 0) << line.text;
    }
  }
}

TEST(LayOutDocuments, KeepsThePagingRulesForTestsListingsAndPaper) {
  struct Case {
    const char* name;
    std::string file;
    Paper paper;
    std::size_t documents;
    std::size_t least_pages;  // of the first document
  };
  // In the last case the stem's 1200 words come to about 9,700 characters, more than 120 lines of
  // 80 columns. It is there for the branch of expect_whole that lets a long block run on.
  const std::vector<Case> cases = {
      {"30 questions with long stems", LongTest(30, 40), Paper::A4, 1, 4},
      {"the same on Letter", LongTest(30, 40), Paper::Letter, 1, 4},
      {"two tests in one file", LongTest(3, 5) + LongTest(12, 30, 5), Paper::A4, 2, 2},
      {"a listing of 200 items", ListingOf(200), Paper::A4, 1, 15},
      {"a question longer than a page", LongTest(1, 1200) + LongTest(2, 3), Paper::A4, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<SourceDocument> sources = ReadDocuments(DecodePrintFile(c.file).lines);
    PageSetup setup;
    setup.lines_per_page = LinesPerPage(c.paper);
    setup.default_title = "KVTEST.FIL";
    const std::vector<PagedDocument> paged = LayOutDocuments(sources, setup);
    // Both counts are asserted before the loop, which uses one index for the sources and their
    // pages.
    ASSERT_EQ(paged.size(), c.documents);
    ASSERT_EQ(sources.size(), c.documents);
    EXPECT_GE(paged[0].pages.size(), c.least_pages);
    for (std::size_t d = 0; d < paged.size(); ++d) {
      // A listing brings its own title. A test has none, and setup.title is left empty, so the
      // default title heads its pages.
      const std::string title = sources[d].kind == DocumentKind::Listing ? "Cells" : "KVTEST.FIL";
      ExpectPagingRules(sources[d], paged[d], setup.lines_per_page, title);
    }
  }
}

TEST(LayOutDocuments, PutsEachRightAnswerTextBesideItsLetterInTheKey) {
  // Starting at 9 puts a one-digit and a two-digit number in the key, which shows that they line
  // up at the dot. Letter B becomes the second option, Paris; the item without options shows its
  // entry with no letter.
  const std::string file = WrittenTest({{"Capital of France?", {"Berlin", "Paris", "Rome"}, 'B', ""},
                                        {"Largest planet?", {}, 'A', "Jupiter  ::  jupiter"}},
                                       9);
  PageSetup setup;
  setup.title = "Geography";
  const std::vector<PagedDocument> paged = LayOutDocuments(ReadDocuments(DecodePrintFile(file).lines), setup);
  ASSERT_EQ(paged.size(), 1u);
  ASSERT_EQ(paged[0].pages.size(), 2u);
  const std::vector<PageLine>& key = paged[0].pages[1].lines;
  EXPECT_EQ(key[0].text, "Geography");
  EXPECT_EQ(Texts(key, 3, 7),
            (std::vector<std::string>{"Answer key", "", "   9.  B  Paris", "  10.  Jupiter  ::  jupiter"}));
  EXPECT_EQ(key[3].role, LineRole::Heading);
}

TEST(LayOutDocuments, BreaksTextAtFormFeedsAndCutsLinesWiderThanThePage) {
  SourceDocument text;
  // Built directly, without decoding: a form feed is a line of its own here, as DecodePrintFile
  // delivers it. It ends the first page and leaves no line behind, and the 85 letters are cut into
  // 80 and 5.
  text.lines = {"first", "\f", std::string(85, 'x'), "\xCE\xB1\xE4\xB8\xAD"};
  PageSetup setup;
  setup.default_title = "REPORT";
  const std::vector<PagedDocument> paged = LayOutDocuments({text}, setup);
  ASSERT_EQ(paged[0].pages.size(), 2u);
  EXPECT_EQ(paged[0].pages[0].lines[3].text, "first");
  EXPECT_EQ(Texts(paged[0].pages[1].lines, 3, 6),
            (std::vector<std::string>{std::string(80, 'x'), "xxxxx", "\xCE\xB1\xE4\xB8\xAD"}));
  // The string is five bytes long, so a width taken from the byte count would be wrong.
  EXPECT_EQ(TextColumns("\xCE\xB1\xE4\xB8\xAD"), 3);  // alpha one column, a CJK character two
}

TEST(PagesAsText, EndsEveryPageWithAFormFeedInTheFilesEncoding) {
  const std::vector<PagedDocument> paged =
      LayOutDocuments(ReadDocuments(DecodePrintFile(LongTest(30, 40) + LongTest(1, 1)).lines), {});
  std::size_t pages = 0;
  // The file holds two tests, so the pages are summed over both documents.
  for (const PagedDocument& document : paged) pages += document.pages.size();
  const std::string text = PagesAsText(paged, false);
  EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\f')), pages);
  EXPECT_EQ(text.back(), '\f');
  // The rule under the title is code page 437's line character; in UTF-8 its own.
  EXPECT_NE(text.find("\r\n" + std::string(80, '\xC4') + "\r\n"), std::string::npos);
  EXPECT_NE(PagesAsText(paged, true).find("\xE2\x94\x80\xE2\x94\x80"), std::string::npos);
  EXPECT_EQ(text.find("  \r\n"), std::string::npos) << "no line ends in blanks";
}

// A form feed inside a listing's item or after its footer (a report
// printed to the same file) is a page break, never a byte of a line: the
// paged text has exactly one form feed a page.
TEST(PagesAsText, TakesFormFeedsInsideAListingAsPageBreaksOnly) {
  std::string listing = ListingOf(3);
  listing.insert(listing.find("R1>   Right 2"), "\f");
  listing += "\fA report after it\r\n";
  const std::vector<PagedDocument> paged =
      LayOutDocuments(ReadDocuments(DecodePrintFile(listing).lines), {});
  ASSERT_EQ(paged.size(), 1u);
  // Three short items fit on one page and the report already heads the second, so the form feed
  // inside item 2 adds no page; the one after the footer does. The report stays in the listing's
  // document.
  ASSERT_EQ(paged[0].pages.size(), 2u);
  EXPECT_EQ(paged[0].pages[1].lines[3].text, "A report after it");
  const std::string text = PagesAsText(paged, true);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2);
}

TEST(Paper, ComesFromTheWordOrTheLocalesCountry) {
  // The country after the underscore decides, not the language: fr_CA gives Letter and en_GB gives
  // A4. What follows a dot or an at sign has no effect, and a locale without a country gives A4.
  const struct {
    const char* locale;
    Paper paper;
  } cases[] = {{"en_US.UTF-8", Paper::Letter}, {"fr_CA", Paper::Letter}, {"es_MX.UTF-8@x", Paper::Letter},
               {"en_GB.UTF-8", Paper::A4},     {"de_DE@euro", Paper::A4}, {"C", Paper::A4},
               {"POSIX", Paper::A4},           {"", Paper::A4}};
  for (const auto& c : cases) EXPECT_EQ(PaperForLocale(c.locale), c.paper) << c.locale;
  EXPECT_EQ(PaperFromWord("Letter"), Paper::Letter);
  EXPECT_EQ(PaperFromWord("A4"), Paper::A4);
  // An unknown word gives no value rather than a default paper, so the caller can tell it from a
  // real choice.
  EXPECT_EQ(PaperFromWord("a5"), std::nullopt);
  EXPECT_GT(LinesPerPage(Paper::A4), LinesPerPage(Paper::Letter));
}

}  // namespace
}  // namespace kv
