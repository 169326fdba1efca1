/*
 * Turns marked-up text into plain text in three independent scans from left to right: HTML tags
 * and entities, emphasis marks, and media references. Each scan builds a new string and copies
 * through whatever it does not recognise, so broken markup stays as literal characters. `changed`
 * is only ever set to true and `dropped` only added to, so the caller gives them their first
 * values and may carry one across several texts. HtmlToPlain also removes media tags, but without
 * counting them, so WithoutMedia has to run first where the count matters.
 */
#include "exchange/plain_text.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>

#include "basics/capitals.h"

namespace kv {

namespace {

// Each byte after the first carries six bits: 0xE9 becomes 0xC3 0xA9. Nothing is checked here;
// EntityCharacter has already refused surrogates and codes past 0x10FFFF.
void AppendUtf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (code >> 6)));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    text.push_back(static_cast<char>(0xE0 | (code >> 12)));
    text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | (code >> 18)));
    text.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// The named entities of Latin-1, from &nbsp; (160) on, in code order.
constexpr std::array<std::string_view, 96> kLatin1Entities{
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// Names are compared with their case, so "OElig" and "oelig" are separate entries.
constexpr std::array<std::pair<std::string_view, char32_t>, 22> kOtherEntities{{
    {"amp", '&'},       {"lt", '<'},        {"gt", '>'},        {"quot", '"'},      {"apos", '\''},
    {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018},  {"rsquo", 0x2019},  {"sbquo", 0x201A},
    {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"bdquo", 0x201E},  {"hellip", 0x2026}, {"euro", 0x20AC},
    {"bull", 0x2022},   {"trade", 0x2122},  {"OElig", 0x152},   {"oelig", 0x153},   {"Scaron", 0x160},
    {"scaron", 0x161},  {"Yuml", 0x178}}};

// The character of the entity whose name (without "&" and ";") is `name`.
std::optional<char32_t> EntityCharacter(std::string_view name) {
  if (name == "nbsp") return U' ';  // a plain blank: the text is one line of words
  if (name.starts_with('#') && name.size() > 1) {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits(name.substr(hex ? 2 : 1));
    // At most seven digits, leading zeros included, so the conversion below cannot overflow; seven
    // are enough for the highest code, 1114111.
    if (digits.empty() || digits.size() > 7) return std::nullopt;
    char* end = nullptr;
    const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    // strtoul would also take a leading blank or sign, so the first character must be a digit;
    // stopping before the end refuses mixed text such as "12ab".
    if (*end != '\0' || !std::isxdigit(static_cast<unsigned char>(digits[0]))) return std::nullopt;
    // Zero is refused, and so are surrogates and codes past 0x10FFFF, which have no UTF-8 form.
    // The entity then stays in the text as written.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    // A control code would act on the screen, and a file holding one is no text.
    return code < 32 || (code >= 0x7F && code < 0xA0) ? U' ' : static_cast<char32_t>(code);
  }
  // The position gives the code, so the order of the table matters, and "nbsp" must keep its place
  // although it was answered above: "eacute" stands at index 73, and 160 + 73 = 233.
  for (std::size_t k = 0; k < kLatin1Entities.size(); ++k) {
    if (kLatin1Entities[k] == name) return static_cast<char32_t>(160 + k);
  }
  for (const auto& [entity, code] : kOtherEntities) {
    if (entity == name) return code;
  }
  return std::nullopt;
}

// Tags after which the words of the text part: a line break, a paragraph,
// a block or a list item.
bool PartsWords(std::string_view name) {
  // The name must come in capitals. Inline tags such as B or SPAN are not listed, so "w<b>or</b>d"
  // stays the one word "word".
  static constexpr std::array<std::string_view, 16> kParting{
      "BR", "P", "DIV", "LI", "UL", "OL", "TR", "TD", "TH", "H1", "H2", "H3", "H4", "H5", "H6", "HR"};
  for (const std::string_view parting : kParting) {
    if (name == parting) return true;
  }
  return false;
}

}  // namespace

std::string HtmlToPlain(std::string_view text, bool& changed) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<' && text.substr(i).starts_with("<!--")) {
      // A comment that is never closed is copied as text instead of swallowing the rest.
      const std::size_t end = text.find("-->", i + 4);
      if (end != std::string_view::npos) {
        changed = true;
        // Stops on the ">" of "-->", because the loop's own step then moves past it; the other
        // branches that skip markup do the same.
        i = end + 2;
        continue;
      }
    }
    if (c == '<' && i + 1 < text.size()) {
      std::size_t name_at = i + 1;
      if (text[name_at] == '/') ++name_at;
      std::size_t name_end = name_at;
      while (name_end < text.size() && std::isalnum(static_cast<unsigned char>(text[name_end]))) ++name_end;
      const std::size_t end = text.find('>', i);
      // A name has to start with a letter directly after "<" or "</", which leaves "3 < 5" alone.
      const bool named = name_end > name_at && std::isalpha(static_cast<unsigned char>(text[name_at]));
      const bool ends_name = name_end < text.size() &&
                             (text[name_end] == '>' || text[name_end] == '/' ||
                              std::isspace(static_cast<unsigned char>(text[name_end])));
      if (named && ends_name && end != std::string_view::npos && text.find('<', i + 1) >= end) {
        const std::string name = AsciiCapitals(text.substr(name_at, name_end - name_at));
        changed = true;
        // What a style sheet or a script holds is no text to read.
        if ((name == "STYLE" || name == "SCRIPT") && text[i + 1] != '/') {
          // The place found in the capitalised copy is used as a place in `text`, which relies on
          // both having the same length. Without a closing tag only the opening tag goes and the
          // content is kept.
          const std::size_t close = AsciiCapitals(text.substr(end)).find("</" + name);
          if (close != std::string::npos) {
            i = text.find('>', end + close);
            // A closing tag that lacks its ">" ends the text here.
            if (i == std::string_view::npos) i = text.size();
            continue;
          }
        }
        // One blank is enough for several tags in a row, and none is put at the start:
        // "a<br><br>b" gives "a b". A tag at the end can still leave a trailing blank.
        if (PartsWords(name) && !plain.empty() && plain.back() != ' ') plain.push_back(' ');
        i = end;
        continue;
      }
    }
    if (c == '&') {
      const std::size_t semicolon = text.find(';', i + 1);
      // Looks at names of up to nine characters, the length of "#x" with seven digits, so a plain
      // "&" is not paired with a semicolon far behind it.
      if (semicolon != std::string_view::npos && semicolon - i <= 10) {
        if (const auto code = EntityCharacter(text.substr(i + 1, semicolon - i - 1))) {
          // The character goes straight to the output and is not scanned again: "&lt;b&gt;"
          // becomes the text "<b>", and "&amp;lt;" becomes "&lt;".
          AppendUtf8(plain, *code);
          changed = true;
          i = semicolon;
          continue;
        }
      }
    }
    plain.push_back(c);
  }
  return plain;
}

std::string WithoutEmphasis(std::string_view text, bool single, bool& changed) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '*' || c == '_') {
      // A doubled mark is taken as one unit. With three in a row the character after the pair is
      // the mark again, so nothing opens, and "***x***" stays whole.
      const std::size_t width = i + 1 < text.size() && text[i + 1] == c ? 2 : 1;
      const std::string_view mark = text.substr(i, width);
      const std::size_t inner = i + width;
      // An emphasis opens before a word and closes after one, on one line.
      const bool opens = inner < text.size() && !std::isspace(static_cast<unsigned char>(text[inner])) &&
                         text[inner] != c;
      // Only the nearest later mark is tried as the partner; if it fails the tests below, the
      // opening mark stays.
      const std::size_t close = opens ? text.find(mark, inner) : std::string_view::npos;
      const bool closes = close != std::string_view::npos &&
                          !std::isspace(static_cast<unsigned char>(text[close - 1])) &&
                          text.substr(inner, close - inner).find('\n') == std::string_view::npos &&
                          (close + width >= text.size() || text[close + width] != c);
      // A single "_" inside a word (snake_case) is no emphasis.
      const bool inside_word = width == 1 && c == '_' && i > 0 &&
                               std::isalnum(static_cast<unsigned char>(text[i - 1]));
      // Double marks go whatever `single` says; single ones need it.
      if (closes && (width == 2 || single) && !inside_word) {
        // The inside is copied without a further scan, so marks nested in it stay: "**a _b_ c**"
        // gives "a _b_ c".
        plain.append(text.substr(inner, close - inner));
        changed = true;
        i = close + width;
        continue;
      }
      // Copied at full width, so the second half of an unmatched "**" is not looked at again as a
      // single mark.
      plain.append(mark);
      i += width;
      continue;
    }
    plain.push_back(c);
    ++i;
  }
  return plain;
}

std::string WithoutMedia(std::string_view text, int& dropped) {
  static constexpr std::array<std::string_view, 4> kMediaTags{"IMG", "AUDIO", "VIDEO", "OBJECT"};
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A mark without its "]" is kept as text and not counted.
    if (text.substr(i).starts_with("[sound:")) {
      const std::size_t end = text.find(']', i);
      if (end != std::string_view::npos) {
        ++dropped;
        i = end;
        continue;
      }
    }
    if (text[i] == '<') {
      const std::size_t end = text.find('>', i);
      bool media = false;
      for (const std::string_view tag : kMediaTags) {
        // Takes one character more than the tag's name to see that the name ends there:
        // "<objects>" gives "OBJECTS", whose last letter rules it out. A closing tag such as
        // "</video>" starts with "/" and does not match, so a pair counts once and its closing tag
        // stays in the result.
        const std::string head = AsciiCapitals(text.substr(i + 1, tag.size() + 1));
        media = media || (head.starts_with(tag) && (head.size() == tag.size() || !std::isalnum(
                                                        static_cast<unsigned char>(head[tag.size()]))));
      }
      if (media && end != std::string_view::npos) {
        ++dropped;
        i = end;
        continue;
      }
    }
    kept.push_back(text[i]);
  }
  return kept;
}

}  // namespace kv
