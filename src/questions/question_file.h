// Question files: three heading lines, then eight lines per item.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "basics/text_encoding.h"

namespace kv {

class FileLayer;
class TextSpace;

inline constexpr int kMaxQuestionItems = 200;
inline constexpr int kLinesPerItem = 8;

struct QuestionItem {
  std::string stem;    // Stem: line 1 of the item with line 2 appended
  std::string right1;  // Right1 (R1)
  std::string right2;  // Right2 (R2), or empty
  std::array<std::string, 4> wrong;  // W1..W4; empty ones are missing
  bool operator==(const QuestionItem&) const = default;
};

// The bytes of an item's texts, as the text space is charged for them.
std::size_t ItemBytes(const QuestionItem& item);
// Writing leaves the item out: its stem is empty once leading blanks are
// removed, or begins "ERASE:" (the mark of an erased item).
bool IsLeftOut(const QuestionItem& item);

struct QuestionHeading {
  std::string title;
  std::string author_date;
  std::string comments;
  bool operator==(const QuestionHeading&) const = default;
};

struct QuestionBank {
  std::string file_path;    // as given
  std::string review_name;  // the file's own name in capitals, for the reports
  QuestionHeading heading;
  std::vector<QuestionItem> items;  // at most 200
  std::vector<int> review_order;    // item i at place i (1-based numbers)
  int ItemCount() const { return static_cast<int>(items.size()); }
};

// The part of a path after its last "\" or "/", in capitals.
std::string ReviewName(std::string_view file_path);

// What the reader of a question file tells the program that shows the
// loading, so that each program draws its own loading screen. This base
// shows nothing: it is the quiet observer.
class QuestionFileObserver {
 public:
  virtual ~QuestionFileObserver() = default;
  // The three heading lines are read (a leading control character of the
  // title already dropped), before any item.
  virtual void HeadingRead(const QuestionHeading& /*heading*/) {}
  // Item `count` is complete and kept; `space` is charged for it.
  virtual void ItemRead(int /*count*/, const TextSpace& /*space*/) {}
  // Another item follows the 200th; it and the rest of the file are left.
  virtual void ItemLimitReached() {}
  // The free text space fell below 1000 after item `count`, which is kept;
  // the reading stops there.
  virtual void TextSpaceLow(int /*count*/, const TextSpace& /*space*/) {}
  // The end of the file came after `lines` (1 to 7) lines of an item; that
  // item is not among the items read.
  virtual void ItemCutShort(int /*lines*/) {}
};

// How the reading of a question file ended.
enum class QuestionFileEnd {
  kEndOfFile,     // the whole file is read
  kItemLimit,     // more than 200 items: the rest of the file is left
  kTextSpaceLow,  // the free text space fell below 1000 after an item
  kLineTooLong,   // a line longer than the file layer holds came
};

struct QuestionFileRead {
  QuestionHeading heading;
  std::vector<QuestionItem> items;  // the complete items, at most 200
  // For each item, the length of its stem's first line: the rest of the
  // stem was the item's second line.
  std::vector<std::size_t> stem_breaks;
  // When the end of the file cut the last item short: the lines it got
  // (1..7), else 0. That item is not in `items`.
  int cut_short_lines = 0;
  QuestionFileEnd end = QuestionFileEnd::kEndOfFile;
  // The encoding the file was read in, for writing it back the same way.
  TextEncoding encoding = TextEncoding::Cp437;
};

// Reads the layout of a question file (channel 1): the heading, then
// complete items up to 200, stopping early when the free text space falls
// below 1000. `space` is reset, then charged for every text kept. Progress
// goes to `observer` as it happens; what an item cut short or a line too
// long means is left to the caller. Opening failures and conditions while
// reading (other than the end of the file and a line too long) raise
// FileError; the channel is closed either way. With `beneath`, the file is
// one an untrusted user named, opened beneath those folders only
// (FileLayer::OpenReadBeneath).
QuestionFileRead ReadQuestionItems(const std::string& path, FileLayer& files, TextSpace& space,
                                   QuestionFileObserver& observer,
                                   const std::vector<std::string>* beneath = nullptr);

// Loads a question file into a bank, the review program's way: an item
// cut short by the end of the file is dropped silently, and a line too
// long to hold is taken as the text space running out (the space is used
// up and `observer` told the text space is low). Opening failures raise
// FileError (FileNotFound, PathNotFound, BadFileName, DiskNotReady, ...).
QuestionBank LoadQuestionFile(const std::string& path, FileLayer& files, TextSpace& space,
                              QuestionFileObserver& observer,
                              const std::vector<std::string>* beneath = nullptr);
// The same without a screen.
QuestionBank LoadQuestionFile(const std::string& path, FileLayer& files, TextSpace& space);

// The write and edit program's reading: the same layout and limits; the
// file is refused (no items) when the end of the file cuts an item short,
// and a line too long to hold refuses it with BufferOverflow.
struct EditorReadResult {
  QuestionHeading heading;
  std::vector<QuestionItem> items;
  std::vector<std::size_t> stem_breaks;  // as QuestionFileRead has them
  bool item_limit_reached = false;  // more than 200 items in the file
  // When the end of the file cuts an item short: how many lines it got
  // (1..7), else 0. The editor then refuses the whole file.
  int cut_short_lines = 0;
  bool heading_empty = false;   // all three heading lines empty: a new file
  bool text_space_low = false;  // the reading stopped with the text space low
  TextEncoding encoding = TextEncoding::Cp437;  // as QuestionFileRead has it
};
EditorReadResult ReadQuestionFile(const std::string& path, FileLayer& files, TextSpace& space,
                                  QuestionFileObserver& observer);
// The same with a text space of its own and no screen.
EditorReadResult ReadQuestionFile(const std::string& path, FileLayer& files);

// The lines of a question file by the writing rules: the three heading
// lines as held (when `with_heading`), then eight lines for every item that
// is kept. An item is left out when its stem is empty once leading blanks
// are removed, or begins "ERASE:" (the mark of an erased item). Line 1 is
// the stem unchanged, line 2 is always empty (reading joins it to the
// stem), lines 3 to 8 are the answers without trailing blanks.
std::vector<std::string> QuestionFileLines(const QuestionHeading& heading,
                                           const std::vector<QuestionItem>& items,
                                           bool with_heading);
// The same lines as the text of the file, each ended with CR LF.
std::string QuestionFileText(const QuestionHeading& heading, const std::vector<QuestionItem>& items,
                             bool with_heading);


// Writes a question file in one write. A new or replaced file gets the
// heading and the items and takes the place of the old file whole: a
// failure leaves the old file as it was. Appending adds the items without
// a heading in one write under the file's lock, taken back whole when it
// fails. Failures raise FileError.
void WriteQuestionFile(const std::string& path, const QuestionHeading& heading,
                       const std::vector<QuestionItem>& items, bool appending, FileLayer& files,
                       TextEncoding encoding = TextEncoding::Cp437);

}  // namespace kv
