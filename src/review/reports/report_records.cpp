// The report records: the label prompt, the record written after each
// review, and the Old Report Records listing.
#include "review/reports/report_records.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "basics/capitals.h"
#include "basics/clock.h"
#include "console/console.h"
#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "console/report_sink.h"
#include "basics/text_encoding.h"
#include "basics/using_template.h"
#include "review/engine/scoring.h"
#include "review/state/review_program.h"
#include "review/reports/report_notices.h"

namespace kv {
namespace {

constexpr int kReadChannel = 1;
constexpr int kSetAsideChannel = 2;
// The row between the current records and those the game scores set aside.
constexpr std::string_view kSetAsideDivider = "Records set aside by GAME SCORES in OLDREPRT.OLD";

std::string Using(std::string_view pattern, std::initializer_list<TemplateValue> values) {
  return UsingTemplate(pattern, std::span<const TemplateValue>(values.begin(), values.size()));
}

// A page of its own for a notice.
// The level figure to the nearest tenth, from the exact single-precision
// value: 2.05 held in single precision is 2.0499999523, which is 2.0. (The
// template would first round the figure to 7 digits and make it 2.1.)
double LevelColumnValue(float figure) {
  // A float times 10 is exact in double precision, so no rounding comes
  // before the one to whole tenths.
  return std::floor(static_cast<double>(figure) * 10 + 0.5) / 10;
}

void ShowDiskFullNotice(Console& console) {
  ShowReportNotice(console, {{10, 19, "Disk is full, please insert a new disk"}},
                   "Press <ENTER> key to continue", ReadForm::ItemWithQuestion);
}

void AppendReportRecord(ReviewProgram& program) {
  ReviewTally& tally = program.tally;
  const bool test = program.settings.review_mode == ReviewMode::Test;
  RecomputeScorePercent(tally, test);
  const float level = RecordLevelFigure(tally, program.last_level_figure);

  ReportRecordFields fields;
  // A review left at its instructions has no question open to count out.
  fields.completed = std::max(0, tally.PresentedCount() - program.review.question_open);
  fields.item_count = program.bank.ItemCount();
  fields.review_name = EncodeLine(program.bank.review_name, TextEncoding::Cp437);  // the record's own bytes
  fields.mode_tag = ModeTag(program.settings.mode_reply, program.settings.judgment_level);
  fields.total_answers = tally.RightCount() + tally.WrongCount() + tally.PassCount();
  fields.percent_right = tally.PercentRight();
  fields.score_percent = tally.ScorePercent();
  fields.right = tally.RightCount();
  fields.wrong = tally.WrongCount();
  fields.pass = tally.PassCount();
  fields.level_figure = level;
  fields.tourist = tally.TouristCount();
  fields.pupil_sum = tally.PupilSum();
  fields.student_sum = tally.StudentSum();
  fields.elapsed_seconds =
      ElapsedSeconds(program.review_start_seconds, SecondsSinceMidnight(program.clock));
  fields.time_text = TimeText(program.clock);
  fields.date_text = DateText(program.clock);
  fields.label = EncodeLine(program.report_label, TextEncoding::Cp437);  // the record's own bytes

  // One locked write, the heading first when the file is new, so learners
  // sharing the folder never lose or interleave a record.
  program.files.AppendRecord(kReportRecordsFile, ReportRecordLine(fields) + "\r\n",
                             ReportFileHeading(program.block));
  program.last_level_figure = level;
}

// Writes up to 80 bytes of a file line on the current row as they are
// (control bytes shown as their glyphs), blanks to the end of the row, and
// goes to the next row; the view scrolls when the row is its last.
class ListingScreen {
 public:
  explicit ListingScreen(Console& console) : console_(console), screen_(console.GetScreen()) {}

  void PutRow(std::string_view line) {
    const std::string_view shown = line.substr(0, std::min<std::size_t>(line.size(), 80));
    const int row = screen_.CursorRow();
    for (int column = 1; column <= 80; ++column) {
      const std::size_t at = static_cast<std::size_t>(column - 1);
      const auto ch = at < shown.size() ? static_cast<std::uint8_t>(shown[at]) : std::uint8_t{' '};
      screen_.Put(row, column, Cp437Cell(ch, screen_.Attribute()));
    }
    NewLine();
  }

  // A record of the current page: its row and its label part.
  void PutRecord(std::string_view line) {
    const int row = std::clamp(screen_.CursorRow(), screen_.ViewTop(), screen_.ViewBottom());
    screen_.MoveCursor(row, 1);
    page_.push_back({row, line.size() > 80 ? std::string(line.substr(80)) : std::string()});
    PutRow(line);
  }

  // Column 1 of the next row, keeping the page's rows where the view
  // scrolls them.
  void NewLine() {
    if (screen_.CursorRow() >= screen_.ViewBottom()) {
      for (auto& entry : page_) --entry.first;
    }
    screen_.LineEnd();
  }

  void EmptyLines(int count) {
    for (int i = 0; i < count; ++i) NewLine();
  }

  void Dashes(int row) {
    console_.MoveCursor(row, 1);
    console_.PutText(std::string(80, '-'));
  }

  // The labels of the page's records over their Tor to Date columns.
  void ShowLabels() {
    for (const auto& [row, label] : page_) {
      if (row < screen_.ViewTop() || row > screen_.ViewBottom()) continue;
      std::string text = label.substr(0, std::min<std::size_t>(label.size(), 21)) + " ";
      for (std::size_t i = 0; i < text.size(); ++i) {
        const int column = 53 + static_cast<int>(i);
        screen_.Put(row, column, Cp437Cell(static_cast<std::uint8_t>(text[i]), screen_.At(row, column).attr));
      }
    }
  }

  void NewPage() { page_.clear(); }

 private:
  Console& console_;
  Screen& screen_;
  std::vector<std::pair<int, std::string>> page_;  // the page's records: the row of each, its label
};

enum class ListingEnd { Done, PrinterFault };

// A record file (OLDREPRT.REC, or OLDREPRT.OLD beside it) read on its
// channel for a listing: the title, the column heads (the line before them
// is passed over), then the records.
class RecordFileReader {
 public:
  explicit RecordFileReader(FileLayer& files, const char* name = kReportRecordsFile,
                            int channel = kReadChannel)
      : files_(files), name_(name), channel_(channel) {}
  RecordFileReader(const RecordFileReader&) = delete;
  RecordFileReader& operator=(const RecordFileReader&) = delete;
  ~RecordFileReader() {
    try {
      CloseIfOpen();
    } catch (const FileError&) {
      // A file read to its end has nothing left to lose.
    }
  }

  // Opens the file; false when there is none.
  bool Open() {
    try {
      files_.OpenRead(name_, channel_);
    } catch (const FileError& error) {
      if (error.Condition() != FileCondition::FileNotFound) throw;
      return false;
    }
    return true;
  }

  // Reads the title and the column heads, handing each on as soon as it
  // is read; true when the heads were there, so that records follow.
  template <class TitleWriter, class HeadsWriter>
  bool ReadHeading(TitleWriter&& put_title, HeadsWriter&& put_heads) {
    const std::optional<std::string> title = NextLine();
    if (!title) return false;
    put_title(*title);
    if (!NextLine()) return false;
    const std::optional<std::string> heads = NextLine();
    if (!heads) return false;
    put_heads(*heads);
    return true;
  }

  // The next record; none at the end of the file.
  std::optional<std::string> NextRecord() { return NextLine(); }

  void Close() { files_.Close(channel_); }
  void CloseIfOpen() {
    if (files_.IsOpen(channel_)) files_.Close(channel_);
  }

 private:
  // The next line of the file; none at its end (or past a line too long
  // to be text).
  std::optional<std::string> NextLine() {
    try {
      return files_.ReadFileLine(channel_);
    } catch (const FileError& error) {
      if (error.Condition() == FileCondition::EndOfFile ||
          error.Condition() == FileCondition::BufferOverflow) {
        return std::nullopt;
      }
      throw;
    }
  }

  FileLayer& files_;
  const char* name_;
  int channel_;
};

// The records the game scores set aside, read after those of OLDREPRT.REC.
// Their file is opened only when the current records are done, and only
// when it holds a record is it shown, after its divider row.
class SetAsideRecords {
 public:
  explicit SetAsideRecords(FileLayer& files) : reader_(files, kSetAsideRecordsFile, kSetAsideChannel) {}

  // The first set-aside record; none when there is no such file or it
  // holds none. A file that cannot be read is passed over: the current
  // records have been listed.
  std::optional<std::string> First() {
    try {
      if (!reader_.Open()) return std::nullopt;
      if (!reader_.ReadHeading([](const std::string&) {}, [](const std::string&) {})) {
        return std::nullopt;
      }
      return reader_.NextRecord();
    } catch (const FileError&) {
      return std::nullopt;
    }
  }
  std::optional<std::string> Next() {
    try {
      return reader_.NextRecord();
    } catch (const FileError&) {
      return std::nullopt;
    }
  }

 private:
  RecordFileReader reader_;
};

// The destination question on a cleared page; true when the printer is
// chosen. In BBS mode only "4OLD" offers the printer.
bool AskListingDestination(const ReviewProgram& program) {
  Console& console = program.console;
  console.SetView(1, 24);
  console.ClearView();
  std::string reply;
  if (!IsBbsMode(program.block) || program.end_menu_reply == "4OLD") {
    console.MoveCursor(5, 10);
    reply = console.ReadLine("Print to (S)creen or (P)rinter", ReadForm::ItemWithQuestion, "S");
  } else {
    console.MoveCursor(5, 10);
    console.PutText("Print to (S)creen or (P)rinter");
    console.MoveCursor(6, 10);
    console.ReadLine("(BBS program only prints to screen)", ReadForm::ItemWithQuestion, "S");
    reply = "S";
  }
  console.SetCursorVisible(CursorMode::Block);
  return Capitals(reply) == "P";
}

// The labels of the page over its records, then a plain wait for ENTER
// written over the prompt at `row`, `column`.
void ShowLabelsAndWait(Console& console, ListingScreen& screen, int row, int column) {
  screen.ShowLabels();
  console.MoveCursor(row, column);
  console.PutText(std::string(60, ' '));
  console.MoveCursor(row, column);
  console.ReadLine("Press the <ENTER> key for more", ReadForm::Item);
}

// The prompt after a full page of records, `count` of them shown so far
// with the prompts before; false when the reply is BYE.
bool AskAtPageEnd(const ReviewProgram& program, ListingScreen& screen, int count) {
  Console& console = program.console;
  const bool bbs = IsBbsMode(program.block);
  // The first prompt stands below the first page; later ones at the
  // bottom, after the view has scrolled up two rows.
  const int prompt_row = count == 10 ? 15 : 21;
  const int prompt_column = count == 10 ? 3 : 1;
  if (count != 10) {
    console.MoveCursor(22, 1);
    screen.EmptyLines(2);
  }
  console.MoveCursor(prompt_row, prompt_column);
  const std::string_view prompt = bbs ? "Press the <ENTER> key for more or enter BYE or ID"
                                       : "Press the <ENTER> key for more or enter BYE";
  const std::string answer = Capitals(console.ReadLine(prompt, ReadForm::ItemWithQuestion));
  if (answer == "BYE") return false;
  if (answer == "ID" && bbs) ShowLabelsAndWait(console, screen, prompt_row, prompt_column);
  screen.Dashes(prompt_row - 1);
  return true;
}

// The last prompt, when the file ended within a page.
void AskAtListingEnd(const ReviewProgram& program, ListingScreen& screen) {
  Console& console = program.console;
  const bool bbs = IsBbsMode(program.block);
  if (console.CursorRow() == 22) screen.EmptyLines(2);
  console.MoveCursor(21, 1);
  const std::string_view prompt = bbs ? "Press the <ENTER> key for more or (on BBS enter ID)"
                                       : "Press the <ENTER> key for more";
  const std::string answer = Capitals(console.ReadLine(prompt, ReadForm::Item));
  if (answer == "ID" && bbs) ShowLabelsAndWait(console, screen, 21, 1);
}

// The listing on the screen: the heading rows, then the records in pages
// between the rules of rows 3 and 23, with a prompt after each page.
void ShowRecords(const ReviewProgram& program, RecordFileReader& reader) {
  Console& console = program.console;
  ListingScreen screen(console);
  console.ClearView();
  console.MoveCursor(1, 1);
  const bool headed = reader.ReadHeading(
      [&](std::string_view title) {
        console.MoveCursor(1, 1);
        screen.PutRow(title);
      },
      [&](std::string_view heads) {
        console.MoveCursor(2, 1);
        screen.PutRow(heads);
        screen.Dashes(3);
        screen.Dashes(23);
        console.MoveCursor(24, 1);
        console.PutText(heads.substr(0, std::min<std::size_t>(heads.size(), 79)));
        console.SetView(4, 22);
        console.MoveCursor(4, 1);
      });

  int count = 0;        // records shown and page prompts given
  bool paused = false;  // the last thing shown was an answered page prompt
  // One row of the listing, with the page prompt after a full page; false
  // when the learner ends the listing there.
  const auto show = [&](std::string_view row) {
    screen.PutRecord(row);
    paused = false;
    if (++count % 10 != 0) return true;
    if (!AskAtPageEnd(program, screen, count)) return false;
    ++count;
    paused = true;
    screen.NewPage();
    return true;
  };
  while (headed) {
    const std::optional<std::string> record = reader.NextRecord();
    if (!record) break;
    if (!show(*record)) return;
  }
  // The records the game scores set aside follow, after a row that says
  // so, in the same pages.
  SetAsideRecords set_aside(program.files);
  std::optional<std::string> record = headed ? set_aside.First() : std::nullopt;
  if (record && !show(kSetAsideDivider)) return;
  for (; record; record = set_aside.Next()) {
    if (!show(*record)) return;
  }
  if (!paused) AskAtListingEnd(program, screen);
}

// The listing on the printer in condensed print, every byte passed as it
// is: the heading, every record whole, the heads again and the footer.
void PrintRecords(const ReviewProgram& program, RecordFileReader& reader) {
  Console& console = program.console;
  console.PutLine();
  console.TabTo(10);
  console.PutLine("OLDREPRT.REC file is printing on attached printer.");
  console.PutLine();
  const std::unique_ptr<ReportSink> printer =
      OpenReportSink("LPT1:BIN", console, program.files, program.printer);
  printer->PutText("\x0f");        // condensed print on
  printer->PutText("\x1bQ\x88");   // right margin at column 136
  printer->PutLine();
  printer->PutLine();
  printer->PutLine();
  printer->PutLine(std::string(50, ' ') + "OLDREPRT.REC");

  const bool headed = reader.ReadHeading([&](const std::string&) { printer->PutLine(); },
                                         [&](std::string_view heads) {
                                           printer->PutLine(heads);
                                           printer->PutLine(std::string(101, '-'));
                                         });
  while (headed) {
    const std::optional<std::string> record = reader.NextRecord();
    if (!record) break;
    printer->PutLine(*record);
  }
  SetAsideRecords set_aside(program.files);
  std::optional<std::string> record = headed ? set_aside.First() : std::nullopt;
  if (record) printer->PutLine(kSetAsideDivider);
  for (; record; record = set_aside.Next()) printer->PutLine(*record);

  printer->PutLine(std::string(101, '-'));
  printer->PutLine(ReportColumnHeads());
  printer->PutLine(IdentityFooter(program.block, std::string(21, ' ') + "("));
  printer->PutLine();
  printer->PutLine();
  printer->PutLine();
  printer->PutText("\x12");         // condensed print off
  printer->PutLine("\x1bQ\x50");    // right margin back at column 80
  printer->Close();
}

// One run of the listing from the destination question on.
ListingEnd ListOnce(const ReviewProgram& program) {
  const bool to_printer = AskListingDestination(program);
  // The file is opened before the printer, so a missing file sends the
  // printer nothing at all.
  RecordFileReader reader(program.files);
  try {
    if (!reader.Open()) {
      ShowNoRecordsNotice(program.console);
      return ListingEnd::Done;
    }
  } catch (const FileError& error) {
    ShowRecordFileNotice(program.console, std::string(kReportRecordsFile) +
                                              " could not be read: " + FailureReason(error));
    return ListingEnd::Done;
  }
  try {
    if (to_printer) {
      PrintRecords(program, reader);
    } else {
      ShowRecords(program, reader);
    }
  } catch (const FileError& error) {
    reader.CloseIfOpen();
    if (!to_printer || error.Condition() != FileCondition::DeviceFault) throw;
    return ListingEnd::PrinterFault;
  }
  reader.Close();
  return ListingEnd::Done;
}

}  // namespace

void AskReportLabel(ReviewProgram& program, LabelView view) {
  Console& console = program.console;
  while (program.report_label.empty()) {
    if (view == LabelView::GameScores) {
      console.SetView(1, 24);
      console.ClearView();
    }
    console.SetView(6, 19);
    console.ClearView();
    console.MoveCursor(7, 30);
    console.PutText("Report Label");
    console.MoveCursor(9, 10);
    console.PutText("Please enter your name, school, class, or test I.D.");
    console.MoveCursor(11, 10);
    program.report_label = console.ReadLine("", ReadForm::ItemWithQuestion);
    // The records hold their labels in code page 437, in fixed columns: a
    // label it cannot hold is asked again, never stored as "?".
    bool refused = false;
    while (!HasCp437Form(program.report_label)) {
      refused = true;
      console.MoveCursor(13, 10);
      console.PutText(kNoCp437FormRefusal);
      console.Beep();
      console.ClearRows(11, 11);
      console.MoveCursor(11, 10);
      program.report_label = console.ReadLine("", ReadForm::ItemWithQuestion);
    }
    if (refused) console.ClearRows(13, 13);
    console.MoveCursor(15, 20);
    console.PutText(program.report_label);

    console.SetView(21, 23);
    console.ClearView();
    console.MoveCursor(21, 10);
    const std::string reply =
        console.ReadLine("Is the above correct ([Y]/N)", ReadForm::ItemWithQuestion);
    if (Capitals(reply) == "N") program.report_label.clear();
    switch (view) {
      case LabelView::Record:
        console.SetView(6, 19);
        break;
      case LabelView::Graph:
        console.SetView(1, 24);
        break;
      case LabelView::GameScores:
        console.SetView(21, 23);
        break;
    }
    console.ClearView();
    // Asked again, the label screen shows no question of the answer before.
    if (program.report_label.empty()) {
      console.SetView(21, 23);
      console.ClearView();
    }
  }
}

std::string ModeTag(std::string_view mode_reply, int judgment_level) {
  const char mode = mode_reply.empty() ? '1' : mode_reply.front();
  if (mode == '2') return "PRC";
  if (mode == '3') {
    if (judgment_level == 50) return "PUP";
    if (judgment_level == 70) return "STU";
    return "PRO";
  }
  return "CRM";
}

double ElapsedSeconds(double start, double now) {
  if (start > now) start -= 86400;
  return now - start;
}

void RecomputeScorePercent(ReviewTally& tally, bool test) { UpdateScorePercent(tally, test); }

float RecordLevelFigure(const ReviewTally& tally, float previous) {
  const float credited =
      static_cast<float>(tally.TouristCount()) + tally.PupilSum() + tally.StudentSum();
  if (credited <= 0) return previous;
  return (2 * tally.StudentSum() + tally.PupilSum()) / credited + 0.05f;
}

std::string ReportRecordLine(const ReportRecordFields& f) {
  std::string line;
  line.reserve(kReportRecordLength);
  line += Using("### ### \\          \\ ",
                {double(f.completed), double(f.item_count), f.review_name});
  line += Using("\\ \\ ", {f.mode_tag});
  line += Using("### ### ### ",
                {double(f.total_answers), double(f.percent_right), double(f.score_percent)});
  line += Using("### ### ### ", {double(f.right), double(f.wrong), double(f.pass)});
  line += Using("#.# ### ### ### ", {LevelColumnValue(f.level_figure), double(f.tourist),
                                     double(f.pupil_sum), double(f.student_sum)});
  line += Using("### \\   \\ \\   \\", {std::floor(f.elapsed_seconds / 60),
                                       f.time_text.substr(0, 5), f.date_text.substr(0, 5)});
  line += Using("  \\                 \\", {f.label});
  return line;
}

std::string_view ReportColumnHeads() {
  return "COM TOT Review Name  MOD TOT %RT %SC Rit Wrg Pas Lvl Tor Pup Stu Min Time  Date "
         "    Report ID Label";
}

std::string ReportFileHeading(const HandOverBlock& block) {
  // The records are code page 437: a name and site typed as UTF-8 are
  // stored in their code page 437 form (the launcher takes no name without
  // one), and bytes that are already code page 437 stay as they are.
  return EncodeLine(block.launcher_line1, TextEncoding::Cp437) + "     " +
         EncodeLine(block.launcher_line2, TextEncoding::Cp437) + "\r\n\r\n" + std::string(ReportColumnHeads()) +
         "\r\n";
}

void ShowNoRecordsNotice(Console& console) {
  ShowReportNotice(console, {{10, 19, "There are no records in OLDREPRT.REC"}},
                   "Please press <ENTER> key to continue", ReadForm::ItemWithQuestion, false);
}

void WriteReportRecord(ReviewProgram& program) {
  for (;;) {
    const ReviewTally& tally = program.tally;
    if (program.settings.mode_reply.empty() && tally.RightCount() + tally.WrongCount() == 0) return;
    AskReportLabel(program);
    try {
      AppendReportRecord(program);
      return;
    } catch (const FileError& error) {
      if (error.Condition() != FileCondition::DiskFull) {
        // A folder or file this learner may not write: the record cannot
        // be kept, but the program goes on to the End Menu.
        ShowRecordFileNotice(program.console, std::string(kReportRecordsFile) +
                                                  " could not be written: " + FailureReason(error));
        return;
      }
      ShowDiskFullNotice(program.console);
    }
  }
}

void ListOldReports(const ReviewProgram& program) {
  while (ListOnce(program) == ListingEnd::PrinterFault) ShowPrinterNotice(program.console, ReadForm::Item);
}

}  // namespace kv
