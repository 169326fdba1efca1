#include "exchange/gift_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "basics/capitals.h"
#include "exchange/plain_text.h"

namespace kv {

namespace {

// One question: its lines joined by line ends, from line `line` on.
struct Paragraph {
  int line = 0;
  std::string text;
  char fixed_order = 0;  // the marker of a fixed-order comment before it
  bool computed = false;  // a computed-question comment stands before it
};

// How a text is written: the format tag that leads it, or its question's.
enum class TextFormat { Html, Plain, Markdown };

// The format a tag ("[html]", "[moodle]", "[plain]", "[markdown]") at the
// start of `text` names, the tag taken off `text`; none when no tag leads.
std::optional<TextFormat> TakeFormatTag(std::string_view& text) {
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  if (start >= text.size() || text[start] != '[') return std::nullopt;
  const std::size_t end = text.find(']', start);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string name = AsciiCapitals(text.substr(start + 1, end - start - 1));
  std::optional<TextFormat> format;
  if (name == "HTML" || name == "MOODLE") format = TextFormat::Html;
  if (name == "PLAIN") format = TextFormat::Plain;
  if (name == "MARKDOWN") format = TextFormat::Markdown;
  if (format) text.remove_prefix(end + 1);
  return format;
}

// A number as a numerical answer writes it ("3.14", "-2", "1e3").
bool IsNumber(std::string_view text) {
  const std::string number(text);
  if (number.empty()) return false;
  char* end = nullptr;
  std::strtod(number.c_str(), &end);
  return *end == '\0' && number.find_first_of("0123456789") != std::string::npos &&
         number.find_first_of("xXnN") == std::string::npos;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The place of `wanted` from `from` on that no backslash escapes.
std::size_t FindUnescaped(std::string_view text, std::string_view wanted, std::size_t from = 0) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if ((wanted.empty() || text[i] == wanted.front()) && text.substr(i).starts_with(wanted)) {
      return i;
    }
  }
  return std::string_view::npos;
}

std::string Unescape(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (;;) {
    const std::size_t slash = text.find('\\');
    if (slash == std::string_view::npos || slash + 1 == text.size()) {
      plain.append(text);
      return plain;
    }
    plain.append(text.substr(0, slash));
    const char next = text[slash + 1];
    plain.push_back(next == 'n' ? ' ' : next);
    text.remove_prefix(slash + 2);
  }
}

int LineOf(const Paragraph& paragraph, std::size_t place) {
  int line = paragraph.line;
  for (std::size_t i = 0; i < place && i < paragraph.text.size(); ++i) {
    if (paragraph.text[i] == '\n') ++line;
  }
  return line;
}

// The answer number (1 to 5) a fixed-order marker names, or 0.
int MarkedAnswer(char marker) {
  if (marker >= '1' && marker <= '5') return marker - '0';
  if (marker >= 'A' && marker <= 'E') return marker - 'A' + 1;
  if (marker >= 'a' && marker <= 'e') return marker - 'a' + 1;
  return 0;
}

struct Answer {
  char mark = '=';  // '=' right, '~' wrong
  std::string weight;
  bool weighted = false;
  bool matching = false;
  std::string_view raw;  // as the file writes it, format tag included
  std::string text;      // as plain text
};

class GiftReader {
 public:
  GiftReader(ReadBank& bank, const ItemSink& sink) : bank_(bank), sink_(sink) {}

  // Takes each question as its paragraph ends, up to the first problem.
  void Read(std::string_view text) {
    Paragraph current;
    char marker = 0;
    bool computed = false;
    int number = 0;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      const std::string_view line = text.substr(0, end);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      ++number;
      const std::string_view trimmed = Trimmed(line);
      if (trimmed.starts_with("//")) {
        if (current.text.empty() && trimmed.starts_with(kFixedOrderComment) &&
            trimmed.size() == kFixedOrderComment.size() + 1) {
          marker = trimmed.back();
        }
        if (current.text.empty() && trimmed == kComputedComment) computed = true;
        continue;
      }
      if (trimmed.empty()) {
        if (!current.text.empty()) {
          TakeQuestion(current);
          if (bank_.problem) return;
        }
        current = Paragraph{};
        marker = 0;
        computed = false;
        continue;
      }
      if (current.text.empty() && trimmed.starts_with("$CATEGORY:")) {
        if (bank_.title.empty()) {
          std::string_view category = Trimmed(trimmed.substr(10));
          const std::size_t slash = category.find_last_of('/');
          if (slash != std::string_view::npos) category.remove_prefix(slash + 1);
          bank_.title = OneLine(category);
        }
        continue;
      }
      if (current.text.empty()) {
        current.line = number;
        current.fixed_order = marker;
        current.computed = computed;
      } else {
        current.text.push_back('\n');
      }
      current.text += Trimmed(line);
    }
    if (!current.text.empty()) TakeQuestion(current);
  }

private:
  void Skip(const Paragraph& paragraph, std::string kind) {
    bank_.skipped.push_back({paragraph.line, std::move(kind)});
  }
  void Refuse(int line, std::string message) { bank_.problem = ReadProblem{line, std::move(message)}; }

  // A text of the question as plain text on one line: a format tag that
  // leads it (else the question's format) says how it is written. With
  // `count`, what went is counted in the bank: each text is counted once,
  // when it is taken.
  std::string Text(std::string_view raw, bool count = false) {
    const std::optional<TextFormat> own = TakeFormatTag(raw);
    const TextFormat format = own.value_or(format_);
    std::string text = Unescape(raw);
    bool html = false;
    bool emphasis = false;
    if (format != TextFormat::Plain) text = HtmlToPlain(text, html);
    // A computed question keeps its "**", which marks the numbers drawn.
    if (!computed_) text = WithoutEmphasis(text, format == TextFormat::Markdown, emphasis);
    if (count) {
      if (own) ++bank_.format_tags_dropped;
      if (html) ++bank_.html_made_plain;
      if (emphasis) ++bank_.emphasis_dropped;
    }
    return OneLine(text);
  }

  void TakeQuestion(const Paragraph& paragraph) {
    const std::string_view text = paragraph.text;
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    if (text.substr(start).starts_with("::")) {
      const std::size_t close = FindUnescaped(text, "::", start + 2);
      if (close == std::string_view::npos) return Refuse(paragraph.line, "the title after :: is not closed by ::");
      start = close + 2;
    }
    // The format tag in front of the question text is the format of all
    // its texts that name none of their own.
    format_ = TextFormat::Html;
    computed_ = paragraph.computed;
    fixed_taken_ = false;
    std::string_view rest = text.substr(start);
    if (const std::optional<TextFormat> format = TakeFormatTag(rest)) {
      format_ = *format;
      ++bank_.format_tags_dropped;
      start = text.size() - rest.size();
    }
    const std::size_t open = FindUnescaped(text, "{", start);
    if (open == std::string_view::npos) return Skip(paragraph, "description");
    const std::size_t close = FindUnescaped(text, "}", open + 1);
    const std::size_t second_open = FindUnescaped(text, "{", open + 1);
    if (close == std::string_view::npos || second_open < close) {
      return Refuse(LineOf(paragraph, open), "the answers opened by { are not closed by }");
    }
    if (second_open != std::string_view::npos) {
      return Refuse(LineOf(paragraph, second_open),
                    "a second { in one question (questions are parted by an empty line)");
    }
    const std::string_view before = text.substr(start, open - start);
    const std::string_view answers = text.substr(open + 1, close - open - 1);
    const std::string_view after = text.substr(close + 1);
    QuestionItem item;
    item.stem = Text(after).empty() ? Text(before, true)
                                    : Text(std::string(before) + "_____" + std::string(after), true);
    if (item.stem.empty()) return Skip(paragraph, "no question text");
    if (!TakeAnswers(paragraph, answers, item)) return;
    // "**" in a question file marks a computed question: a text of another
    // tool that still holds one after its emphasis went is never written.
    if (!computed_ && HoldsStars(item)) return Skip(paragraph, "\"**\" in a text (marks computed questions)");
    sink_(std::move(item));
  }

  bool HoldsStars(const QuestionItem& item) const {
    const auto stars = [](const std::string& text) { return text.find("**") != std::string::npos; };
    if (stars(item.stem) || stars(item.right2) || (!fixed_taken_ && stars(item.right1))) return true;
    for (const std::string& wrong : item.wrong) {
      if (stars(wrong)) return true;
    }
    return false;
  }

  // Fills the answers of `item`; false when the question is skipped.
  bool TakeAnswers(const Paragraph& paragraph, std::string_view answers, QuestionItem& item) {
    if (Text(answers).empty()) {
      Skip(paragraph, "essay");
      return false;
    }
    std::string_view body = answers;
    while (!body.empty() && std::isspace(static_cast<unsigned char>(body.front()))) body.remove_prefix(1);
    if (body.starts_with("#")) return TakeNumber(paragraph, body.substr(1), item);
    // True/false: T, F, TRUE or FALSE, then feedback for each verdict.
    const std::size_t hash = FindUnescaped(body, "#");
    const std::string verdict = AsciiCapitals(Trimmed(Unescape(body.substr(0, hash))));
    const std::string_view trimmed_verdict = Trimmed(verdict);
    if (trimmed_verdict == "T" || trimmed_verdict == "TRUE" || trimmed_verdict == "F" || trimmed_verdict == "FALSE") {
      const bool right = trimmed_verdict.front() == 'T';
      item.right1 = right ? "TRUE" : "FALSE";
      item.wrong[0] = right ? "FALSE" : "TRUE";
      for (std::size_t at = hash; at != std::string_view::npos; at = FindUnescaped(body, "#", at + 1)) {
        const std::size_t next = FindUnescaped(body, "#", at + 1);
        if (!Text(body.substr(at + 1, next == std::string_view::npos ? next : next - at - 1)).empty()) {
          ++bank_.feedback_dropped;
        }
      }
      return true;
    }
    const std::size_t general = FindUnescaped(body, "####");
    if (general != std::string_view::npos) {
      if (!Text(body.substr(general + 4)).empty()) ++bank_.feedback_dropped;
      body = body.substr(0, general);
    }
    std::vector<Answer> list;
    std::size_t at = 0;
    while (at < body.size() && std::isspace(static_cast<unsigned char>(body[at]))) ++at;
    if (at < body.size() && body[at] != '=' && body[at] != '~') {
      // One answer without its "=" ({Paris}) is a short answer.
      if (FindUnescaped(body, "=") != std::string_view::npos || FindUnescaped(body, "~") != std::string_view::npos) {
        Skip(paragraph, "answers without = or ~");
        return false;
      }
      const Answer answer = TakeAnswer('=', body.substr(at));
      item.right1 = Text(answer.raw, true);
      if (answer.weighted) ++bank_.weights_dropped;
      if (item.right1.empty()) Skip(paragraph, "no right answer");
      return !item.right1.empty();
    }
    while (at < body.size()) {
      std::size_t next = at + 1;
      for (; next < body.size(); ++next) {
        if (body[next] == '\\') {
          ++next;
        } else if (body[next] == '=' || body[next] == '~') {
          break;
        }
      }
      next = std::min(next, body.size());
      list.push_back(TakeAnswer(body[at], body.substr(at + 1, next - at - 1)));
      at = next;
    }
    return Classify(paragraph, list, item);
  }

  // A numerical question ({#3.14}, {#=3.14:0.01}) whose one answer is a
  // single number becomes a short answer; its tolerance goes. Ranges and
  // several answers are skipped.
  bool TakeNumber(const Paragraph& paragraph, std::string_view body, QuestionItem& item) {
    while (!body.empty() && std::isspace(static_cast<unsigned char>(body.front()))) body.remove_prefix(1);
    if (body.starts_with("=")) body.remove_prefix(1);
    if (FindUnescaped(body, "=") != std::string_view::npos || FindUnescaped(body, "~") != std::string_view::npos) {
      Skip(paragraph, "numerical with several answers");
      return false;
    }
    const Answer answer = TakeAnswer('=', body);
    const std::string text = Text(answer.raw);
    if (text.find("..") != std::string::npos) {
      Skip(paragraph, "numerical range");
      return false;
    }
    const std::size_t colon = text.find(':');
    const std::string number = OneLine(text.substr(0, colon));
    const bool tolerance = colon != std::string::npos;
    if (!IsNumber(number) || (tolerance && !IsNumber(OneLine(text.substr(colon + 1))))) {
      Skip(paragraph, "numerical");
      return false;
    }
    if (answer.weighted) ++bank_.weights_dropped;
    if (tolerance) ++bank_.tolerances_dropped;
    ++bank_.numbers_taken;
    item.right1 = number;
    return true;
  }

  Answer TakeAnswer(char mark, std::string_view raw) {
    Answer answer;
    answer.mark = mark;
    while (!raw.empty() && std::isspace(static_cast<unsigned char>(raw.front()))) raw.remove_prefix(1);
    if (raw.starts_with("%")) {
      const std::size_t end = raw.find('%', 1);
      if (end != std::string_view::npos) {
        answer.weighted = true;
        answer.weight = Trimmed(raw.substr(1, end - 1));
        raw.remove_prefix(end + 1);
      }
    }
    const std::size_t feedback = FindUnescaped(raw, "#");
    if (feedback != std::string_view::npos) {
      if (!Text(raw.substr(feedback + 1)).empty()) ++bank_.feedback_dropped;
      raw = raw.substr(0, feedback);
    }
    answer.matching = FindUnescaped(raw, "->") != std::string_view::npos;
    answer.raw = raw;
    return answer;
  }

  // How much an answer is worth: "=" all, "~" nothing, unless its weight
  // says otherwise (%100% all, %50% part, %0% or less nothing).
  enum class Credit { Full, Part, None };
  static Credit CreditOf(const Answer& answer) {
    double value = answer.mark == '=' ? 100 : 0;
    if (answer.weighted) {
      const std::string weight = answer.weight;
      char* end = nullptr;
      const double given = std::strtod(weight.c_str(), &end);
      if (!weight.empty() && *end == '\0') value = given;
    }
    if (value >= 100) return Credit::Full;
    return value > 0 ? Credit::Part : Credit::None;
  }

  bool Classify(const Paragraph& paragraph, std::vector<Answer>& list, QuestionItem& item) {
    // Matching pairs every answer with "->"; an answer of another kind
    // that holds "->" keeps it as text.
    const bool matching = !list.empty() && std::all_of(list.begin(), list.end(), [](const Answer& answer) {
      return answer.matching;
    });
    if (matching) {
      Skip(paragraph, "matching");
      return false;
    }
    for (Answer& answer : list) answer.text = Text(answer.raw);
    std::vector<const Answer*> rights;
    std::vector<const Answer*> parts;
    std::vector<const Answer*> others;  // the wrong answers, in file order
    std::vector<const Answer*> in_order;
    int weights = 0;
    for (const Answer& answer : list) {
      if (answer.weighted) ++weights;
      if (answer.text.empty()) continue;
      const Credit credit = CreditOf(answer);
      (credit == Credit::Full ? rights : credit == Credit::Part ? parts : others).push_back(&answer);
    }
    if (rights.empty()) {
      Skip(paragraph, parts.empty()       ? "no right answer"
                      : parts.size() == 1 ? "no fully right answer"
                                          : "multiple right answers with weights");
      return false;
    }
    // With wrong answers it is multiple choice, and the answers worth a
    // part are wrong ones; without, a short answer, whose part-worth
    // wordings go.
    const bool choice = !others.empty();
    if (choice && rights.size() > 2) {
      Skip(paragraph, "multiple right answers");
      return false;
    }
    if (!choice) bank_.part_answers_dropped += static_cast<int>(parts.size());
    others.clear();
    for (const Answer& answer : list) {
      if (answer.text.empty()) continue;
      const Credit credit = CreditOf(answer);
      if (credit == Credit::Full || choice) in_order.push_back(&answer);
      if (credit == Credit::None || (choice && credit == Credit::Part)) others.push_back(&answer);
    }
    for (const Answer* answer : in_order) Text(answer->raw, true);
    bank_.weights_dropped += weights;
    if (paragraph.fixed_order != 0 && rights.size() == 1 && in_order.size() <= 5 &&
        MarkedAnswer(paragraph.fixed_order) != 0) {
      int right_place = 0;
      for (std::size_t k = 0; k < in_order.size(); ++k) {
        if (in_order[k] == rights.front()) right_place = static_cast<int>(k) + 1;
      }
      const char marker = MarkedAnswer(paragraph.fixed_order) == right_place
                              ? paragraph.fixed_order
                              : static_cast<char>('0' + right_place);
      item.right1 = std::string("**") + marker;
      fixed_taken_ = true;
      item.right2 = in_order[0]->text;
      for (std::size_t k = 1; k < in_order.size(); ++k) item.wrong[k - 1] = in_order[k]->text;
      return true;
    }
    item.right1 = rights[0]->text;
    if (rights.size() > 1) item.right2 = rights[1]->text;
    if (rights.size() > 2) bank_.right_dropped += static_cast<int>(rights.size()) - 2;
    for (std::size_t k = 0; k < others.size(); ++k) {
      if (k < item.wrong.size()) {
        item.wrong[k] = others[k]->text;
      } else {
        ++bank_.wrong_dropped;
      }
    }
    return true;
  }

  ReadBank& bank_;
  const ItemSink& sink_;
  TextFormat format_ = TextFormat::Html;
  bool computed_ = false;     // the question is one of our computed ones
  bool fixed_taken_ = false;  // R1 names the right one of answers in fixed order
};

}  // namespace

ReadBank ReadGiftText(std::string_view text, const ItemSink& sink) {
  ReadBank bank;
  GiftReader(bank, sink).Read(text);
  return bank;
}

ReadBank ReadGift(std::string_view bytes) {
  DecodedText decoded = DecodeBankText(bytes);
  if (decoded.problem) {
    ReadBank bank;
    bank.problem = decoded.problem;
    return bank;
  }
  std::vector<QuestionItem> items;
  ReadBank bank = ReadGiftText(decoded.text, [&](QuestionItem&& item) { items.push_back(std::move(item)); });
  bank.items = std::move(items);
  if (bank.problem) {
    bank.items.clear();
    bank.skipped.clear();
  }
  return bank;
}

}  // namespace kv
