#include "writer/menu/writer_start.h"

#include <filesystem>
#include <system_error>

#include "basics/file_condition.h"
#include "basics/file_helpers.h"
#include "basics/shipped_files.h"
#include "console/console.h"
#include "handover/handover_block.h"
#include "writer/menu/main_menu.h"
#include "writer/state/writer_program.h"

namespace kv {

namespace {

// Reads KVTW.MNU into the program's menu text; false when it cannot be read.
bool TakeMenuFile(WriterProgram& program) {
  try {
    TextFileLines read = ReadTextLines(program.files, ShippedFileName(program.files, kMenuFileName), kMenuLinesKept);
    TakeFileLinesAsUtf8(read.lines);
    program.menu_text = MenuText(std::move(read.lines));
    return true;
  } catch (const FileError&) {
  }
  return false;
}

// Without its menu file the program has nothing to show: it says where
// it looked and waits for ENTER.
void ShowMenuFileMissing(WriterProgram& program, const std::string& folder) {
  Console& console = program.console;
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(2, 1);
  console.PutLine(std::string(kMenuFileName) + " was not found in " + folder);
  console.PutLine();
  console.ReadLine(kContinueText, ReadForm::ItemWithQuestion);
}

std::string CurrentFolder() {
  std::error_code error;
  return std::filesystem::current_path(error).string();
}

// Everything after the menu file: the launcher's identity lines, the mode,
// and the main menu for ever.
[[noreturn]] void RunWithMenuText(WriterProgram& program) {
  Console& console = program.console;
  if (program.block.launcher_line1.empty() || program.block.launcher_line2.empty()) {
    console.SetView(1, 24);
    console.ClearView();
    console.PutLine();
    console.PutLine();
    program.hand_over.HandOverTo("kv", program.block);
  }
  // The launcher and the review program never start this program in BBS
  // mode; should anything else do so, it refuses.
  if (IsBbsMode(program.block)) {
    console.SetView(1, 24);
    console.ClearView();
    console.MoveCursor(12, 25);
    console.PutText("No Write and Edit in BBS Mode");
    console.Pause(3);
    program.hand_over.HandOverTo("kv", program.block);
  }

  console.PutLine();
  console.PutLine();
  program.SeedRandomAtStart();
  for (;;) MainMenuOnce(program);
}

}  // namespace

bool ReadMenuFile(WriterProgram& program, const std::string& folder) {
  if (TakeMenuFile(program)) return true;
  ShowMenuFileMissing(program, folder);
  return false;
}

void RunWriterProgram(WriterProgram& program, const std::string& folder) {
  if (!ReadMenuFile(program, folder)) program.hand_over.HandOverTo("kv", program.block);
  RunWithMenuText(program);
}

void RunWriterProgram(WriterProgram& program) {
  if (!TakeMenuFile(program)) {
    ShowMenuFileMissing(program, CurrentFolder());
    program.hand_over.HandOverTo("kv", program.block);
  }
  RunWithMenuText(program);
}

}  // namespace kv
