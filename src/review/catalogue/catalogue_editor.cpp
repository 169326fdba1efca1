// The catalogue editor: reads QUESTFIL.MNU, lets the user edit the common
// path and step through the entries (edit, delete, add), and writes the
// catalogue back in one atomic replacement.
#include "review/catalogue/catalogue_editor.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "basics/capitals.h"
#include "console/console.h"
#include "basics/file_condition.h"
#include "basics/file_helpers.h"
#include "basics/file_layer.h"
#include "basics/text_encoding.h"
#include "basics/text_trim.h"
#include "basics/using_template.h"
#include "review/catalogue/catalogue_area.h"
#include "review/state/review_program.h"

namespace kv {

namespace {

const char kCatalogueName[] = "QUESTFIL.MNU";
const char kCommonPathLabel[] = "COMMON PATH:";
const char kCommonPathPrefix[] = "COMMON PATH:  ";
constexpr std::size_t kCommonPathStart = 12;  // the path from character 13 on
constexpr int kEntryLineCount = 6;
constexpr int kDescriptionCount = kEntryLineCount - 1;
constexpr int kRuleLength = 60;
constexpr int kHeadingTopRow = 3;
constexpr int kHeadingBottomRow = 21;  // row 22 holds the prompt
constexpr int kEntryTopRow = 10;
constexpr int kPromptRow = 18;

using Entry = std::array<std::string, kEntryLineCount>;

// The catalogue as the editor holds it.
struct CatalogueText {
  // Every line up to and including the "-----" line.
  std::vector<std::string> heading;
  std::size_t common_path_line = 0;  // index into heading, just above the "-----" line
  std::string after_rule;            // the line after the "-----" line
  // The entries, trimmed, the extra empty entry last.
  std::vector<Entry> entries;
};

bool StartsWith(std::string_view text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

bool IsEmptyEntry(const Entry& entry) {
  return std::all_of(entry.begin(), entry.end(), [](std::string_view s) { return s.empty(); });
}

// Entries from the lines after the "-----" line: an empty line ends an
// entry; so does a line that starts in column 1 once an entry is open (the
// question file menu reads such a line as the next file). A sixth and later
// description line is joined to the fifth.
std::vector<Entry> ReadEntries(const std::vector<std::string>& lines, std::size_t from) {
  std::vector<Entry> entries;
  Entry entry;
  int descriptions = -1;  // -1: no entry open
  for (std::size_t i = from; i < lines.size(); ++i) {
    const std::string text(TrimBlanks(lines[i]));
    const bool name_line = !lines[i].empty() && lines[i][0] != ' ';
    if (descriptions >= 0 && (text.empty() || name_line)) {
      entries.push_back(entry);
      entry = Entry{};
      descriptions = -1;
    }
    if (text.empty()) continue;
    if (descriptions < 0) {
      entry[0] = text;
      descriptions = 0;
    } else if (descriptions < kDescriptionCount) {
      entry[static_cast<std::size_t>(++descriptions)] = text;
    } else {
      entry[kDescriptionCount] += ' ' + text;
    }
  }
  if (descriptions >= 0) entries.push_back(entry);
  return entries;
}

CatalogueText ParseCatalogueText(const std::vector<std::string>& lines) {
  CatalogueText text;
  const auto begins = [&lines](std::size_t from, const char* prefix) {
    for (std::size_t i = from; i < lines.size(); ++i) {
      if (StartsWith(lines[i], prefix)) return i;
    }
    return lines.size();
  };
  const std::size_t equals = begins(0, "=====");
  const bool has_equals = equals < lines.size();
  // The "-----" line looked for is the one after the "=====" line, so that a
  // dashed line in the free heading is not taken for it.
  const std::size_t rule = begins(has_equals ? equals + 1 : 0, "-----");
  const std::string new_rule(kRuleLength, '-');

  std::size_t entries_from = lines.size();
  if (rule < lines.size()) {
    text.heading.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(rule) + 1);
    // Without a common path line above the "-----" line, one is put in.
    if (rule == 0 || StartsWith(lines[rule - 1], "=====")) {
      text.heading.insert(text.heading.end() - 1, kCommonPathLabel);
    }
    entries_from = rule + 1;
    if (entries_from < lines.size()) {
      const std::string& next = lines[entries_from];
      // A file name right after the "-----" line is the first entry.
      if (next.empty() || next[0] == ' ') {
        text.after_rule = next;
        ++entries_from;
      }
    }
  } else if (has_equals) {
    // No "-----" line: the line after "=====" is the common path, and a
    // "-----" line is put after it.
    const std::size_t path = equals + 1;
    text.heading.assign(lines.begin(),
                        lines.begin() + static_cast<std::ptrdiff_t>(std::min(path + 1, lines.size())));
    if (path >= lines.size()) text.heading.push_back(kCommonPathLabel);
    text.heading.push_back(new_rule);
    entries_from = path + 1;
  } else {
    // Not a catalogue the menu can read: everything is kept as heading and
    // the lines the menu needs follow it.
    text.heading = lines;
    text.heading.push_back(std::string(kRuleLength, '='));
    text.heading.push_back(kCommonPathLabel);
    text.heading.push_back(new_rule);
  }
  text.common_path_line = text.heading.size() - 2;
  text.entries = ReadEntries(lines, entries_from);
  text.entries.push_back(Entry{});  // the place where a new entry is added
  return text;
}

// The file as the editor writes it, CR LF after every line.
std::string CatalogueFileContents(const CatalogueText& text) {
  std::string out;
  const auto put = [&out](const std::string& line) { out += line + "\r\n"; };
  for (const std::string& line : text.heading) put(line);
  put(text.after_rule);
  for (const Entry& entry : text.entries) {
    if (IsEmptyEntry(entry)) continue;
    std::vector<std::string> present;
    for (const std::string& line : entry) {
      if (!line.empty()) present.push_back(line);
    }
    // The first line written is the name line even when the path line was
    // emptied; otherwise the description would join the entry above.
    put(present.front());
    for (std::size_t i = 1; i < present.size(); ++i) put("  " + present[i]);
    put("");
  }
  return out;
}

void WriteAt(Console& console, int row, int column, std::string_view text) {
  console.MoveCursor(row, column);
  console.PutText(text);
}

void ClearRows(Console& console, int first, int last) {
  console.SetView(first, last);
  console.ClearView();
  console.SetView(1, 24);
}

// A notice on a cleared screen that waits for ENTER.
void ShowNotice(Console& console, std::string_view first_line, std::string_view second_line) {
  console.SetView(1, 24);
  console.ClearView();
  WriteAt(console, 10, 10, first_line);
  WriteAt(console, 11, 10, second_line);
  console.MoveCursor(13, 10);
  console.ReadLine("Press <ENTER> to continue", ReadForm::ItemWithQuestion);
}

std::string FailureText(const char* what, const FileError& error) {
  return std::string(kCatalogueName) + " could not be " + what + ": " +
         ConditionDescription(error.Condition()) + ".";
}

// Every line of the catalogue as UTF-8 text, and the encoding it was read in, for writing it back the same
// way; a condition while reading is passed on.
std::vector<std::string> ReadCatalogueLines(FileLayer& files, TextEncoding& encoding) {
  TextFileLines read = ReadTextLines(files, kCatalogueName);
  if (read.failure) throw *read.failure;
  encoding = TakeFileLinesAsUtf8(read.lines);
  return std::move(read.lines);
}

// The KVEDIT screen and the common path.
void EditCommonPath(Console& console, CatalogueText& text) {
  console.SetView(1, 24);
  console.ClearView();
  WriteAt(console, 1, 27, "KVEDIT");
  WriteAt(console, 2, 1, std::string(kRuleLength, '-'));
  // A heading too long for the screen shows its last lines, so that the
  // common path and the "-----" line stay in sight.
  const std::size_t room = kHeadingBottomRow - kHeadingTopRow + 1;
  const std::size_t first = text.heading.size() > room ? text.heading.size() - room : 0;
  for (std::size_t i = first; i < text.heading.size(); ++i) {
    ShowPlainText(console, kHeadingTopRow + static_cast<int>(i - first), 1, text.heading[i]);
  }
  WriteAt(console, 22, 6, "Edit the Common Path or press <ENTER> to continue.");

  std::string& path_line = text.heading[text.common_path_line];
  const int row = kHeadingTopRow + static_cast<int>(text.common_path_line - first);
  const std::string path(path_line.size() > kCommonPathStart
                             ? TrimBlanks(std::string_view(path_line).substr(kCommonPathStart))
                             : std::string_view());
  CatalogueArea area = CommonPathArea(row, path);
  ClearRows(console, row, row);
  WriteAt(console, row, 1, kCommonPathPrefix);
  EditArea(console, area);
  // The path two blanks after the label; the line ends with the path (the
  // area's closing blank is not written).
  const std::string path_line_text = kCommonPathPrefix + std::string(TrimBlanks(area.lines[0]));
  path_line = std::string(WithoutTrailingBlanks(path_line_text));
}

void ShowEntry(Console& console, const Entry& entry, std::size_t number) {
  ClearRows(console, kEntryTopRow, kEntryTopRow + kEntryLineCount - 1);
  WriteAt(console, 8, 4, NumberText(static_cast<double>(number)));
  for (int i = 0; i < kEntryLineCount; ++i) {
    ShowPlainText(console, kEntryTopRow + i, i == 0 ? 1 : 3,
                  entry[static_cast<std::size_t>(i)] + ' ');
  }
  WriteAt(console, 16, 1, std::string(kRuleLength, '-'));
}

std::string AskForEntry(Console& console, bool extra_entry) {
  ClearRows(console, kPromptRow - 1, 24);
  if (extra_entry) {
    WriteAt(console, kPromptRow, 10, "Enter (A)dd or press <ENTER> to continue.              ");
    console.MoveCursor(kPromptRow, 51);
  } else {
    WriteAt(console, kPromptRow, 1, "  Enter (E)dit, (D)elete or press <ENTER> for next file.");
  }
  return Capitals(TrimBlanks(console.ReadLine(" ", ReadForm::Item)));
}

void EditEntry(Console& console, Entry& entry) {
  WriteAt(console, kPromptRow, 1, std::string(kRuleLength, ' '));
  WriteAt(console, 18, 14, "The <ENTER> Key has Three Actions");
  WriteAt(console, 19, 10, std::string(41, '-'));
  WriteAt(console, 20, 10, "Within the area             down");
  WriteAt(console, 21, 10, "Bottom line, first press    formats entry");
  WriteAt(console, 22, 10, "Bottom line, second press   next file");
  WriteAt(console, 23, 10, std::string(41, '-'));

  CatalogueArea area = EntryArea(std::vector<std::string>(entry.begin(), entry.end()));
  EditArea(console, area);
  // The area ends every line with a blank; the catalogue's lines do not.
  for (std::size_t i = 0; i < entry.size(); ++i) entry[i] = TrimBlanks(area.lines[i]);
}

void StepThroughEntries(Console& console, CatalogueText& text) {
  ClearRows(console, 3, 24);
  WriteAt(console, 5, 9, "The Path and File Name are on the First Line");
  WriteAt(console, 6, 9, "  followed by a Description of up to 5 Lines.");
  WriteAt(console, 9, 1, std::string(kRuleLength, '-'));

  // The extra empty entry is the last one, so passing it, deleting it or
  // editing it without "A" ends the stepping.
  for (std::size_t i = 0; i < text.entries.size(); ++i) {
    ShowEntry(console, text.entries[i], i + 1);
    const std::string reply = AskForEntry(console, i + 1 == text.entries.size());
    if (reply == "D") {
      text.entries[i] = Entry{};
    } else if (!reply.empty()) {
      if (reply == "A") text.entries.push_back(Entry{});
      EditEntry(console, text.entries[i]);
    }
  }
}

}  // namespace

void EditCatalogue(const ReviewProgram& program) {
  Console& console = program.console;
  std::vector<std::string> lines;
  TextEncoding encoding = TextEncoding::Cp437;
  try {
    lines = ReadCatalogueLines(program.files, encoding);
  } catch (const FileError& error) {
    ShowNotice(console, FailureText("read", error), "Nothing was changed.");
    return;
  }

  CatalogueText text = ParseCatalogueText(lines);
  EditCommonPath(console, text);
  StepThroughEntries(console, text);

  // A catalogue read in code page 437 stays so, unless text typed into it
  // has no form there: then it is written in UTF-8, so nothing is lost.
  const std::string contents = CatalogueFileContents(text);
  try {
    program.files.ReplaceFile(kCatalogueName,
                              EncodeFileText(contents, EncodingToHold(encoding, contents), true));
  } catch (const FileError& error) {
    ShowNotice(console, FailureText("written", error), "The old catalogue is kept unchanged.");
    return;
  }
  console.SetView(1, 24);
}

}  // namespace kv
