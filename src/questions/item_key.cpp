#include "questions/item_key.h"

#include <cstdint>

#include "basics/capitals.h"
#include "basics/text_trim.h"
#include "questions/question_file.h"

namespace kv {

std::string NormalisedItemText(std::string_view text) {
  const std::string capitals = Capitals(TrimBlanks(text));
  std::string normalised;
  normalised.reserve(capitals.size());
  for (const char ch : capitals) {
    if (ch == ' ' && !normalised.empty() && normalised.back() == ' ') continue;
    normalised.push_back(ch);
  }
  return normalised;
}

std::string ItemKey(std::string_view stem, std::string_view right_answer) {
  // 64-bit FNV-1a over the two normalised texts with a separator no text
  // holds, so that moving words from the stem to the answer changes it.
  std::uint64_t hash = 14695981039346656037ULL;
  auto add = [&hash](std::string_view text) {
    for (const char ch : text) {
      hash ^= static_cast<unsigned char>(ch);
      hash *= 1099511628211ULL;
    }
  };
  add(NormalisedItemText(stem));
  add(std::string_view("\0", 1));
  add(NormalisedItemText(right_answer));
  constexpr char kDigits[] = "0123456789abcdef";
  std::string key(kItemKeyLength, '0');
  // The top 48 bits, which the multiplications mix from every byte.
  for (std::size_t i = 0; i < kItemKeyLength; ++i) {
    key[i] = kDigits[(hash >> (60 - 4 * i)) & 0xF];
  }
  return key;
}

std::string ItemKey(const QuestionItem& item) { return ItemKey(item.stem, item.right1); }

}  // namespace kv
