/*
 * Clears the screen, shows a notice and passes control back to the launcher, skipping the notice
 * when either identity line is empty.
 */
#include "writer/writer_placeholder.h"

#include <cstdlib>

namespace kv {

void RunWriterPlaceholder(Console& console, HandOver& hand_over, HandOverBlock block) {
  console.SetView(1, 24);
  console.ClearView();
  if (block.launcher_line1.empty() || block.launcher_line2.empty()) {
    console.PutLine();
    console.PutLine();
    // Control does not come back from here, so the branch needs no return.
    hand_over.HandOverTo("kv", block);
  }
  console.MoveCursor(12, 10);
  console.PutText("The write and edit program is not built yet.");
  console.MoveCursor(14, 10);
  console.ReadLine("Press <ENTER> key to return", ReadForm::ItemWithQuestion);
  block.skip_flag = "Skip";
  hand_over.HandOverTo("kv", block);
  std::abort();  // a hand-over never comes back
}

}  // namespace kv
