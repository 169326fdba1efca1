#include "writer/select/test_file.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "basics/capitals.h"
#include "basics/file_condition.h"
#include "basics/text_encoding.h"
#include "basics/text_trim.h"
#include "basics/using_template.h"
#include "console/console.h"
#include "writer/files/leave_task.h"
#include "writer/items/test_format.h"
#include "writer/items/write_back.h"
#include "writer/files/protected_names.h"
#include "writer/state/writer_program.h"

namespace kv {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr int kKeyColumn = 5;

// A problem with the test file: what went wrong, on a cleared screen, and
// Enter to go on.
void ShowTestFileProblem(const WriterProgram& program, std::string_view what,
                         const FileError& error) {
  Console& console = program.console;
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(8, 1);
  console.TabTo(10);
  console.PutLine(std::string(what) + " " + program.test_file_name);
  console.TabTo(10);
  console.PutLine(FailureReason(error));
  console.PutLine();
  console.TabTo(10);
  console.ReadLine(kContinueText, ReadForm::ItemWithQuestion);
}

// The layout style; none for BYE or STOP.
std::optional<TestLayoutStyle> AskLayoutStyle(WriterProgram& program) {
  Console& console = program.console;
  for (;;) {
    console.PutRule();
    console.PutLine();
    console.PutLine();
    const std::string reply = Capitals(console.ReadLine(
        "    Print answers in (S)tring or (T)abular array", ReadForm::ItemWithQuestion,
        ChoiceLetter(program.test_layout_style)));
    console.SetCursorVisible(CursorMode::Block);
    if (reply == "BYE" || reply == "STOP") return std::nullopt;
    if (reply.empty()) return program.test_layout_style;
    if (const std::optional<TestLayoutStyle> style = ChoiceFromLetter<TestLayoutStyle>(reply)) {
      program.test_layout_style = *style;
      return style;
    }
  }
}

// The leading whole number of a reply, or none when it does not begin
// with one (blanks in front are skipped).
std::optional<int> LeadingNumber(std::string_view reply) {
  const std::string_view text = TrimBlanks(reply);
  std::size_t i = 0;
  int value = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 100000) {
    value = value * 10 + (text[i] - '0');
    ++i;
  }
  if (i == 0) return std::nullopt;
  return value;
}

// The test file's name, or KVTEST.FIL for an empty reply; "" for BYE. The
// data file, the system's own files, question files and other files that
// are not test files are refused with a notice and asked again.
std::string AskTestFileName(const WriterProgram& program) {
  Console& console = program.console;
  for (;;) {
    console.PutLine();
    const std::string reply(TrimBlanks(console.ReadLine(
        "    Name for test text file or press <ENTER> if KVTEST.FIL", ReadForm::ItemWithQuestion)));
    if (IsLeaveReply(reply)) return {};
    const std::string name = reply.empty() ? kDefaultTestFile : reply;
    const std::string refusal = TestFileRefusal(program, name);
    if (refusal.empty()) return name;
    console.PutLine();
    console.PutLine("    " + refusal);
    console.PutLine(std::string("    ") + kGiveAnotherName);
    console.Beep();
  }
}

// The option count; false for BYE.
bool AskOptionCount(WriterProgram& program) {
  Console& console = program.console;
  for (;;) {
    console.PutLine();
    // The count shown stands where the typing starts, right after the "?".
    const std::string reply =
        console.ReadLine("    Number of answer options (2, 3, 4, 5)?", ReadForm::Item,
                         std::to_string(program.option_count));
    console.SetCursorVisible(CursorMode::Block);
    if (IsLeaveReply(reply)) return false;
    if (TrimBlanks(reply).empty()) return true;
    const std::optional<int> count = LeadingNumber(reply);
    if (!count) {
      console.PutLine();
      console.PutLine();
      console.TabTo(15);
      console.PutLine("Please enter a number.");
      continue;
    }
    if (*count == 0) return true;
    if (*count >= 2 && *count <= 5) {
      program.option_count = *count;
      return true;
    }
  }
}

// The test file as it stands; none when there is none yet, it is empty,
// or its bytes cannot be read (a device): it then has no encoding of its
// own to keep.
std::optional<std::string> HeldTestFile(WriterProgram& program) {
  try {
    std::string bytes = program.files.ReadWholeFile(program.test_file_name);
    if (!bytes.empty()) return bytes;
  } catch (const FileError&) {
  }
  return std::nullopt;
}

// The test file's text as UTF-8 with `record` after it, for the file
// rewritten whole as UTF-8: what it held keeps every character, only a
// code page 437 file's bytes change their encoding. A last line without
// its line end is ended first, as an append would.
std::string WholeTestFileAsUtf8(std::string_view current, const std::string& record) {
  std::string text = DetectEncoding(current) == TextEncoding::Cp437
                         ? DecodeLine(current, TextEncoding::Cp437)
                         : std::string(current);
  if (!text.empty() && text.back() != '\n') text += kCrLf;
  return text + EncodeFileText(record, TextEncoding::Utf8, false);
}

// Appends the test `record` (UTF-8 text) in the test file's own encoding,
// so that the file stays one encoding: a code page 437 test joins a UTF-8
// file as UTF-8, and any test a file of ASCII only. A new file is code page 437 when every character of the
// test has a form there, so the older tools read it, and UTF-8 otherwise.
// A test with letters a code page 437 file cannot hold is never written as
// stand-ins: the author chooses between the whole file rewritten as UTF-8
// and the test appended, or nothing written (false). Failures raise
// FileError.
bool AppendTest(WriterProgram& program, const std::string& record) {
  const std::string& name = program.test_file_name;
  const std::optional<std::string> held = HeldTestFile(program);
  const std::optional<TextEncoding> encoding =
      held ? EncodingToAppend(*held, record) : EncodingToHold(TextEncoding::Cp437, record);
  if (encoding) {
    program.files.AppendRecord(name, EncodeFileText(record, *encoding, false));
    return true;
  }
  if (!AskWholeFileAsUtf8(program.console, "The test file is kept as it was; the test is still held.")) {
    return false;
  }
  // Under the file's lock, so a test appended meanwhile is kept too.
  program.files.RewriteUnderLock(
      name, [&record](std::string_view current) { return WholeTestFileAsUtf8(current, record); });
  return true;
}

}  // namespace

TaskOutcome TestFileDialog(WriterProgram& program) {
  Console& console = program.console;
  if (!AskLayoutStyle(program)) return TaskOutcome::kLeave;
  console.PutLine();
  const std::string first = console.ReadLine("    Enter # for first test question or press <ENTER>",
                                             ReadForm::ItemWithQuestion);
  if (IsLeaveReply(first)) return TaskOutcome::kLeave;
  program.first_test_number = std::max(1, LeadingNumber(first).value_or(1));

  program.test_file_name = AskTestFileName(program);
  if (program.test_file_name.empty()) return TaskOutcome::kLeave;
  program.test_text.clear();
  program.answer_key.clear();
  try {
    // A test file that is there already is proved to take appending; a new
    // one is made only when the test's bytes are written with its key.
    if (program.files.FileExists(program.test_file_name)) {
      program.files.AppendRecord(program.test_file_name, {});
    }
  } catch (const FileError& error) {
    ShowTestFileProblem(program, "The test file cannot be opened:", error);
    return TaskOutcome::kLeave;
  }

  if (!AskOptionCount(program)) return TaskOutcome::kLeave;
  console.ClearView();
  console.MoveCursor(5, 1);
  return TaskOutcome::kGoOn;
}

std::string TestQuestionText(const std::vector<std::string>& formatted_lines) {
  std::string text;
  for (std::size_t i = 0; i < formatted_lines.size(); ++i) {
    if (i > 0) text += "     ";
    text += formatted_lines[i];
    text += kCrLf;
  }
  text += kCrLf;
  return text;
}

std::string AnswerKeyText(int first_number, const std::vector<std::string>& entries) {
  std::string text;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string number = NumberText(first_number + static_cast<int>(i));
    text += number;
    if (static_cast<int>(number.size()) > kKeyColumn - 1) {
      text += kCrLf;
      text += std::string(kKeyColumn - 1, ' ');
    } else {
      text += std::string(static_cast<std::size_t>(kKeyColumn - 1) - number.size(), ' ');
    }
    text += entries[i];
    text += kCrLf;
  }
  return text;
}

void WriteTestQuestion(WriterProgram& program, const std::vector<std::string>& formatted_lines,
                       const std::string& answer_key_entry) {
  program.test_text += TestQuestionText(formatted_lines);
  program.answer_key.push_back(answer_key_entry);
}

bool WriteAnswerKey(WriterProgram& program) {
  const std::string record =
      program.test_text + AnswerKeyText(program.first_test_number, program.answer_key);
  const auto start_anew = [&program] {
    program.test_text.clear();
    program.answer_key.clear();
  };
  if (record.empty()) return true;
  Console& console = program.console;
  for (;;) {
    try {
      if (AppendTest(program, record)) {
        start_anew();
        return true;
      }
      // The file was to stay code page 437: another name is asked for
      // below the notice.
    } catch (const FileError& error) {
      ShowTestFileProblem(program, "The test could not be written to", error);
      console.SetView(1, 24);
      console.ClearView();
      console.MoveCursor(8, 1);
    }
    // The test stays in memory until another name takes it, or the author
    // gives it up with BYE.
    const std::string name = AskTestFileName(program);
    if (name.empty()) {
      start_anew();
      return false;
    }
    program.test_file_name = name;
  }
}

// The formatted question as the accept prompt shows it: the first line,
// every further one after five blanks (a last empty line left out), and
// what "ACCEPT:" takes.
void ShowFormattedQuestion(Console& console, const TestQuestion& question) {
  console.PutLine();
  for (std::size_t i = 0; i < question.lines.size(); ++i) {
    const std::string& line = question.lines[i];
    if (i + 1 == question.lines.size() && i > 0 && line.empty()) break;
    console.PutGlyphs(i == 0 ? line : "     " + line);
    console.PutLine();
  }
  console.PutLine();
  console.PutLine("ACCEPT:  " + question.item.AcceptText());
  console.PutLine();
}

}  // namespace kv
