// The End Menu, shown after every review, and the program's main loop.
#include "basics/capitals.h"
#include "review/reports/game_scores.h"
#include "review/reports/progress_graph.h"
#include "review/reports/report_records.h"
#include "review/shell/end_menu.h"
#include "review/shell/instruction_screens.h"
#include "review/shell/review_setup.h"

namespace kv {
namespace {

// FileHandOver for the reports and the write and edit program: the current
// question file in capitals.
void HandOverCurrentFile(ReviewProgram& program) {
  program.block.file_hand_over = AsciiCapitals(program.bank.file_path);
}

// Clears the whole view first, so a note from the last round must be paused on before the menu is
// drawn again. The cursor is left below the lower rule, where EndMenuOnce prints its prompt.
void DrawEndMenu(const ReviewProgram& program) {
  Console& console = program.console;
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(6, 30);
  console.PutLine("MAROVEL");
  console.TabTo(37);
  console.PutLine("End Menu");
  console.PutRule();
  console.PutLine();
  console.PutLine();
  // This test must stay the same as the one under reply "4" in EndMenuOnce, or the label and the
  // action would part.
  const char* fourth = IsGameMode(program.block) ? "GAME SCORES           (4)"
                                                 : "Old Report Records    (4)";
  const char* groups[][2] = {{"Repeat Same File      (1)", "Select New File       (2)"},
                             {"New Progress Report   (3)", fourth},
                             {"Write and Edit        (5)", "Instructions          (6)"}};
  for (const auto& group : groups) {
    console.TabTo(28);
    console.PutLine(group[0]);
    console.TabTo(28);
    console.PutLine(group[1]);
    console.PutLine();
  }
  console.PutRule();
  console.PutLine();
  console.PutLine();
}

}  // namespace

// Replies are matched as typed, except BYE, which works in either case. Anything unlisted, the
// empty reply included, falls through to the last return, and the main loop draws the menu again.
EndMenuNext EndMenuOnce(ReviewProgram& program) {
  Console& console = program.console;
  DrawEndMenu(program);
  console.SetCursorVisible(CursorMode::Block);
  program.end_menu_reply =
      console.ReadLine("                       Enter 1, 2, 3, 4, 5, 6, or BYE", ReadForm::ItemWithQuestion);
  const std::string& reply = program.end_menu_reply;

  if (Capitals(reply) == "BYE") {
    program.block.skip_flag = "Skip";
    program.hand_over.HandOverTo("kv", program.block);
  }
  if (reply == "1") {
    // Repeating needs a loaded bank; with no items the note is shown and the menu comes back
    // instead of the set-up.
    if (program.bank.ItemCount() > 0) return EndMenuNext::ReviewSetup;
    console.MoveCursorColumn(22);
    console.PutText("No question file loaded");
    console.Beep();
    console.Beep();
    console.Pause(2);
    return EndMenuNext::EndMenu;
  }
  if (reply == "2") return EndMenuNext::ReviewSetup;
  if (reply == "3") {
    ProgressGraph(program);
    console.MoveCursor(24, 16);
    console.ReadLine("Press <ENTER> key to continue", ReadForm::ItemWithQuestion);
    return EndMenuNext::EndMenu;
  }
  // 4OLD reaches the old report records in game mode too, where a plain 4 opens the game scores.
  if (reply == "4" || reply == "4OLD") {
    HandOverCurrentFile(program);
    if (reply == "4" && IsGameMode(program.block)) {
      GameScores(program);
    } else {
      ListOldReports(program);
    }
    return EndMenuNext::EndMenu;
  }
  if (reply == "5") {
    // The hand-over to kv does not return, so the steps below run only outside BBS mode.
    if (IsBbsMode(program.block)) {
      console.ClearView();
      console.MoveCursor(12, 25);
      console.Beep();
      console.PutText("No Write and Edit in BBS Mode");
      console.Pause(2);
      program.hand_over.HandOverTo("kv", program.block);
    }
    HandOverCurrentFile(program);
    // Must follow HandOverCurrentFile: the path is in capitals by then, so a file path of "bye" is
    // cleared as well.
    if (program.block.file_hand_over == "BYE") program.block.file_hand_over.clear();
    console.ClearView();
    console.MoveCursor(12, 25);
    console.PutText("One moment please.");
    program.hand_over.HandOverTo("kvtw", program.block);
  }
  if (reply == "6") {
    console.SetView(22, 24);
    console.ClearView();
    console.SetView(1, 24);
    ShowThinkingInstructions(program);  // BYE there, too, leads to the End Menu
    return EndMenuNext::EndMenu;
  }
  return EndMenuNext::EndMenu;
}

// After a set-up the End Menu follows in the same round; its result then decides whether another
// set-up comes before the next menu.
void RunMainLoop(ReviewProgram& program, EndMenuNext next) {
  for (;;) {
    if (next == EndMenuNext::ReviewSetup) ReviewSetup(program);
    next = EndMenuOnce(program);
  }
}

}  // namespace kv
