// The notes of a flash-card collection as question items: a note of a
// basic kind (front, back, and maybe a second back) gives one short-answer
// item; a cloze note ("{{c1::Paris}} is in {{c2::France}}") gives one
// missing-word item for each cloze number. Fields are HTML: they become
// plain text on one line, their pictures and sounds dropped and counted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/read_bank.h"

namespace kv {

// One field as plain text on one line; counts what went in `bank`.
std::string NoteFieldText(std::string_view field, ReadBank& bank);

// The items of a note of a basic kind, or "" and `kind` set to why it
// gives none. `fields` are as the collection holds them.
std::vector<QuestionItem> BasicNoteItems(const std::vector<std::string_view>& fields, ReadBank& bank,
                                         std::string& kind);

// The items of a cloze note from its text field, in the order of their
// cloze numbers; none (and `kind` set) when the text holds no cloze.
std::vector<QuestionItem> ClozeNoteItems(std::string_view text, ReadBank& bank, std::string& kind);

// Whether a text holds a "**", which marks a computed question in a
// question file and so is never written from another tool's text.
bool HoldsStars(const QuestionItem& item);

}  // namespace kv
