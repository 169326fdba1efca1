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

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/read_bank.h"

namespace kv {

struct DeckCount {
  std::string title;  // the deck's name, its last part after "::"
  std::size_t items = 0;
};

// Hands on one item with the number of its deck in DeckPackage::decks().
using DeckItemSink = std::function<void(std::size_t deck, QuestionItem&& item)>;

// A package file, read twice so that its items are never held together:
// opening it unpacks the collection a piece at a time into a file in a
// private temporary folder (in TMPDIR, else /tmp) and reads every note
// once to count each deck's items and what is left out; EachItem then
// reads the notes again deck by deck and hands each item on as it is
// made. The folder goes with the package.
class DeckPackage {
 public:
  explicit DeckPackage(const std::string& path);
  // The same for a package's bytes, which must outlive it.
  struct Bytes {
    std::string_view bytes;
  };
  explicit DeckPackage(Bytes package);
  ~DeckPackage();
  DeckPackage(const DeckPackage&) = delete;
  DeckPackage& operator=(const DeckPackage&) = delete;

  // The decks in the order of their names, decks without items left out.
  const std::vector<DeckCount>& decks() const { return decks_; }
  // What was skipped (SkippedQuestion::line is the note's number, from 1,
  // in the order of the collection), dropped, or the problem that refuses
  // the package (its line 1).
  const ReadBank& bank() const { return bank_; }

  // Every item (texts in UTF-8), deck after deck, a deck's in the order of
  // its notes in the collection; the problem when the collection cannot be
  // read again. What `sink` throws goes through.
  std::optional<ReadProblem> EachItem(const DeckItemSink& sink);

 private:
  struct Reading;
  template <typename Open>
  void Read(Open open);

  std::unique_ptr<Reading> reading_;
  std::vector<DeckCount> decks_;
  ReadBank bank_;
};

// A package's decks with all their items (texts in UTF-8), for a reading
// that wants them together.
struct DeckItems {
  std::string title;
  std::vector<QuestionItem> items;
};
struct PackageBank {
  std::vector<DeckItems> decks;  // as DeckPackage::decks()
  ReadBank bank;                 // as DeckPackage::bank(), or the problem
};
PackageBank ReadPackage(std::string_view bytes);

// Whether a name is a package's (.apkg or .colpkg, any letter case).
bool IsPackageName(std::string_view name);

}  // namespace kv
