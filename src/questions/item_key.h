// An item's key: a short hash of its stem and right answer, read the way
// the judging reads replies (letter case and blanks aside), so that the
// same item in two files, or read again after an import, has the same
// key, and an edit of the stem or the answer gives a new one.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct QuestionItem;

// Twelve lower-case hexadecimal digits.
inline constexpr std::size_t kItemKeyLength = 12;

// The text the key is made from: capitals (code page 437 letters
// included), blanks at both ends dropped and every run of blanks inside
// read as one.
std::string NormalisedItemText(std::string_view text);

// The key of a stem and a right answer (code page 437 texts).
std::string ItemKey(std::string_view stem, std::string_view right_answer);
// The key of an item: its stem and its first right answer.
std::string ItemKey(const QuestionItem& item);

}  // namespace kv
