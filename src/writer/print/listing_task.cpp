#include "writer/print/listing_task.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "basics/capitals.h"
#include "basics/clock.h"
#include "basics/file_condition.h"
#include "basics/text_trim.h"
#include "basics/unicode_text.h"
#include "basics/using_template.h"
#include "console/console.h"
#include "console/report_sink.h"
#include "console/wrap_print.h"
#include "handover/handover_block.h"
#include "questions/answer_options.h"
#include "writer/files/data_file_dialog.h"
#include "writer/files/leave_task.h"
#include "writer/files/protected_names.h"
#include "writer/state/menu_text.h"
#include "writer/state/show_layout.h"
#include "writer/state/writer_program.h"

namespace kv {
namespace {

constexpr int kPromptColumn = 16;
const std::string kDashRule(79, '-');

// A listing gathered in memory, so that a file gets it in one write. Its
// columns are the page's: a wide character takes two.
class TextSink : public ReportSink {
 public:
  void PutText(std::string_view text) override {
    while (!text.empty()) {
      const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
      const std::string_view piece = text.substr(0, end);
      text_ += piece;
      column_ += GlyphTextWidth(piece);
      if (end < text.size() && text[end] == '\n') EndLine();
      text.remove_prefix(std::min(end + 1, text.size()));
    }
  }
  void PutLine(std::string_view text) override {
    PutText(text);
    EndLine();
  }
  void TabTo(int column) override {
    if (column < column_) EndLine();
    while (column_ < column) {
      text_ += ' ';
      ++column_;
    }
  }
  void Close() override {}
  bool IsScreen() const override { return false; }
  const std::string& Text() const { return text_; }

 private:
  void EndLine() {
    text_ += "\r\n";
    column_ = 1;
  }
  std::string text_;
  int column_ = 1;
};

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// The option a fixed-order marker ("**" and a digit 1 to 5 or a letter A
// to E in either case) names, as the place after R1 (1 for R2); 0 when R1
// is no such marker, or when the item is a computed one, whose "**2" is an
// operator on the drawn number, as the review program reads it.
int FixedOrderPlace(const QuestionItem& item) {
  if (IsComputedStem(item.stem)) return 0;
  std::string marker = item.right1;
  while (!marker.empty() && marker.back() == ' ') marker.pop_back();
  if (marker.size() != 3 || marker.compare(0, 2, "**") != 0) return 0;
  const char c = marker[2];
  if (c >= '1' && c <= '5') return c - '0';
  if (c >= 'A' && c <= 'E') return c - 'A' + 1;
  if (c >= 'a' && c <= 'e') return c - 'a' + 1;
  return 0;
}

// A tag in columns 1 to 4 and its text word-wrapped from column 7.
void PutTagged(ReportSink& sink, std::string_view tag, const std::string& text) {
  sink.PutText(tag);
  WrapPrint(sink, text, kStandingWrap);
}

// A text and, when `second` is not empty, the second with its tag.
std::string WithSecond(const std::string& first, std::string_view tag, const std::string& second) {
  return second.empty() ? first : first + "   " + std::string(tag) + second;
}

// The kind question; none for BYE.
std::optional<ListingKind> AskKind(WriterProgram& program) {
  Console& console = program.console;
  for (;;) {
    console.PutRule();
    console.PutLine();
    console.PutLine();
    console.TabTo(kPromptColumn);
    const std::string reply = Capitals(console.ReadLine(
        "Print (E)ntire item or (C)ram notes", ReadForm::ItemWithQuestion,
        ChoiceLetter(program.listing_kind)));
    console.SetCursorVisible(CursorMode::Block);
    if (IsLeaveReply(reply)) return std::nullopt;
    if (reply.empty()) return program.listing_kind;
    if (const std::optional<ListingKind> kind = ChoiceFromLetter<ListingKind>(reply)) {
      program.listing_kind = *kind;
      return kind;
    }
  }
}

// The destination question; none for BYE.
std::optional<PrintDestination> AskDestination(WriterProgram& program) {
  Console& console = program.console;
  for (;;) {
    console.PutLine();
    console.PutRule();
    console.PutLine();
    console.TabTo(kPromptColumn);
    const std::string reply = Capitals(console.ReadLine("Print to (S)creen, (F)ile, or (P)rinter",
                                                        ReadForm::ItemWithQuestion,
                                                        ChoiceLetter(program.print_destination)));
    console.SetCursorVisible(CursorMode::Block);
    if (IsLeaveReply(reply)) return std::nullopt;
    if (reply.empty()) return program.print_destination;
    if (const std::optional<PrintDestination> destination =
            ChoiceFromLetter<PrintDestination>(reply)) {
      program.print_destination = *destination;
      return destination;
    }
  }
}

// Whether an existing file `name` may be replaced: asked until Y or N.
bool MayReplace(Console& console, const std::string& name) {
  for (;;) {
    console.PutLine();
    console.TabTo(kPromptColumn);
    const std::string reply = Capitals(TrimBlanks(console.ReadLine(
        name + " is there already.  Replace it (Y/N)", ReadForm::ItemWithQuestion)));
    if (reply == "Y") return true;
    if (reply == "N") return false;
  }
}

// The listing to a new text file, asked for until a name can be used. The
// data file and the system's own files are refused, and any other file
// that is there already is replaced only when the author says so. BYE
// leaves the task with nothing written.
void ListToFile(WriterProgram& program, ListingKind kind) {
  Console& console = program.console;
  const std::string listing = ListingText(program, kind);
  for (;;) {
    console.PutLine();
    console.TabTo(kPromptColumn);
    const std::string name(TrimBlanks(
        console.ReadLine("Name for new text file: XXXXXXXX.XXX", ReadForm::ItemWithQuestion)));
    if (name.empty()) continue;
    if (IsLeaveReply(name)) return;
    const std::string refusal = WriteRefusal(program, name);
    if (!refusal.empty()) {
      ShowNameRefusal(console, kPromptColumn, refusal);
      continue;
    }
    if (program.files.FileExists(name) && !MayReplace(console, name)) continue;
    try {
      // In the data file's encoding (UTF-8 for text code page 437 lacks).
      program.files.ReplaceFile(
          name, EncodeFileText(listing, EncodingToHold(program.loaded_file.encoding, listing), false));
      return;
    } catch (const FileError&) {
      console.PutLine();
      console.TabTo(kPromptColumn);
      console.PutLine("Bad file name");
      console.Beep();
    }
  }
}

// A printer that cannot be used: why, on a cleared screen, and Enter to
// go back to the main menu.
void ShowPrinterProblem(const WriterProgram& program, const FileError& error) {
  Console& console = program.console;
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(8, 1);
  console.TabTo(10);
  console.PutLine("The printer could not print the listing:");
  console.TabTo(10);
  console.PutLine(FailureReason(error));
  console.PutLine();
  console.TabTo(10);
  console.ReadLine(kContinueText, ReadForm::ItemWithQuestion);
}

void ListToPrinter(const WriterProgram& program, ListingKind kind) {
  Console& console = program.console;
  console.PutLine();
  for (const char* line : {"Printing file on printer (LPT1:)", "If this does not work,",
                           "print to a file and then use", "your own operating system to",
                           "print the file on your printer."}) {
    console.TabTo(15);
    console.PutLine(line);
  }
  console.PutLine();
  const std::string ready = console.ReadLine(
      "              Press <ENTER> key when printer is ready", ReadForm::ItemWithQuestion);
  if (IsLeaveReply(ready)) return;
  try {
    const std::unique_ptr<ReportSink> printer =
        OpenReportSink("LPT1:", console, program.files, program.printer);
    const std::string listing = ListingText(program, kind);
    printer->SetEncoding(EncodingToHold(program.loaded_file.encoding, listing));
    printer->PutText(listing);
    printer->Close();
  } catch (const FileError& error) {
    ShowPrinterProblem(program, error);
  }
}

// The listing on the screen, an item at a time in rows 10 to 24 with a
// pause after every item but the last; false when BYE closed it.
bool ListToScreen(const WriterProgram& program, ListingKind kind) {
  Console& console = program.console;
  const std::unique_ptr<ReportSink> screen =
      OpenReportSink("SCRN:", console, program.files, program.printer);
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(1, 1);
  PutListingHeading(*screen, program, kind);
  console.MoveCursor(8, 1);
  console.PutText(kDashRule);
  console.MoveCursor(9, 1);
  console.PutText(std::string(80, ' '));
  for (int row = 1; row <= program.item_count; ++row) {
    console.SetView(10, 24);
    console.ClearView();
    console.MoveCursor(10, 1);
    PutListingItem(*screen, row, program.item_table.ItemAt(row), kind);
    console.PutLine(kDashRule);
    if (row == program.item_count) break;
    console.PutText("      Press <ENTER> for more or enter BYE");
    const std::string reply = console.ReadLine("", ReadForm::ItemWithQuestion);
    if (IsLeaveReply(reply)) {
      console.SetView(1, 24);
      return false;
    }
  }
  console.SetView(1, 24);
  return true;
}

}  // namespace

void PutListingHeading(ReportSink& sink, const WriterProgram& program, ListingKind kind) {
  sink.PutLine("     File Name:          " + program.DataFileTail() + "  as  " +
               (kind == ListingKind::EntireItems ? "CONDENSED DATA FILE" : "CRAM NOTES"));
  sink.TabTo(26);
  sink.PutLine(DateText(program.clock) + "   " + TimeText(program.clock));
  sink.PutLine();
  sink.PutText("     Title:          ");
  WrapPrint(sink, program.file_title, kHeadingWrap);
  sink.PutText("     Author & Date:  ");
  WrapPrint(sink, program.file_author_date, kHeadingWrap);
  sink.PutText("     Comments:       ");
  WrapPrint(sink, program.file_comments, kHeadingWrap);
  sink.PutLine();
  sink.PutLine(kDashRule);
  sink.PutLine();
}

void PutListingItem(ReportSink& sink, int number, const QuestionItem& item, ListingKind kind) {
  sink.PutLine(NumberText(number));
  PutTagged(sink, "Q1> ", item.stem);
  const std::string& r1 = item.right1;
  const std::string& r2 = item.right2;
  const std::string& w1 = item.wrong[0];
  const bool cram = kind == ListingKind::CramNotes;
  const int fixed_place = FixedOrderPlace(item);
  if (cram && fixed_place > 0 && !w1.empty()) {
    // The named option stands for the right answer; nothing else is needed.
    PutTagged(sink, "R1> ", r1 + "   " + ItemField(item, 2 + fixed_place));
    sink.PutLine();
    return;
  }
  PutTagged(sink, "R1> ", WithSecond(r1, "R2> ", r2));
  const auto names_the_others = [](const std::string& text) {
    return Contains(text, "of the above") || Contains(text, "of these");
  };
  if (!cram || names_the_others(r1) || names_the_others(r2)) {
    PutTagged(sink, "W1> ", WithSecond(w1, "W2> ", item.wrong[1]));
    const std::string& w3 = item.wrong[2];
    const std::string& w4 = item.wrong[3];
    if (!w3.empty() || !w4.empty()) PutTagged(sink, "W3> ", WithSecond(w3, "W4> ", w4));
  }
  sink.PutLine();
}

void PutListingEnd(ReportSink& sink, const HandOverBlock& block) {
  sink.PutLine(kDashRule);
  sink.PutLine(IdentityFooter(block, "       ("));
  sink.PutLine();
  sink.PutLine();
  sink.PutLine();
}

std::string ListingText(const WriterProgram& program, ListingKind kind) {
  TextSink sink;
  PutListingHeading(sink, program, kind);
  for (int row = 1; row <= program.item_count; ++row) {
    PutListingItem(sink, row, program.item_table.ItemAt(row), kind);
  }
  PutListingEnd(sink, program.block);
  return sink.Text();
}

void RunListing(WriterProgram& program) {
  Console& console = program.console;
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(3, 1);
  ShowLayout(console, program.menu_text, kPrintingLayout);
  if (LoadDataFile(program) == TaskOutcome::kLeave) return;

  const std::optional<ListingKind> kind = AskKind(program);
  if (!kind) return;
  const std::optional<PrintDestination> destination = AskDestination(program);
  if (!destination) return;
  if (*destination == PrintDestination::File) {
    ListToFile(program, *kind);
  } else if (*destination == PrintDestination::Printer) {
    ListToPrinter(program, *kind);
  } else if (ListToScreen(program, *kind)) {
    console.PutText("      ");
    console.PutText(kContinueText);
    console.ReadLine("", ReadForm::ItemWithQuestion);
    console.ClearView();
  }
}

}  // namespace kv
