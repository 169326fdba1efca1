// Key terms: reading a typed text as a query of alternatives and terms,
// and matching it against the answer options with the five-character rule.
#include "questions/key_term_query.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "basics/capitals.h"
#include "basics/text_trim.h"
#include "basics/unicode_text.h"

namespace kv {
namespace {

constexpr std::string_view kOrSeparator = " OR ";
constexpr std::string_view kAndSeparator = " AND ";

// Cuts at each separator from the left, so n separators give n + 1 parts, empty ones included. The
// parts are views into `text` and last only as long as its characters do.
std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator)) {
    parts.push_back(text.substr(0, at));
    // The whole separator goes, blanks too, so "A OR OR B" gives "A" and "OR B": the second OR has
    // lost its leading blank.
    text.remove_prefix(at + separator.size());
  }
  parts.push_back(text);
  return parts;
}

// True when `text` case-folds to `folded`. Plain ASCII folds to its small
// letters: it is compared a letter at a time, without a folded copy.
bool FoldsTo(std::string_view text, std::string_view folded) {
  bool ascii = true;
  for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (!ascii) return CaseFolded(text) == folded;
  if (text.size() != folded.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != folded[i]) return false;
  }
  return true;
}

}  // namespace

KeyTermQuery ParseKeyTermQuery(std::string_view text) {
  KeyTermQuery query;
  for (const std::string_view alternative : SplitAt(text, kOrSeparator)) {
    std::vector<std::string>& terms = query.alternatives.emplace_back();
    // AND binds tighter than OR: "A AND B OR C" becomes {A, B} and {C}. The terms are copied, so
    // the query can outlive `text`.
    for (const std::string_view term : SplitAt(alternative, kAndSeparator)) terms.emplace_back(term);
  }
  return query;
}

KeyTermHits MatchKeyTerms(const KeyTermQuery& query,
                          const std::array<std::string, kMaxOptions + 2>& option_text,
                          int option_total, std::string_view r1, std::string_view r2,
                          std::string_view right_option_text) {
  // The terms case-folded, once for every option, each with the length
  // of the term as typed (in characters): the five-character rule counts
  // those.
  struct FoldedTerm {
    std::string text;
    std::size_t length;
  };
  std::vector<std::vector<FoldedTerm>> alternatives;
  for (const std::vector<std::string>& terms : query.alternatives) {
    std::vector<FoldedTerm>& folded = alternatives.emplace_back();
    for (const std::string& term : terms) folded.push_back({CaseFolded(term), CountCharacters(term)});
  }

  KeyTermHits hits;
  const int total = std::clamp(option_total, 0, kMaxOptions + 1);
  std::size_t examined_length = 0;  // C: the terms of the last alternative examined
  for (int k = 1; k <= total; ++k) {
    const std::string& shown = option_text[static_cast<std::size_t>(k)];
    const std::string option = CaseFolded(shown);
    for (const std::vector<FoldedTerm>& terms : alternatives) {
      examined_length = 0;
      bool all_found = true;
      for (const FoldedTerm& term : terms) {
        examined_length += term.length;
        if (option.find(term.text) == std::string::npos) {
          all_found = false;
          break;
        }
      }
      if (!all_found) continue;
      if (examined_length >= kMinimumKeyTermLength || examined_length == CountCharacters(shown)) {
        ++hits.hit_count;
        hits.hit_mark[static_cast<std::size_t>(k)] = true;
        break;
      }
      hits.too_short = true;
      return hits;
    }
  }
  if (hits.hit_count == 0 && examined_length < kMinimumKeyTermLength &&
      examined_length != CountCharacters(r1) && examined_length != CountCharacters(r2) &&
      examined_length != CountCharacters(right_option_text)) {
    hits.too_short = true;
  }
  return hits;
}

int WholeOptionOf(std::string_view reply,
                  const std::array<std::string, kMaxOptions + 2>& option_text, int option_total) {
  const std::string whole = CaseFolded(TrimBlanks(reply));
  if (whole.empty()) return 0;
  const int total = std::clamp(option_total, 0, kMaxOptions + 1);
  for (int k = 1; k <= total; ++k) {
    if (FoldsTo(TrimBlanks(option_text[static_cast<std::size_t>(k)]), whole)) return k;
  }
  return 0;
}

bool IsWholeAnswer(std::string_view reply,
                   const std::array<std::string, kMaxOptions + 2>& option_text, int option_total,
                   std::string_view r1, std::string_view r2) {
  if (WholeOptionOf(reply, option_text, option_total) != 0) return true;
  const std::string whole = CaseFolded(TrimBlanks(reply));
  for (const std::string_view answer : {r1, r2}) {
    if (!whole.empty() && FoldsTo(TrimBlanks(answer), whole)) return true;
  }
  return false;
}

KeyTermHits MatchKeyTerms(std::string_view reply,
                          const std::array<std::string, kMaxOptions + 2>& option_text,
                          int option_total, std::string_view r1, std::string_view r2,
                          std::string_view right_option_text) {
  // The whole text of an option, typed in any letter case, names that
  // option and no other, however short it is and wherever else it stands.
  if (const int option = WholeOptionOf(reply, option_text, option_total); option != 0) {
    KeyTermHits hits;
    hits.hit_mark[static_cast<std::size_t>(option)] = true;
    hits.hit_count = 1;
    return hits;
  }
  // Beside a right answer of fewer than five characters a reply too short
  // for key terms is judged as the whole answer it stands for, which none
  // of the options is; five characters and more are key terms as ever.
  const auto short_answer = [](std::string_view answer) {
    const std::string_view text = TrimBlanks(answer);
    return !text.empty() && CountCharacters(text) < static_cast<std::size_t>(kMinimumKeyTermLength);
  };
  const std::string_view typed = TrimBlanks(reply);
  if ((short_answer(r1) || short_answer(r2) || short_answer(right_option_text)) && !typed.empty() &&
      CountCharacters(typed) < static_cast<std::size_t>(kMinimumKeyTermLength)) {
    return KeyTermHits{};
  }
  return MatchKeyTerms(ParseKeyTermQuery(reply), option_text, option_total, r1, r2,
                       right_option_text);
}

}  // namespace kv
