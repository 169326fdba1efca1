/*
 * Converts between answer log entries and their tab-separated text lines, in both directions.
 * Writing escapes each text field, so that a tab or line end within it cannot be taken for a
 * separator; reading therefore splits the line first and unescapes the pieces afterwards. A second
 * form of line, begun by a keyword, records that one key replaced another. Two further helpers
 * bring text to UTF-8.
 */
#include "questions/answer_log_line.h"

#include <charconv>
#include <optional>

#include "basics/cp437.h"

namespace kv {
namespace {

constexpr std::string_view kHeading =
    "time\tname\tsite\tfile\tkey\titem\tmode\tstyle\tlevel\tverdict\tcredit\tseconds\tchosen\tjudgment";
constexpr std::string_view kKeyWord = "KEY ";

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// The whole text must be the number: "12x" stops early, and a value too large for int gives an
// error, so both yield none. A leading minus is accepted.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string_view AnswerLogHeading() { return kHeading; }

std::string EscapeLogText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        // Other control bytes become two hex digits, high half first: 0x1B is written as "\x1b".
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 sequences whole.
        if (byte < 0x20 || byte == 0x7F) {
          constexpr char kDigits[] = "0123456789abcdef";
          out += "\\x";
          out.push_back(kDigits[byte >> 4]);
          out.push_back(kDigits[byte & 0xF]);
        } else {
          out.push_back(ch);
        }
    }
  }
  return out;
}

std::string UnescapeLogText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and stands for itself.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out.push_back(text[i]);
      continue;
    }
    const char next = text[++i];
    if (next == 't') {
      out.push_back('\t');
    } else if (next == 'n') {
      out.push_back('\n');
    } else if (next == 'r') {
      // Both hex digits must be there; otherwise the last branch drops the backslash and keeps the
      // "x", so "\x4" reads as "x4".
      out.push_back('\r');
    } else if (next == 'x' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
      i += 2;
    } else {
      out.push_back(next);  // "\\" and anything unknown: the character itself
    }
  }
  return out;
}

std::string AnswerLogLine(const AnswerLogEntry& e) {
  std::string line;
  line.reserve(128 + e.chosen.size());
  bool first = true;
  auto add = [&line, &first](std::string_view text) {
    if (!first) line.push_back('\t');
    first = false;
    line += EscapeLogText(text);
  };
  // The order of these calls is the file format: it must match the heading and the indexes in
  // ReadAnswerLogLine.
  add(e.time);
  add(e.name);
  add(e.site);
  add(e.file);
  add(e.key);
  add(std::to_string(e.item));
  add(e.mode);
  add(e.style);
  add(e.level);
  add(e.verdict);
  add(e.credit);
  add(std::to_string(e.seconds));
  add(e.chosen);
  add(e.judgment);
  return line;
}

// Blanks are not escaped and the reader splits at the first one, so old_key must hold none, while
// new_key may.
std::string KeyChangeLine(std::string_view old_key, std::string_view new_key) {
  std::string line(kKeyWord);
  line += EscapeLogText(old_key);
  line.push_back(' ');
  line += EscapeLogText(new_key);
  return line;
}

bool SplitLogFields(std::string_view line, LogFields& fields) {
  std::size_t count = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    // One more piece than there is room for: refused before it could be stored past the end. On a
    // false return, fields may be partly filled.
    if (count == fields.size()) return false;
    fields[count++] = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return count == fields.size();
}

AnswerLogRead ReadAnswerLogLine(std::string_view line) {
  AnswerLogRead read;
  // Splitting a file at LF leaves the CR of a CR LF line end here. A CR within a field is written
  // as "\r", so this one is no data.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.starts_with(kKeyWord)) {
    const std::string_view rest = line.substr(kKeyWord.size());
    const std::size_t blank = rest.find(' ');
    // Both keys must be non-empty: "KEY a" and "KEY a " leave the kind at its default.
    if (blank == std::string_view::npos || blank == 0 || blank + 1 == rest.size()) return read;
    read.kind = AnswerLogRead::Kind::KeyChange;
    read.old_key = UnescapeLogText(rest.substr(0, blank));
    read.new_key = UnescapeLogText(rest.substr(blank + 1));
    return read;
  }
  LogFields f;
  // The split also fills f, so the fields may be used only past this test.
  if (line == kHeading || !SplitLogFields(line, f)) return read;
  const std::optional<int> item = WholeNumber(f[5]);
  const std::optional<int> seconds = WholeNumber(f[11]);
  // Both numbers are checked before the entry is touched, so a rejected line leaves it at its
  // defaults.
  if (!item || !seconds) return read;
  AnswerLogEntry& e = read.entry;
  e.time = UnescapeLogText(f[0]);
  e.name = UnescapeLogText(f[1]);
  e.site = UnescapeLogText(f[2]);
  e.file = UnescapeLogText(f[3]);
  e.key = UnescapeLogText(f[4]);
  e.item = *item;
  e.mode = UnescapeLogText(f[6]);
  e.style = UnescapeLogText(f[7]);
  e.level = UnescapeLogText(f[8]);
  e.verdict = UnescapeLogText(f[9]);
  e.credit = UnescapeLogText(f[10]);
  e.seconds = *seconds;
  e.chosen = UnescapeLogText(f[12]);
  e.judgment = UnescapeLogText(f[13]);
  read.kind = AnswerLogRead::Kind::Answer;
  return read;
}

// Bytes below 0x80 are copied as they are, control bytes included; only the upper half is
// converted, so 0x82 becomes the UTF-8 form of é.
std::string LogTextFromCp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      out.push_back(ch);
    } else {
      out += Cp437ToUtf8(byte);
    }
  }
  return out;
}

// Text already in UTF-8 must not be converted again, or each byte of a character would turn into
// one of its own. Plain ASCII comes out the same either way.
std::string LogTextFromIdentity(std::string_view text) {
  return IsUtf8WithHighBytes(text) ? std::string(text) : LogTextFromCp437(text);
}

}  // namespace kv
