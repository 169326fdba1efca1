/*
 * Turns the bytes of a file into UTF-8 text, and folds a text into one line. DecodeBankText first
 * strips the marks at both ends, then refuses control codes and blank files, and only then settles
 * the encoding; when it reports a problem, `text` is empty. OneLine stands apart from that and
 * works in a single pass.
 */
#include "exchange/read_bank.h"

#include <cstdint>

#include "basics/cp437.h"

namespace kv {

namespace {

// The line (from 1) of the first byte that is no part of a UTF-8 character.
int FirstNonUtf8Line(std::string_view bytes) {
  int line = 1;
  std::size_t start = 0;
  // Runs one step past the last byte so that a final line without a line end is checked too.
  // Cutting at line ends splits no character, since the bytes of a multi-byte UTF-8 character are
  // all 128 or more.
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\n') {
      const std::string_view one = bytes.substr(start, i - start);
      bool ascii = true;
      for (const char c : one) ascii = ascii && static_cast<unsigned char>(c) < 128;
      if (!ascii && !IsUtf8WithHighBytes(one)) return line;
      ++line;
      start = i + 1;
    }
  }
  return 1;
}

}  // namespace

DecodedText DecodeBankText(std::string_view bytes, std::optional<BankEncoding> encoding) {
  // The copy is a temporary, so this calls the overload below and not itself.
  return DecodeBankText(std::string(bytes), encoding);
}

DecodedText DecodeBankText(std::string&& all, std::optional<BankEncoding> encoding) {
  DecodedText decoded;
  std::string_view bytes(all);
  // A byte order mark says UTF-8, whatever was guessed.
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
    // An encoding named by the caller stands; the mark only fills the gap, and bad bytes then give
    // a problem instead of a guess.
    if (!encoding) encoding = BankEncoding::Utf8;
  }
  // Old text files end with the end-of-file mark Ctrl-Z.
  if (bytes.ends_with('\x1a')) bytes.remove_suffix(1);
  int line = 1;
  bool high = false;
  bool blank = true;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\n') ++line;
    if (byte >= 128) high = true;
    if (byte != ' ' && byte != '\t' && byte != '\r' && byte != '\n' && byte != '\f') blank = false;
    if ((byte < 32 && byte != '\t' && byte != '\r' && byte != '\n' && byte != '\f') || byte == 127) {
      decoded.problem = ReadProblem{line, "not a text file (a control code or zero byte on this line)"};
      return decoded;
    }
  }
  if (blank) {
    decoded.problem = ReadProblem{1, "the file is empty"};
    return decoded;
  }
  const bool utf8 = !high || IsUtf8WithHighBytes(bytes);
  if (encoding == BankEncoding::Utf8 && !utf8) {
    decoded.problem = ReadProblem{FirstNonUtf8Line(bytes), "not UTF-8 text (a byte on this line is no UTF-8 character)"};
    return decoded;
  }
  decoded.encoding = encoding.value_or(utf8 ? BankEncoding::Utf8 : GuessLegacyEncoding(bytes));
  if (decoded.encoding == BankEncoding::Utf8) {
    // `bytes` points into `all`, so the offset is taken before the buffer changes. With a byte
    // order mark, "ab" and Ctrl-Z, `from` is 3: the buffer is cut to 5 bytes, then loses its first
    // 3.
    const std::size_t from = static_cast<std::size_t>(bytes.data() - all.data());
    all.resize(from + bytes.size());
    all.erase(0, from);
    decoded.text = std::move(all);
    return decoded;
  }
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 128) {
      decoded.text.push_back(c);
    } else {
      decoded.text += decoded.encoding == BankEncoding::Windows1252 ? Windows1252ToUtf8(byte) : Cp437ToUtf8(byte);
    }
  }
  return decoded;
}

std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  bool pending_blank = false;
  bool line_end = false;
  for (const char c : text) {
    if (c == '\n' || c == '\r') {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      line_end = true;
      // The blank is held back until another character follows, so line ends at the start or end
      // leave none: "a \n\n  b" becomes "a b". Runs of blanks away from line ends keep their
      // length.
      pending_blank = true;
      continue;
    }
    if (line_end && (c == ' ' || c == '\t')) continue;
    if (pending_blank && !line.empty()) line.push_back(' ');
    pending_blank = false;
    line_end = false;
    line.push_back(c == '\t' || c == '\f' ? ' ' : c);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  std::size_t start = 0;
  while (start < line.size() && line[start] == ' ') ++start;
  return line.substr(start);
}

}  // namespace kv
