// A listing as the write program's listing task files it, laid on pages:
// 200 items, each whole on one page, every page numbered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/page_layout.h"
#include "print/paper.h"
#include "print/print_source.h"
#include "writer/print/listing_task.h"
#include "writer/writer_fixture.h"

namespace kv {
namespace {

TEST(ListingPages, TheWritersListingOf200ItemsKeepsItsItemsWholeOnNumberedPages) {
  testing::WriterFixture run;
  std::vector<std::string> data = {"Two hundred facts", "A. Author 01-02-2026", "For paging"};
  for (int i = 1; i <= 200; ++i) {
    const std::string n = std::to_string(i);
    // Every seventh item has a stem long enough to wrap onto more lines.
    const std::string stem = i % 7 == 0 ? std::string(150, 'x') + " question " + n : "Question " + n;
    for (const std::string& line : {stem, std::string(), "right " + n, std::string(), "wrong " + n,
                                    "other " + n, std::string(), std::string()}) {
      data.push_back(line);
    }
  }
  run.folder.WriteLines("DATA.FIL", data);
  run.Replies({"DATA.FIL", "", "E", "F", "LIST.TXT"});
  RunListing(run.program);
  const std::string listing = run.folder.Read("LIST.TXT");
  ASSERT_FALSE(listing.empty());

  const std::vector<SourceDocument> documents = ReadDocuments(DecodePrintFile(listing).lines);
  ASSERT_EQ(documents.size(), 1u);
  ASSERT_EQ(documents[0].kind, DocumentKind::Listing);
  ASSERT_EQ(documents[0].items.size(), 200u);
  EXPECT_EQ(documents[0].title, "Two hundred facts");
  PageSetup setup;
  setup.lines_per_page = LinesPerPage(Paper::Letter);
  const std::vector<PagedDocument> paged = LayOutDocuments(documents, setup);
  ASSERT_EQ(paged.size(), 1u);
  const std::size_t total = paged[0].pages.size();
  ASSERT_GT(total, 10u);
  std::size_t items_seen = 0;
  for (std::size_t p = 0; p < total; ++p) {
    const std::vector<PageLine>& lines = paged[0].pages[p].lines;
    EXPECT_EQ(lines.front().text, "Two hundred facts");
    EXPECT_NE(lines.back().text.find("Page " + std::to_string(p + 1) + " of " + std::to_string(total)),
              std::string::npos);
    // Each item's number line is followed on the same page by its lines.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      for (const std::vector<std::string>& item : documents[0].items) {
        if (lines[i].text != item.front()) continue;
        ++items_seen;
        for (std::size_t k = 0; k + 1 < item.size(); ++k) {
          ASSERT_LT(i + k, lines.size());
          EXPECT_EQ(lines[i + k].text, item[k]) << "item " << item.front() << " split on page " << p + 1;
        }
      }
    }
  }
  EXPECT_EQ(items_seen, 200u);
}

}  // namespace
}  // namespace kv
