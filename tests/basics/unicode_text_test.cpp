#include "basics/unicode_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kv {
namespace {

TEST(UnicodeText, DecodingAndEncodingGiveBackEveryByte) {
  // Well-formed characters of one to four bytes, and bytes that are not
  // UTF-8 at all: a lone continuation byte, a cut-off sequence, an
  // overlong form, a surrogate, code page 437 text.
  const std::string texts[] = {
      "plain", "Ωμέγα 日本語 😀", "\x80", "ab\xE6\x97", "\xC0\xAF", "\xED\xA0\x80", "\xC4\xC4 \x84rzte",
      std::string("nul\0byte", 8),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    std::string again;
    for (std::size_t at = 0; at < text.size();) {
      const Utf8Char ch = DecodeUtf8At(text, at);
      ASSERT_GE(ch.length, 1u);
      AppendUtf8(again, ch.code_point);
      at += ch.length;
    }
    EXPECT_EQ(again, text);
  }
}

TEST(UnicodeText, CharactersAndStrayBytes) {
  struct Case {
    std::string text;
    char32_t code_point;
    std::size_t length;
  };
  const Case cases[] = {
      {"A", U'A', 1},       {"é", U'é', 2},         {"日", U'日', 3},
      {"😀", U'😀', 4},     {"\xE6\x97", 0xDCE6, 1}, {"\xFF", 0xDCFF, 1},
      {"\xC0\xAF", 0xDCC0, 1},
      // The edges of the two- and three-byte forms.
      {"\xDF\xBF", 0x7FF, 2},      {"\xE1\x80\x80", 0x1000, 3}, {"\xEF\xBF\xBD", 0xFFFD, 3},
      {"\xC3(", 0xDCC3, 1},         {"\xE0\x80\x80", 0xDCE0, 1},  // overlong
      {"\xED\xA0\x80", 0xDCED, 1},  // a surrogate
      {"\xE6\x97(", 0xDCE6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Utf8Char ch = DecodeUtf8At(c.text, 0);
    EXPECT_EQ(ch.code_point, c.code_point);
    EXPECT_EQ(ch.length, c.length);
  }
  EXPECT_EQ(DecodeUtf8At("x", 1).length, 0u);
}

TEST(UnicodeText, DisplayWidths) {
  struct Case {
    std::string text;
    int width;
  };
  const Case cases[] = {
      {"", 0},
      {"Question", 8},
      {"Αθήνα", 5},               // Greek: one column a letter
      {"Москва", 6},              // Cyrillic
      {"日本語", 6},              // wide East Asian: two each
      {"ｶﾀｶﾅ", 4},                // half-width katakana: one each
      {"e\u0301", 1},             // a combining accent takes no column
      {"─│┌", 3},                 // the line-drawing glyphs
      {"\xE6\x97", 2},            // stray bytes: one replacement each
      {"日本語のテキスト", 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextWidth(c.text), c.width);
  }
  EXPECT_EQ(CharWidth(U'語'), 2);
  EXPECT_EQ(CharWidth(0x0301), 0);
  EXPECT_EQ(CharWidth(U'A'), 1);
}

TEST(UnicodeText, FittingColumnsNeverSplitsACharacter) {
  struct Case {
    std::string text;
    int columns;
    std::string fits;
  };
  const Case cases[] = {
      {"abcdef", 3, "abc"},
      {"日本語", 3, "日"},          // the second wide character would pass the edge
      {"日本語", 4, "日本"},
      {"ae\u0301b", 2, "ae\u0301"},  // the accent stays with its letter
      {"Αθήνα", 10, "Αθήνα"},
      {"日", 1, ""},
      {"abc", 5, "abc"},              // room to spare
      {"abc", 0, ""},
      {"abc", -2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.columns));
    EXPECT_EQ(FitColumns(c.text, c.columns), c.fits);
  }
}

// Text from a file shows a control code as its glyph: it takes a column,
// and the rest is measured as on the screen.
TEST(UnicodeText, GlyphColumnsCountControlCodes) {
  struct Case {
    std::string text;
    int width;
    int columns;
    std::string fits;
  };
  const Case cases[] = {
      {"a\tb", 3, 2, "a\t"},
      {"\x7F日本", 5, 2, "\x7F"},
      {"Ωμέγα", 5, 4, "Ωμέγ"},
      {"ae\u0301b", 3, 2, "ae\u0301"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GlyphTextWidth(c.text), c.width);
    EXPECT_EQ(FitGlyphColumns(c.text, c.columns), c.fits);
  }
}

TEST(UnicodeText, BreaksAndCountsPlainAndMixedTextAlike) {
  constexpr std::size_t kNone = std::string_view::npos;
  struct Case {
    std::string text;
    std::size_t fit;         // bytes that fit on the row
    std::size_t row_break;   // LastLineBreak(text, fit)
    std::size_t characters;  // CountCharacters(text)
  };
  const Case cases[] = {
      {"one two three", 9, 8, 13},
      {"one two", 20, 4, 7},     // a fit past the end is the whole text
      {"abcdef", 4, kNone, 6},
      {"one two ", 8, 8, 8},     // a blank at the very end of the fit
      {"ab 日本", 6, 6, 5},       // after a wide character
      {"ab 日本", 3, 3, 5},
      {"ae\u0301 b", 5, 5, 4},   // the accent is no character of its own
      {"ab\tc d", 4, kNone, 6},  // a control code is no place to break
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LastLineBreak(c.text, c.fit), c.row_break);
    EXPECT_EQ(CountCharacters(c.text), c.characters);
  }
}

TEST(UnicodeText, StepsMoveByWholeCharacters) {
  const std::string text = "aé日e\u0301z";  // a, é (2 bytes), 日 (3), e + accent (1 + 2), z
  const std::size_t starts[] = {0, 1, 3, 6, 9, 10};
  for (std::size_t i = 0; i + 1 < std::size(starts); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(NextCharStart(text, starts[i]), starts[i + 1]);
    EXPECT_EQ(PreviousCharStart(text, starts[i + 1]), starts[i]);
  }
  EXPECT_EQ(NextCharStart(text, text.size()), text.size());
  EXPECT_EQ(PreviousCharStart(text, 0), 0u);
}

TEST(UnicodeText, NormalisationComposesWhatWasTypedApart) {
  struct Case {
    std::string text;
    std::string nfc;
  };
  const Case cases[] = {
      {"e\u0301", "é"},
      {"Ae\u0301rzte", "Aérzte"},
      {"\u0397\u0301", "Ή"},                  // Greek capital eta with its tonos
      {"\u304B\u3099", "が"},                  // kana with the voiced mark
      {"already é", "already é"},
      {"keep \xC4 stray", "keep \xC4 stray"},  // bytes that are not UTF-8 stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NormalizeNfc(c.text), c.nfc);
  }
}

TEST(UnicodeText, CaseFoldingMatchesLettersOfAnyCase) {
  struct Case {
    std::string a;
    std::string b;
    bool alike;
  };
  const Case cases[] = {
      {"STRASSE", "straße", true},
      {"ΑΘΉΝΑ", "Αθήνα", true},
      {"МОСКВА", "москва", true},
      {"Ärztin", "ärztin", true},
      {"e\u0301cole", "ÉCOLE", true},  // composed and typed apart
      {"日本", "日本", true},
      {"Αθήνα", "Αθηνα", false},       // an accent is not a letter case
      {"strasse", "strase", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(CaseFold(c.a) == CaseFold(c.b), c.alike);
  }
  EXPECT_EQ(CaseFold("STRASSE"), "strasse");
}

}  // namespace
}  // namespace kv
