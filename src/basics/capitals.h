// Letter case as the system compares replies: a to z and the small letters
// of code page 437 whose capitals the table holds (ä Ä, é É, ñ Ñ, ...).
#pragma once

#include <string>
#include <string_view>

namespace kv {

// The text with every small letter that has a capital turned into it.
std::string Capitals(std::string_view text);

// Letter case as replies are judged against answers: the text (held in
// code page 437) with full Unicode case folding, as UTF-8. Two texts fold
// alike exactly when they differ only in letter case, "STRASSE" and
// "straße" too; a text keeps its character count only where no letter
// folds to two ("ß" folds to "ss"), so lengths are taken of the texts.
std::string CaseFolded(std::string_view text);

// File names in capitals: only a to z change, since the file layer finds a
// name in any case of those letters alone and every other byte must stay
// as the disk holds it.
std::string AsciiCapitals(std::string_view text);

}  // namespace kv
