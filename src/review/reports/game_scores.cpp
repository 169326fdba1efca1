// The game scores screens: loading with its counts, the rules screen and
// menu, the three lists on the screen or the printer, and the write-back.
#include "review/reports/game_scores.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "basics/text_encoding.h"
#include "basics/capitals.h"
#include "console/console.h"
#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "console/report_sink.h"
#include "basics/using_template.h"
#include "handover/handover_block.h"
#include "review/reports/report_records.h"
#include "review/state/review_program.h"
#include "review/reports/report_notices.h"

namespace kv {
namespace {

// Carries one visit through the ranked test scores of OLDREPRT.REC. The records are loaded and
// judged, sorted once, listed as often as the learner asks, and written back on leaving the menu.
// One GameScoreTable passes through these steps: the lists only read it, while the write-back uses
// it up and so must come last. Judging, ranking and the new file contents come from the game score
// rules; the code here places the text, reads the replies and decides what follows a file, memory
// or printer failure.
constexpr std::string_view kColumnHeading =
    "Rank      Score             Name                File        MOD %RT %SC  LOT";

// Undoes the blank-filling of Columns, so that a fixed-width field can be compared with a text of
// its own length. A field of blanks alone becomes empty.
std::string TrailingBlanksRemoved(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The view is widened first because a list leaves it at rows 4 to 22; clearing that view alone
// would keep the old headings.
void ClearPage(Console& console) {
  console.SetView(1, 24);
  console.ClearView();
}

// Loads the table, leaving out 100 more leading records each time memory
// runs out. None when there is no file, or not even room to read it.
std::optional<GameScoreTable> LoadTable(const ReviewProgram& program) {
  Console& console = program.console;
  ClearPage(console);
  std::int64_t skip = 0;
  for (;;) {
    std::string text;
    try {
      text = program.files.ReadWholeFile(kReportRecordsFile);
    } catch (const FileError& error) {
      if (error.Condition() != FileCondition::FileNotFound) {
        ShowRecordFileNotice(console, std::string(kReportRecordsFile) + " could not be read: " +
                                          FailureReason(error));
        return std::nullopt;
      }
      ShowNoRecordsNotice(console);
      return std::nullopt;
    } catch (const std::bad_alloc&) {
      console.Beep();
      console.Beep();
      console.MoveCursor(5, 10);
      console.PutText("OLDREPRT.REC is too large to process into GAME SCORES");
      console.MoveCursor(7, 10);
      console.ReadLine("Press <ENTER> key to continue", ReadForm::ItemWithQuestion);
      return std::nullopt;
    }
    console.MoveCursor(1, 20);
    console.PutText("Loading Game Score Quality Records");
    try {
      return LoadGameScores(std::move(text), skip, [&](std::int64_t slot, std::int64_t rejected) {
        console.MoveCursor(3, 26);
        console.PutText("GOOD:" + NumberText(static_cast<double>(slot)) + "  BAD:" +
                        NumberText(static_cast<double>(rejected)));
      });
    } catch (const std::bad_alloc&) {
      console.Beep();
      console.Beep();
      console.MoveCursor(5, 10);
      console.PutText("OLDREPRT.REC is too large to process into GAME SCORES");
      skip += 100;
      console.MoveCursor(6, 16);
      console.PutText("The first" + NumberText(static_cast<double>(skip)) +
                      "records are being ignored");
    }
  }
}

void DrawRulesAndMenu(Console& console, const std::string& file_hand_over) {
  ClearPage(console);
  console.MoveCursor(1, 25);
  console.PutText("Game Score Quality");
  console.MoveCursor(2, 1);
  console.PutRule(79);
  // These texts describe tests that ScoreRecord makes, where "higher than 50%" is a whole percent
  // of at least 51. A change to either needs the same change in the other.
  const struct {
    int row;
    const char* text;
  } rules[] = {{4, "1.  All TEST modes: PUPil, STUdent and PROfessional."},
               {6, "2.  Percent Right (%RT) higher than 50%."},
               {8, "3.  Earned Percent Score (%SC) higher than 50%."},
               {10, "4.  Average level of thinking (LOT) higher than"},
               {11, "    Random Guessing (0.0)."}};
  for (const auto& rule : rules) {
    console.MoveCursor(rule.row, 10);
    console.PutText(rule.text);
  }
  console.MoveCursor(13, 1);
  console.PutRule(79);
  console.MoveCursor(15, 30);
  console.PutText("GAME SCORES");
  console.MoveCursor(17, 24);
  console.PutText("All Scores           (1)");
  console.MoveCursor(19, 24);
  console.PutText("Your Scores          (2)");
  if (!file_hand_over.empty()) {
    console.MoveCursor(21, 24);
    console.PutText(file_hand_over + " Scores");
    // "(3)" stands at column 45 whenever the text ends before it, or after
    // a blank when a long file name reaches that far, so it never covers
    // the name.
    const int after_text = console.CursorColumn();
    // A name of 15 letters with " Scores" fills columns 24 to 45, so the cursor stands at 46 and
    // "(3)" goes to 47.
    console.MoveCursor(21, after_text <= 45 ? 45 : after_text + 1);
    console.PutText("(3)");
  }
}

// Shows the menu until a list is chosen; none to leave.
std::optional<GameScoreList> ChooseList(ReviewProgram& program) {
  Console& console = program.console;
  for (;;) {
    // A reference into the handover block, so clearing a "BYE" here lasts beyond this menu. An
    // empty name takes choice 3 away from the menu, the prompt and the accepted replies alike.
    std::string& file = program.block.file_hand_over;
    if (Capitals(file) == "BYE") file.clear();
    DrawRulesAndMenu(console, file);
    std::string reply;
    if (file.empty()) {
      console.MoveCursor(21, 26);
      reply = console.ReadLine("Enter 1, 2 or BYE", ReadForm::ItemWithQuestion);
    } else {
      console.MoveCursor(23, 24);
      reply = console.ReadLine("Enter 1, 2, 3 or BYE", ReadForm::ItemWithQuestion);
    }
    reply = Capitals(reply);
    if (reply == "1") return GameScoreList::All;
    if (reply == "2") return GameScoreList::Yours;
    if (reply == "3" && !file.empty()) return GameScoreList::File;
    // An empty reply leaves just as BYE does; any other unknown reply draws the menu again.
    if (reply == "BYE" || reply.empty()) return std::nullopt;
  }
}

// Writes a list line as it is (control bytes shown as their glyphs) and
// goes to the next row.
void PutEntryRow(Console& console, std::string_view text) {
  Screen& screen = console.GetScreen();
  for (const char c : text.substr(0, std::min<std::size_t>(text.size(), 79))) {
    screen.PutCp437(static_cast<std::uint8_t>(c));
  }
  screen.LineEnd();
}

// PrinterFault tells the caller to show the printer notice and run the same list again.
enum class ListEnd { Done, PrinterFault };

const char* ListTitle(GameScoreList list) {
  return list == GameScoreList::All     ? "ALL GAME SCORES"
         : list == GameScoreList::Yours ? "ALL YOUR SCORES"
                                        : "ALL FILE SCORES";
}

// The one reader of a list, for both destinations: hands `entry` each line
// of the list in rank order until it answers false.
template <typename EntryTaker>
void VisitListEntries(const ReviewProgram& program, const GameScoreTable& table,
                      GameScoreList list, EntryTaker entry) {
  int number = 0;
  for (const GameRecord& record : table.records) {
    const std::string line = table.Kept(record);
    if (!OnGameScoreList(line, list, EncodeLine(program.report_label, TextEncoding::Cp437),
                         program.block.file_hand_over)) {
      continue;
    }
    if (!entry(GameScoreEntry(++number, line, record.score))) return;
  }
}

// The list on the printer: a heading, every entry, the identity footer.
void PrintList(const ReviewProgram& program, const GameScoreTable& table, GameScoreList list) {
  Console& console = program.console;
  console.PutLine();
  console.TabTo(10);
  console.PutLine("Game Scores are printing on attached printer.");
  console.PutLine();
  const std::unique_ptr<ReportSink> printer =
      OpenReportSink("LPT1:BIN", console, program.files, program.printer);
  printer->PutLine();
  printer->PutLine();
  printer->PutLine();
  printer->TabTo(29);
  printer->PutLine(ListTitle(list));
  printer->PutLine();
  printer->PutLine(kColumnHeading);
  printer->PutLine(std::string(76, '-'));
  VisitListEntries(program, table, list, [&](std::string_view text) {
    printer->PutLine(text);
    return true;
  });
  printer->PutLine(std::string(76, '-'));
  printer->PutLine(kColumnHeading);
  printer->PutLine(IdentityFooter(program.block, std::string(15, ' ') + "("));
  printer->PutLine();
  printer->PutLine();
  printer->PutLine();
  printer->Close();
}

// The list on the screen between two headings, ten entries to a page: the
// first page waits under its tenth entry, the later ones at row 21, where
// BYE ends the list.
void ShowListOnScreen(const ReviewProgram& program, const GameScoreTable& table, GameScoreList list) {
  Console& console = program.console;
  ClearPage(console);
  console.MoveCursor(1, 29);
  console.PutText(ListTitle(list));
  console.MoveCursor(2, 1);
  console.PutText(kColumnHeading);
  console.MoveCursor(3, 1);
  console.PutText(std::string(76, '-'));
  console.MoveCursor(23, 1);
  console.PutText(std::string(76, '-'));
  console.MoveCursor(24, 1);
  console.PutText(kColumnHeading);
  console.SetView(4, 22);
  console.MoveCursor(4, 1);

  int count = 0;  // entries and page prompts
  bool paused = false;
  bool said_bye = false;
  VisitListEntries(program, table, list, [&](std::string_view text) {
    PutEntryRow(console, text);
    paused = false;
    ++count;
    if (count == 10) {
      console.MoveCursor(15, 3);
      console.ReadLine("Press the <ENTER> key for more", ReadForm::ItemWithQuestion);
      ++count;
      console.MoveCursor(14, 1);
      console.PutText(std::string(76, '-'));
      console.MoveCursor(15, 1);
      paused = true;
    } else if (count > 10 && count % 10 == 0) {
      console.MoveCursor(22, 1);
      console.PutLine();
      console.PutLine();
      console.MoveCursor(21, 1);
      const std::string reply =
          console.ReadLine("  Press the <ENTER> key for more or enter BYE", ReadForm::Item);
      ++count;
      if (Capitals(reply) == "BYE") {
        said_bye = true;
        return false;
      }
      console.MoveCursor(20, 1);
      console.PutText(std::string(76, '-'));
      console.MoveCursor(21, 1);
      paused = true;
    }
    return true;
  });
  if (paused) return;
  if (console.CursorRow() == 22) {
    console.PutLine();
    console.PutLine();
  }
  if (!said_bye) {
    console.MoveCursor(21, 1);
    console.ReadLine("  Press the <ENTER> key to continue", ReadForm::ItemWithQuestion);
  }
}

// Asks for the destination (the screen only, in BBS mode) and shows the
// list there. A printer that fails is the caller's to report.
ListEnd ShowListOnce(const ReviewProgram& program, const GameScoreTable& table, GameScoreList list) {
  Console& console = program.console;
  ClearPage(console);
  bool to_printer = false;
  if (!IsBbsMode(program.block)) {
    console.MoveCursor(5, 10);
    const std::string reply =
        console.ReadLine("Print to (S)creen or (P)rinter", ReadForm::ItemWithQuestion, "S");
    console.SetCursorVisible(CursorMode::Block);
    to_printer = Capitals(reply) == "P";
  }
  if (!to_printer) {
    ShowListOnScreen(program, table, list);
    return ListEnd::Done;
  }
  try {
    PrintList(program, table, list);
  } catch (const FileError& error) {
    if (error.Condition() != FileCondition::DeviceFault) throw;
    return ListEnd::PrinterFault;
  }
  return ListEnd::Done;
}

// Takes back a block of set-aside records appended to OLDREPRT.OLD when
// OLDREPRT.REC could not be rewritten after all (or the rest of the block
// could not be appended), so that the records stand in one file only. The
// last copy of the block is the one appended.
void TakeBackSetAside(FileLayer& files, std::string_view block) {
  files.RewriteUnderLock(kSetAsideRecordsFile, [&](std::string_view current) {
    std::string contents(current);
    const std::size_t at = contents.rfind(block);
    if (at != std::string::npos) contents.erase(at, block.size());
    return contents;
  });
}

// The notice of a write-back that failed; nothing when it succeeded or the
// file was removed meanwhile.
void ShowWriteBackNotice(Console& console, const GameScoresWriteOutcome& outcome) {
  const std::string kept = "The old file is kept unchanged.";
  switch (outcome.result) {
    case GameScoresWrite::Written:
    case GameScoresWrite::FileGone:
      return;
    case GameScoresWrite::SetAsideNotWritten:
      ShowRecordFileNotice(console,
                           std::string(kSetAsideRecordsFile) + " could not be written: " + outcome.reason,
                           kept);
      return;
    case GameScoresWrite::NotRewritten:
      ShowRecordFileNotice(
          console, std::string(kReportRecordsFile) + " could not be rewritten: " + outcome.reason, kept);
      return;
    case GameScoresWrite::NotRewrittenCopiesLeft:
      ShowRecordFileNotice(
          console, std::string(kReportRecordsFile) + " could not be rewritten: " + outcome.reason,
          "The old file is kept unchanged; OLDREPRT.OLD has copies.");
      return;
  }
}

}  // namespace

bool OnGameScoreList(std::string_view line, GameScoreList list, std::string_view label,
                     std::string_view file) {
  switch (list) {
    case GameScoreList::All:
      return true;
    case GameScoreList::Yours:
      // The label must match whole and in the same capitals, once the blanks filling its 19
      // columns are gone.
      return TrailingBlanksRemoved(Columns(line, 83, 101)) == label;
    case GameScoreList::File:
      // The record's name is looked for inside `file`, not the other way round, so a `file` of
      // "B:HISTORY" matches the record name "HISTORY".
      return file.find(TrailingBlanksRemoved(Columns(line, 9, 20))) != std::string_view::npos;
  }
  return false;
}

// Builds the row to stand under kColumnHeading, so widths here and there must change together. The
// score field is nine characters wide, which 1,234,567 just fills. Several column ranges reach
// past their figures to bring the separating blanks along, as 8 to 21 does for the name in 9 to
// 20.
std::string GameScoreEntry(int entry, std::string_view line, std::int64_t score) {
  const TemplateValue values[] = {static_cast<double>(entry), static_cast<double>(score)};
  std::string text = UsingTemplate("####    ######,##", values);
  text += "  ";
  text += Columns(line, 81, 101);
  text += "   ";
  text += Columns(line, 8, 21);
  text += "  ";
  text += Columns(line, 21, 25);
  text += Columns(line, 30, 38);
  text += Columns(line, 50, 53);
  return text;
}

GameScoresWriteOutcome WriteGameScoresFile(FileLayer& files, GameScoreTable& table) {
  // The table holds the only copy of the file: the file as it stands is
  // compared with it piece by piece, and the new contents and the records
  // set aside are written from it piece by piece.
  GameScoresRewrite rewrite(table);
  std::size_t set_aside = 0;  // bytes of records appended to OLDREPRT.OLD
  bool appending = false;
  try {
    files.RewriteUnderLockInPieces(
        kReportRecordsFile, [&](const FileLayer::NextPiece& next_piece) -> ContentsWriter {
          for (std::string_view piece = next_piece(); !piece.empty(); piece = next_piece()) {
            rewrite.Take(piece);
          }
          rewrite.Finish();
          appending = true;
          rewrite.WriteLeftOut([&](std::string_view lines) {
            files.AppendRecord(kSetAsideRecordsFile, lines, GameScoreHeading(table));
            set_aside += lines.size();
          });
          appending = false;
          return [&rewrite](const ContentsPut& put) { rewrite.WriteContents(put); };
        });
  } catch (const FileError& error) {
    if (set_aside == 0) {
      if (appending) return {GameScoresWrite::SetAsideNotWritten, FailureReason(error)};
      if (error.Condition() == FileCondition::FileNotFound) return {GameScoresWrite::FileGone, {}};
      return {GameScoresWrite::NotRewritten, FailureReason(error)};
    }
    std::string block;
    rewrite.WriteLeftOut([&](std::string_view lines) { block.append(lines); });
    block.resize(set_aside);
    try {
      TakeBackSetAside(files, block);
    } catch (const FileError&) {
      return {GameScoresWrite::NotRewrittenCopiesLeft, FailureReason(error)};
    }
    if (appending) return {GameScoresWrite::SetAsideNotWritten, FailureReason(error)};
    return {GameScoresWrite::NotRewritten, FailureReason(error)};
  }
  return {GameScoresWrite::Written, {}};
}

void GameScores(ReviewProgram& program) {
  Console& console = program.console;
  std::optional<GameScoreTable> table = LoadTable(program);
  if (!table) return;
  if (program.report_label.empty()) AskReportLabel(program, LabelView::GameScores);

  ClearPage(console);
  console.MoveCursor(4, 26);
  console.PutText("Sorting Game Scores ");
  RankGameScores(*table);

  while (const std::optional<GameScoreList> list = ChooseList(program)) {
    while (ShowListOnce(program, *table, *list) == ListEnd::PrinterFault) {
      ShowPrinterNotice(console, ReadForm::Item);
    }
  }

  console.PutLine();
  console.TabTo(27);
  console.PutLine("One Moment Please.");
  console.PutLine();
  if (table->skipped > 0) {
    console.TabTo(19);
    console.PutLine("First" + NumberText(static_cast<double>(table->skipped)) +
                    "records will not be saved.");
    console.TabTo(15);
    console.PutText("Enter (S)ave or press <ENTER> key to continue");
    const std::string reply = console.ReadLine("", ReadForm::ItemWithQuestion);
    if (Capitals(reply) == "S") return;
  }
  ShowWriteBackNotice(console, WriteGameScoresFile(program.files, *table));
}

}  // namespace kv
