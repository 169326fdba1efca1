// Plain-text pieces of the terminal back end, apart from ncurses: the
// cursor-style escapes and which terminals take them, capability strings
// without their delays, and the word wrap of the notice that asks for a
// larger terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The cursor-style escapes: a block, an underline, the terminal's own.
inline constexpr std::string_view kBlockCursor = "\x1b[2 q";
inline constexpr std::string_view kUnderlineCursor = "\x1b[4 q";
inline constexpr std::string_view kDefaultCursor = "\x1b[0 q";

// Cursor shapes are changed only where the terminal understands the
// cursor-style escape; the console and old or dumb terminals do not.
bool TerminalTakesCursorStyle(const char* term);

// Splits a notice into lines of at most `width` characters at blanks.
std::vector<std::string> WrapWords(std::string_view text, std::size_t width);

// A capability string without its delays ("$<5>"), to be sent as it stands.
std::string WithoutPadding(const char* text);

}  // namespace kv
