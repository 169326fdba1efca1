// Reading and writing question files: three heading lines, then eight lines
// per item (stem, stem continuation, R1, R2, W1..W4).
#include "questions/question_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "console/capitals.h"
#include "console/console.h"
#include "console/file_condition.h"
#include "console/file_layer.h"
#include "console/text_space.h"
#include "console/using_template.h"

namespace kv {

namespace {

constexpr int kReviewChannel = 1;
constexpr int kEditorChannel = 1;
constexpr int kWriteChannel = 4;

// Closes a channel when the reading or writing leaves early by an exception.
// The normal path calls Close() itself so that a failure to flush is seen.
class ChannelGuard {
 public:
  ChannelGuard(FileLayer& files, int channel) : files_(files), channel_(channel) {}
  ChannelGuard(const ChannelGuard&) = delete;
  ChannelGuard& operator=(const ChannelGuard&) = delete;
  ~ChannelGuard() {
    if (!open_) return;
    try {
      files_.Close(channel_);
    } catch (...) {
      // Already unwinding or closing after a failure: the first condition wins.
    }
  }
  void Close() {
    open_ = false;
    files_.Close(channel_);
  }

 private:
  FileLayer& files_;
  int channel_;
  bool open_ = true;
};

// How reading one line ended.
enum class LineRead { kLine, kEnd, kTooLong };

// Reads the next line into `line`. The end of the file and a line longer
// than the file layer will hold (BufferOverflow) end the reading; other
// conditions pass up.
LineRead NextLine(FileLayer& files, int channel, std::string& line) {
  if (files.AtEndOfFile(channel)) return LineRead::kEnd;
  try {
    line = files.ReadFileLine(channel);
  } catch (const FileError& error) {
    if (error.Condition() == FileCondition::EndOfFile) return LineRead::kEnd;
    if (error.Condition() == FileCondition::BufferOverflow) return LineRead::kTooLong;
    throw;
  }
  return LineRead::kLine;
}

// Reads the three heading lines; the end of the file leaves the rest empty.
// A first character of the title with a code below 32 is dropped.
LineRead ReadHeading(FileLayer& files, int channel, QuestionHeading& heading) {
  std::string* const lines[] = {&heading.title, &heading.author_date, &heading.comments};
  LineRead status = LineRead::kLine;
  for (std::string* line : lines) {
    status = NextLine(files, channel, *line);
    if (status != LineRead::kLine) break;
  }
  if (!heading.title.empty() && static_cast<unsigned char>(heading.title.front()) < 32) {
    heading.title.erase(0, 1);
  }
  return status;
}

// Reads the eight lines of one item into `item`; `lines` counts the lines
// it got (8 for a complete item). Every stored text is charged to `space`
// as soon as it is held.
LineRead ReadItem(FileLayer& files, int channel, QuestionItem& item, int& lines, TextSpace* space) {
  std::string* const fields[kLinesPerItem] = {&item.stem,     nullptr,        &item.right1,
                                              &item.right2,   &item.wrong[0], &item.wrong[1],
                                              &item.wrong[2], &item.wrong[3]};
  std::string continuation;
  for (lines = 0; lines < kLinesPerItem; ++lines) {
    std::string& target = fields[lines] ? *fields[lines] : continuation;
    const LineRead status = NextLine(files, channel, target);
    if (status != LineRead::kLine) return status;
    if (lines == 1) item.stem += continuation;  // joined exactly as the lines stand
    if (space) space->Take(target.size());
  }
  return LineRead::kLine;
}

std::size_t ItemBytes(const QuestionItem& item) {
  std::size_t bytes = item.stem.size() + item.right1.size() + item.right2.size();
  for (const std::string& wrong : item.wrong) bytes += wrong.size();
  return bytes;
}

void ShowFreeSpace(Console& console, const TextSpace& space) {
  const TemplateValue memory[] = {static_cast<double>(space.FreeMemory())};
  // The field holds seven digits; a larger budget shows as its top value.
  constexpr std::int64_t kLargestShown = 9'999'999;
  const TemplateValue text[] = {static_cast<double>(std::min(space.FreeTextSpace(), kLargestShown))};
  console.MoveCursor(12, 37);
  console.PutUsing("#######", memory);
  console.MoveCursor(13, 37);
  console.PutUsing("#######", text);
}

void ShowItemLimit(Console& console) {
  console.MoveCursor(15, 10);
  console.PutText("Loaded the first 200 questions in the file.");
  console.Beep();
  console.Pause(3);
}

void ShowLowMemory(Console& console, int count) {
  console.PutLine();
  console.PutLine();
  console.PutLine("Memory is getting low with" + NumberText(count) + "items loaded.");
  console.PutLine();
  console.ReadLine("Please press <ENTER> key to continue", ReadForm::ItemWithQuestion);
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

bool IsLeftOut(const QuestionItem& item) {
  if (item.stem.find_first_not_of(' ') == std::string::npos) return true;
  return item.stem.starts_with("ERASE:");
}

void AppendLine(std::string& out, std::string_view line) {
  out.append(line);
  out.append("\r\n");
}

}  // namespace

std::string ReviewName(std::string_view file_path) {
  const std::size_t slash = file_path.find_last_of("\\/");
  return Capitals(slash == std::string_view::npos ? file_path : file_path.substr(slash + 1));
}

QuestionBank LoadQuestionFile(const std::string& path, FileLayer& files, TextSpace& space,
                              Console* console,
                              const std::function<void(const QuestionHeading&)>& heading_read) {
  space.Reset();
  QuestionBank bank;
  bank.file_path = path;
  bank.review_name = ReviewName(path);

  files.OpenRead(path, kReviewChannel);
  ChannelGuard guard(files, kReviewChannel);

  // A line too long to hold means the text space cannot take the file:
  // the loading stops as when the space runs low.
  bool too_long = ReadHeading(files, kReviewChannel, bank.heading) == LineRead::kTooLong;
  space.Take(bank.heading.title.size() + bank.heading.author_date.size() +
             bank.heading.comments.size());
  if (heading_read) heading_read(bank.heading);

  while (!too_long && !files.AtEndOfFile(kReviewChannel)) {
    if (bank.ItemCount() >= kMaxQuestionItems) {
      if (console) ShowItemLimit(*console);
      break;
    }
    QuestionItem item;
    int lines = 0;
    const LineRead status = ReadItem(files, kReviewChannel, item, lines, &space);
    if (status != LineRead::kLine) {
      space.Give(ItemBytes(item));  // a cut-short item is not kept
      too_long = status == LineRead::kTooLong;
      break;
    }
    bank.items.push_back(std::move(item));
    bank.review_order.push_back(bank.ItemCount());
    if (console) ShowFreeSpace(*console, space);
    if (space.FreeTextSpace() < kLowTextSpace) {
      if (console) ShowLowMemory(*console, bank.ItemCount());
      break;
    }
  }
  if (too_long) {
    space.Take(static_cast<std::size_t>(space.FreeTextSpace()));
    if (console) {
      ShowFreeSpace(*console, space);
      ShowLowMemory(*console, bank.ItemCount());
    }
  }

  guard.Close();
  return bank;
}

EditorReadResult ReadQuestionFile(const std::string& path, FileLayer& files) {
  EditorReadResult result;
  files.OpenRead(path, kEditorChannel);
  ChannelGuard guard(files, kEditorChannel);

  // A line longer than the file layer holds refuses the file with its
  // condition (BufferOverflow), so nothing of it is half loaded.
  const auto refuse_long_line = [&path] { throw FileError(FileCondition::BufferOverflow, path); };
  if (ReadHeading(files, kEditorChannel, result.heading) == LineRead::kTooLong) refuse_long_line();
  result.heading_empty = result.heading.title.empty() && result.heading.author_date.empty() &&
                         result.heading.comments.empty();

  while (!files.AtEndOfFile(kEditorChannel)) {
    if (static_cast<int>(result.items.size()) >= kMaxQuestionItems) {
      result.item_limit_reached = true;
      break;
    }
    QuestionItem item;
    int lines = 0;
    const LineRead status = ReadItem(files, kEditorChannel, item, lines, nullptr);
    if (status == LineRead::kTooLong) refuse_long_line();
    if (status == LineRead::kEnd) {
      if (lines > 0) {
        result.cut_short_lines = lines;
        result.items.clear();  // the whole file is refused
      }
      break;
    }
    result.items.push_back(std::move(item));
  }

  guard.Close();
  return result;
}

std::string QuestionFileText(const QuestionHeading& heading, const std::vector<QuestionItem>& items,
                             bool with_heading) {
  std::string out;
  if (with_heading) {
    AppendLine(out, heading.title);
    AppendLine(out, heading.author_date);
    AppendLine(out, heading.comments);
  }
  for (const QuestionItem& item : items) {
    if (IsLeftOut(item)) continue;
    AppendLine(out, item.stem);
    AppendLine(out, {});
    AppendLine(out, WithoutTrailingBlanks(item.right1));
    AppendLine(out, WithoutTrailingBlanks(item.right2));
    for (const std::string& wrong : item.wrong) AppendLine(out, WithoutTrailingBlanks(wrong));
  }
  return out;
}

void WriteQuestionFile(const std::string& path, const QuestionHeading& heading,
                       const std::vector<QuestionItem>& items, bool appending, FileLayer& files) {
  const std::string text = QuestionFileText(heading, items, !appending);
  if (appending) {
    files.OpenAppend(path, kWriteChannel);
  } else {
    files.OpenWrite(path, kWriteChannel);
  }
  ChannelGuard guard(files, kWriteChannel);
  files.WriteText(kWriteChannel, text);
  guard.Close();
}

}  // namespace kv
