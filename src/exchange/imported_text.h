// The text of an import as its question files get it (control codes made
// blanks, letters and their accents composed), and what tells the encoding
// of each file: code page 437 when every character has a form there, UTF-8
// otherwise.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "questions/question_file.h"

namespace kv {

// A text read from another tool's bank as a line of a question file: each
// control code (of either half, U+0080 to U+009F too) becomes a blank, a byte that is not UTF-8 becomes "?", and
// the rest is composed to NFC.
std::string ImportedText(std::string_view utf8);
QuestionItem ImportedItem(const QuestionItem& item);

// The characters of a UTF-8 text that have no code page 437 form a
// question file can hold: none there, or only a control code (the bullet
// is code 7, which reads back as the bell).
std::size_t CharactersWithoutCp437Form(std::string_view utf8);

}  // namespace kv
