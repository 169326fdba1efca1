// Pooling from two data files in one select and pool task: two items of
// the first, "C", one of the second, "M"; the pooled file names both
// contributions and the total, and the data files stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pooled_files.h"
#include "writer/select/selecting.h"
#include "writer/writer_fixture.h"

namespace kv {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST(PooledFileTest, ItemsFromTwoDataFilesMakeOnePooledFile) {
  testing::WriterFixture run;
  run.program.task_code = TaskCode::SelectAndPool;
  run.program.menu_text = MenuText(testing::WriterFixture::MenuLines());
  run.folder.WriteLines("A.QST", testing::kPoolSourceA);
  run.folder.WriteLines("B.QST", testing::kPoolSourceB);
  // A.QST in file sequence, manual: take 1, pass 2, take 3, end; POOLED.FIL
  // and continue. B.QST likewise: pass 1, take 2, end, back to the menu.
  run.Replies({"A.QST", "", "", "", "S", "", "S", "E", "", "C"});
  run.Replies({"B.QST", "", "", "", "", "S", "E", "M"});
  try {
    run.outcome = RunSelectAndPool(run.program);
  } catch (const ScriptExhausted&) {
    FAIL() << "the task asked for more replies";
  }
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
  EXPECT_EQ(run.folder.Read("POOLED.FIL"), Joined(testing::kPooledFile));
  EXPECT_EQ(run.folder.Read("A.QST"), Joined(testing::kPoolSourceA));
  EXPECT_EQ(run.folder.Read("B.QST"), Joined(testing::kPoolSourceB));
  EXPECT_EQ(run.program.pool_count, 0);
  EXPECT_EQ(run.outcome, TaskOutcome::kGoOn);  // "M": back to the main menu
}

}  // namespace
}  // namespace kv
