// The key-term menu: how to write key terms, the stem again, and the
// search string that replaces the reply of the style prompt.
#include <string>
#include <string_view>

#include "console/console.h"
#include "review/engine/key_term_help.h"
#include "review/engine/status_panel.h"
#include "review/state/review_program.h"

namespace kv {
namespace {

// Rows 6 to 18; the rule is row 17.
constexpr std::string_view kHelpRows[] = {
    "",
    "  SPEED NOTE: You skip this menu by entering key terms,",
    "              rather than an O, at the above prompt.",
    "",
    "                 Key Term Examples",
    "",
    "  Bearcat                  = 1 term  (will also find bearcats)",
    "  bare cat                 = 1 term",
    "  bear AND cat             = 2 terms (AND must be in UPPER case)",
    "  bear AND cat OR bearcat  = 3 terms (OR must be in UPPER case)",
    "",
    {},  // the rule
    "",
};
constexpr int kRuleIndex = 11;

}  // namespace

std::string ShowKeyTermHelp(const ReviewProgram& program) {
  Console& console = program.console;
  console.SetView(6, 24);
  console.ClearView();
  int index = 0;
  for (const std::string_view row : kHelpRows) {
    if (index++ == kRuleIndex) console.PutRule(79);
    console.PutLine(row);
  }
  // Rows 19 to 21 hold the stem, so that the reply is typed on row 24 at
  // the latest.
  PrintStem(program, 3);
  console.PutLine();
  console.PutLine("      Enter a search string of key terms:");
  std::string reply = console.ReadLine("      ", ReadForm::ItemWithQuestion);

  // The question again, as it stood before the menu.
  console.SetView(6, 24);
  console.ClearView();
  console.PutLine();
  PrintStem(program);
  console.MoveCursor(20, 1);
  console.PutRule(79);
  return reply;
}

}  // namespace kv
