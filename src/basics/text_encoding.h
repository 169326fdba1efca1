// The encodings a text file of the system comes in: code page 437 (the
// older tools' files and every file with fixed columns) or UTF-8, with or
// without a byte order mark. Text inside is UTF-8; a file is decoded into
// it when read and encoded back the same way when written, so that what
// nobody changed comes back byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

enum class TextEncoding { Cp437, Utf8, Utf8WithBom };

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The encoding of a file's lines: UTF-8 with its byte order mark when the
// first line starts with one; UTF-8 when every line is well-formed UTF-8
// and one holds a byte above 127 (code page 437 text hardly ever forms
// valid UTF-8 sequences); code page 437 otherwise, plain ASCII included.
TextEncoding DetectEncoding(const std::vector<std::string>& lines);
TextEncoding DetectEncoding(std::string_view text);

// The UTF-8 text of one line in `encoding` (a leading byte order mark is
// left to the caller). A code page 437 byte above ASCII becomes its glyph's
// code point; ASCII, control codes included, stays as it is.
std::string DecodeLine(std::string_view bytes, TextEncoding encoding);
// The bytes of a UTF-8 line in `encoding`. For code page 437, a character
// without a form there takes the nearest letter the table has, else "?":
// callers that must not lose text ask HasCp437Form first.
std::string EncodeLine(std::string_view text, TextEncoding encoding);

// The bytes of a UTF-8 text (lines ended by CR LF) for a file in
// `encoding`, the byte order mark first when `whole_file` and the encoding
// has one. A file's text decoded by DecodeLine comes back byte for byte.
std::string EncodeFileText(std::string_view text, TextEncoding encoding, bool whole_file);

// The bytes of a text held in code page 437 (lines ended by CR LF), for a
// file in `encoding`: as they are for code page 437; for UTF-8 every byte
// above ASCII as its glyph's UTF-8 form (ASCII, control codes included,
// as it is), and the byte order mark first when `whole_file` and the
// encoding has one. A file read as UTF-8 into code page 437 comes back as
// it was wherever its characters have a form there.
std::string EncodeHeldText(std::string_view text, TextEncoding encoding, bool whole_file);

// True when every character of a UTF-8 text has a code page 437 form, so
// the text can be written there without loss.
bool HasCp437Form(std::string_view text);

// What a learner is told where a name or label is typed that files of
// fixed columns, kept in code page 437, cannot hold (HasCp437Form false);
// the text is asked again, never stored with "?" in it.
inline constexpr std::string_view kNoCp437FormRefusal =
    "The records cannot hold these letters: please type it again.";

// The encoding that `added` text (UTF-8) is appended to a file of
// `file_bytes` in, so that the file stays one encoding and nothing is
// lost: the file's own, or UTF-8 for a code page 437 file of ASCII only
// (its bytes read alike in both); none when a code page 437 file with
// letters above ASCII is given text it cannot hold (only rewriting the
// whole file as UTF-8 keeps both).
std::optional<TextEncoding> EncodingToAppend(std::string_view file_bytes, std::string_view added);

// The encoding that holds `text` without loss: `encoding` itself, except
// that text with a character code page 437 lacks takes UTF-8 instead.
TextEncoding EncodingToHold(TextEncoding encoding, std::string_view text);

// The encoding of a new file holding `lines`: code page 437 when every
// character has a form there, so the older tools read it; UTF-8 otherwise,
// so that nothing is lost.
TextEncoding EncodingForNewFile(const std::vector<std::string>& lines);

}  // namespace kv
