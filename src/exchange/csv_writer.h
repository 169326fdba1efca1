// Writes question items as CSV: a header row naming the seven columns,
// then one row an item (question, right answer, second right answer, four
// wrong answers), quoted where a field needs it, CR LF line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "questions/question_file.h"

namespace kv {

struct CsvWritten {
  std::string text;  // UTF-8
  int items = 0;
};

// `items` hold UTF-8 texts; items with an empty stem are left out.
CsvWritten WriteCsv(const std::vector<QuestionItem>& items);

// A field as it stands in a row: in quotes, its quotes doubled, when it
// holds a separator, a quote or a line end or begins or ends with a blank.
std::string CsvField(std::string_view field);

}  // namespace kv
