// Deck packages of a flash-card program, built by the tests in each form
// the program writes, imported into question files: one item a basic or
// reversed note, one a cloze number, one file group a deck.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basics/file_layer.h"
#include "exchange/bank_import.h"
#include "exchange/deck_package.h"
#include "exchange/item_printing.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

using testing::Item;
using testing::TempFolder;

// Six notes that give six items: one each from notes 1, 2, 4 and 6, two from the cloze, and none
// from note 5, whose question is only a picture. Tests compare exact counts from this, so a change
// here must be carried into their summaries.
testing::Collection Biology() {
  testing::Collection collection;
  collection.types = {{1, "Basic"}, {2, "Basic (and reversed card)"}, {3, "Cloze", true}, {4, "Two answers", false, 3}};
  // A file's title is the part of the deck name after the last "::", so Biology::Cells gives
  // "Cells". No note lies in Default, and it gets no file.
  collection.decks = {{1, "Default"}, {10, "Biology::Cells"}, {20, "Geography"}};
  // The first number of a note picks its type and the one after the texts its deck. The markup
  // feeds the summary's counts: chad.png, chad.mp3 and only.png are the 3 dropped pictures and
  // sounds, the last counted though its note is skipped, and notes 1 and 2 are the 2 HTML texts
  // made plain.
  collection.notes = {
      {1, {"What is a <b>cell</b>?", "The unit of life"}, 10},
      {2, {"Mitochondria", "Power&nbsp;house<br>of the cell"}, 10, 2},
      {3, {"{{c1::Paris}} is the capital of {{c2::France::a country}}.", "Back extra"}, 20},
      {1, {"Flag of Chad? <img src=\"chad.png\">", "Blue, gold, red [sound:chad.mp3]"}, 20},
      {1, {"<img src=\"only.png\">", "A picture alone"}, 20},
      {4, {"Largest ocean?", "Pacific", "the Pacific Ocean"}, 20},
  };
  return collection;
}

class PackageImport : public ::testing::Test {
 protected:
  ExchangeOutcome Import(const std::string& source) {
    ImportRequest request;
    request.source = source;
    request.date = "01-01-2027";
    return ImportBank(request, *files_);
  }

  // Declared before the file layer, so the folder is already the current one when the layer is
  // made, and it outlives the layer when the test ends.
  TempFolder folder_{TempFolder::Current::Enter};
  std::unique_ptr<FileLayer> files_ = MakeDiskFileLayer();
};

TEST_F(PackageImport, EachFormGivesTheSameItemsDeckByDeck) {
  // What a newer program writes beside its newest form, for older ones.
  testing::Collection update;
  // A stand-alone note in place of the real ones. An importer that took collection.anki2 although
  // a newer member lies beside it would give this one question and fail on the summary.
  update.types = {{1, "Basic"}};
  update.decks = {{1, "Default"}};
  update.notes = {{1, {"Please update to the latest version", "of the program"}, 1}};
  struct Case {
    const char* what;
    std::string name;
    std::vector<std::pair<std::string, std::string>> members;
  };
  // All four packages hold the same notes, so one set of expectations serves them. The two middle
  // ones show that a newer member wins over collection.anki2, and the last that .colpkg is read
  // like .apkg.
  const Case cases[] = {
      {"legacy collection.anki2", "bio.apkg", {{"collection.anki2", testing::LegacyCollection(Biology())}, {"media", "{}"}}},
      {"collection.anki21 beside a collection.anki2", "bio.apkg",
       {{"collection.anki2", testing::LegacyCollection(update)},
        {"collection.anki21", testing::LegacyCollection(Biology())}}},
      {"zstd-compressed collection.anki21b", "bio.apkg",
       {{"collection.anki2", testing::LegacyCollection(update)},
        {"collection.anki21b", testing::NewestCollection(Biology())}}},
      {"a whole collection's package", "bio.colpkg", {{"collection.anki21", testing::LegacyCollection(Biology())}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::WriteZip(c.name, c.members);
    const ExchangeOutcome outcome = Import(c.name);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    // The count in the first line is of items written, not of notes: 2 for Cells and 4 for
    // Geography. "note 5" is the place of the skipped note in the collection, counted from 1.
    EXPECT_EQ(outcome.summary,
              c.name + ": 6 questions imported into 2 files\n"
              "  BIO1.QST: 2 questions\n"
              "  BIO2.QST: 4 questions\n"
              "Skipped 1 question of a kind the review program cannot ask:\n"
              "  no question text: 1 (note 5)\n"
              "Dropped: 3 pictures and sounds\n"
              "Changed: 2 HTML texts made plain\n");
    const EditorReadResult cells = ReadQuestionFile("BIO1.QST", *files_);
    EXPECT_EQ(cells.heading.title, "Cells");
    // Tags vanish, while &nbsp; and <br> each become a blank, so the words on either side stay
    // apart. The reversed note gives one item, asked from its first field to its second.
    EXPECT_EQ(cells.items, (std::vector<QuestionItem>{Item("What is a cell?", "The unit of life"),
                                                      Item("Mitochondria", "Power house of the cell")}));
    const EditorReadResult places = ReadQuestionFile("BIO2.QST", *files_);
    EXPECT_EQ(places.heading.title, "Geography");
    // Each cloze number becomes an item with its own gap blanked and the other shown as plain
    // text. The hint "a country" and the note's second field appear in neither. The blank left
    // before a dropped picture or sound goes too, and the third field of the last note becomes the
    // second right answer.
    EXPECT_EQ(places.items, (std::vector<QuestionItem>{Item("_____ is the capital of France.", "Paris"),
                                                       Item("Paris is the capital of _____.", "France"),
                                                       Item("Flag of Chad?", "Blue, gold, red"),
                                                       Item("Largest ocean?", "Pacific", "the Pacific Ocean")}));
    // The cases share one folder and the same output names, so the files must go before the next
    // round, or its results could be mixed up with these.
    std::filesystem::remove("BIO1.QST");
    std::filesystem::remove("BIO2.QST");
  }
}

TEST_F(PackageImport, PackagesThatCannotBeReadAreRefusedNamingTheirForm) {
  testing::WriteZip("good.apkg", {{"collection.anki2", testing::LegacyCollection(Biology())}});
  std::string why;
  // The raw bytes of a valid package, of which one case keeps the first half. A zip has its
  // directory at the end, so the cut loses it although the start still looks right.
  const std::string good = *ReadBytes("good.apkg", why);
  // A valid database with neither of the tables looked for. It gets past opening and must be
  // refused for what it holds.
  testing::Database other;
  other.Run("CREATE TABLE media (name text)");
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> members;  // none: `bytes`
    std::string bytes;
    // Only a beginning, because some messages go on with the detail of the failure, as after "a
    // damaged zip (".
    std::string error;  // how the message begins
  };
  const Case cases[] = {
      {"damaged.apkg", {}, "PK\x03\x04 and then no zip at all", "damaged.apkg: not a deck package: a damaged zip ("},
      {"cut.apkg", {}, good.substr(0, good.size() / 2), "cut.apkg: not a deck package: a damaged zip ("},
      {"media.apkg", {{"media", "{}"}, {"0", "a picture"}}, "",
       "media.apkg: not a deck package: a zip without a collection (collection.anki2, collection.anki21 or "
       "collection.anki21b)"},
      {"text.apkg", {{"collection.anki2", "these are no notes"}}, "", "text.apkg: collection.anki2 cannot be read: "},
      {"packed.apkg", {{"collection.anki21b", "not zstd"}}, "",
       "packed.apkg: collection.anki21b is not compressed with zstd"},
      {"empty.apkg", {{"collection.anki21", other.Bytes()}}, "",
       "empty.apkg: collection.anki21 holds no note types (no table col or notetypes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without members the bytes are written as they stand. This is how a file gets in that the zip
    // writer would not produce.
    if (c.members.empty()) {
      folder_.WriteBytes(c.name, c.bytes);
    } else {
      testing::WriteZip(c.name, c.members);
    }
    const ExchangeOutcome outcome = Import(c.name);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error.substr(0, c.error.size()), c.error) << outcome.error;
    // The error stays on one line, even where it carries a detail from the reading of the zip or
    // the database.
    EXPECT_EQ(outcome.error.find('\n'), std::string::npos);
    EXPECT_FALSE(folder_.Exists(std::string(c.name).substr(0, std::string(c.name).find('.')) + ".QST"));
  }
}

// TMPDIR set to a folder of the test's own while it lives.
class TemporaryFolderNamed {
 public:
  explicit TemporaryFolderNamed(const std::string& path) {
    // The value is copied before it is replaced, because the pointer from getenv may no longer
    // hold once the variable is set anew.
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    ::setenv("TMPDIR", path.c_str(), 1);
  }
  ~TemporaryFolderNamed() {
    // A variable that was not set is removed again rather than left empty, so later tests in the
    // same process find the environment as it was.
    if (old_) {
      ::setenv("TMPDIR", old_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  // A copy would put the old value back when it dies, while the first object still counts on its
  // own folder.
  TemporaryFolderNamed(const TemporaryFolderNamed&) = delete;
  TemporaryFolderNamed& operator=(const TemporaryFolderNamed&) = delete;

 private:
  // Empty when TMPDIR was not set at all, which differs from its being set to an empty text.
  std::optional<std::string> old_;
};

TEST_F(PackageImport, TheCollectionIsReadFromATemporaryFileThatAlwaysGoes) {
  std::filesystem::create_directory("tmp");
  // Set once for all the cases. The folder must exist by now, since the import does not get by
  // without it, as the next test shows.
  const TemporaryFolderNamed tmpdir(folder_.File("tmp"));
  // A database kept in write-ahead mode, as the program leaves one open.
  std::string wal = testing::LegacyCollection(Biology());
  // Bytes 18 and 19 of a SQLite header are the write and read versions, and 2 in both marks
  // write-ahead mode. Opening such a database may create side files next to it, which must be gone
  // afterwards as well.
  wal[18] = 2;
  wal[19] = 2;
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> members;
    bool ok;
  };
  // Three packages that import and three that fail at different points: text.apkg when the
  // database is read, packed.apkg at the start of decompression, and short.apkg in compressed data
  // that breaks off after 200 bytes.
  const Case cases[] = {
      {"legacy.apkg", {{"collection.anki2", testing::LegacyCollection(Biology())}}, true},
      {"newest.apkg", {{"collection.anki21b", testing::NewestCollection(Biology())}}, true},
      {"wal.apkg", {{"collection.anki21", wal}}, true},
      {"text.apkg", {{"collection.anki2", "these are no notes"}}, false},
      {"packed.apkg", {{"collection.anki21b", "not zstd"}}, false},
      {"short.apkg", {{"collection.anki21b", testing::NewestCollection(Biology()).substr(0, 200)}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::WriteZip(c.name, c.members);
    const ExchangeOutcome outcome = Import(c.name);
    EXPECT_EQ(outcome.ok, c.ok) << outcome.error;
    if (c.ok) {
      EXPECT_EQ(outcome.summary.substr(0, outcome.summary.find('\n')),
                std::string(c.name) + ": 6 questions imported into 2 files");
    }
    // Checked after failures as well as successes, and for the whole folder rather than one name,
    // so side files of the database would be noticed too.
    EXPECT_TRUE(std::filesystem::is_empty("tmp"));
    // Removes what the good cases write. For names that are not there remove just returns false,
    // so the list needn't match the case at hand.
    for (const char* name : {"LEGACY", "NEWEST", "WAL"}) {
      std::filesystem::remove(std::string(name) + "1.QST");
      std::filesystem::remove(std::string(name) + "2.QST");
    }
  }
}

TEST_F(PackageImport, WithoutATemporaryFolderThePackageIsRefusedSayingWhy) {
  // The folder is named but never created, so the import finds no place to unpack to. The reason
  // in brackets is the system's own text for a missing path.
  const TemporaryFolderNamed tmpdir(folder_.File("missing"));
  testing::WriteZip("bio.apkg", {{"collection.anki2", testing::LegacyCollection(Biology())}});
  const ExchangeOutcome outcome = Import("bio.apkg");
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error,
            "bio.apkg: the collection cannot be unpacked: no temporary folder (No such file or directory)");
  EXPECT_FALSE(folder_.Exists("BIO1.QST"));
}

TEST_F(PackageImport, EachDeckTakesTheEncodingItsOwnTextNeeds) {
  testing::Collection collection;
  collection.types = {{1, "Basic"}};
  // The ids run against the order of the titles, so files written in id order would be swapped and
  // fail below.
  collection.decks = {{10, "Languages::Ελληνικά"}, {20, "Languages::Français"}};
  collection.notes = {{1, {"Νερό", "water"}, 10}, {1, {"L'eau", "water"}, 20}, {1, {"Caf\xC3\xA9", "coffee"}, 20}};
  testing::WriteZip("words.apkg", {{"collection.anki2", testing::LegacyCollection(collection)}});
  const ExchangeOutcome outcome = Import("words.apkg");
  ASSERT_TRUE(outcome.ok) << outcome.error;
  // Decks go in the order of their names: "Français" before "Ελληνικά".
  EXPECT_EQ(folder_.Read("WORDS1.QST"),
            "Fran\x87" "ais\r\n01-01-2027\r\nImported from words.apkg\r\n"
            "L'eau\r\n\r\nwater\r\n\r\n\r\n\r\n\r\n\r\n"
            "Caf\x82\r\n\r\ncoffee\r\n\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(folder_.Read("WORDS2.QST"),
            "Ελληνικά\r\n01-01-2027\r\nImported from words.apkg\r\n"
            "Νερό\r\n\r\nwater\r\n\r\n\r\n\r\n\r\n\r\n");
  // The 11 characters are the 8 of the title Ελληνικά, whose capital Ε has no form though the
  // small ε does, and 3 of Νερό. A deck's title thus counts towards its file's encoding like the
  // questions do.
  EXPECT_EQ(outcome.summary,
            "words.apkg: 3 questions imported into 2 files\n"
            "  WORDS1.QST: 2 questions\n"
            "  WORDS2.QST: 1 question, UTF-8\n"
            "11 characters without a code page 437 form: 1 file written as UTF-8 to keep them\n");
}

TEST_F(PackageImport, InterleavedDecksEachGetTheirFilesAndALargeDeckIsSplitByItems) {
  // The notes of two decks alternate in the collection; the larger deck's
  // last note is a cloze of two items, its 200th and 201st.
  testing::Collection collection;
  collection.types = {{1, "Basic"}, {2, "Cloze", true}};
  // By full name Animals::Zoology would come before Astronomy, but by title Zoology comes after
  // it. ZOO1.QST being the astronomy file shows that titles decide the order.
  collection.decks = {{10, "Animals::Zoology"}, {20, "Astronomy"}};
  std::vector<QuestionItem> animals;
  std::vector<QuestionItem> stars;
  for (int n = 1; n <= 199; ++n) {
    collection.notes.push_back({1, {"Animal " + std::to_string(n), "yes"}, 10});
    animals.push_back(Item("Animal " + std::to_string(n), "yes"));
    // Adds a star after animals 50, 100 and 150, so three in all, each between notes of the other
    // deck. An importer that began a file at each change of deck would give too many.
    if (n % 50 == 0) {
      collection.notes.push_back({1, {"Star " + std::to_string(n / 50), "far"}, 20});
      stars.push_back(Item("Star " + std::to_string(n / 50), "far"));
    }
  }
  collection.notes.push_back({2, {"{{c1::Lions}} hunt {{c2::zebras}}.", ""}, 10});
  // Only the first item of the cloze joins the 199 animals, making 200. The second is expected
  // alone in ZOO3.QST, since the limit counts items and may part two that come from one note.
  animals.push_back(Item("_____ hunt zebras.", "Lions"));
  testing::WriteZip("zoo.apkg", {{"collection.anki2", testing::LegacyCollection(collection)}});
  const ExchangeOutcome outcome = Import("zoo.apkg");
  ASSERT_TRUE(outcome.ok) << outcome.error;
  // 204 is 3 stars, 199 plain animals and 2 cloze items. The numbers in the file names run on
  // across decks and do not start again with each.
  EXPECT_EQ(outcome.summary,
            "zoo.apkg: 204 questions imported into 3 files\n"
            "  ZOO1.QST: 3 questions\n"
            "  ZOO2.QST: 200 questions\n"
            "  ZOO3.QST: 1 question\n");
  struct File {
    const char* name;
    const char* title;
    std::vector<QuestionItem> items;
  };
  const File files[] = {
      {"ZOO1.QST", "Astronomy", stars},
      {"ZOO2.QST", "Zoology", animals},
      {"ZOO3.QST", "Zoology", {Item("Lions hunt _____.", "zebras")}},
  };
  for (const File& file : files) {
    SCOPED_TRACE(file.name);
    const EditorReadResult cells = ReadQuestionFile(file.name, *files_);
    EXPECT_EQ(cells.heading.title, file.title);
    EXPECT_EQ(cells.items, file.items);
  }
}

}  // namespace
}  // namespace kv
