// Key terms: a typed text read as alternatives joined by " OR ", each a
// list of terms joined by " AND ", and the match of such a query against
// the answer options of a question. Both programs read key terms this
// way; each applies its own rules to what the terms find.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "questions/answer_options.h"

namespace kv {

// KeyTermQuery: the separators are matched exactly (upper case, one blank
// on each side); a term is any text, blanks included, and may be empty.
// There is always at least one alternative of at least one term.
struct KeyTermQuery {
  std::vector<std::vector<std::string>> alternatives;
  bool operator==(const KeyTermQuery&) const = default;
};

// Splits `text` at every " OR ", then each alternative at every " AND ".
KeyTermQuery ParseKeyTermQuery(std::string_view text);

// Key terms must come to this many characters in all, unless they are as
// long as the whole answer.
inline constexpr int kMinimumKeyTermLength = 5;

// The results of one match over the options (1-based).
struct KeyTermHits {
  std::array<bool, kMaxOptions + 2> hit_mark{};  // option k was hit
  int hit_count = 0;                             // the options hit
  bool too_short = false;                        // a hit too short to count ended the match
};

// MatchKeyTerms: options 1..`option_total` are hit by the first
// alternative whose terms all occur in them, in any letter case. A hit of
// fewer than five characters that is not the whole option ends the match
// as too short; so does a miss of fewer than five characters, unless it is
// as long as `r1`, `r2` or `right_option_text` (the whole answer typed).
KeyTermHits MatchKeyTerms(const KeyTermQuery& query,
                          const std::array<std::string, kMaxOptions + 2>& option_text,
                          int option_total, std::string_view r1, std::string_view r2,
                          std::string_view right_option_text);
// The option whose whole text `reply` is, blanks at both ends and letter
// case aside (the first such option when two read alike); 0 for none.
int WholeOptionOf(std::string_view reply,
                  const std::array<std::string, kMaxOptions + 2>& option_text, int option_total);
// True when `reply` is the whole text of an option, of `r1` or of `r2`.
bool IsWholeAnswer(std::string_view reply,
                   const std::array<std::string, kMaxOptions + 2>& option_text, int option_total,
                   std::string_view r1, std::string_view r2);
// The same for a typed reply, read with ParseKeyTermQuery; but a reply
// that is the whole text of an option hits that option alone. When a right
// answer (`r1`, `r2` or `right_option_text`) is shorter than five
// characters, a reply of fewer than five is a whole answer too: it hits no
// option unless it is one, and is never too short, so that no refusal
// tells the learner the answer's length.
KeyTermHits MatchKeyTerms(std::string_view reply,
                          const std::array<std::string, kMaxOptions + 2>& option_text,
                          int option_total, std::string_view r1, std::string_view r2,
                          std::string_view right_option_text);

}  // namespace kv
