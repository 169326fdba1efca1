// The encodings a question bank of another tool comes in: UTF-8 (with or
// without a byte order mark), code page 437 (this system's own) and
// Windows-1252 (what spreadsheets save as "CSV" on many machines). The
// readers turn every one of them into UTF-8, which becomes code page 437
// in one place, when the question files are written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv {

enum class BankEncoding { Utf8, Cp437, Windows1252 };

// The encoding a name gives ("utf-8", "cp437", "437", "windows-1252",
// "cp1252", "1252", in any letter case), or none.
std::optional<BankEncoding> EncodingNamed(std::string_view name);

// Of code page 437 and Windows-1252, the one whose reading of `bytes` (a
// text that is not UTF-8) gives the letters and marks a teacher writes:
// words with accented letters, quotes and dashes rather than box drawing,
// Greek letters or capitals in the middle of a small word. Code page 437
// when the two read as well.
BankEncoding GuessLegacyEncoding(std::string_view bytes);

// The UTF-8 form of one byte of Windows-1252; the five bytes it leaves
// undefined stand for the control codes of the same number.
std::string_view Windows1252ToUtf8(unsigned char byte);

}  // namespace kv
