// Reading a file that the system printed to text, so it can be laid out
// on pages: a test file (questions as the write program writes them, each
// test closed by its answer key), a data file listing (entire items or
// cram notes), or any other text (a report printed to a file).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The file as lines of UTF-8 text: a file that is UTF-8 with high bytes is
// read as it is, any other as code page 437. Lines end at CR LF, a bare LF
// or a bare CR; a form feed ends its line and stands as a line "\f" of its
// own; a tab becomes blanks up to the next multiple of 8.
struct SourceText {
  std::vector<std::string> lines;
  bool utf8 = false;  // the file was UTF-8 (else code page 437)
};
SourceText DecodePrintFile(std::string_view bytes);

enum class DocumentKind { Test, Listing, Text };

// One test question as the test file holds it.
struct PrintedQuestion {
  int number = 0;
  std::vector<std::string> lines;    // the first line and each further one, as written
  std::vector<std::string> options;  // the texts of options A, B, ... read back from the lines
};

// One entry of a test's answer key.
struct KeyEntry {
  int number = 0;
  std::string entry;        // as the key holds it: the right letter, or a short answer
  std::string answer_text;  // the right option's text when the entry is its letter; else ""
};

struct SourceDocument {
  DocumentKind kind = DocumentKind::Text;
  std::string title;  // a listing's own title line; "" for the others
  // A test: its questions in order and its answer key.
  std::vector<PrintedQuestion> questions;
  std::vector<KeyEntry> key;
  // A listing: the heading (up to the empty line after its rule), each
  // item (its number line to its empty line), then what closes it.
  std::vector<std::string> heading;
  std::vector<std::vector<std::string>> items;
  // The closing lines of a listing, or all lines of any other text.
  std::vector<std::string> lines;
};

// The question number at the start of a test question's first line
// ("  5. ", " 12. ", "123 "), or 0 when the line starts no question.
int QuestionNumberAt(std::string_view line);

// The options of a question read back from its lines: the lines joined
// as they were cut, then the texts after "A) ", "B) ", ... in turn, each
// standing after a blank. None when the question has no "A) ".
std::vector<std::string> OptionsOf(const std::vector<std::string>& lines);

// The documents of a file's lines. A file whose every line belongs to a
// test (questions and answer keys) is one test per key: each key closes
// its test. Otherwise each listing (from its "File Name:" line) is one
// document, and the text between them another.
std::vector<SourceDocument> ReadDocuments(const std::vector<std::string>& lines);

}  // namespace kv
