// Letter case beyond ASCII: the capitals of the code page 437 letters that
// the table holds in both cases, and the nearest letter for a character
// the table lacks.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cwctype>
#include <optional>
#include <string>

#include "basics/capitals.h"
#include "basics/cp437.h"

namespace kv {
namespace {

// The code page 437 text of a UTF-8 text, one character each.
std::string Cp437(const char* utf8) { return Utf8TextToCp437(utf8); }

TEST(LetterCaseTest, CapitalsOfTheAccentedLetters) {
  struct Case {
    const char* small;
    const char* capital;
  };
  const Case cases[] = {
      {"ä", "Ä"}, {"ö", "Ö"}, {"ü", "Ü"}, {"é", "É"}, {"ç", "Ç"}, {"å", "Å"},
      {"æ", "Æ"}, {"ñ", "Ñ"}, {"σ", "Σ"}, {"φ", "Φ"}, {"z", "Z"},
      // Letters whose capital the table lacks stay as they are.
      {"á", "á"}, {"ÿ", "ÿ"}, {"ß", "ß"}, {"µ", "µ"}, {"π", "π"},
      // So do capitals and everything that is no letter.
      {"Ä", "Ä"}, {"½", "½"}, {"─", "─"}, {"7", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.small);
    ASSERT_EQ(Cp437(c.small).size(), 1U);
    EXPECT_EQ(Capitals(Cp437(c.small)), Cp437(c.capital));
  }
  EXPECT_EQ(Capitals(Cp437("ärztin ILS étaient garçon")), Cp437("ÄRZTIN ILS ÉTAIENT GARÇON"));
}

// Every pair of the table, checked against the case rules of Unicode: a
// small letter becomes its capital exactly when the table has the capital.
TEST(LetterCaseTest, EveryPairOfTheTableIsFolded) {
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  int pairs = 0;
  for (int ch = 0; ch < 256; ++ch) {
    const auto byte = static_cast<std::uint8_t>(ch);
    const std::string glyph(Cp437ToUtf8(byte));
    std::mbstate_t state{};
    wchar_t code = 0;
    ASSERT_EQ(std::mbrtowc(&code, glyph.data(), glyph.size(), &state), glyph.size()) << ch;
    const auto capital = UnicodeToCp437(static_cast<char32_t>(std::towupper(static_cast<wint_t>(code))));
    const std::uint8_t expected = ch >= 32 && capital ? *capital : byte;
    SCOPED_TRACE(glyph);
    EXPECT_EQ(static_cast<std::uint8_t>(Capitals(std::string(1, static_cast<char>(byte)))[0]), expected);
    if (expected != byte && ch >= 128) ++pairs;
  }
  std::setlocale(LC_CTYPE, "C");
  EXPECT_EQ(pairs, 10);  // the eight accented pairs, sigma and phi
}

TEST(LetterCaseTest, FileNamesChangeOnlyInAToZ) {
  EXPECT_EQ(AsciiCapitals(Cp437("bär.qst")), Cp437("BäR.QST"));
}

TEST(NearestLetterTest, ACharacterTheTableLacksTakesTheNearestLetter) {
  struct Case {
    char32_t code_point;
    std::optional<std::uint8_t> byte;
  };
  const Case cases[] = {
      {U'é', 0x82},          // the table's own
      {U'É', 0x90},
      {U'Á', 0xA0},          // the small letter the table has
      {U'Ê', 0x88},
      {U'Ò', 0x95},
      {U'Ÿ', 0x98},
      {U'Ã', 'A'},           // else the letter without its accent
      {U'ã', 'a'},
      {U'Ø', 'O'},
      {U'ő', 'o'},
      {U'Ł', 'L'},
      {U'ž', 'z'},
      {U'Ş', 'S'},
      {U'Þ', std::nullopt},  // no letter near it
      {U'€', std::nullopt},
      {U'中', std::nullopt},
      {U'×', std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code_point));
    EXPECT_EQ(NearestCp437(c.code_point), c.byte);
  }
}

TEST(NearestLetterTest, TextsTakeNearestLettersAndPlainMarks) {
  struct Case {
    const char* utf8;
    std::string cp437;
  };
  const Case cases[] = {
      {"ÁRBOL", "\xA0RBOL"},
      {"São Paulo", "Sao Paulo"},
      {"Łódź", "L\xA2" "dz"},
      {"l’homme “être” – oui…", "l'homme \"\x88tre\" - oui..."},
      {"\xEF\xBB\xBFTitle", "Title"},  // the byte order mark is dropped
      {"5 €", "5 ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8TextToCp437(c.utf8), c.cp437);
  }
}

}  // namespace
}  // namespace kv
