// Pooling items into one data file: the choice of its name (with the
// screen for a name that is taken and the counting of the old items when
// the pool is added to them), the pool screen and the writing of the file.
#include "writer/select/pool_store.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "basics/capitals.h"
#include "basics/file_condition.h"
#include "basics/file_helpers.h"
#include "basics/file_layer.h"
#include "basics/reply_words.h"
#include "basics/text_trim.h"
#include "basics/using_template.h"
#include "console/console.h"
#include "console/wrap_print.h"
#include "writer/files/dos_screen.h"
#include "writer/files/leave_task.h"
#include "writer/files/protected_names.h"
#include "writer/files/write_failure.h"

namespace kv {

namespace {

constexpr int kRuleLength = 79;
constexpr int kTextColumn = 16;
constexpr int kNameReplyColumn = 20;
constexpr int kOptionReplyColumn = 17;
constexpr int kOptionsAgainRow = 10;
constexpr int kHeadingLabelColumn = 5;
constexpr int kTotalColumn = 25;
// "Error in tally." stays in sight this long before the pool screen.
constexpr double kTallyPause = 3;
// A total beyond any file's size; a longer number is held here.
constexpr int kLargestTotal = 9999999;

void Rule(Console& console) {
  console.PutRule(kRuleLength);
  console.PutLine();
}

void LineAt(Console& console, int column, std::string_view text) {
  console.MoveCursorColumn(column);
  console.PutLine(text);
}

// The number a text begins with after blanks, a sign allowed; 0 without
// digits.
int LeadingNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  const bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = std::min(kLargestTotal, value * 10 + (text[i] - '0'));
  }
  return negative ? -value : value;
}

// Reads an old pooled file line by line. A file that cannot be opened, and
// a condition while reading, count as the end of the file at that line.
class OldFileReader {
 public:
  OldFileReader(FileLayer& files, const std::string& name) : files_(files) {
    try {
      channel_ = FirstFreeChannel(files);
      files.OpenRead(name, channel_);
      open_ = true;
    } catch (const FileError&) {
      open_ = false;
    }
  }
  OldFileReader(const OldFileReader&) = delete;
  OldFileReader& operator=(const OldFileReader&) = delete;
  ~OldFileReader() { Close(); }

  // The next line; false at the end of the file.
  bool Next(std::string& line) {
    if (!open_) return false;
    try {
      if (files_.AtEndOfFile(channel_)) return false;
      line = files_.ReadFileLine(channel_);
      return true;
    } catch (const FileError&) {
      return false;
    }
  }

  void Close() {
    if (!open_) return;
    open_ = false;
    try {
      files_.Close(channel_);
    } catch (const FileError&) {
      // Nothing was written on this channel.
    }
  }

 private:
  FileLayer& files_;
  int channel_ = 0;
  bool open_ = false;
};

// The refusal of an old file that cannot take the pool.
void RefuseOldFile(Console& console, bool over_limit) {
  console.PutLine();
  console.PutLine();
  console.PutLine();
  if (over_limit) {
    console.PutLine("    There will be more than" + NumberText(kItemLimit) +
                    "questions in this file.");
    console.PutLine("    Each file is limited to" + NumberText(kItemLimit) + "questions.");
  } else {
    console.PutLine("    Work space memory is too low to combine these files.");
  }
  console.PutLine("    Please select a new or different file.");
  console.PutLine();
  console.PutText(kContinueText);
  console.ReadLine("", ReadForm::ItemWithQuestion);
  console.ClearView();
  console.PutLine();
}

enum class OldItems { kAdded, kBroken, kTooLarge };

// Counts the items of the old pooled file `name` and puts them in front of
// the pool, with the comments and the total of its third heading line (the
// counted total when the line claims another). `adding` items are still to
// join the pool. A broken file, and one that would make the pool too large,
// leave the pool as it was.
OldItems AddOldItems(WriterProgram& program, const std::string& name, int adding) {
  Console& console = program.console;
  OldFileReader reader(program.files, name);
  std::string title, author_date, third_line;
  std::vector<QuestionItem> items;
  std::size_t charged = 0;
  int end_line = 0;  // the line of an item at which the file ended; 0 in the heading
  if (reader.Next(title) && reader.Next(author_date) && reader.Next(third_line)) {
    console.PutText("Counting old test items: ");
    for (int count = 1;; ++count) {
      // An item's eight lines: the stem on the first two, then R1, R2
      // and W1 to W4.
      std::array<std::string, kLinesPerItem> lines;
      if (!reader.Next(lines[0])) {
        end_line = 1;
        break;
      }
      const bool over_limit = adding + program.pool_count + count > kItemLimit;
      if (over_limit || program.text_space.FreeTextSpace() < kLowTextSpace) {
        reader.Close();
        program.text_space.Give(charged);
        RefuseOldFile(console, over_limit);
        return OldItems::kTooLarge;
      }
      int read = 1;
      while (read < kLinesPerItem && reader.Next(lines[static_cast<std::size_t>(read)])) ++read;
      if (read < kLinesPerItem) {
        end_line = read + 1;
        break;
      }
      QuestionItem item{lines[0] + lines[1], lines[2], lines[3], {lines[4], lines[5], lines[6], lines[7]}};
      charged += ItemBytes(item);
      program.text_space.Take(ItemBytes(item));
      items.push_back(std::move(item));
      console.PutText(NumberText(count));
      console.Flush();
    }
  }
  reader.Close();

  if (end_line != 1) {
    program.text_space.Give(charged);
    console.PutLine();
    console.PutLine();
    console.PutLine(NumberText(end_line) + " Error in data file, will not run correctly.");
    return OldItems::kBroken;
  }

  const int old_count = static_cast<int>(items.size());
  PoolTally tally = RecoverPoolTally(TrimBlanks(third_line));
  if (tally.total != old_count) {
    console.PutLine();
    console.PutLine("Error in tally.");
    console.Pause(kTallyPause);
    tally.total = old_count;
  }
  program.pool_table.PutInFront(std::move(items), program.pool_count);
  program.pool_count += old_count;
  program.pool_total += tally.total;
  program.pool_comments = tally.comments + program.pool_comments;
  return OldItems::kAdded;
}

// The name screen; BYE in any case gives nothing, an empty reply the
// default name, and a name without "." is asked again, as is the data file
// in use or one of the system's own files, with the notice why.
std::optional<std::string> AskPoolFileName(WriterProgram& program) {
  Console& console = program.console;
  console.ClearView();
  console.PutLine();
  console.PutLine();
  LineAt(console, kTextColumn, "Name for File to Receive Questions");
  console.PutLine();
  Rule(console);
  console.PutLine();
  LineAt(console, kTextColumn, "File names are limited to eight characters");
  LineAt(console, kTextColumn, "plus a three character extension.");
  console.PutLine();
  Rule(console);
  LineAt(console, kTextColumn, "Enter new file name or press (ENTER> for POOLED.FIL");
  for (;;) {
    console.MoveCursorColumn(kNameReplyColumn);
    std::string reply = console.ReadLine("", ReadForm::ItemWithQuestion);
    if (IsBye(TrimBlanks(reply))) return std::nullopt;
    const std::string name = reply.empty() ? std::string(kDefaultPoolFileName) : reply;
    if (name.find('.') == std::string::npos) continue;
    const std::string refusal = WriteRefusal(program, name);
    if (refusal.empty()) return name;
    ShowNameRefusal(console, kTextColumn, refusal);
  }
}

void ShowNameTaken(Console& console, const std::string& name) {
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(3, 10);
  console.PutLine("There is a file by this name, " + name + ", in your directory.");
}

// The choices for a name that is taken. The reply comes back in capitals
// without its leading blanks, on a cleared view with the cursor at row 10.
std::string AskNameTakenChoice(Console& console, const std::string& name) {
  console.PutLine();
  Rule(console);
  console.PutLine();
  LineAt(console, kTextColumn, "Enter a new file name: XXXXXXXX.XXX");
  LineAt(console, kTextColumn, "(D)irectory ");
  LineAt(console, kTextColumn, "(A)dding to " + name);
  LineAt(console, kTextColumn, "(R)eplace old with new " + name);
  console.PutLine();
  Rule(console);
  console.MoveCursorColumn(kOptionReplyColumn);
  const std::string reply =
      Capitals(WithoutLeadingBlanks(console.ReadLine("", ReadForm::ItemWithQuestion)));
  console.ClearView();
  console.MoveCursor(kOptionsAgainRow, 1);
  return reply;
}

// After the directory screen: the row above the cursor is blanked and the
// cursor goes up one more row.
void BlankRowAbove(Console& console) {
  const int row = console.CursorRow();
  console.MoveCursor(row - 1, 1);
  console.PutText(std::string(kRuleLength, ' '));
  console.MoveCursor(row - 2, 1);
}

// Chooses PoolFileName: a new name, or a name that is taken with its old
// file replaced or added to (its items then stand in front of the pool).
// `adding` items are still to join the pool. False when the author typed
// BYE (or stopped in the directory screen); PoolFileName is then unchanged.
bool ChoosePoolFileName(WriterProgram& program, int adding) {
  Console& console = program.console;
  for (;;) {
    std::optional<std::string> name = AskPoolFileName(program);
    if (!name) return false;
    bool ask_name_again = false;
    while (!ask_name_again) {
      if (!program.files.FileExists(*name)) {
        program.pool_file_name = *name;
        return true;
      }
      ShowNameTaken(console, *name);
      for (;;) {
        const std::string reply = AskNameTakenChoice(console, *name);
        if (reply == "BYE") return false;
        if (reply == "D") {
          console.ClearView();
          if (DosScreen(program) == TaskOutcome::kLeave) return false;
          BlankRowAbove(console);
          continue;
        }
        if (reply == "R") {
          program.pool_file_name = *name;  // the old file is replaced when written
          return true;
        }
        if (reply == "A") {
          const OldItems old = AddOldItems(program, *name, adding);
          if (old == OldItems::kAdded) {
            program.pool_file_name = *name;
            return true;
          }
          if (old == OldItems::kTooLarge) {
            ask_name_again = true;
            break;
          }
          continue;  // a broken old file: the choices again
        }
        if (reply.size() > 1 && reply.find('.') != std::string::npos) {
          const std::string refusal = WriteRefusal(program, reply);
          if (!refusal.empty()) {
            ShowNameRefusal(console, kTextColumn, refusal);
            continue;
          }
          *name = reply;
          break;
        }
      }
    }
  }
}

// BYE inside the pooling: the task stops and the pool is given up.
PoolOutcome StopPooling(WriterProgram& program) {
  EmptyPool(program);
  return PoolOutcome::kLeave;
}

// Moves the selected items into the pool and counts them in.
void TakeSelectedItems(WriterProgram& program, int taking) {
  program.pool_total += taking;
  if (taking > 0) program.pool_comments += ContributionEntry(program.data_file_name, taking);
  for (int k = 1; k <= taking; ++k) {
    QuestionItem& from = program.item_table.ItemAt(program.selection.NumberAt(k));
    program.pool_table.ItemAt(++program.pool_count) = std::exchange(from, QuestionItem{});
  }
}

void ShowPool(const WriterProgram& program, int taken) {
  Console& console = program.console;
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(3, kTextColumn);
  console.PutLine("  " + NumberText(taken) + "items added to  " + program.pool_file_name +
                  "  from " + program.DataFileTail());
  console.PutLine();
  Rule(console);
  console.PutLine();
  if (program.pool_count == 0) return;
  console.MoveCursorColumn(kHeadingLabelColumn);
  console.PutText("File Name & Title:");
  WrapPrint(console, program.pool_file_name, kHeadingWrap);
  console.MoveCursorColumn(kHeadingLabelColumn);
  console.PutText("Time and Date:    ");
  LineAt(console, kHeadingWrap.column, TimeText(program.clock) + "  " + DateText(program.clock));
  console.MoveCursorColumn(kHeadingLabelColumn);
  console.PutText("Comments:         ");
  WrapPrint(console, program.pool_comments, kHeadingWrap);
  LineAt(console, kTotalColumn, NumberText(program.pool_total) + "total");
  console.PutLine();
  Rule(console);
}

// "M" or "C", asked until it is one of them; none for BYE, once the author
// agrees to lose the pool.
std::optional<NextAction> AskNextAction(const WriterProgram& program) {
  Console& console = program.console;
  for (;;) {
    console.PutText("     (M)enu or (C)ontinue adding to " + program.pool_file_name);
    const std::string reply =
        Capitals(console.ReadLine(" from new data files", ReadForm::ItemWithQuestion));
    if (const std::optional<NextAction> next = ChoiceFromLetter<NextAction>(reply)) return next;
    if (IsBye(TrimBlanks(reply)) && MayLeaveTask(console, program.pool_count)) return std::nullopt;
  }
}

// Writes the pool in place of any file of its name. The third heading line
// counts the items the file gets, so that an item the writing leaves out
// (erased, or without a stem) is not claimed. Items pooled from files of
// both encodings come into one file of the encoding that holds them all.
void WritePooledFile(const WriterProgram& program) {
  const std::vector<QuestionItem> items = PooledItems(program);
  const int written = static_cast<int>(
      std::count_if(items.begin(), items.end(), [](const QuestionItem& item) { return !IsLeftOut(item); }));
  const QuestionHeading heading =
      PoolHeading(program.pool_file_name, program.clock, program.pool_comments, written);
  // Code page 437 when every character has a form there, so that the older
  // tools read the file; UTF-8 otherwise, so that no text is lost.
  const TextEncoding encoding = EncodingForNewFile(QuestionFileLines(heading, items, true));
  WriteQuestionFile(program.pool_file_name, heading, items, false, program.files, encoding);
}

// Writes the pool and forgets it. A write that fails is reported and
// another name is asked for, the pool kept; BYE there gives it up.
PoolOutcome StoreOnDisk(WriterProgram& program) {
  Console& console = program.console;
  while (program.pool_count > 0) {
    console.PutLine();
    console.PutLine("Storing " + program.pool_file_name + " on disk");
    console.Flush();
    try {
      WritePooledFile(program);
      break;
    } catch (const FileError& error) {
      ShowWriteFailure(console, program.pool_file_name, error);
      program.pool_file_name.clear();
      if (!ChoosePoolFileName(program, 0)) return StopPooling(program);
    }
  }
  EmptyPool(program);
  return PoolOutcome::kMenu;
}

}  // namespace

std::string ContributionEntry(std::string_view data_file_name, int count) {
  const std::size_t slash = data_file_name.find_last_of("\\/");
  const std::string_view name =
      slash == std::string_view::npos ? data_file_name : data_file_name.substr(slash + 1);
  return "  " + std::string(name) + ": " + " " + std::to_string(count);
}

std::string PoolTotalLine(std::string_view comments, int total) {
  return std::string(comments) + "  " + NumberText(total) + "total";
}

QuestionHeading PoolHeading(const std::string& file_name, const Clock& clock,
                            std::string_view comments, int total) {
  return {file_name, TimeText(clock) + "  " + DateText(clock), PoolTotalLine(comments, total)};
}

PoolTally RecoverPoolTally(std::string_view third_line) {
  PoolTally tally;
  const std::size_t first = third_line.rfind(' ');
  if (first == std::string_view::npos || first == 0) return tally;
  const std::size_t second = third_line.rfind(' ', first - 1);
  if (second == std::string_view::npos || second == 0) return tally;
  const std::size_t third = third_line.rfind(' ', second - 1);
  if (third == std::string_view::npos) return tally;
  tally.found = true;
  tally.comments = std::string(third_line.substr(0, third >= 1 ? third - 1 : 0));
  tally.total = LeadingNumber(third_line.substr(third, first - third));
  return tally;
}

std::vector<QuestionItem> PooledItems(const WriterProgram& program) {
  std::vector<QuestionItem> items;
  for (int row = 1; row <= program.pool_count; ++row) {
    items.push_back(program.pool_table.ItemAt(row));
  }
  return items;
}

void EmptyPool(WriterProgram& program) {
  program.pool_file_name.clear();
  program.pool_comments.clear();
  program.pool_total = 0;
  program.pool_count = 0;
  program.EmptyPoolTable();
}

PoolOutcome StorePool(WriterProgram& program) {
  if (program.selection.Count() <= 0 && program.pool_count == 0) return PoolOutcome::kMenu;
  // The select and pool task keeps the pool within 200 items; what would
  // go past row 200 is never taken.
  const int taking =
      std::max(0, std::min(program.selection.Count(), kItemLimit - program.pool_count));
  if (program.pool_file_name.empty() && !ChoosePoolFileName(program, taking)) {
    return StopPooling(program);
  }
  TakeSelectedItems(program, taking);
  ShowPool(program, taking);
  const std::optional<NextAction> next = AskNextAction(program);
  if (!next) return StopPooling(program);
  if (*next == NextAction::Continue) return PoolOutcome::kContinue;
  return StoreOnDisk(program);
}

}  // namespace kv
