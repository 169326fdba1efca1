// Key terms as both programs read them: the parse into alternatives and
// terms, and the match against the answer options with the
// five-character rule.
#include "questions/key_term_query.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace kv {
namespace {

// ---- ParseKeyTermQuery ----------------------------------------------------------

TEST(ParseKeyTermQueryTest, Table) {
  using Alternatives = std::vector<std::vector<std::string>>;
  // The outer list holds the alternatives joined by OR and each inner list the terms joined by
  // AND, so OR binds more loosely.
  struct Case {
    const char* name;
    std::string text;
    Alternatives alternatives;
  };
  // A separator takes exactly one blank on each side with it, so of two blanks before AND the
  // first stays in the term as "bear ". Empty pieces are kept and not dropped, which means that
  // even an empty text gives one alternative with one term.
  const std::vector<Case> cases = {
      {"one term", "bearcat", {{"bearcat"}}},
      {"a term may hold blanks", "bare cat", {{"bare cat"}}},
      {"AND joins terms, OR alternatives", "bear AND cat OR bearcat", {{"bear", "cat"}, {"bearcat"}}},
      {"several of each", "a AND b AND c OR d OR e AND f", {{"a", "b", "c"}, {"d"}, {"e", "f"}}},
      {"only the upper-case separators split", "bear and cat or Bear And Cat", {{"bear and cat or Bear And Cat"}}},
      {"a separator needs a blank on each side", "bearAND cat ORbearcat", {{"bearAND cat ORbearcat"}}},
      {"a separator at the end leaves an empty term", "bear AND ", {{"bear", ""}}},
      {"a separator at the start leaves an empty alternative", " OR cat", {{""}, {"cat"}}},
      {"two blanks keep one with the term", "bear  AND cat", {{"bear ", "cat"}}},
      {"an empty text is one empty term", "", {{""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseKeyTermQuery(c.text).alternatives, c.alternatives);
  }
}

// ---- MatchKeyTerms ------------------------------------------------------------

struct MatchCase {
  const char* name;
  std::string reply;
  // The first entry is option 1; the test moves each text up by one slot.
  std::vector<std::string> options;
  std::vector<int> hits;  // the options marked, in order
  bool too_short;
  std::string r1 = "";
  std::string r2 = "";
  // Counted from 1, like the hits.
  int right_option = 1;
};

TEST(MatchKeyTermsTest, Table) {
  // A reply under five characters is normally too short, and the terms of one alternative count
  // together: "cat AND dog" has 3 + 3 = 6. A shorter reply still passes when it is a whole option,
  // or when it is as long as R1, R2 or the right option, as "abc" is beside "xyz". A whole-option
  // match marks one option alone: "BEAR" marks the first "bear" but neither "bearcat" nor the
  // second "bear".
  const std::vector<MatchCase> cases = {
      {"AND needs every term, OR any alternative", "bear AND cat OR bearcat",
       {"a cat chased a bear", "bearcats of Asia", "a bear alone", "cats"}, {1, 2}, false},
      {"a lower-case and is part of one term", "bear and cat",
       {"a cat chased a bear", "the bear and cat show"}, {2}, false},
      {"a lower-case or is part of one term", "bear or cat", {"bear", "cat", "bear or cat"}, {3}, false},
      {"terms are found in any letter case", "Bearcat", {"BEARCATS", "bear cat"}, {1}, false},
      {"a term may hold blanks", "bare cat", {"a bare cat", "a bear cat"}, {1}, false},
      {"three characters found are too short", "cat", {"the cat food", "dog"}, {}, true},
      {"three characters found nowhere are too short", "owl", {"the cat food", "dog"}, {}, true},
      {"the AND terms count together", "cat AND dog", {"dog and cat", "dog"}, {1}, false},
      {"the whole option is never too short", "4", {"4", "8", "12"}, {1}, false, "4"},
      {"a miss as long as R1 is not too short", "abc", {"wxyz", "defg"}, {}, false, "xyz"},
      {"a miss as long as R2 is not too short", "ab", {"wxyz", "defg"}, {}, false, "xyzw", "pq"},
      {"a miss as long as the right option is not too short", "abcd", {"wxyz", "defg"}, {},
       false, "x", "", 2},
      {"a miss of five characters is not too short", "horse", {"a cat", "a dog"}, {}, false},
      {"the term not found counts towards the five", "bear AND ox", {"a cow", "a bear cub"}, {}, false},
      {"found in two options", "the sun", {"the sun rises", "the sun sets", "the moon"}, {1, 2}, false},
      {"a short term that is a whole option is hit there alone, though it stands inside others",
       "BEAR", {"bear", "bearcat", "bear"}, {1}, false},
      {"the sixth option is matched", "second wording", {"a", "b", "c", "d", "e", "the second wording"},
       {6}, false},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Slot 0 is unused and there is room for one option beyond kMaxOptions, which the loop over
    // the marks below also reaches.
    std::array<std::string, kMaxOptions + 2> texts{};
    for (std::size_t i = 0; i < c.options.size(); ++i) texts[i + 1] = c.options[i];
    // The text comes from the options themselves. In the case with right option 2 it is "defg",
    // whose four characters let the four of "abcd" pass.
    const std::string right_text = texts[static_cast<std::size_t>(c.right_option)];
    const KeyTermHits hits = MatchKeyTerms(c.reply, texts, static_cast<int>(c.options.size()),
                                           c.r1, c.r2, right_text);
    std::vector<int> marked;
    // The loop also visits slots past the options given, so a mark on an empty slot fails the
    // case.
    for (int k = 1; k <= kMaxOptions + 1; ++k) {
      if (hits.hit_mark[static_cast<std::size_t>(k)]) marked.push_back(k);
    }
    EXPECT_EQ(marked, c.hits);
    // The count is kept apart from the marks, so both are checked against the same list.
    EXPECT_EQ(hits.hit_count, static_cast<int>(c.hits.size()));
    EXPECT_EQ(hits.too_short, c.too_short);
  }
}

}  // namespace
}  // namespace kv
