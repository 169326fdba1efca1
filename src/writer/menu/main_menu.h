// The main menu of the write and edit program, its instruction pages and
// the hand-overs to the review program and the launcher.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct WriterProgram;
struct HandOverBlock;

// What a main-menu reply asks for; replies are compared exactly.
enum class MenuChoice {
  ItemEntry,       // "1"
  SelectAndPool,   // "2"
  Printing,        // "3"
  TestFile,        // "4"
  Directory,       // "5", "DOS", "dos"
  Review,          // "6"
  Leave,           // "bye", "BYE", "Bye"
  Redraw,          // anything else
};
MenuChoice MenuChoiceFor(std::string_view reply);

// The block handed to the review program by reply "6": FileHandOver is the
// current data file, or empty when its name reads BYE in any letter case.
HandOverBlock BlockForReview(const HandOverBlock& block, std::string_view data_file_name);
// The block handed to the launcher on BYE: SkipFlag "Skip".
HandOverBlock BlockForLauncher(const HandOverBlock& block);

// Draws the title, the menu lines and the prompt, and reads the reply.
std::string AskMainMenu(const WriterProgram& program);
// The three instruction pages; returns the first non-empty reply typed on
// one of them, or "" after an empty reply on the last page.
std::string ShowInstructionPages(const WriterProgram& program);
// One pass of the main menu: the tables emptied, the menu, the reply (the
// instruction pages for an empty reply or "7") and its task. Hand-overs
// do not return.
void MainMenuOnce(WriterProgram& program);

}  // namespace kv
