// The test text file of the test task: the dialog that names it and sets
// the layout and the option count, the questions taken for the test, and
// the answer key that closes each test. The questions are held in memory
// and appended to the file together with their key in one write, so the
// file only ever gains whole tests and no file stays open between replies.
#pragma once

#include <string>
#include <vector>

#include "writer/state/task_outcome.h"

namespace kv {

class Console;
struct TestQuestion;
struct WriterProgram;

inline constexpr const char* kDefaultTestFile = "KVTEST.FIL";

// TestFileDialog: the layout style (BYE or STOP leaves the task), the first
// question number, the test file name (the data file in use, the system's
// own files, question files and other files that are not test files are
// refused and the name asked again; a test file that is there already is
// checked to open for appending, and one that cannot be opened shows why
// and leaves the task, back to the main menu; a new one is not made until
// the test is written) and the option count; BYE at any of
// them leaves the task and is never a name. Starts a new test: no questions
// and an empty key. Ends on a cleared view with the cursor on row 5.
TaskOutcome TestFileDialog(WriterProgram& program);

// The lines one test question gives the file: the first formatted line,
// every further one after five blanks, then an empty line; CR LF each.
std::string TestQuestionText(const std::vector<std::string>& formatted_lines);

// The answer key of a test whose first question is `first_number`: for
// each entry its number as a plain number, then from column 5 the entry;
// a number that reaches past column 4 stands on a line of its own.
std::string AnswerKeyText(int first_number, const std::vector<std::string>& entries);

// Takes a test question: its lines join the test and its entry the key.
void WriteTestQuestion(WriterProgram& program, const std::vector<std::string>& formatted_lines,
                       const std::string& answer_key_entry);

// Appends the test taken so far and its answer key to the test file in
// one write, in the file's own encoding, and starts a new test. A new
// file is code page 437 when the test has a form there, else UTF-8. A
// test with letters that a code page 437 file cannot hold asks "Write the
// whole file as UTF-8 (Y/N)": Y rewrites the file's text as UTF-8 with the
// test after it, N leaves the file as it was. A file that cannot be
// written shows why and waits for Enter, and the test file is as it was
// before. After N or a failure the test is kept and another name asked for
// (with the same refusals), until one takes it (true) or the author gives
// it up with BYE (false).
bool WriteAnswerKey(WriterProgram& program);

// The formatted question as the accept prompt shows it: the first line,
// every further one after five blanks (a last empty line left out), and
// what "ACCEPT:" takes.
void ShowFormattedQuestion(Console& console, const TestQuestion& question);

}  // namespace kv
