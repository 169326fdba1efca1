// A pooled file the write program made, reviewed: it loads with its three
// items as pooled, and a CRAM review asks each of them in turn.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "review/reports/report_records.h"
#include "review/review_fixture.h"
#include "review/shell/review_setup.h"
#include "support/pooled_files.h"

namespace kv {
namespace {

// The index of the first snapshot from `from` on that shows `text` at the
// start of some row, or the number of snapshots when none does.
std::size_t FirstShowing(const std::vector<Screen>& screens, std::size_t from, const std::string& text) {
  for (std::size_t i = from; i < screens.size(); ++i) {
    for (int row = 1; row <= 24; ++row) {
      if (screens[i].Text(row, 1, static_cast<int>(text.size())) == text) return i;
    }
  }
  return screens.size();
}

TEST(PooledFileReview, LoadsThePooledFileAndAsksItsThreeItems) {
  testing::ReviewFixture f;
  f.folder.WriteLines("POOLED.FIL", testing::kPooledFile);
  f.program.block.file_hand_over = "POOLED.FIL";
  f.program.report_label = "Class 4";
  f.keys.Line("");   // the file handed over
  f.keys.Line("1");  // CRAM
  f.keys.Line("");   // past the instructions
  for (const char* answer : {"Jupiter", "Saturn", "one"}) f.keys.Line(answer).Line();
  ReviewSetup(f.program);
  EXPECT_EQ(f.keys.KeysLeft(), 0u);

  const QuestionBank& bank = f.program.bank;
  ASSERT_EQ(bank.ItemCount(), 3);
  EXPECT_EQ(bank.items[0].stem, "Which planet is the largest?");
  EXPECT_EQ(bank.items[1].wrong[2], "Venus");
  EXPECT_EQ(bank.items[2].right2, "1");

  // Asked in file order, each once, and each answered right.
  const std::vector<Screen>& screens = f.keys.Snapshots();
  std::size_t at = 0;
  for (const char* asked : {"   1. Which planet is the largest?", "   2. Which planet has the brightest rings?",
                            "   3. How many moons has the Earth?"}) {
    at = FirstShowing(screens, at, asked);
    EXPECT_LT(at, screens.size()) << asked;
  }
  const std::string records = f.folder.Read(kReportRecordsFile);
  EXPECT_NE(records.find("  3   3 POOLED.FIL   CRM   3 100"), std::string::npos) << records;
}

}  // namespace
}  // namespace kv
