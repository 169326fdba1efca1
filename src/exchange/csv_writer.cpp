/*
 * Builds the whole CSV text in memory, putting each text of an item through the same quoting so
 * that it stays one field.
 */
#include "exchange/csv_writer.h"

namespace kv {

std::string CsvField(std::string_view field) {
  // The text say "hi" becomes "say ""hi""". All three separators ReadCsv may choose count, though
  // the rows here use the comma.
  const bool quote = field.find_first_of(",;\t\"\r\n") != std::string_view::npos ||
                     (!field.empty() && (field.front() == ' ' || field.back() == ' '));
  if (!quote) return std::string(field);
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  return quoted + "\"";
}

CsvWritten WriteCsv(const std::vector<QuestionItem>& items) {
  CsvWritten written;
  written.text =
      "question,right answer,second right answer,wrong answer 1,wrong answer 2,wrong answer 3,wrong answer 4\r\n";
  for (const QuestionItem& item : items) {
    if (item.stem.find_first_not_of(' ') == std::string::npos) continue;
    ++written.items;
    written.text += CsvField(item.stem) + "," + CsvField(item.right1) + "," + CsvField(item.right2);
    // Empty answers still get their comma, which keeps the columns in place.
    for (const std::string& wrong : item.wrong) written.text += "," + CsvField(wrong);
    written.text += "\r\n";
  }
  return written;
}

}  // namespace kv
