#include "exchange/csv_reader.h"

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "basics/capitals.h"

namespace kv {

namespace {

struct Row {
  int line = 0;
  std::vector<std::string> fields;
};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// The separator the first row uses most outside quotes; a comma when the
// row has none.
char Separator(std::string_view text) {
  int commas = 0, semicolons = 0, tabs = 0;
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    if (c == ',') ++commas;
    if (c == ';') ++semicolons;
    if (c == '\t') ++tabs;
  }
  if (semicolons > commas && semicolons >= tabs) return ';';
  if (tabs > commas && tabs > semicolons) return '\t';
  return ',';
}

// Hands each row of the text to `take` as it ends; a quote left open is a
// problem at its line.
void Rows(std::string_view text, std::optional<ReadProblem>& problem,
          const std::function<void(Row& row)>& take) {
  const char separator = Separator(text);
  Row row{1, {""}};
  int line = 1;
  bool quoted = false;
  int quote_line = 0;
  bool field_was_quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          row.fields.back().push_back('"');
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++line;
        row.fields.back().push_back(c);
      }
      continue;
    }
    if (c == '"' && !field_was_quoted && Trimmed(row.fields.back()).empty()) {
      row.fields.back().clear();
      quoted = true;
      field_was_quoted = true;
      quote_line = line;
    } else if (c == separator) {
      row.fields.emplace_back();
      field_was_quoted = false;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      take(row);
      ++line;
      row = Row{line, {""}};
      field_was_quoted = false;
    } else {
      row.fields.back().push_back(c);
    }
  }
  if (quoted) {
    problem = ReadProblem{quote_line, "a quoted field is not closed by \""};
    return;
  }
  take(row);
}

bool IsHeader(const Row& row) {
  std::string first = OneLine(row.fields.front());
  for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return first == "question" || first == "questions" || first == "front" || first == "stem";
}

}  // namespace

ReadBank ReadCsvText(std::string_view text, const ItemSink& sink) {
  ReadBank bank;
  // A quote left open refuses the file whatever its rows hold: the rows
  // before it go on being read, and its problem wins at the end.
  std::optional<ReadProblem> open_quote;
  bool first = true;
  Rows(text, open_quote, [&](Row& row) {
    if (bank.problem) return;
    for (std::string& field : row.fields) field = OneLine(field);
    while (!row.fields.empty() && row.fields.back().empty()) row.fields.pop_back();
    if (row.fields.empty()) return;
    if (first && IsHeader(row)) {
      first = false;
      return;
    }
    first = false;
    if (row.fields.size() > static_cast<std::size_t>(kCsvColumns)) {
      bank.problem = ReadProblem{row.line, "a row of " + std::to_string(row.fields.size()) +
                                               " columns; a row holds at most 7: question, right answer, "
                                               "second right answer and four wrong answers"};
      return;
    }
    row.fields.resize(kCsvColumns);
    QuestionItem item;
    item.stem = row.fields[0];
    item.right1 = row.fields[1];
    item.right2 = row.fields[2];
    std::size_t wrongs = 0;
    for (int k = 3; k < kCsvColumns; ++k) {
      if (!row.fields[k].empty()) item.wrong[wrongs++] = row.fields[k];
    }
    if (item.stem.empty()) {
      bank.skipped.push_back({row.line, "no question text"});
      return;
    }
    if (item.right1.empty()) {
      bank.skipped.push_back({row.line, "no right answer"});
      return;
    }
    // A bare "true" or "false" answer is a true/false question.
    const std::string verdict = AsciiCapitals(item.right1);
    if ((verdict == "TRUE" || verdict == "FALSE") && item.right2.empty() && wrongs == 0) {
      item.wrong[0] = verdict == "TRUE" ? "FALSE" : "TRUE";
    }
    sink(std::move(item));
  });
  if (open_quote) bank.problem = open_quote;
  return bank;
}

ReadBank ReadCsv(std::string_view bytes) {
  const DecodedText decoded = DecodeBankText(bytes);
  if (decoded.problem) {
    ReadBank bank;
    bank.problem = decoded.problem;
    return bank;
  }
  std::vector<QuestionItem> items;
  ReadBank bank = ReadCsvText(decoded.text, [&](QuestionItem&& item) { items.push_back(std::move(item)); });
  bank.items = std::move(items);
  if (bank.problem) {
    bank.items.clear();
    bank.skipped.clear();
  }
  return bank;
}

}  // namespace kv
