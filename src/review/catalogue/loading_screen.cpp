// The loading screen of the review program.
#include "review/catalogue/loading_screen.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "console/console.h"
#include "basics/text_space.h"
#include "basics/using_template.h"
#include "review/catalogue/heading_line.h"

namespace kv {

void LoadingScreen::HeadingRead(const QuestionHeading& heading) {
  // Each label is padded to 16 characters, so from column 10 it ends at 25 and the text block
  // starts at column 26.
  const std::pair<const char*, const std::string*> lines[] = {
      {"Title:          ", &heading.title},
      {"Author & Date:  ", &heading.author_date},
      {"Comments:       ", &heading.comments},
  };
  for (const auto& [label, text] : lines) {
    console_.MoveCursorColumn(10);
    console_.PutText(label);
    // This also ends the line, even for an empty text, so the next label starts on a fresh row.
    WriteHeadingLine(console_, *text);
  }
  console_.PutLine();
  console_.MoveCursor(12, 16);
  console_.PutText("Total Free Memory:  ");
  console_.MoveCursor(13, 16);
  console_.PutText("Question File Space:");
}

// Redraws both figures in place; the count is not shown.
void LoadingScreen::ItemRead(int /*count*/, const TextSpace& space) { ShowFigures(space); }

// The 200 is fixed text, so a changed item limit needs a changed notice. The pause leaves time to
// read it without a key press.
void LoadingScreen::ItemLimitReached() {
  console_.MoveCursor(15, 10);
  console_.PutText("Loaded the first 200 questions in the file.");
  console_.Beep();
  console_.Pause(3);
}

void LoadingScreen::TextSpaceLow(int count, const TextSpace& space) {
  ShowFigures(space);
  // ShowFigures leaves the cursor on row 13, so these two line ends put the notice on row 15.
  console_.PutLine();
  console_.PutLine();
  // The literals have no blanks around the count; NumberText has to supply them.
  console_.PutLine("Memory is getting low with" + NumberText(count) + "items loaded.");
  console_.PutLine();
  console_.ReadLine("Please press <ENTER> key to continue", ReadForm::ItemWithQuestion);
}

void LoadingScreen::ShowFigures(const TextSpace& space) {
  const TemplateValue memory[] = {static_cast<double>(space.FreeMemory())};
  // The field holds seven digits; a larger budget shows as its top value.
  constexpr std::int64_t kLargestShown = 9'999'999;
  // A free space of 12,000,000, for example, is shown as 9999999.
  const TemplateValue text[] = {
      static_cast<double>(std::min(space.FreeTextSpace(), kLargestShown))};
  console_.MoveCursor(12, 37);
  console_.PutUsing("#######", memory);
  console_.MoveCursor(13, 37);
  console_.PutUsing("#######", text);
}

}  // namespace kv
