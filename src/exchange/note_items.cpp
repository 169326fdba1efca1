/*
 * Turns the fields of one note into question items. Both kinds of note pass their texts through
 * NoteFieldText, which adds what it dropped or changed to the caller's bank. A cloze text is first
 * cut into its gaps, then walked once for each distinct number to build that number's stem and
 * answer. When no item results, `kind` tells why; otherwise it is left as it was.
 */
#include "exchange/note_items.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "exchange/plain_text.h"

namespace kv {

std::string NoteFieldText(std::string_view field, ReadBank& bank) {
  bool changed = false;
  const std::string plain = HtmlToPlain(WithoutMedia(field, bank.media_dropped), changed);
  if (changed) ++bank.html_made_plain;
  return OneLine(plain);
}

bool HoldsStars(const QuestionItem& item) {
  const auto stars = [](const std::string& text) { return text.find("**") != std::string::npos; };
  return stars(item.stem) || stars(item.right1) || stars(item.right2) ||
         std::any_of(item.wrong.begin(), item.wrong.end(), stars);
}

// Fields past the third are ignored. The bank's counts go up even when the note is then refused
// for an empty question or answer.
std::vector<QuestionItem> BasicNoteItems(const std::vector<std::string_view>& fields, ReadBank& bank,
                                         std::string& kind) {
  if (fields.size() < 2) {
    kind = "a note with one field";
    return {};
  }
  QuestionItem item;
  item.stem = NoteFieldText(fields[0], bank);
  item.right1 = NoteFieldText(fields[1], bank);
  if (fields.size() > 2) item.right2 = NoteFieldText(fields[2], bank);
  if (item.stem.empty()) {
    kind = "no question text";
    return {};
  }
  if (item.right1.empty()) {
    kind = "no right answer";
    return {};
  }
  return {std::move(item)};
}

namespace {

// One "{{cN::answer}}" or "{{cN::answer::hint}}" of a cloze text.
struct Cloze {
  std::size_t begin = 0;  // at "{{"
  std::size_t end = 0;    // past "}}"
  int number = 0;
  std::string_view answer;
};

// The clozes come in text order and never overlap, which ClozeNoteItems needs to copy the text
// between them. Each answer is a view into `text`.
std::vector<Cloze> FindClozes(std::string_view text) {
  std::vector<Cloze> clozes;
  for (std::size_t at = text.find("{{c"); at != std::string_view::npos; at = text.find("{{c", at + 1)) {
    std::size_t digits = at + 3;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    // One to three digits, so std::stoi below cannot overflow; anything else is left in the stem
    // as plain text.
    if (digits == at + 3 || digits - at - 3 > 3 || !text.substr(digits).starts_with("::")) continue;
    const std::size_t close = text.find("}}", digits + 2);
    if (close == std::string_view::npos) break;
    Cloze cloze;
    cloze.begin = at;
    cloze.end = close + 2;
    cloze.number = std::stoi(std::string(text.substr(at + 3, digits - at - 3)));
    cloze.answer = text.substr(digits + 2, close - digits - 2);
    const std::size_t hint = cloze.answer.find("::");
    if (hint != std::string_view::npos) cloze.answer = cloze.answer.substr(0, hint);
    clozes.push_back(cloze);
    at = close;
  }
  return clozes;
}

}  // namespace

std::vector<QuestionItem> ClozeNoteItems(std::string_view text, ReadBank& bank, std::string& kind) {
  const std::vector<Cloze> clozes = FindClozes(text);
  std::map<int, std::vector<std::string>> answers;  // by cloze number
  // Naming the key is enough: the map sorts the numbers and merges repeats, so c2, c1, c2 gives 1,
  // then 2.
  for (const Cloze& cloze : clozes) answers[cloze.number];
  if (answers.empty()) {
    kind = "a cloze note without a cloze";
    return {};
  }
  std::vector<QuestionItem> items;
  // The fields count once however many items they give.
  ReadBank counted;
  for (const auto& [number, unused] : answers) {
    std::string stem;
    std::vector<std::string> right;
    std::size_t from = 0;
    // With "{{c1::Paris}} is in {{c2::France}}", number 1 gives "_____ is in France" and number 2
    // "Paris is in _____".
    for (const Cloze& cloze : clozes) {
      stem.append(text.substr(from, cloze.begin - from));
      if (cloze.number == number) {
        stem += "_____";
        right.push_back(NoteFieldText(cloze.answer, counted));
      } else {
        stem.append(cloze.answer);
      }
      from = cloze.end;
    }
    stem.append(text.substr(from));
    QuestionItem item;
    // Converted only once whole, so that a tag opened before a gap and closed after it is seen as
    // a pair.
    item.stem = NoteFieldText(stem, items.empty() ? bank : counted);
    std::string joined;
    for (const std::string& one : right) {
      // Gaps sharing a number make one answer: "red" and "blue" become "red, blue".
      if (!one.empty()) joined += (joined.empty() ? "" : ", ") + one;
    }
    item.right1 = joined;
    if (item.stem.empty() || item.right1.empty()) continue;
    items.push_back(std::move(item));
  }
  if (items.empty()) kind = "a cloze note without answers";
  return items;
}

}  // namespace kv
