// The answer log ANSWERS.LOG: one line per judged answer, tab-separated
// UTF-8, under a heading line of column names, and a "KEY old new" line
// where an author's edit gave an item a new key. Pure: the line texts and
// their reading back; appending them is answer_log_file.h.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

inline constexpr const char* kAnswerLogFile = "ANSWERS.LOG";

// One judged answer. Texts are UTF-8.
struct AnswerLogEntry {
  std::string time;      // UTC, ISO 8601: "2027-01-01T09:30:05Z"
  std::string name;      // the first identity line
  std::string site;      // the second identity line
  std::string file;      // the question file as the catalogue names it
  std::string key;       // the item's key (item_key.h)
  int item = 0;          // the item's number in the file, 1-based
  std::string mode;      // "CRAM", "PRACTICE" or "TEST"
  std::string style;     // "Student", "Scholar", "Scientist", "Pupil", "Tourist"
  std::string level;     // the level of thinking credited: "0" to "2" ("1.5"); "" with no credit
  std::string verdict;   // "RIGHT", "WRONG" or "PASS"
  std::string credit;    // the points credited: "1", "0.5", ...; "" with none
  int seconds = 0;       // from the question shown to the verdict
  std::string chosen;    // the text of the option chosen, or the reply typed
  std::string judgment;  // the test's self-judgment: "50", "70", "90"; "" otherwise
  bool operator==(const AnswerLogEntry&) const = default;
};

// The column names, tab-separated, without a line end.
std::string_view AnswerLogHeading();

// `text` with backslash, tab, line feed and carriage return written as
// "\\", "\t", "\n" and "\r", and every other control code as "\xHH", so a
// text never splits a column or a line.
std::string EscapeLogText(std::string_view text);
// The text back from its escaped form.
std::string UnescapeLogText(std::string_view text);

// The entry's line, without a line end.
std::string AnswerLogLine(const AnswerLogEntry& entry);
// "KEY old new", without a line end.
std::string KeyChangeLine(std::string_view old_key, std::string_view new_key);

// A line of the log read back.
struct AnswerLogRead {
  enum class Kind { Answer, KeyChange, Other } kind = Kind::Other;
  AnswerLogEntry entry;  // Answer
  std::string old_key;   // KeyChange
  std::string new_key;
};
// The heading, a damaged or foreign line give Other; a CR at the end is
// passed over.
AnswerLogRead ReadAnswerLogLine(std::string_view line);

// The columns of an answer line.
inline constexpr std::size_t kAnswerLogColumns = 14;
using LogFields = std::array<std::string_view, kAnswerLogColumns>;
// The fields of a line split at its tabs, still escaped (views into it);
// false unless it has exactly the columns of an answer line.
bool SplitLogFields(std::string_view line, LogFields& fields);

// Code page 437 text as UTF-8; control codes stay themselves, for the
// escaping to write.
std::string LogTextFromCp437(std::string_view text);
// An identity line: kept when it is UTF-8 already (given on a command
// line), else read as code page 437.
std::string LogTextFromIdentity(std::string_view text);

}  // namespace kv
