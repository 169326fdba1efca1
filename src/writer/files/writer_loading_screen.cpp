// The loading screen of the write program.
#include "writer/files/writer_loading_screen.h"

#include <algorithm>
#include <cstdint>

#include "basics/text_space.h"
#include "basics/using_template.h"
#include "console/console.h"
#include "writer/state/writer_program.h"

namespace kv {

namespace {

constexpr int kFiguresColumn = 37;
constexpr int kMemoryRow = 9;
constexpr int kTextSpaceRow = 10;
// The figures are seven places wide; a larger amount shows as the top
// value, so the screen keeps its shape whatever the system reports.
constexpr std::int64_t kLargestShown = 9'999'999;
// A file cut to 200 items says so long enough to be read.
constexpr double kItemLimitPause = 3;

// A negative amount shows as 0 and 12,000,000 as 9999999. The mask has a fixed width, so each
// figure covers the whole of the one before it.
void PutFigure(Console& console, int row, std::int64_t amount) {
  const TemplateValue value[] = {
      static_cast<double>(std::clamp<std::int64_t>(amount, 0, kLargestShown))};
  console.MoveCursor(row, kFiguresColumn);
  console.PutUsing("#######", value);
}

}  // namespace

// The first lines are reached by stepping down from the cursor, so it must stand at the top of the
// cleared view; otherwise the heading and file name miss their rows.
void WriterLoadingScreen::ShowFrame(const std::string& data_file_name) {
  console_.PutLine();
  console_.PutLine();
  console_.TabTo(16);
  console_.PutLine("Checking for complete items and heading.");
  console_.PutLine();
  console_.PutRule();
  console_.PutLine();
  console_.PutLine();
  console_.TabTo(16);
  console_.PutText("File Name: ");
  // Put as glyphs, so that a control character in the typed name cannot move the cursor.
  console_.PutGlyphs(data_file_name);
  console_.PutLine();
  console_.PutLine();
  // From here the rows are absolute, to match the rows PutFigure writes to.
  console_.MoveCursor(kMemoryRow, 16);
  console_.PutText("Total Free Memory:  ");
  console_.MoveCursor(kTextSpaceRow, 16);
  console_.PutText("Question File Space:");
}

void WriterLoadingScreen::ItemRead(int /*count*/, const TextSpace& space) { ShowFigures(space); }

void WriterLoadingScreen::ItemLimitReached() {
  console_.MoveCursor(12, 16);
  // NumberText brings the blanks around the number, so the texts beside it have none.
  console_.PutText("The first" + NumberText(kItemLimit) + "questions have been input.");
  console_.Pause(kItemLimitPause);
}

// The reader gets control back only after the prompt is answered.
void WriterLoadingScreen::TextSpaceLow(int count, const TextSpace& /*space*/) {
  console_.PutLine();
  console_.PutLine();
  console_.PutLine("Memory is getting low with" + NumberText(count) + "items loaded.");
  console_.PutText(kContinueText);
  console_.ReadLine("", ReadForm::ItemWithQuestion);
}

void WriterLoadingScreen::ShowLoaded(int item_total) {
  EndOfLoading();
  console_.PutLine();
  console_.TabTo(15);
  console_.PutLine(NumberText(item_total) + "Items to select from.");
  console_.PutLine();
}

// A file that ends 4 lines into an item shows 4 after "CHECK #:", which the legend on the same
// line reads as an internal heading.
void WriterLoadingScreen::ShowCutShort(int lines) {
  EndOfLoading();
  console_.PutLine();
  console_.PutLine("CHECK #:" + NumberText(lines) + "   4 = internal heading, 6 = missing heading");
  console_.PutLine("  Error in heading or questions, file will not run correctly.");
}

// Waits by time instead of a prompt, so no key is needed to go on.
void WriterLoadingScreen::ShowNoItems() {
  for (int i = 0; i < 3; ++i) console_.Beep();
  console_.PutLine();
  console_.TabTo(15);
  console_.PutLine("Use Create and Enter Questions (1)");
  console_.TabTo(25);
  console_.PutLine("or delete the file.");
  console_.Pause(10);
}

void WriterLoadingScreen::ShowFigures(const TextSpace& space) {
  PutFigure(console_, kMemoryRow, space.FreeMemory());
  // Written last, this leaves the cursor on row 10, and a notice that begins with PutLine steps
  // down from there without touching the figures.
  PutFigure(console_, kTextSpaceRow, space.FreeTextSpace());
}

// The line the loading stopped on is ended.
void WriterLoadingScreen::EndOfLoading() { console_.PutLine(); }

}  // namespace kv
