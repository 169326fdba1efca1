// Question files: three heading lines, then eight lines per item.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class Console;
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

struct QuestionHeading {
  std::string title;
  std::string author_date;
  std::string comments;
  bool operator==(const QuestionHeading&) const = default;
};

struct QuestionBank {
  std::string file_path;    // FilePath, as given
  std::string review_name;  // ReviewName
  QuestionHeading heading;
  std::vector<QuestionItem> items;  // at most 200
  std::vector<int> review_order;    // item i at place i (1-based numbers)
  int ItemCount() const { return static_cast<int>(items.size()); }
};

// The part of a path after its last "\" or "/", in capitals.
std::string ReviewName(std::string_view file_path);

// Reads a question file into a bank, the review program's way (channel 1):
// at most 200 items, an item cut short by the end of the file is dropped,
// loading stops early when the free text space falls below 1000. With a
// console it writes the free memory and text space after each item
// ("#######" at row 12 and 13, column 37) and the two stop messages (the
// 200-item notice with bell and 3-second pause; the low-memory notice
// with its ENTER prompt). `heading_read` (may be empty) runs once the three
// heading lines are read, so the question file menu can show them first.
// Opening failures raise FileError (FileNotFound, PathNotFound,
// BadFileName, DiskNotReady, ...). `space` is reset and then charged for
// every stored text.
QuestionBank LoadQuestionFile(const std::string& path, FileLayer& files, TextSpace& space,
                              Console* console = nullptr,
                              const std::function<void(const QuestionHeading&)>& heading_read = {});

// The write and edit program's reader: the same layout, at most 200 items.
struct EditorReadResult {
  QuestionHeading heading;
  std::vector<QuestionItem> items;
  bool item_limit_reached = false;  // more than 200 items in the file
  // When the end of the file cuts an item short: how many lines it got
  // (1..7), else 0. The editor then refuses the whole file.
  int cut_short_lines = 0;
  bool heading_empty = false;  // all three heading lines empty: a new file
};
EditorReadResult ReadQuestionFile(const std::string& path, FileLayer& files);

// Writes the heading (unless appending) and the items, 8 lines each. Items
// whose stem is blank or begins with "ERASE:" are left out; lines 2 to 8
// lose trailing blanks; line 2 is always empty.
void WriteQuestionFile(const std::string& path, const QuestionHeading& heading,
                       const std::vector<QuestionItem>& items, bool appending, FileLayer& files);
// The same as text, for an atomic replacement.
std::string QuestionFileText(const QuestionHeading& heading, const std::vector<QuestionItem>& items,
                             bool with_heading);

}  // namespace kv
