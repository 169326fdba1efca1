// Reading and writing question files: three heading lines, then eight lines
// per item (stem, stem continuation, R1, R2, W1..W4). Files are written in
// the encoding they were read in; the text inside is UTF-8.
#include "questions/question_file.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "basics/capitals.h"
#include "basics/cp437.h"
#include "basics/file_condition.h"
#include "basics/file_helpers.h"
#include "basics/file_layer.h"
#include "basics/text_space.h"
#include "basics/text_trim.h"

namespace kv {

namespace {

constexpr int kReadChannel = 1;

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

// The lines of a question file as the reader takes them. As many lines as
// the reader can use (the heading and 200 items) are read ahead, so that
// the file is known to be UTF-8 or not before its first line is used: one
// in code page 437 is decoded into UTF-8 (TakeFileLinesAsUtf8). The reader
// meets the end of the file, a line too long and any other condition at
// the same line as it would reading the file itself.
class QuestionLines {
 public:
  QuestionLines(FileLayer& files, int channel) : files_(files), channel_(channel) {
    constexpr std::size_t kMostLinesUsed = 3 + kLinesPerItem * kMaxQuestionItems;
    lines_.reserve(kMostLinesUsed);
    try {
      std::string line;
      while (lines_.size() < kMostLinesUsed) {
        stop_ = NextLine(files_, channel_, line);
        if (stop_ != LineRead::kLine) break;
        lines_.push_back(std::move(line));
      }
    } catch (const FileError&) {
      failure_ = std::current_exception();
    }
    encoding_ = TakeFileLinesAsUtf8(lines_);
  }

  TextEncoding Encoding() const { return encoding_; }

  // The next line, as NextLine gives it.
  LineRead Next(std::string& line) {
    if (next_ < lines_.size()) {
      line = std::move(lines_[next_++]);
      return LineRead::kLine;
    }
    if (failure_) std::rethrow_exception(failure_);
    if (stop_ != LineRead::kLine) return stop_;
    // Past the lines read ahead (the reader stops before them).
    const LineRead status = NextLine(files_, channel_, line);
    if (status == LineRead::kLine && encoding_ == TextEncoding::Cp437) line = DecodeLine(line, encoding_);
    return status;
  }

  // True when no line is left, as AtEndOfFile tells it.
  bool AtEnd() const {
    if (next_ < lines_.size() || failure_ || stop_ == LineRead::kTooLong) return false;
    if (stop_ == LineRead::kEnd) return true;
    return files_.AtEndOfFile(channel_);
  }

 private:
  FileLayer& files_;
  int channel_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  LineRead stop_ = LineRead::kLine;  // how reading ahead stopped, kLine at the limit
  std::exception_ptr failure_;       // a condition met while reading ahead
  TextEncoding encoding_ = TextEncoding::Cp437;
};

// Reads the three heading lines; the end of the file leaves the rest empty.
// A first character of the title with a code below 32 is dropped.
LineRead ReadHeading(QuestionLines& source, QuestionHeading& heading) {
  std::string* const lines[] = {&heading.title, &heading.author_date, &heading.comments};
  LineRead status = LineRead::kLine;
  for (std::string* line : lines) {
    status = source.Next(*line);
    if (status != LineRead::kLine) break;
  }
  if (!heading.title.empty() && static_cast<unsigned char>(heading.title.front()) < 32) {
    heading.title.erase(0, 1);
  }
  return status;
}

// The lines an item must have before the end of the file for the rest to
// count as empty lines that an editor took away from the end of the file:
// the stem, its continuation and R1.
constexpr int kLinesOfAWholeLastItem = 3;

// Reads the eight lines of one item into `item`; `lines` counts the lines
// it got (8 for a complete item) and `stem_break` is the length of the
// stem's first line. Every stored text is charged to `space` as soon as it
// is held. The last item of a file that ends after its R1 is whole:
// editors that strip empty lines at the end of a file leave the missing R2
// and wrong answers out that way.
LineRead ReadItem(QuestionLines& source, QuestionItem& item, int& lines, std::size_t& stem_break,
                  TextSpace& space) {
  std::string* const fields[kLinesPerItem] = {&item.stem,     nullptr,        &item.right1,
                                              &item.right2,   &item.wrong[0], &item.wrong[1],
                                              &item.wrong[2], &item.wrong[3]};
  std::string continuation;
  for (lines = 0; lines < kLinesPerItem; ++lines) {
    std::string& target = fields[lines] ? *fields[lines] : continuation;
    const LineRead status = source.Next(target);
    if (status == LineRead::kEnd && lines >= kLinesOfAWholeLastItem) {
      target.clear();
      lines = kLinesPerItem;
      return LineRead::kLine;
    }
    if (status != LineRead::kLine) return status;
    if (lines == 1) {
      stem_break = item.stem.size();
      item.stem += continuation;  // joined exactly as the lines stand
    }
    space.Take(target.size());
  }
  return LineRead::kLine;
}

}  // namespace

std::size_t ItemBytes(const QuestionItem& item) {
  std::size_t bytes = item.stem.size() + item.right1.size() + item.right2.size();
  for (const std::string& wrong : item.wrong) bytes += wrong.size();
  return bytes;
}

bool IsLeftOut(const QuestionItem& item) {
  if (item.stem.find_first_not_of(' ') == std::string::npos) return true;
  return item.stem.starts_with("ERASE:");
}

std::string ReviewName(std::string_view file_path) {
  const std::size_t slash = file_path.find_last_of("\\/");
  return AsciiCapitals(slash == std::string_view::npos ? file_path : file_path.substr(slash + 1));
}

QuestionFileRead ReadQuestionItems(const std::string& path, FileLayer& files, TextSpace& space,
                                   QuestionFileObserver& observer,
                                   const std::vector<std::string>* beneath) {
  space.Reset();
  QuestionFileRead read;
  if (beneath != nullptr) {
    files.OpenReadBeneath(path, *beneath, kReadChannel);
  } else {
    files.OpenRead(path, kReadChannel);
  }
  ChannelGuard guard(files, kReadChannel);
  QuestionLines source(files, kReadChannel);
  read.encoding = source.Encoding();

  // The heading is reported even when a line too long to hold ends it.
  const bool too_long = ReadHeading(source, read.heading) == LineRead::kTooLong;
  space.Take(read.heading.title.size() + read.heading.author_date.size() +
             read.heading.comments.size());
  observer.HeadingRead(read.heading);
  if (too_long) read.end = QuestionFileEnd::kLineTooLong;

  while (!too_long && !source.AtEnd()) {
    if (static_cast<int>(read.items.size()) >= kMaxQuestionItems) {
      read.end = QuestionFileEnd::kItemLimit;
      observer.ItemLimitReached();
      break;
    }
    QuestionItem item;
    int lines = 0;
    std::size_t stem_break = 0;
    const LineRead status = ReadItem(source, item, lines, stem_break, space);
    if (status != LineRead::kLine) {
      space.Give(ItemBytes(item));  // an item not read whole is not kept
      if (status == LineRead::kTooLong) {
        read.end = QuestionFileEnd::kLineTooLong;
      } else if (lines > 0) {
        read.cut_short_lines = lines;
        observer.ItemCutShort(lines);
      }
      break;
    }
    read.items.push_back(std::move(item));
    read.stem_breaks.push_back(stem_break);
    const int count = static_cast<int>(read.items.size());
    observer.ItemRead(count, space);
    if (space.FreeTextSpace() < kLowTextSpace) {
      read.end = QuestionFileEnd::kTextSpaceLow;
      observer.TextSpaceLow(count, space);
      break;
    }
  }

  guard.Close();
  return read;
}

QuestionBank LoadQuestionFile(const std::string& path, FileLayer& files, TextSpace& space,
                              QuestionFileObserver& observer, const std::vector<std::string>* beneath) {
  QuestionFileRead read = ReadQuestionItems(path, files, space, observer, beneath);
  QuestionBank bank;
  bank.file_path = path;
  bank.review_name = ReviewName(path);
  bank.heading = std::move(read.heading);
  bank.items = std::move(read.items);
  for (int i = 1; i <= bank.ItemCount(); ++i) bank.review_order.push_back(i);
  // A line too long to hold means the text space cannot take the file:
  // the loading stops as when the space runs low.
  if (read.end == QuestionFileEnd::kLineTooLong) {
    space.Take(static_cast<std::size_t>(space.FreeTextSpace()));
    observer.TextSpaceLow(bank.ItemCount(), space);
  }
  return bank;
}

QuestionBank LoadQuestionFile(const std::string& path, FileLayer& files, TextSpace& space) {
  QuestionFileObserver quiet;
  return LoadQuestionFile(path, files, space, quiet);
}

EditorReadResult ReadQuestionFile(const std::string& path, FileLayer& files, TextSpace& space,
                                  QuestionFileObserver& observer) {
  QuestionFileRead read = ReadQuestionItems(path, files, space, observer);
  // A line longer than the file layer holds refuses the file with its
  // condition (BufferOverflow), so nothing of it is half loaded.
  if (read.end == QuestionFileEnd::kLineTooLong) {
    throw FileError(FileCondition::BufferOverflow, path);
  }
  EditorReadResult result;
  result.heading = std::move(read.heading);
  result.heading_empty = result.heading.title.empty() && result.heading.author_date.empty() &&
                         result.heading.comments.empty();
  result.item_limit_reached = read.end == QuestionFileEnd::kItemLimit;
  result.text_space_low = read.end == QuestionFileEnd::kTextSpaceLow;
  result.cut_short_lines = read.cut_short_lines;
  result.encoding = read.encoding;
  // An item cut short refuses the whole file.
  if (read.cut_short_lines == 0) {
    result.items = std::move(read.items);
    result.stem_breaks = std::move(read.stem_breaks);
  }
  return result;
}

EditorReadResult ReadQuestionFile(const std::string& path, FileLayer& files) {
  TextSpace space;
  QuestionFileObserver quiet;
  return ReadQuestionFile(path, files, space, quiet);
}

std::vector<std::string> QuestionFileLines(const QuestionHeading& heading,
                                           const std::vector<QuestionItem>& items,
                                           bool with_heading) {
  std::vector<std::string> lines;
  if (with_heading) lines = {heading.title, heading.author_date, heading.comments};
  for (const QuestionItem& item : items) {
    if (IsLeftOut(item)) continue;
    lines.push_back(item.stem);
    lines.emplace_back();
    lines.emplace_back(WithoutTrailingBlanks(item.right1));
    lines.emplace_back(WithoutTrailingBlanks(item.right2));
    for (const std::string& wrong : item.wrong) lines.emplace_back(WithoutTrailingBlanks(wrong));
  }
  return lines;
}

std::string QuestionFileText(const QuestionHeading& heading, const std::vector<QuestionItem>& items,
                             bool with_heading) {
  std::string text;
  for (const std::string& line : QuestionFileLines(heading, items, with_heading)) {
    text.append(line);
    text.append("\r\n");
  }
  return text;
}

void WriteQuestionFile(const std::string& path, const QuestionHeading& heading,
                       const std::vector<QuestionItem>& items, bool appending, FileLayer& files,
                       TextEncoding encoding) {
  const std::string text = EncodeFileText(QuestionFileText(heading, items, !appending), encoding, !appending);
  if (appending) {
    files.AppendRecord(path, text);
  } else {
    files.ReplaceFile(path, text);
  }
}

}  // namespace kv
