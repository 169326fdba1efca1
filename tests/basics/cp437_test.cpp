#include "basics/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kv {
namespace {

TEST(Cp437, EveryByteSurvivesTheTripThroughUtf8) {
  std::set<std::string_view> glyphs;
  // Byte 0 is left out because it is drawn as a space, as byte 32 is: its glyph would count as
  // used twice, and one glyph cannot lead back to two bytes.
  for (int ch = 1; ch < 256; ++ch) {
    SCOPED_TRACE(ch);
    const auto byte = static_cast<std::uint8_t>(ch);
    const std::string_view glyph = Cp437ToUtf8(byte);
    ASSERT_FALSE(glyph.empty());
    EXPECT_TRUE(glyphs.insert(glyph).second) << "glyph used twice: " << glyph;
    const std::string back = Utf8TextToCp437(glyph);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(static_cast<std::uint8_t>(back[0]), byte);
  }
  EXPECT_EQ(Cp437ToUtf8(0), " ");
}

TEST(Cp437, GlyphsOfTheCharactersTheScreensUse) {
  struct Case {
    std::uint8_t ch;
    const char* glyph;
  };
  const Case cases[] = {
      {1, "☺"},   {30, "▲"},  {31, "▼"},  {127, "⌂"}, {128, "Ç"}, {130, "é"},
      {176, "░"}, {178, "▓"}, {179, "│"}, {180, "┤"}, {191, "┐"}, {192, "└"},
      {196, "─"}, {197, "┼"}, {201, "╔"}, {205, "═"}, {217, "┘"}, {218, "┌"},
      {219, "█"}, {225, "ß"}, {227, "π"}, {254, "■"}, {255, "\u00A0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.ch});
    EXPECT_EQ(Cp437ToUtf8(c.ch), c.glyph);
  }
}

TEST(Cp437, BoxCharactersAreAllLineDrawing) {
  // 179 to 218 are the lines and corners of the screens' boxes: all from the
  // box-drawing block U+2500 to U+257F.
  for (int ch = 179; ch <= 218; ++ch) {
    SCOPED_TRACE(ch);
    const std::string_view glyph = Cp437ToUtf8(static_cast<std::uint8_t>(ch));
    ASSERT_EQ(glyph.size(), 3u);
    EXPECT_EQ(static_cast<unsigned char>(glyph[0]), 0xE2);
    // U+2500 to U+257F encode as E2 94 80 to E2 95 BF, so the second byte is 94 or 95, and
    // clearing its lowest bit accepts both. Byte 205 is U+2550, E2 95 90: 95 & FE gives 94.
    EXPECT_EQ(static_cast<unsigned char>(glyph[1]) & 0xFE, 0x94);
  }
}

TEST(Cp437, UnicodeToCp437) {
  EXPECT_EQ(UnicodeToCp437(U'A'), 'A');
  EXPECT_EQ(UnicodeToCp437(U'\r'), 13);
  EXPECT_EQ(UnicodeToCp437(U'\u2500'), 196);
  EXPECT_EQ(UnicodeToCp437(U'\u263A'), 1);
  EXPECT_EQ(UnicodeToCp437(U'\u03B2'), 225);  // Greek beta, drawn as ß
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), std::nullopt);  // euro sign
  EXPECT_EQ(UnicodeToCp437(U'\u4E2D'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'\U0001F600'), std::nullopt);
}

TEST(Cp437, TextConverters) {
  EXPECT_EQ(Cp437TextToUtf8("Caf\x82 \xC4\xC4 \xB3"), "Café ── │");
  // The length is given because a plain literal would end at the NUL, which must come out as a
  // space.
  EXPECT_EQ(Cp437TextToUtf8(std::string("a\0b", 3)), "a b");
  struct Case {
    const char* utf8;
    std::string cp437;
  };
  // A malformed sequence costs one question mark, not one per byte: ED A0 80 gives a single one,
  // and the "!" after it survives.
  const Case cases[] = {
      {"Café", "Caf\x82"},
      {"line\r\n", "line\r\n"},
      {"─┼─", "\xC4\xC5\xC4"},
      {"5 €", "5 ?"},                 // no euro sign in code page 437
      {"a\xFF" "b", "a?b"},           // a byte that is never UTF-8
      {"x\xE2\x94", "x?"},            // cut short at the end
      {"\xC3(", "?("},                // lead byte without its continuation
      {"\xED\xA0\x80!", "?!"},        // an encoded surrogate
      {"\xC0\xAF", "?"},              // overlong form of "/"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8TextToCp437(c.utf8), c.cp437);
  }
}

TEST(Cp437, AsciiStandIns) {
  struct Case {
    std::uint8_t ch;
    char ascii;
  };
  const Case cases[] = {
      {'A', 'A'}, {' ', ' '}, {0, ' '},   {196, '-'}, {205, '-'}, {179, '|'},
      {186, '|'}, {218, '+'}, {197, '+'}, {201, '+'}, {176, '#'}, {219, '#'},
      {130, 'e'}, {128, 'C'}, {154, 'U'}, {164, 'n'}, {255, ' '}, {236, '?'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.ch});
    EXPECT_EQ(Cp437ToAscii(c.ch), c.ascii);
  }
  // Bytes outside the table above must give printable ASCII as well, 0x20 to 0x7E.
  for (int ch = 0; ch < 256; ++ch) {
    const char ascii = Cp437ToAscii(static_cast<std::uint8_t>(ch));
    EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F) << ch;
  }
}

}  // namespace
}  // namespace kv
