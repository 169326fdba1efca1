/*
 * Draws the title screen, gets the program ready and turns one typed reply into the place where
 * the main loop begins. ShowTitleScreen turns to the launcher if an identity line is empty, seeds
 * the random numbers, reads the catalogue and asks its question; StartChoiceFor sorts the reply.
 * RunReviewProgram acts on that choice, shows the instructions if they are wanted and passes
 * control to RunMainLoop.
 */
#include "review/shell/program_start.h"

#include "review/shell/instruction_screens.h"
#include "review/catalogue/question_file_menu.h"
#include "review/state/review_program.h"
#include "review/shell/review_setup.h"
#include "review/catalogue/catalogue_reader.h"
#include "review/shell/end_menu.h"

namespace kv {

StartChoice StartChoiceFor(std::string_view reply) {
  // BYE counts in all capitals or all small letters; "Bye" falls through to the set-up, as do "Y"
  // and an empty reply.
  if (reply == "BYE" || reply == "bye") return StartChoice::EndMenu;
  if (reply == "N" || reply == "n") return StartChoice::Instructions;
  return StartChoice::ReviewSetup;
}

StartChoice ShowTitleScreen(ReviewProgram& program) {
  Console& console = program.console;
  program.NormalColors();
  console.SetView(1, 24);
  console.ClearView();

  console.MoveCursor(6, 27);
  console.PutText("MAROVEL");
  console.MoveCursor(8, 22);
  console.PutText("Quantity and Quality of Learning");
  console.MoveCursor(9, 1);
  console.PutRule();

  console.MoveCursor(13, 22);
  console.PutText(program.block.launcher_line1);
  console.MoveCursor(15, 32);
  console.PutText(program.block.launcher_line2);
  if (auto label = EditionLabelFor(program.block)) {
    console.MoveCursor(16, label->column);
    console.PutText(label->text);
  }

  // The launcher sets both identity lines; without them it is asked again.
  if (program.block.launcher_line1.empty() || program.block.launcher_line2.empty()) {
    console.ClearView();
    console.PutLine();
    program.hand_over.HandOverTo("kv", program.block);
  }

  program.SeedRandomAtStart();
  ReadCatalogue(program);

  console.MoveCursor(20, 1);
  console.PutRule();
  // The default "Y" stands at row 21, column 53, where typing starts.
  console.MoveCursor(21, 1);
  std::string reply = console.ReadLine("                     Skip instructions, [Y] or (N)",
                                       ReadForm::ItemWithQuestion, "Y");
  return StartChoiceFor(reply);
}

void RunReviewProgram(ReviewProgram& program) {
  // The set-up stands unless BYE is typed at the title prompt or in the thinking screens, so
  // instructions read to their end lead to the set-up too.
  EndMenuNext first = EndMenuNext::ReviewSetup;
  switch (ShowTitleScreen(program)) {
    case StartChoice::EndMenu:
      first = EndMenuNext::EndMenu;
      break;
    case StartChoice::Instructions:
      if (ShowThinkingInstructions(program) == GoOnOrStop::Stop) first = EndMenuNext::EndMenu;
      break;
    case StartChoice::ReviewSetup:
      break;
  }
  RunMainLoop(program, first);
}

}  // namespace kv
