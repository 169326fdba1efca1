// The files a listing, a test or a pooled file may never be written over:
// the data file in use and the system's own files (the catalogue, the menu
// and graph files, the report records and the screen image), and for a
// test every file that is not a test file. Names are compared the
// way the file layer finds files: "\" and "/" both separate folders,
// letter case is ignored, and two names of one real file (a link, a path
// through "..") are the same file.
#pragma once

#include <string>
#include <string_view>

namespace kv {

class Console;
class FileLayer;
struct WriterProgram;

// True when `a` and `b` reach the same file.
bool SameFile(std::string_view a, std::string_view b);

// The system's own file that `name` reaches, in capitals (as "QUESTFIL.MNU"),
// or "" when it reaches none. A file is found in the current folder, or for
// a file shipped with the programs in the installed data folder.
std::string SystemFileReached(FileLayer& files, std::string_view name);

// Why `name` may not be written by a listing or a test, as the first line
// of the notice ("DATA.FIL is the data file in use,"); "" when it may.
std::string WriteRefusal(const WriterProgram& program, std::string_view name);

// Why the test of a test task may not be appended to `name`, as
// WriteRefusal says it: the names WriteRefusal refuses, a file that reads
// as a question file (its heading and whole items) and any other file that
// is not a test file (one that begins with a question's number and ends
// with an answer key); "" for a test file, a missing or an empty file.
std::string TestFileRefusal(const WriterProgram& program, std::string_view name);

// The second line of every refusal.
inline constexpr const char* kGiveAnotherName = "please give another name.";

// A refusal of a name on the screen: an empty line, the refusal and
// kGiveAnotherName at `column`, and a beep.
void ShowNameRefusal(Console& console, int column, std::string_view refusal);

}  // namespace kv
