// Reads a question bank in GIFT, the plain text format of quiz tools: one
// question a paragraph, its answers in braces. Multiple choice, true/false
// and short answers become items; a missing-word question gets "_____"
// where its answers stood; titles, comments, feedback and weights go.
// Kinds that the review program cannot ask are skipped with their lines.
#pragma once

#include <string_view>

#include "exchange/read_bank.h"

namespace kv {

// The comment in front of a question whose answers must keep their order:
// "// fixed order: **" and the character that names the right answer.
inline constexpr std::string_view kFixedOrderComment = "// fixed order: **";
// The comment in front of a question whose numbers are drawn anew.
inline constexpr std::string_view kComputedComment =
    "// computed: the numbers are drawn anew each time it is asked";

// `bytes` are the file as it stands (UTF-8 or code page 437).
ReadBank ReadGift(std::string_view bytes);

// The same over a text that DecodeBankText gave, each item handed to
// `sink` as it is read (ReadBank::items stays empty); questions are read
// one paragraph at a time.
ReadBank ReadGiftText(std::string_view text, const ItemSink& sink);

}  // namespace kv
