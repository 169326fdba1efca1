#include "basics/text_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "basics/unicode_text.h"

namespace kv {
namespace {

TEST(TextEncoding, EveryCodePage437ByteComesBackAsItWas) {
  // The table is a bijection over the 256 bytes: each decodes to a
  // character of its own, and that character encodes to the byte again.
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  const std::string text = DecodeLine(all, TextEncoding::Cp437);
  std::vector<char32_t> seen;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char ch = DecodeUtf8At(text, at);
    EXPECT_FALSE(IsStrayByte(ch.code_point)) << "byte " << seen.size();
    for (const char32_t before : seen) EXPECT_NE(before, ch.code_point) << "byte " << seen.size();
    seen.push_back(ch.code_point);
    at += ch.length;
  }
  EXPECT_EQ(seen.size(), 256u);
  EXPECT_TRUE(HasCp437Form(text));
  EXPECT_EQ(EncodeLine(text, TextEncoding::Cp437), all);
  // The glyphs shown for the control bytes are not forms: byte 7 would
  // read back as the bell, not as the bullet typed.
  for (const char* glyph : {"\u2022", "\u263A", "\u2302"}) EXPECT_FALSE(HasCp437Form(glyph)) << glyph;
}

TEST(TextEncoding, TextIsAppendedSoThatTheFileStaysOneEncoding) {
  struct Case {
    std::string file;
    std::string added;
    std::optional<TextEncoding> encoding;
  };
  const Case cases[] = {
      {"Gr\x81n\r\n", "\xc3\x9c" "ber", TextEncoding::Cp437},          // its own code page
      {"Gr\xc3\xbcn\r\n", "plain", TextEncoding::Utf8},                  // UTF-8 takes anything
      {"\xEF\xBB\xBFGr\xc3\xbcn\r\n", "\xce\xbb", TextEncoding::Utf8WithBom},
      {"Gruen\r\n", "\xce\xbb", TextEncoding::Utf8},                      // ASCII reads alike in both
      {"", "\xce\xbb", TextEncoding::Utf8},
      {"Gr\x81n\r\n", "\xce\xbb", std::nullopt},                       // only a rewrite keeps both
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodingToAppend(c.file, c.added), c.encoding) << c.file << " + " << c.added;
  }
}

TEST(TextEncoding, LinesDecodeIntoTheirCharacters) {
  struct Case {
    std::string bytes;
    TextEncoding encoding;
    std::string text;
  };
  const Case cases[] = {
      {"\x8Erzte \xE0\xE1", TextEncoding::Cp437, "Ärzte αß"},
      {"\xC4\xC4\xB3", TextEncoding::Cp437, "──│"},
      {"Ωμέγα", TextEncoding::Utf8, "Ωμέγα"},
      {"Ωμέγα", TextEncoding::Utf8WithBom, "Ωμέγα"},
      {"plain", TextEncoding::Cp437, "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DecodeLine(c.bytes, c.encoding), c.text);
    EXPECT_EQ(EncodeLine(c.text, c.encoding), c.bytes);
  }
}

TEST(TextEncoding, DetectedFromTheFilesLines) {
  struct Case {
    std::vector<std::string> lines;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {{"Title", "Author", "plain ASCII"}, TextEncoding::Cp437},
      {{"W\xC3\xB6rter", "A. Autor"}, TextEncoding::Utf8},
      {{"\xEF\xBB\xBFTitle", "\xCE\xA9"}, TextEncoding::Utf8WithBom},
      {{"\xEF\xBB\xBFTitle"}, TextEncoding::Utf8WithBom},
      {{"\x84rzte", "W\xC3\xB6rter"}, TextEncoding::Cp437},  // one line that is not UTF-8
      {{"\xC4\xC4\xC4"}, TextEncoding::Cp437},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    EXPECT_EQ(DetectEncoding(c.lines), c.encoding);
  }
}

TEST(TextEncoding, NewFilesAreCodePage437OnlyWithoutLoss) {
  struct Case {
    std::vector<std::string> lines;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {{"What is a tree?", "árbol"}, TextEncoding::Cp437},
      {{"Wörter", "αß ░"}, TextEncoding::Cp437},
      {{"Wörter", "Ωμέγα"}, TextEncoding::Utf8},  // ω and έ have no code page 437 form
      {{"日本語"}, TextEncoding::Utf8},
      {{"Москва"}, TextEncoding::Utf8},
      {{"μ and β"}, TextEncoding::Utf8},  // Greek letters that only look like the micro sign and ß
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    EXPECT_EQ(EncodingForNewFile(c.lines), c.encoding);
  }
}

}  // namespace
}  // namespace kv
