#include "exchange/gift_reader.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "basics/capitals.h"

namespace kv {

namespace {

// One question: its lines joined by line ends, from line `line` on.
struct Paragraph {
  int line = 0;
  std::string text;
  char fixed_order = 0;  // the marker of a fixed-order comment before it
};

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

// HTML as plain text: the tags go, the common entities become characters.
std::string StripHtml(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kEntities{{
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"},
      {"&nbsp;", " "}}};
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      const std::size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        const std::string tag = AsciiCapitals(text.substr(i + 1, 3));
        if (tag.starts_with("BR") || tag.starts_with("P>") || tag.starts_with("P ")) plain.push_back(' ');
        i = end;
        continue;
      }
    }
    if (text[i] == '&') {
      bool replaced = false;
      for (const auto& [entity, character] : kEntities) {
        if (text.substr(i).starts_with(entity)) {
          plain += character;
          i += entity.size() - 1;
          replaced = true;
          break;
        }
      }
      if (replaced) continue;
    }
    plain.push_back(text[i]);
  }
  return plain;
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
  std::string text;
};

class GiftReader {
 public:
  GiftReader(ReadBank& bank, const ItemSink& sink) : bank_(bank), sink_(sink) {}

  // Takes each question as its paragraph ends, up to the first problem.
  void Read(std::string_view text) {
    Paragraph current;
    char marker = 0;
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
        continue;
      }
      if (trimmed.empty()) {
        if (!current.text.empty()) {
          TakeQuestion(current);
          if (bank_.problem) return;
        }
        current = Paragraph{};
        marker = 0;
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

  std::string Text(std::string_view raw) const {
    const std::string plain = Unescape(raw);
    return OneLine(html_ ? StripHtml(plain) : plain);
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
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    html_ = false;
    if (text.substr(start).starts_with("[")) {
      const std::size_t end = text.find(']', start);
      const std::string format = end == std::string_view::npos ? "" : AsciiCapitals(text.substr(start + 1, end - start - 1));
      if (format == "HTML" || format == "MOODLE" || format == "PLAIN" || format == "MARKDOWN") {
        html_ = format == "HTML" || format == "MOODLE";
        start = end + 1;
      }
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
    item.stem = Text(after).empty() ? Text(before) : Text(std::string(before) + "_____" + std::string(after));
    if (item.stem.empty()) return Skip(paragraph, "no question text");
    if (TakeAnswers(paragraph, answers, item)) sink_(std::move(item));
  }

  // Fills the answers of `item`; false when the question is skipped.
  bool TakeAnswers(const Paragraph& paragraph, std::string_view answers, QuestionItem& item) {
    if (Text(answers).empty()) {
      Skip(paragraph, "essay");
      return false;
    }
    std::string_view body = answers;
    while (!body.empty() && std::isspace(static_cast<unsigned char>(body.front()))) body.remove_prefix(1);
    if (body.starts_with("#")) {
      Skip(paragraph, "numerical");
      return false;
    }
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
      Skip(paragraph, "answers without = or ~");
      return false;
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
    answer.text = Text(raw);
    return answer;
  }

  bool Classify(const Paragraph& paragraph, std::vector<Answer>& list, QuestionItem& item) {
    std::vector<const Answer*> rights;
    std::vector<const Answer*> wrongs;
    std::vector<const Answer*> in_order;
    for (const Answer& answer : list) {
      if (answer.matching) {
        Skip(paragraph, "matching");
        return false;
      }
      if (answer.mark == '~' && answer.weighted && !answer.weight.empty() && answer.weight.front() != '-' &&
          answer.weight.find_first_not_of("0.") != std::string::npos) {
        Skip(paragraph, "multiple right answers with weights");
        return false;
      }
    }
    int weights = 0;
    for (const Answer& answer : list) {
      if (answer.weighted) ++weights;
      if (answer.text.empty()) continue;
      (answer.mark == '=' ? rights : wrongs).push_back(&answer);
      in_order.push_back(&answer);
    }
    if (rights.empty()) {
      Skip(paragraph, "no right answer");
      return false;
    }
    if (!wrongs.empty() && rights.size() > 2) {
      Skip(paragraph, "multiple right answers");
      return false;
    }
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
      item.right2 = in_order[0]->text;
      for (std::size_t k = 1; k < in_order.size(); ++k) item.wrong[k - 1] = in_order[k]->text;
      return true;
    }
    item.right1 = rights[0]->text;
    if (rights.size() > 1) item.right2 = rights[1]->text;
    if (rights.size() > 2) bank_.right_dropped += static_cast<int>(rights.size()) - 2;
    for (std::size_t k = 0; k < wrongs.size(); ++k) {
      if (k < item.wrong.size()) {
        item.wrong[k] = wrongs[k]->text;
      } else {
        ++bank_.wrong_dropped;
      }
    }
    return true;
  }

  ReadBank& bank_;
  const ItemSink& sink_;
  bool html_ = false;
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
