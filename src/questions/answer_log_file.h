// Appending to the answer log ANSWERS.LOG in the current folder, beside
// the report records: each call is one write of whole lines under the
// exclusive lock the records are appended under, the heading line first
// when the file is new, so learners sharing a folder never lose or
// interleave a line.
#pragma once

#include <initializer_list>
#include <string_view>

namespace kv {

class FileLayer;

// Appends `lines` (lines of answer_log_line.h, each without its line end;
// CR LF is added) as one record. A new log takes the mode of OLDREPRT.REC
// beside it, so it is shared as the records are. Raises the file
// condition of a failed write; the log is then as it was.
void AppendToAnswerLog(FileLayer& files, std::initializer_list<std::string_view> lines);

}  // namespace kv
