/*
 * Asks the questions that open a data file and turns each reply into a value the caller can branch
 * on. The presentation and selection dialogs repeat until they get a reply they know, and on BYE
 * they set stop_flag and return kStop together. Both keep the accepted choice in the
 * WriterProgram, so a bare Enter at the next data file repeats it. The count of items is asked
 * once, accepts whatever is typed and leaves the program's state alone.
 */
#include "writer/selecting_dialogs.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "console/capitals.h"
#include "console/console.h"
#include "console/text_trim.h"
#include "console/using_template.h"
#include "writer/writer_program.h"

namespace kv {
namespace {

bool IsBye(std::string_view reply) { return Capitals(reply) == "BYE"; }

}  // namespace

Presentation PresentationDialog(WriterProgram& program) {
  Console& console = program.console;
  for (;;) {
    console.PutRule();
    console.PutLine();
    console.TabTo(16);
    console.PutLine("File sequence presentation   (1)");
    console.TabTo(16);
    console.PutLine("Random sequence presentation (2)");
    console.PutLine();
    console.PutRule();
    console.TabTo(26);
    std::string reply =
        console.ReadLine("Enter 1, 2, or BYE", ReadForm::ItemWithQuestion,
                         program.presentation_default);
    console.SetCursorVisible(CursorMode::Block);
    // BYE is tested before the reply is stored, so it never becomes the default offered next time.
    if (IsBye(reply)) {
      program.stop_flag = true;
      return Presentation::kStop;
    }
    if (reply.empty()) {
      reply = program.presentation_default;
    } else {
      program.presentation_default = reply;
    }
    console.PutLine();
    if (reply == "1") return Presentation::kFileSequence;
    if (reply == "2") return Presentation::kRandomSequence;
  }
}

Selection SelectionDialog(WriterProgram& program) {
  Console& console = program.console;
  for (;;) {
    console.ClearView();
    console.PutLine();
    console.PutLine();
    console.TabTo(26);
    console.PutLine("How to Select the Questions");
    console.PutLine();
    console.PutRule();
    console.PutLine();
    console.TabTo(16);
    console.PutLine("Automatic                                      (1)");
    console.PutLine();
    for (const char* line : {"Sub-sampling from high quality test files",
                             "for a test to be scored by both the",
                             "quantity and the quality of learning."}) {
      console.TabTo(19);
      console.PutLine(line);
    }
    console.PutLine();
    console.TabTo(16);
    console.PutLine("Manual                                         (2)");
    console.PutLine();
    for (const char* line : {"Selecting by inspection (with editing)",
                             "for specific concrete and formal goals."}) {
      console.TabTo(19);
      console.PutLine(line);
    }
    console.PutLine();
    console.PutRule();
    console.TabTo(31);
    // The default is held as a letter but offered as the menu's digit: "A" shows 1, and any other
    // value shows 2. Enter then takes the digit shown, which is turned back into the letter below.
    const std::string shown = program.selection_default == "A" ? "1" : "2";
    std::string reply =
        Capitals(console.ReadLine("Enter 1, 2, or BYE", ReadForm::ItemWithQuestion, shown));
    console.SetCursorVisible(CursorMode::Block);
    if (reply == "BYE") {
      program.stop_flag = true;
      return Selection::kStop;
    }
    if (reply.empty()) reply = shown;
    if (reply == "1" || reply == "A" || reply == "2" || reply == "M") {
      const bool automatic = reply == "1" || reply == "A";
      program.selection_default = automatic ? "A" : "M";
      console.PutLine();
      return automatic ? Selection::kAutomatic : Selection::kManual;
    }
  }
}

int AskTargetCount(WriterProgram& program) {
  Console& console = program.console;
  console.PutLine();
  console.TabTo(13);
  console.PutGlyphs("Number of items or press <ENTER> for all" + NumberText(program.item_total) +
                    "items");
  const std::string reply(TrimBlanks(console.ReadLine("", ReadForm::ItemWithQuestion)));
  // Only the leading digits count, so "12 items" gives 12 and "abc" gives 0, meaning all. Stopping
  // at nine digits keeps the value at 999999999 or less, which fits an int.
  std::size_t digits = 0;
  while (digits < reply.size() && digits < 9 && reply[digits] >= '0' && reply[digits] <= '9') {
    ++digits;
  }
  // std::stoi throws on an empty string, so a reply without digits must not reach it.
  const int number = digits == 0 ? 0 : std::stoi(reply.substr(0, digits));
  // A typed zero ends the file, while a reply without digits also yields 0 but means all; the
  // digit count tells them apart.
  if (digits > 0 && number == 0) return kEndTheFile;
  return number;
}

}  // namespace kv
