// The Answering Options screen with heading texts of every length: the
// screen keeps its title on row 2 and its reply within row 24, however many
// rows the heading texts would need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "review/review_fixture.h"
#include "review/shell/review_setup.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using testing::ReviewFixture;

std::string Trimmed(const Screen& screen, int row) {
  std::string text = screen.RowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A heading text that needs `rows` rows of 50 characters: "abcd " ten times
// to a row, the last row "abcd" alone.
std::string HeadingOfRows(int rows) {
  std::string text;
  for (int i = 0; i < (rows - 1) * 10 + 1; ++i) text += "abcd ";
  text.pop_back();
  return text;
}

const std::string kFullRow = HeadingOfRows(2).substr(0, 49);  // "abcd" ten times

TEST(AnsweringOptions, HeadingTextsShareSixRowsAndTheTitleStays) {
  struct Case {
    const char* name;
    int title, author, comments;       // the rows each text needs
    std::vector<std::string> rows;     // rows 6 on, from column 26
    std::vector<std::string> labels;   // the label of each row, from column 10
  };
  const std::string cut = kFullRow + " ...";
  const std::vector<Case> cases = {
      {"six rows in all fit as they are", 4, 1, 1,
       {kFullRow, kFullRow, kFullRow, "abcd", "abcd", "abcd"},
       {"Title:", "", "", "", "Author & Date:", "Comments:"}},
      {"a long title takes the rows the others leave", 7, 1, 1,
       {kFullRow, kFullRow, kFullRow, cut, "abcd", "abcd"},
       {"Title:", "", "", "", "Author & Date:", "Comments:"}},
      {"three long texts get two rows each", 5, 4, 3,
       {kFullRow, cut, kFullRow, cut, kFullRow, cut},
       {"Title:", "", "Author & Date:", "", "Comments:", ""}},
      {"a long comment after short texts", 1, 2, 9,
       {"abcd", kFullRow, "abcd", kFullRow, kFullRow, cut},
       {"Title:", "Author & Date:", "", "Comments:", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReviewFixture f;
    f.program.end_menu_reply = "1";
    f.program.bank.items.resize(4);
    f.program.bank.heading = {HeadingOfRows(c.title), HeadingOfRows(c.author), HeadingOfRows(c.comments)};
    f.keys.Line("BYE");
    ReviewSetup(f.program);
    const Screen& screen = f.keys.Snapshots().at(0);

    EXPECT_EQ(screen.Text(2, 30, 17), "Answering Options");
    EXPECT_EQ(screen.Text(4, 1, 79), testing::GlyphRun(79, '\xC4'));
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      const int row = 6 + static_cast<int>(i);
      EXPECT_EQ(Trimmed(screen, row).substr(25), c.rows[i]) << "row " << row;
      std::string label = screen.Text(row, 10, 16);
      label.erase(label.find_last_not_of(' ') + 1);
      EXPECT_EQ(label, c.labels[i]) << "row " << row;
    }
    EXPECT_EQ(Trimmed(screen, 12), "");
    EXPECT_EQ(screen.Text(13, 1, 79), testing::GlyphRun(79, '\xC4'));
    EXPECT_EQ(screen.Text(15, 10, 4), "CRAM");
    EXPECT_EQ(screen.Text(24, 1, 55), "                            Enter 1, 1d, 2, 2d, or 3? 1");
    EXPECT_EQ(screen.CursorRow(), 24);
  }
}

}  // namespace
}  // namespace kv
