// A reply that is the whole text of an option: it names that option alone,
// never too short and never a duplicate hit, while every other reply keeps
// the five-character rule; and key terms found in any letter case, folded
// as Unicode folds letters.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "questions/key_term_query.h"

namespace kv {
namespace {

struct Case {
  const char* name;
  std::string reply;
  std::vector<std::string> options;
  std::vector<int> hits;  // the options marked, in order
  bool too_short;
};

std::vector<int> Marked(const KeyTermHits& hits) {
  std::vector<int> marked;
  for (int k = 1; k <= kMaxOptions + 1; ++k) {
    if (hits.hit_mark[static_cast<std::size_t>(k)]) marked.push_back(k);
  }
  return marked;
}

void ExpectMatches(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<std::string, kMaxOptions + 2> texts{};
    for (std::size_t i = 0; i < c.options.size(); ++i) texts[i + 1] = c.options[i];
    // R1 is the first option, as in a presentation that put it there.
    const KeyTermHits hits =
        MatchKeyTerms(c.reply, texts, static_cast<int>(c.options.size()), texts[1], "", texts[1]);
    EXPECT_EQ(Marked(hits), c.hits);
    EXPECT_EQ(hits.hit_count, static_cast<int>(c.hits.size()));
    EXPECT_EQ(hits.too_short, c.too_short);
  }
}

TEST(WholeAnswerTest, AWholeOptionIsHitAlone) {
  ExpectMatches({
      {"Morse E beside A", ".", {".-", "."}, {2}, false},
      {"one digit beside two", "7", {"78", "7", "87"}, {2}, false},
      {"Henry I beside Henry II", "Henry I", {"Henry II", "Henry I", "Henry III"}, {2}, false},
      {"he will be beside she will be", "he will be", {"she will be", "he will be"}, {2}, false},
      {"in any letter case", "HENRY i", {"Henry II", "Henry I"}, {2}, false},
      {"blanks at both ends removed", "  .  ", {".-", "."}, {2}, false},
      {"an option that holds OR is one whole answer", "black OR white",
       {"black", "black OR white"}, {2}, false},
      {"two options alike: the first is hit", "yes", {"no", "yes", "yes"}, {2}, false},
  });
}

TEST(WholeAnswerTest, EveryOtherReplyKeepsTheRules) {
  ExpectMatches({
      {"four characters that are no whole option are too short", "Henr", {"Henry II", "Henry I"},
       {}, true},
      {"a part of two options hits both", "Henry", {"Henry II", "Henry I"}, {1, 2}, false},
      {"a short part ends the match as too short", ".-", {".-.-.", ".."}, {}, true},
      {"a whole option inside an alternative is a key term", "Henry I OR xyz",
       {"Henry II", "Henry I"}, {1, 2}, false},
      {"blanks inside are kept", "Henry  I", {"Henry II", "Henry I"}, {}, false},
  });
}

TEST(WholeAnswerTest, KeyTermsIgnoreTheCaseOfAccentedLetters) {
  // Code page 437: \x84 ä, \x8E Ä; \x82 é, \x90 É; \x87 ç, \x80 Ç; \x86 å,
  // \x8F Å; \x91 æ, \x92 Æ; \xA4 ñ, \xA5 Ñ; \x94 ö, \x99 Ö; \x81 ü, \x9A Ü.
  ExpectMatches({
      {"a small a with dots finds the capital", "\x84rztin", {"Kollege", "\x8Erztin"}, {2}, false},
      {"capitals find small letters", "ILS \x90TAIENT", {"ils \x82taient", "ils sont"}, {1}, false},
      {"c with cedilla", "gar\x80on", {"le gar\x87on", "la fille"}, {1}, false},
      {"a with ring and ae", "\x8F\x92LEN", {"\x86\x91len", "\x86len"}, {1}, false},
      {"n with tilde", "espa\xA5ol", {"ESPA\xA4OL", "ingl\x82s"}, {1}, false},
      {"o and u with dots", "\x99L \x9A" "BER", {"\x94l \x81" "ber", "wasser"}, {1}, false},
  });
}

TEST(WholeAnswerTest, LettersFoldFullyAsUnicodeFoldsThem) {
  // Code page 437: \xE1 ß, \xE4 Σ, \xE5 σ, \xE6 µ (the micro sign).
  ExpectMatches({
      {"a capital SS finds the sharp s", "STRASSE", {"die Stra\xE1" "e", "der Weg"}, {1}, false},
      {"the sharp s finds SS", "stra\xE1" "e", {"HAUPTSTRASSE", "der Weg"}, {1}, false},
      {"a whole answer with the sharp s", "GROSS", {"gro\xE1", "klein"}, {1}, false},
      {"Greek capital and small sigma", "\xE4\xE5\xE4\xE5\xE4", {"\xE5\xE5\xE5\xE5\xE5", "x"}, {1}, false},
      {"the five-character rule counts the term as typed", "stra", {"STRASSE", "WEG"}, {}, true},
  });
  // Whole answers fold the same way.
  const std::array<std::string, kMaxOptions + 2> none{};
  EXPECT_TRUE(IsWholeAnswer("GROSS", none, 0, "gro\xE1", ""));
  EXPECT_TRUE(IsWholeAnswer("  \x8ERZTIN ", none, 0, "", "\x84rztin"));
  EXPECT_FALSE(IsWholeAnswer("GROS", none, 0, "gro\xE1", ""));
}

}  // namespace
}  // namespace kv
