// The notice of a file the write program could not write, in the two forms
// it takes: writing back the data file tells that every item is still held;
// storing a pool does not.
#include "writer/files/write_failure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basics/file_condition.h"
#include "console/console.h"
#include "console/scripted_backend.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

TEST(WriteFailure, NoticeNamesTheFileAndWaitsForEnter) {
  struct Case {
    const char* kept;
    std::vector<std::string> rows;  // rows 10 to 13
  };
  const std::string blanks(9, ' ');
  const Case cases[] = {
      {"The data file is kept as it was; every item is still held.",
       {blanks + "DATA.QST could not be written: Disk full.",
        blanks + "The data file is kept as it was; every item is still held.", "",
        blanks + "Press <ENTER> key to continue?"}},
      {"",
       {blanks + "DATA.QST could not be written: Disk full.", "",
        blanks + "Press <ENTER> key to continue?", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    ScriptedBackend backend;
    Console console{backend};
    console.MoveCursor(5, 1);
    console.PutText("what the task showed");
    backend.Line();
    ShowWriteFailure(console, "DATA.QST", FileError(FileCondition::DiskFull), c.kept);
    testing::ExpectRows(console.GetScreen(), 5, {""});
    testing::ExpectRows(console.GetScreen(), 10, c.rows);
    EXPECT_THROW(console.ReadLine("", ReadForm::ItemWithQuestion), ScriptExhausted);  // ENTER taken
  }
}

}  // namespace
}  // namespace kv
