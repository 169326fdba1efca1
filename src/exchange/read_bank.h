// What a reader of another tool's question bank gives back: the items it
// could take (texts in UTF-8), the questions it skipped with their lines
// and kinds, what it dropped, or the one problem that refuses the file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/bank_encoding.h"
#include "questions/question_file.h"

namespace kv {

struct SkippedQuestion {
  int line = 0;      // where the question begins, from 1
  std::string kind;  // "matching", "essay", ...
  bool operator==(const SkippedQuestion&) const = default;
};

// A fault that refuses the whole file, at its line (from 1).
struct ReadProblem {
  int line = 0;
  std::string message;
  bool operator==(const ReadProblem&) const = default;
};

struct ReadBank {
  std::string title;                 // a title the file names, or ""
  std::vector<QuestionItem> items;   // texts in UTF-8
  std::vector<SkippedQuestion> skipped;
  int wrong_dropped = 0;     // wrong answers past the fourth
  int right_dropped = 0;     // right wordings past the second
  int feedback_dropped = 0;  // feedback texts
  int weights_dropped = 0;   // answer weights
  int part_answers_dropped = 0;  // short-answer wordings worth part of the mark
  int tolerances_dropped = 0;    // tolerances of numerical answers
  int numbers_taken = 0;         // numerical questions taken as short answers
  int format_tags_dropped = 0;   // [html], [moodle], [plain] and [markdown]
  int html_made_plain = 0;       // texts whose HTML became plain text
  int emphasis_dropped = 0;      // texts whose markdown emphasis marks went
  int media_dropped = 0;         // pictures and sounds a text referred to
  std::optional<ReadProblem> problem;  // set: nothing of the file is taken
};

// The bytes of a file as UTF-8 text: a byte order mark is dropped, text
// that is not UTF-8 is read as code page 437 or Windows-1252, whichever
// its bytes tell (GuessLegacyEncoding), unless `encoding` names the one
// it is in (UTF-8 named for bytes that are not is a problem at the line
// of the first fault), and a Ctrl-Z at the end
// (the end mark of old text files) goes. A zero byte or a control
// code other than tab, form feed and the line ends makes it a binary file
// (a problem at its line); a file of nothing but blanks is empty.
struct DecodedText {
  std::string text;
  BankEncoding encoding = BankEncoding::Utf8;  // what the bytes were read as
  std::optional<ReadProblem> problem;
};
DecodedText DecodeBankText(std::string_view bytes, std::optional<BankEncoding> encoding = std::nullopt);
// The same, taking the bytes over: text that is UTF-8 already stays in
// their buffer, so a large bank is not held twice.
DecodedText DecodeBankText(std::string&& bytes, std::optional<BankEncoding> encoding = std::nullopt);

// Takes each item as it is read, in file order, in place of
// ReadBank::items, so that a large bank need not be held as items. When
// the reading ends with a problem, the items it took are not the file's.
using ItemSink = std::function<void(QuestionItem&& item)>;

// A text as one line: every run of blanks around a line end becomes one
// blank, tabs become blanks, and blanks at both ends go.
std::string OneLine(std::string_view text);

}  // namespace kv
