#include "exchange/csv_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "basics/capitals.h"
#include "exchange/plain_text.h"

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

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// What the "#key:value" lines at the top of a flash-card export say.
struct ExportLines {
  std::size_t length = 0;  // the bytes they take, line ends included
  int lines = 0;
  char separator = 0;      // 0: guess from the first row
  bool html = false;
  std::vector<int> left_out;  // columns (from 0) of kinds, decks, tags, ids
};

// The key of a "#key:value" line such an export writes, or "".
std::string ExportKey(std::string_view line) {
  static constexpr std::array<std::string_view, 10> kKeys{
      "separator", "html", "columns", "notetype column", "deck column", "tags column", "guid column",
      "notetype", "deck", "tags"};
  if (!line.starts_with('#')) return {};
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return {};
  const std::string key = Lower(line.substr(1, colon - 1));
  return std::find(kKeys.begin(), kKeys.end(), key) != kKeys.end() ? key : std::string();
}

char SeparatorNamed(std::string_view value) {
  const std::string name = Lower(value);
  if (name == "tab" || name == "\t") return '\t';
  if (name == "comma" || name == ",") return ',';
  if (name == "semicolon" || name == ";") return ';';
  if (name == "space" || name == " ") return ' ';
  if (name == "pipe" || name == "|") return '|';
  if (name == "colon" || name == ":") return ':';
  return name.size() == 1 && name[0] != '"' ? name[0] : 0;
}

ExportLines ReadExportLines(std::string_view text) {
  ExportLines found;
  while (found.length < text.size()) {
    const std::size_t end = text.find('\n', found.length);
    std::string_view line = text.substr(found.length, end == std::string_view::npos ? end : end - found.length);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string key = ExportKey(line);
    if (key.empty()) break;
    std::string_view value = line.substr(line.find(':') + 1);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    if (key == "separator") found.separator = SeparatorNamed(value.size() == 1 ? value : Trimmed(value));
    if (key == "html") found.html = Lower(Trimmed(value)) == "true";
    if (key.ends_with(" column")) {
      const std::string number(Trimmed(value));
      if (!number.empty() && number.size() < 4 && std::all_of(number.begin(), number.end(), ::isdigit)) {
        const int column = std::stoi(number);
        if (column > 0) found.left_out.push_back(column - 1);
      }
    }
    ++found.lines;
    found.length = end == std::string_view::npos ? text.size() : end + 1;
  }
  std::sort(found.left_out.begin(), found.left_out.end());
  found.left_out.erase(std::unique(found.left_out.begin(), found.left_out.end()), found.left_out.end());
  return found;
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
  // Ties go to the comma first, then to the semicolon: two semicolons and one comma give ';', one
  // of each gives ','.
  if (semicolons > commas && semicolons >= tabs) return ';';
  if (tabs > commas && tabs > semicolons) return '\t';
  return ',';
}

// Hands each row of the text to `take` as it ends, while `take` says to go
// on; a quote left open is a problem at its line. Lines count from
// `first_line`.
void Rows(std::string_view text, char separator, int first_line, std::optional<ReadProblem>& problem,
          const std::function<bool(Row& row)>& take) {
  Row row{first_line, {""}};
  int line = first_line;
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
      if (!take(row)) return;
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

// A field as a label names a column: a few short words, no question or
// sentence marks, hardly a digit.
bool IsLabel(const std::string& field) {
  if (field.empty() || field.size() > 32) return false;
  if (field.find_first_of("?!.,:;=()\"") != std::string::npos) return false;
  const auto digits = std::count_if(field.begin(), field.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  return digits <= 2 && std::count(field.begin(), field.end(), ' ') < 4;
}

// Words that name the columns of a question bank or a set of cards, in
// the languages teachers use (small letters).
bool IsColumnWord(std::string_view word) {
  static constexpr std::string_view kWords[] = {
      // English
      "question", "questions", "answer", "answers", "front", "back", "term", "terms", "definition",
      "definitions", "word", "meaning", "translation", "stem", "prompt", "response", "right", "wrong",
      "correct", "incorrect", "choice", "option", "second", "hint", "notes", "card", "side",
      // German
      "frage", "fragen", "antwort", "antworten", "vorderseite", "rückseite", "begriff", "bedeutung",
      "übersetzung", "wort",
      // French
      "réponse", "réponses", "recto", "verso", "terme", "définition", "mot", "traduction",
      // Spanish and Portuguese
      "pregunta", "respuesta", "anverso", "reverso", "término", "definición", "palabra", "traducción",
      "pergunta", "resposta", "frente", "termo", "definição",
      // Italian
      "domanda", "risposta", "fronte", "retro", "termine", "definizione", "parola",
      // Dutch
      "vraag", "antwoord", "voorkant", "achterkant", "begrip", "betekenis",
      // Nordic and Polish
      "fråga", "svar", "spørgsmål", "spørsmål", "kysymys", "vastaus", "pytanie", "odpowiedź"};
  return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

bool HoldsColumnWord(const std::string& field) {
  const std::string lower = Lower(field);
  std::size_t start = 0;
  while (start < lower.size()) {
    std::size_t end = lower.find_first_of(" /-_", start);
    if (end == std::string::npos) end = lower.size();
    if (IsColumnWord(std::string_view(lower).substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

// The fields of a row as one-line texts, the left-out columns gone and
// the empty ones at the end dropped; HTML made plain where the export says
// its fields are HTML.
void CleanRow(Row& row, const ExportLines& lines, ReadBank* bank) {
  for (auto k = lines.left_out.rbegin(); k != lines.left_out.rend(); ++k) {
    if (static_cast<std::size_t>(*k) < row.fields.size()) row.fields.erase(row.fields.begin() + *k);
  }
  for (std::string& field : row.fields) {
    if (lines.html) {
      int media = 0;
      bool changed = false;
      field = HtmlToPlain(WithoutMedia(field, media), changed);
      if (bank != nullptr) {
        bank->media_dropped += media;
        if (changed) ++bank->html_made_plain;
      }
    }
    field = OneLine(field);
  }
  while (!row.fields.empty() && row.fields.back().empty()) row.fields.pop_back();
}

// Whether the first row (of fields `first`) is a header: labels, one of
// them a column word, none of them an answer of a later row.
bool GuessHeader(const std::vector<std::string>& first, std::string_view body, char separator,
                 const ExportLines& lines) {
  if (first.empty()) return false;
  // The header kv export writes is one whatever the rows below hold.
  static constexpr std::string_view kOwnHeader[] = {"question",       "right answer",   "second right answer",
                                                    "wrong answer 1", "wrong answer 2", "wrong answer 3",
                                                    "wrong answer 4"};
  if (first.size() == std::size(kOwnHeader) &&
      std::equal(first.begin(), first.end(), std::begin(kOwnHeader),
                 [](const std::string& field, std::string_view own) { return Lower(field) == own; })) {
    return true;
  }
  bool word = false;
  for (const std::string& field : first) {
    if (!field.empty() && !IsLabel(field)) return false;
    word = word || HoldsColumnWord(field);
  }
  if (!word) return false;
  std::vector<std::string> labels;
  for (const std::string& field : first) labels.push_back(Lower(field));
  bool header = true;
  bool at_first = true;
  std::optional<ReadProblem> ignored;
  Rows(body, separator, 1, ignored, [&](Row& row) {
    CleanRow(row, lines, nullptr);
    if (row.fields.empty()) return true;
    if (at_first) {
      at_first = false;
      return true;
    }
    for (std::size_t k = 1; k < row.fields.size(); ++k) {
      if (std::find(labels.begin(), labels.end(), Lower(row.fields[k])) != labels.end()) header = false;
    }
    return header;
  });
  return header;
}

}  // namespace

bool IsCardExport(std::string_view text) {
  if (ReadExportLines(text).lines > 0) return true;
  if (text.find('{') != std::string_view::npos) return false;
  bool any = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    if (line.find('\t') == std::string_view::npos) return false;
    any = true;
  }
  return any;
}

ReadBank ReadCsvText(std::string_view text, const ItemSink& sink, const CsvOptions& options) {
  ReadBank bank;
  const ExportLines lines = ReadExportLines(text);
  const std::string_view body = text.substr(lines.length);
  const char separator = lines.separator != 0 ? lines.separator : Separator(body);
  // A quote left open refuses the file whatever its rows hold: the rows
  // before it go on being read, and its problem wins at the end.
  std::optional<ReadProblem> open_quote;
  bool first = true;
  Rows(body, separator, lines.lines + 1, open_quote, [&](Row& row) {
    if (bank.problem) return true;
    CleanRow(row, lines, &bank);
    if (row.fields.empty()) return true;
    if (first) {
      first = false;
      if (options.header.value_or(false) ||
          (!options.header && GuessHeader(row.fields, body, separator, lines))) {
        return true;
      }
    }
    if (row.fields.size() > static_cast<std::size_t>(kCsvColumns)) {
      bank.problem = ReadProblem{row.line, "a row of " + std::to_string(row.fields.size()) +
                                               " columns; a row holds at most 7: question, right answer, "
                                               "second right answer and four wrong answers"};
      return true;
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
      return true;
    }
    if (item.right1.empty()) {
      bank.skipped.push_back({row.line, "no right answer"});
      return true;
    }
    // A bare "true" or "false" answer is a true/false question.
    const std::string verdict = AsciiCapitals(item.right1);
    if ((verdict == "TRUE" || verdict == "FALSE") && item.right2.empty() && wrongs == 0) {
      item.wrong[0] = verdict == "TRUE" ? "FALSE" : "TRUE";
    }
    sink(std::move(item));
    return true;
  });
  if (open_quote) bank.problem = open_quote;
  return bank;
}

ReadBank ReadCsv(std::string_view bytes, const CsvOptions& options) {
  const DecodedText decoded = DecodeBankText(bytes);
  if (decoded.problem) {
    ReadBank bank;
    bank.problem = decoded.problem;
    return bank;
  }
  std::vector<QuestionItem> items;
  ReadBank bank =
      ReadCsvText(decoded.text, [&](QuestionItem&& item) { items.push_back(std::move(item)); }, options);
  bank.items = std::move(items);
  if (bank.problem) {
    bank.items.clear();
    bank.skipped.clear();
  }
  return bank;
}

}  // namespace kv
