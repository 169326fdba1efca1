#include "print/print_source.h"

#include <cctype>
#include <optional>

#include "basics/cp437.h"

namespace kv {
namespace {

constexpr int kTabWidth = 8;
constexpr std::string_view kListingStart = "     File Name:";
constexpr std::string_view kListingTitle = "     Title:";
// Further lines of a test question stand five blanks in; the lines of a
// key entry whose number is too wide for columns 1 to 4 stand four in.
constexpr std::string_view kQuestionIndent = "     ";
constexpr std::string_view kKeyIndent = "    ";

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

std::string_view TrimmedBlanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  const std::size_t end = text.find_last_not_of(' ');
  return text.substr(start, end - start + 1);
}

// The digits at `at` as a number (at most 9 of them), and where they end.
std::optional<std::pair<int, std::size_t>> DigitsAt(std::string_view line, std::size_t at) {
  std::size_t end = at;
  int value = 0;
  while (end < line.size() && IsDigit(line[end]) && end - at < 9) {
    value = value * 10 + (line[end] - '0');
    ++end;
  }
  if (end == at) return std::nullopt;
  return std::make_pair(value, end);
}

// A key entry starting at lines[i]: the number written as a plain number
// (a blank, the digits, a blank) and from column 5 the entry, or, for a
// number reaching past column 4, the number alone and the entry on the
// next line four blanks in. Returns the entry and how many lines it took.
std::optional<std::pair<KeyEntry, std::size_t>> KeyEntryAt(const std::vector<std::string>& lines,
                                                           std::size_t i) {
  const std::string_view line = lines[i];
  if (line.size() < 3 || line[0] != ' ' || !IsDigit(line[1])) return std::nullopt;
  const auto digits = DigitsAt(line, 1);
  if (!digits || digits->second >= line.size() || line[digits->second] != ' ') return std::nullopt;
  const auto [number, end] = *digits;
  KeyEntry entry;
  entry.number = number;
  if (end + 1 <= 4) {  // the plain number fits in columns 1 to 4
    if (line.size() < 4 || line.substr(end, 4 - end).find_first_not_of(' ') != std::string_view::npos) {
      return std::nullopt;
    }
    entry.entry = std::string(line.substr(4));
    return std::make_pair(entry, std::size_t{1});
  }
  if (!IsBlankLine(line.substr(end)) || i + 1 >= lines.size()) return std::nullopt;
  const std::string_view next = lines[i + 1];
  if (!next.starts_with(kKeyIndent) || next.size() == kKeyIndent.size() ||
      next[kKeyIndent.size()] == ' ') {
    return std::nullopt;
  }
  entry.entry = std::string(next.substr(kKeyIndent.size()));
  return std::make_pair(entry, std::size_t{2});
}

bool IsOptionLead(std::string_view text) {
  return text.size() >= 3 && text[0] >= 'A' && text[0] <= 'E' && text[1] == ')' && text[2] == ' ';
}

// Each key entry that is a letter gets the text of that option of its
// question (matched by number, else by place).
void FillAnswerTexts(SourceDocument& test) {
  for (std::size_t k = 0; k < test.key.size(); ++k) {
    KeyEntry& entry = test.key[k];
    const std::string_view letter = TrimmedBlanks(entry.entry);
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'E') continue;
    const PrintedQuestion* question = nullptr;
    for (const PrintedQuestion& q : test.questions) {
      if (q.number == entry.number) question = &q;
    }
    if (question == nullptr && k < test.questions.size()) question = &test.questions[k];
    if (question == nullptr) continue;
    const std::size_t place = static_cast<std::size_t>(letter[0] - 'A');
    if (place < question->options.size()) entry.answer_text = question->options[place];
  }
}

// The file as tests, when every line belongs to one; none otherwise.
std::optional<std::vector<SourceDocument>> ReadTests(const std::vector<std::string>& lines) {
  std::vector<SourceDocument> tests;
  SourceDocument test;
  test.kind = DocumentKind::Test;
  const auto close_test = [&] {
    if (test.questions.empty()) return;
    FillAnswerTexts(test);
    tests.push_back(std::move(test));
    test = SourceDocument{};
    test.kind = DocumentKind::Test;
  };
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::string& line = lines[i];
    if (IsBlankLine(line)) {
      ++i;
      continue;
    }
    if (const int number = QuestionNumberAt(line); number > 0) {
      // A question after a key starts the next test.
      if (!test.key.empty()) close_test();
      PrintedQuestion question;
      question.number = number;
      question.lines.push_back(line);
      ++i;
      while (i < lines.size() && lines[i].starts_with(kQuestionIndent) && !IsBlankLine(lines[i])) {
        question.lines.push_back(lines[i]);
        ++i;
      }
      question.options = OptionsOf(question.lines);
      test.questions.push_back(std::move(question));
      continue;
    }
    if (test.questions.empty()) return std::nullopt;
    const auto entry = KeyEntryAt(lines, i);
    if (!entry) return std::nullopt;
    test.key.push_back(entry->first);
    i += entry->second;
  }
  close_test();
  if (tests.empty()) return std::nullopt;
  return tests;
}

bool IsListingItemNumber(std::string_view line) {
  if (line.size() < 3 || line[0] != ' ' || line.back() != ' ') return false;
  const auto digits = DigitsAt(line, 1);
  return digits && digits->second == line.size() - 1;
}

// A listing from lines[i] (its "File Name:" line) up to the next one.
SourceDocument ReadListing(const std::vector<std::string>& lines, std::size_t& i) {
  SourceDocument listing;
  listing.kind = DocumentKind::Listing;
  const std::string rule(79, '-');
  // The heading runs to the empty line after its rule.
  bool ruled = false;
  while (i < lines.size()) {
    const std::string& line = lines[i];
    if (listing.heading.size() > 0 && line.starts_with(kListingStart)) return listing;
    listing.heading.push_back(line);
    ++i;
    if (line.starts_with(kListingTitle) && listing.title.empty()) {
      listing.title = std::string(TrimmedBlanks(std::string_view(line).substr(kListingTitle.size())));
    }
    if (line == rule) {
      ruled = true;
    } else if (ruled && IsBlankLine(line)) {
      break;
    }
  }
  while (i < lines.size() && !lines[i].starts_with(kListingStart)) {
    if (listing.lines.empty() && IsListingItemNumber(lines[i])) {
      std::vector<std::string> item{lines[i++]};
      while (i < lines.size() && !IsBlankLine(lines[i]) && !lines[i].starts_with(kListingStart)) {
        item.push_back(lines[i++]);
      }
      if (i < lines.size() && IsBlankLine(lines[i])) item.push_back(lines[i++]);
      listing.items.push_back(std::move(item));
      continue;
    }
    listing.lines.push_back(lines[i++]);
  }
  return listing;
}

}  // namespace

SourceText DecodePrintFile(std::string_view bytes) {
  SourceText text;
  text.utf8 = IsUtf8WithHighBytes(bytes);
  std::string raw;
  const auto end_line = [&] {
    text.lines.push_back(text.utf8 ? raw : Cp437TextToUtf8(raw));
    raw.clear();
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      end_line();
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else if (c == '\f') {
      if (!raw.empty()) end_line();
      text.lines.push_back("\f");
    } else if (c == '\t') {
      raw.append(kTabWidth - raw.size() % kTabWidth, ' ');
    } else if (c == '\x1a' && i + 1 == bytes.size()) {
      // The end-of-file mark of older text files.
    } else {
      raw += c;
    }
  }
  if (!raw.empty()) end_line();
  return text;
}

int QuestionNumberAt(std::string_view line) {
  // "  5. " and " 12. ": a number of one or two digits ending in column 3
  // and a full stop; "123 ": a wider number from column 1 and a blank.
  if (line.size() >= 5 && line.starts_with("  ") && IsDigit(line[2]) && line.substr(3, 2) == ". ") {
    return line[2] - '0';
  }
  if (line.size() >= 5 && line[0] == ' ' && IsDigit(line[1]) && IsDigit(line[2]) &&
      line.substr(3, 2) == ". ") {
    return (line[1] - '0') * 10 + (line[2] - '0');
  }
  const auto digits = DigitsAt(line, 0);
  if (digits && digits->first >= 100 && digits->second < line.size() && line[digits->second] == ' ') {
    return digits->first;
  }
  return 0;
}

std::vector<std::string> OptionsOf(const std::vector<std::string>& lines) {
  if (lines.empty()) return {};
  // A cut keeps its blank at the end of the line it ends, and the rest
  // loses its leading blanks: joining the lines as they stand gives the
  // running text back. A tabular option stands at the start of its line.
  std::string joined = lines[0];
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::size_t start = lines[k].find_first_not_of(' ');
    if (start == std::string::npos) continue;
    const std::string_view rest = std::string_view(lines[k]).substr(start);
    if (IsOptionLead(rest) && !joined.ends_with(' ')) joined += ' ';
    joined += rest;
  }
  // The question number's own text goes first.
  std::size_t from = joined.find_first_not_of(' ');
  from = joined.find(' ', from == std::string::npos ? 0 : from);
  std::vector<std::string> options;
  std::vector<std::size_t> starts;
  for (char letter = 'A'; letter <= 'E' && from != std::string::npos; ++letter) {
    const std::string lead = std::string(" ") + letter + ") ";
    const std::size_t at = joined.find(lead, from);
    if (at == std::string::npos) break;
    starts.push_back(at);
    from = at + lead.size();
  }
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::size_t text_start = starts[k] + 4;
    const std::size_t text_end = k + 1 < starts.size() ? starts[k + 1] : joined.size();
    options.emplace_back(TrimmedBlanks(std::string_view(joined).substr(text_start, text_end - text_start)));
  }
  return options;
}

std::vector<SourceDocument> ReadDocuments(const std::vector<std::string>& lines) {
  if (auto tests = ReadTests(lines)) return std::move(*tests);
  std::vector<SourceDocument> documents;
  std::size_t i = 0;
  SourceDocument text;
  while (i < lines.size()) {
    if (lines[i].starts_with(kListingStart)) {
      if (!text.lines.empty()) documents.push_back(std::move(text));
      text = SourceDocument{};
      documents.push_back(ReadListing(lines, i));
      continue;
    }
    text.lines.push_back(lines[i++]);
  }
  if (!text.lines.empty() || documents.empty()) documents.push_back(std::move(text));
  return documents;
}

}  // namespace kv
