#include "writer/task_openings.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "writer/data_file_dialog.h"
#include "writer/listing_task.h"
#include "writer/menu_text.h"
#include "writer/selecting.h"
#include "writer/show_layout.h"
#include "writer/writer_program.h"

namespace kv {
namespace {

// The title and help of a task on a cleared screen, from `row`, `column`.
void ShowTaskTitle(WriterProgram& program, std::string_view layout, int row, int column) {
  Console& console = program.console;
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(row, column);
  ShowLayout(console, program.menu_text, layout);
}

// Says plainly, below what the data file dialog left on the screen, that
// the rest of the task is still to come, then returns to the main menu
// with the data file untouched.
void SayTheRestComesLater(WriterProgram& program, std::string_view task) {
  if (program.stop_flag) return;
  Console& console = program.console;
  console.PutLine();
  console.TabTo(15);
  console.PutLine(std::string(task) + " is not built yet;");
  console.TabTo(15);
  console.PutLine("the data file was checked and is left as it was.");
  console.PutLine();
  console.TabTo(15);
  console.ReadLine(kContinueText, ReadForm::ItemWithQuestion);
}

}  // namespace

void RunSelecting(WriterProgram& program) {
  if (program.task_code == TaskCode::TestFile) {
    ShowTaskTitle(program, kTestFileLayout, 2, 1);
    LoadDataFile(program);
    SayTheRestComesLater(program, "Selecting and formatting a test");
  } else {
    RunSelectAndPool(program);
  }
}

void RunPrinting(WriterProgram& program) { RunListing(program); }

}  // namespace kv
