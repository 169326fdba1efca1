// Reads a flash-card program's deck package (.apkg, or .colpkg for a whole
// collection): a zip that holds the collection as an SQLite database, in
// its legacy form (collection.anki2), its later form (collection.anki21)
// or its newest form (collection.anki21b, compressed with zstd). Notes of
// the basic kinds become short-answer items (the front as the question,
// the back as the right answer, a second back field as the second right
// answer); a cloze note gives one missing-word item for each cloze number.
// Fields become plain text (HTML made plain, pictures and sounds dropped
// and counted); each deck's items go together under its name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/read_bank.h"

namespace kv {

struct DeckItems {
  std::string title;  // the deck's name, its last part after "::"
  std::vector<QuestionItem> items;  // texts in UTF-8
};

struct PackageBank {
  std::vector<DeckItems> decks;  // in the order of their names, decks without items left out
  // What was skipped (SkippedQuestion::line is the note's number, from 1,
  // in the order of the collection), dropped, or the problem that refuses
  // the package (its line 1).
  ReadBank bank;
};

// `bytes` are the package file as it stands.
PackageBank ReadPackage(std::string_view bytes);
// The same for the package file at `path`, read from the disk as needed.
// Either way the collection is unpacked a piece at a time into a file in
// a private temporary folder (in TMPDIR, else /tmp) and read from there,
// so that memory holds the items, not the collection; the folder goes
// when the reading ends.
PackageBank ReadPackageFile(const std::string& path);

// Whether a name is a package's (.apkg or .colpkg, any letter case).
bool IsPackageName(std::string_view name);

}  // namespace kv
