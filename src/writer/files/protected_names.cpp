#include "writer/files/protected_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "basics/capitals.h"
#include "basics/file_condition.h"
#include "basics/file_helpers.h"
#include "basics/file_layer.h"
#include "basics/local_paths.h"
#include "basics/shipped_files.h"
#include "console/console.h"
#include "questions/question_file.h"
#include "writer/state/writer_program.h"

namespace kv {
namespace {

constexpr std::size_t kHeadingLineCount = 3;

constexpr std::array<const char*, 7> kSystemFiles = {
    "QUESTFIL.MNU", "KVTW.MNU",    "KVPGRAPH.MNU", "KVTGRAPH.MNU",
    "OLDREPRT.REC", "NEWPROG.REC", "SCREEN.PGE"};

// The local path the file layer opens for `name`, or "" for a name it
// refuses.
std::string LocalPath(std::string_view name) {
  try {
    return ResolvePath(name);
  } catch (const FileError&) {
    return {};
  }
}

// The path with links and "." and ".." taken out as far as it exists.
std::string PlainPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path plain = std::filesystem::weakly_canonical(path, error);
  if (error) plain = std::filesystem::absolute(path, error).lexically_normal();
  return plain.string();
}

// The last part of a name, "\" and "/" both separating folders.
std::string_view LastPart(std::string_view name) {
  const std::size_t slash = name.find_last_of("\\/");
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// The line begins, after blanks, with a number and a period or a blank:
// the first line of a test question ("  5. ", " 12. ", "123 ").
bool BeginsWithQuestionNumber(std::string_view line) {
  std::size_t i = line.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  const std::size_t digits = i;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
  return i > digits && i < line.size() && (line[i] == '.' || line[i] == ' ');
}

// A line of an answer key: a number after one blank, then blanks and the
// entry (" 7  B"), or the entry from column 5 under a number too wide to
// have it beside ("    B").
bool IsAnswerKeyLine(std::string_view line) {
  if (line.starts_with("    ")) return line.find_first_not_of(' ') != std::string_view::npos;
  if (line.size() < 2 || line[0] != ' ') return false;
  std::size_t i = 1;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
  return i > 1 && (i == line.size() || line[i] == ' ');
}

bool IsBlankLine(const std::string& line) {
  return line.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

bool SameFile(std::string_view a, std::string_view b) {
  const std::string path_a = LocalPath(a);
  const std::string path_b = LocalPath(b);
  if (path_a.empty() || path_b.empty()) return false;
  std::error_code error;
  if (std::filesystem::exists(path_a, error) && std::filesystem::exists(path_b, error)) {
    return std::filesystem::equivalent(path_a, path_b, error) && !error;
  }
  // One of them is not there yet: the same place, in any letter case, is
  // the same file once it is made.
  return AsciiCapitals(PlainPath(path_a)) == AsciiCapitals(PlainPath(path_b));
}

std::string SystemFileReached(FileLayer& files, std::string_view name) {
  const std::string last = AsciiCapitals(LastPart(name));
  for (const char* system_file : kSystemFiles) {
    // By its own name in any folder, or by any name of the same file.
    if (last == system_file || SameFile(name, ShippedFileName(files, system_file))) {
      return system_file;
    }
  }
  return {};
}

std::string WriteRefusal(const WriterProgram& program, std::string_view name) {
  if (!program.data_file_name.empty() && SameFile(name, program.data_file_name)) {
    return program.DataFileTail() + " is the data file in use,";
  }
  const std::string system_file = SystemFileReached(program.files, name);
  if (!system_file.empty()) return system_file + " is one of the system's own files,";
  return {};
}

std::string TestFileRefusal(const WriterProgram& program, std::string_view name) {
  std::string refusal = WriteRefusal(program, name);
  if (!refusal.empty()) return refusal;
  const std::string file(name);
  if (!program.files.FileExists(file)) return {};
  TextFileLines read;
  try {
    read = ReadTextLines(program.files, file);
  } catch (const FileError&) {
    return {};  // opening it for the test says why it cannot be used
  }
  const std::vector<std::string>& lines = read.lines;
  const auto first = std::find_if_not(lines.begin(), lines.end(), IsBlankLine);
  const auto last = std::find_if_not(lines.rbegin(), lines.rend(), IsBlankLine);
  if (!read.failure) {
    if (first == lines.end()) return {};  // nothing in it yet
    if (BeginsWithQuestionNumber(*first) && IsAnswerKeyLine(*last)) return {};
    // Its lines are a heading and whole items: the review program reads it.
    if (lines.size() > kHeadingLineCount &&
        (lines.size() - kHeadingLineCount) % kLinesPerItem == 0) {
      return file + " is a question file,";
    }
  }
  return file + " is not a test file,";
}

void ShowNameRefusal(Console& console, int column, std::string_view refusal) {
  console.PutLine();
  console.TabTo(column);
  console.PutGlyphs(refusal);
  console.PutLine();
  console.TabTo(column);
  console.PutLine(kGiveAnotherName);
  console.Beep();
}

}  // namespace kv
