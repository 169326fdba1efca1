/*
 * Runs one pass of the main menu, from drawing it to finishing the chosen task. The reply, typed
 * at the menu or on an instruction page, is mapped to a choice, and the matching task runs on the
 * shared program state. The file tasks return here and the caller's loop draws the menu again,
 * while review and leaving pass a changed copy of the hand-over block to another program.
 */
#include "writer/menu/main_menu.h"

#include "basics/capitals.h"
#include "console/console.h"
#include "handover/handover_block.h"
#include "writer/files/dos_screen.h"
#include "writer/items/item_entry.h"
#include "writer/menu/task_openings.h"
#include "writer/state/menu_text.h"
#include "writer/state/show_layout.h"
#include "writer/state/writer_program.h"

namespace kv {

// "Dos" or a reply with a blank around it matches nothing and redraws the menu. So does "7" typed
// on an instruction page, since MainMenuOnce looks for "7" only in the menu's own reply.
MenuChoice MenuChoiceFor(std::string_view reply) {
  if (reply == "1") return MenuChoice::ItemEntry;
  if (reply == "2") return MenuChoice::SelectAndPool;
  if (reply == "3") return MenuChoice::Printing;
  if (reply == "4") return MenuChoice::TestFile;
  if (reply == "5" || reply == "DOS" || reply == "dos") return MenuChoice::Directory;
  if (reply == "6") return MenuChoice::Review;
  if (reply == "bye" || reply == "BYE" || reply == "Bye") return MenuChoice::Leave;
  return MenuChoice::Redraw;
}

// The change is made on a copy, so the program's own block keeps its file_hand_over.
HandOverBlock BlockForReview(const HandOverBlock& block, std::string_view data_file_name) {
  HandOverBlock next = block;
  next.file_hand_over = Capitals(data_file_name) == "BYE" ? std::string() : std::string(data_file_name);
  return next;
}

HandOverBlock BlockForLauncher(const HandOverBlock& block) {
  HandOverBlock next = block;
  next.skip_flag = "Skip";
  return next;
}

std::string AskMainMenu(const WriterProgram& program) {
  Console& console = program.console;
  // The view is set back to the full screen because the last pass narrowed it to rows 6 to 24;
  // otherwise the title rows would lie outside it.
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(2, 28);
  console.PutText("VELLICOR SOFTWARE");
  console.MoveCursor(3, 30);
  console.PutText("Write and Edit");
  console.MoveCursor(5, 1);
  console.PutRule(80);
  console.MoveCursor(6, 1);
  ShowLayout(console, program.menu_text, kMainMenuLayout);
  console.SetCursorVisible(CursorMode::Block);
  // The prompt carries its own indentation, so it has to start at column 1.
  console.MoveCursorColumn(1);
  return console.ReadLine("                  Enter 1, 2, 3, 4, 5, 6, 7 or BYE ",
                          ReadForm::ItemWithQuestion);
}

std::string ShowInstructionPages(const WriterProgram& program) {
  Console& console = program.console;
  for (std::string_view layout :
       {kInstructionPage1Layout, kInstructionPage2Layout, kInstructionPage3Layout}) {
    console.SetView(1, 24);
    console.ClearView();
    console.MoveCursor(1, 1);
    ShowLayout(console, program.menu_text, layout);
    console.TabTo(10);
    console.PutText(std::string("Enter 1 to 8 or ") + kContinueText + " menu");
    const std::string reply = console.ReadLine("", ReadForm::ItemWithQuestion);
    // Any text ends the pages at once and is not checked here; MenuChoiceFor judges it.
    if (!reply.empty()) return reply;
  }
  return {};
}

void MainMenuOnce(WriterProgram& program) {
  // Items and pool from the previous task are dropped before the menu shows, so each task starts
  // with empty tables.
  program.EmptyItemTable();
  program.EmptyPoolTable();
  std::string reply = AskMainMenu(program);
  Console& console = program.console;
  // Only the rows below the title and its rule are cleared, so the heading stays up for the task.
  console.SetView(6, 24);
  console.ClearView();
  console.MoveCursor(7, 1);
  if (reply.empty() || reply == "7") reply = ShowInstructionPages(program);

  switch (MenuChoiceFor(reply)) {
    case MenuChoice::ItemEntry:
      program.task_code = TaskCode::CreateAndEnter;
      RunItemEntry(program);
      program.block.file_hand_over = program.data_file_name;
      break;
    case MenuChoice::SelectAndPool:
      program.task_code = TaskCode::SelectAndPool;
      RunSelecting(program);
      program.block.file_hand_over = program.data_file_name;
      break;
    case MenuChoice::Printing:
      program.task_code = TaskCode::Printing;
      RunPrinting(program);
      break;
    case MenuChoice::TestFile:
      // The task code must be set before RunSelecting, which reads it to choose between formatting
      // a test and pooling.
      program.task_code = TaskCode::TestFile;
      RunSelecting(program);
      // The task may have changed data_file_name, so the block takes the name as it stands
      // afterwards.
      program.block.file_hand_over = program.data_file_name;
      break;
    case MenuChoice::Directory:
      program.task_code = TaskCode::Directory;
      DosScreen(program);
      break;
    case MenuChoice::Review:
      console.PutLine();
      console.PutLine("  One moment please.");
      program.hand_over.HandOverTo("kvvr", BlockForReview(program.block, program.data_file_name));
      break;
    case MenuChoice::Leave:
      program.hand_over.HandOverTo("kv", BlockForLauncher(program.block));
      break;
    case MenuChoice::Redraw:
      break;
  }
}

}  // namespace kv
