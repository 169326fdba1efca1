/*
 * Puts three questions to the author on the console, each in a loop that ends with a usable reply
 * or, in the first two, with BYE. Those two take the default they show from WriterProgram and
 * store the accepted mode there, so the next call offers it again, and an empty reply takes what
 * was shown. The count question stores nothing in the program: its answer goes back as a plain
 * int, in which zero and a negative value have meanings of their own.
 */
#include "writer/select/selecting_dialogs.h"

#include <optional>
#include <string>
#include <string_view>

#include "basics/capitals.h"
#include "basics/reply_words.h"
#include "basics/text_trim.h"
#include "basics/using_template.h"
#include "console/console.h"
#include "writer/state/writer_program.h"

namespace kv {
namespace {

// The number a reply of digits gives (blanks around them cut by the
// caller); none for any other text. Counts past the largest table are
// all the same: every item.
constexpr int kAllItems = 1000000;
std::optional<int> WholeNumber(std::string_view reply) {
  if (reply.empty()) return std::nullopt;
  int number = 0;
  for (const char c : reply) {
    if (c < '0' || c > '9') return std::nullopt;
    // Once the number has reached kAllItems further digits are dropped, so a long reply cannot
    // overflow the int: "12345678" gives 1234567. They are still checked, so "12345678x" gives
    // none.
    if (number < kAllItems) number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

std::optional<PresentationMode> PresentationDialog(WriterProgram& program) {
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
    // A reply that names no mode is shown at the next asking in place of the default, until a
    // valid reply clears it. BYE returns before that, so a stray reply outlives the dialog.
    const std::string shown = program.presentation_stray.empty()
                                  ? ChoiceLetter(program.presentation_default)
                                  : program.presentation_stray;
    std::string reply = console.ReadLine("Enter 1, 2, or BYE", ReadForm::ItemWithQuestion, shown);
    console.SetCursorVisible(CursorMode::Block);
    if (IsBye(reply)) return std::nullopt;
    if (reply.empty()) reply = shown;
    console.PutLine();
    const std::optional<PresentationMode> mode = ChoiceFromLetter<PresentationMode>(reply);
    if (!mode) {
      program.presentation_stray = reply;
      continue;
    }
    program.presentation_stray.clear();
    program.presentation_default = *mode;
    return mode;
  }
}

std::optional<SelectionMode> SelectionDialog(WriterProgram& program) {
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
    // The default is shown as the digit the screen lists, and the same digit serves for an empty
    // reply. With Manual remembered, Enter gives "2", which becomes Manual's letter below and then
    // the mode.
    const std::string shown = program.selection_default == SelectionMode::Automatic ? "1" : "2";
    std::string reply =
        Capitals(console.ReadLine("Enter 1, 2, or BYE", ReadForm::ItemWithQuestion, shown));
    console.SetCursorVisible(CursorMode::Block);
    if (reply == "BYE") return std::nullopt;
    if (reply.empty()) reply = shown;
    // The digits stand for the letters.
    if (reply == "1") reply = ChoiceLetter(SelectionMode::Automatic);
    if (reply == "2") reply = ChoiceLetter(SelectionMode::Manual);
    // Any other reply changes no default, and the loop clears the view and draws the dialog again.
    if (const std::optional<SelectionMode> mode = ChoiceFromLetter<SelectionMode>(reply)) {
      program.selection_default = *mode;
      console.PutLine();
      return mode;
    }
  }
}

int AskTargetCount(const WriterProgram& program) {
  Console& console = program.console;
  for (;;) {
    console.PutLine();
    console.TabTo(13);
    console.PutGlyphs("Number of items or press <ENTER> for all" + NumberText(program.item_total) +
                      "items");
    const std::string reply(TrimBlanks(console.ReadLine("", ReadForm::ItemWithQuestion)));
    if (reply.empty()) return 0;
    if (const std::optional<int> number = WholeNumber(reply)) {
      // A typed zero, "0" or "000", needs a value of its own because 0 already means every item.
      // Other numbers are not compared with item_total: 50 for a file of 20 items goes back as 50.
      return *number == 0 ? kEndTheFile : *number;
    }
    // Only Enter takes every item: a stray reply (a letter meant for
    // another prompt) would select the whole file unseen.
    console.PutLine();
    console.PutLine();
    console.TabTo(15);
    console.PutLine("Please enter a number.");
  }
}

}  // namespace kv
