#include "exchange/package_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "exchange/deck_libraries.h"
#include "exchange/note_items.h"

namespace kv {

namespace {

// The collection's forms, newest first: the name in the zip and whether it
// is compressed with zstd.
struct CollectionForm {
  const char* name;
  bool compressed;
};
constexpr CollectionForm kForms[] = {
    {"collection.anki21b", true}, {"collection.anki21", false}, {"collection.anki2", false}};

// A collection larger than this is refused rather than unpacked: no deck
// a teacher shares is near it, and a damaged size must not fill the disk.
constexpr zip_uint64_t kMaxCollectionBytes = 1ull << 30;

struct Refusal {
  std::string message;
};

// A folder of the reading's own for the unpacked collection, which only
// this user may enter (mkdtemp makes it so), in TMPDIR or /tmp; it goes
// with all it holds when the reading ends, however it ends.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    const char* const base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/kv-deck-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw Refusal{"the collection cannot be unpacked: no temporary folder (" + std::string(std::strerror(errno)) +
                    ")"};
    }
    path_ = std::move(pattern);
  }
  ~TemporaryFolder() {
    if (DIR* const folder = ::opendir(path_.c_str())) {
      while (const dirent* const entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") ::unlinkat(::dirfd(folder), entry->d_name, 0);
      }
      ::closedir(folder);
    }
    ::rmdir(path_.c_str());
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  std::string File(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A file written a piece at a time; closed when it goes.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path)
      : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)) {
    if (fd_ < 0) Fail();
  }
  ~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(const char* data, std::size_t size) {
    while (size > 0) {
      const ssize_t put = ::write(fd_, data, size);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) Fail();
      data += put;
      size -= static_cast<std::size_t>(put);
    }
  }
  // A database kept in write-ahead mode is read as one in rollback mode:
  // no log is beside it, and the folder is gone when the reading ends.
  void InRollbackMode() {
    char header[20];
    if (::pread(fd_, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header) &&
        std::string_view(header, 16) == std::string_view("SQLite format 3\0", 16) && header[18] == 2 &&
        header[19] == 2) {
      if (::pwrite(fd_, "\1\1", 2, 18) != 2) Fail();
    }
  }

 private:
  [[noreturn]] static void Fail() {
    throw Refusal{"the collection cannot be unpacked into the temporary folder (" +
                  std::string(std::strerror(errno)) + ")"};
  }

  int fd_;
};

// Streams a zstd frame into `out`, a piece of the compressed data at a
// time, refusing a frame that would unpack past the limit.
class Unzstd {
 public:
  explicit Unzstd(OutputFile& out)
      : out_(out),
        stream_(Deck().ZSTD_createDStream(), Deck().ZSTD_freeDStream),
        chunk_(Deck().ZSTD_DStreamOutSize(), '\0') {
    if (stream_ == nullptr) throw Refusal{"no memory to unpack collection.anki21b"};
  }

  void Feed(const char* data, std::size_t size) {
    if (ended_) return;  // what follows the frame is not the collection
    if (first_) {
      first_ = false;
      const unsigned long long whole = Deck().ZSTD_getFrameContentSize(data, size);
      if (whole == ZSTD_CONTENTSIZE_ERROR) throw Refusal{"collection.anki21b is not compressed with zstd"};
      if (whole != ZSTD_CONTENTSIZE_UNKNOWN && whole > kMaxCollectionBytes) TooLarge();
    }
    ZSTD_inBuffer in{data, size, 0};
    for (;;) {
      ZSTD_outBuffer out{chunk_.data(), chunk_.size(), 0};
      const std::size_t left = Deck().ZSTD_decompressStream(stream_.get(), &out, &in);
      if (Deck().ZSTD_isError(left)) throw Refusal{"collection.anki21b cannot be unpacked (damaged zstd data)"};
      unpacked_ += out.pos;
      if (unpacked_ > kMaxCollectionBytes) TooLarge();
      out_.Write(chunk_.data(), out.pos);
      if (left == 0) {
        ended_ = true;
        return;
      }
      if (in.pos == in.size && out.pos < out.size) return;  // the rest needs more data
    }
  }
  void End() const {
    if (first_) throw Refusal{"collection.anki21b is not compressed with zstd"};
    if (!ended_) throw Refusal{"collection.anki21b cannot be unpacked (its zstd data ends early)"};
  }

 private:
  [[noreturn]] static void TooLarge() { throw Refusal{"collection.anki21b is larger than 1 GB"}; }

  OutputFile& out_;
  const std::unique_ptr<ZSTD_DStream, decltype(&ZSTD_freeDStream)> stream_;
  std::string chunk_;
  bool first_ = true;
  bool ended_ = false;
  unsigned long long unpacked_ = 0;
};

// Unpacks the zip's member at `index` (the collection in `form`) into the
// file at `path`, through zstd when the form is compressed, a piece at a
// time: the collection is never held whole in memory.
void UnpackMember(zip_t* zip, zip_uint64_t index, const CollectionForm& form, const std::string& path) {
  const char* const name = form.name;
  zip_stat_t stat;
  Deck().zip_stat_init(&stat);
  if (Deck().zip_stat_index(zip, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
    throw Refusal{std::string("a damaged zip: ") + name + " cannot be read"};
  }
  if (stat.size > kMaxCollectionBytes) throw Refusal{std::string(name) + " is larger than 1 GB"};
  OutputFile out(path);
  std::optional<Unzstd> unzstd;
  if (form.compressed) unzstd.emplace(out);
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
      Deck().zip_fopen_index(zip, index, 0), Deck().zip_fclose);
  if (file == nullptr) throw Refusal{std::string("a damaged zip: ") + name + " cannot be opened"};
  // Read as it unpacks, not to the size the zip claims: a damaged zip may
  // claim any size.
  std::string chunk(64 * 1024, '\0');
  zip_uint64_t read = 0;
  zip_int64_t got = 0;
  while (read <= stat.size && (got = Deck().zip_fread(file.get(), chunk.data(), chunk.size())) > 0) {
    read += static_cast<zip_uint64_t>(got);
    if (unzstd) {
      unzstd->Feed(chunk.data(), static_cast<std::size_t>(got));
    } else {
      out.Write(chunk.data(), static_cast<std::size_t>(got));
    }
  }
  if (got < 0 || read != stat.size) throw Refusal{std::string("a damaged zip: ") + name + " cannot be unpacked"};
  if (unzstd) unzstd->End();
  out.InRollbackMode();
}

// The collection database, read from its file.
class Collection {
 public:
  Collection(const std::string& path, const char* form) : form_(form) {
    if (Deck().sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      Fail(db_ == nullptr ? std::string("cannot be read: no memory") : Why());
    }
    // The notes are read in order, twice, so a cache of 1 MB rather than
    // 2 costs no time; the sort of the notes by deck, whose memory SQLite
    // sets by the cache, goes to its files the sooner. A file that is no
    // database fails here, and the connection goes with the refusal.
    try {
      Each("PRAGMA cache_size = -1024", [](sqlite3_stmt*) {});
    } catch (const Refusal&) {
      Deck().sqlite3_close(db_);
      throw;
    }
  }
  ~Collection() { Deck().sqlite3_close(db_); }
  Collection(const Collection&) = delete;
  Collection& operator=(const Collection&) = delete;

  // Runs `sql`, handing each row to `row` as it is read.
  // The statement is finalized however the reading ends, also when `row`
  // throws.
  template <typename Row>
  void Each(const char* sql, Row row) {
    sqlite3_stmt* statement = nullptr;
    if (Deck().sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) Fail(Why());
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalize(statement, Deck().sqlite3_finalize);
    int rc;
    while ((rc = Deck().sqlite3_step(statement)) == SQLITE_ROW) row(statement);
    if (rc != SQLITE_DONE) Fail(Why());
  }

  bool HasTable(const char* name) {
    bool found = false;
    sqlite3_stmt* statement = nullptr;
    if (Deck().sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &statement,
                           nullptr) != SQLITE_OK) {
      Fail(Why());
    }
    Deck().sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC);
    const int rc = Deck().sqlite3_step(statement);
    found = rc == SQLITE_ROW;
    Deck().sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(Why());
    return found;
  }

  [[noreturn]] void Fail(const std::string& why) const { throw Refusal{std::string(form_) + " " + why}; }

 private:
  std::string Why() const { return std::string("cannot be read: ") + Deck().sqlite3_errmsg(db_); }

  const char* form_;
  sqlite3* db_ = nullptr;
};

std::string Column(sqlite3_stmt* statement, int column) {
  const unsigned char* text = Deck().sqlite3_column_text(statement, column);
  return text == nullptr ? std::string()
                         : std::string(reinterpret_cast<const char*>(text),
                                       static_cast<std::size_t>(Deck().sqlite3_column_bytes(statement, column)));
}

// The kind field (1) of a note type's settings as the newest form keeps
// them (protocol buffers): 1 is a cloze type.
bool IsClozeConfig(const void* blob, int size) {
  const auto* bytes = static_cast<const unsigned char*>(blob);
  std::size_t at = 0;
  const auto varint = [&](std::uint64_t& value) {
    value = 0;
    for (int shift = 0; at < static_cast<std::size_t>(size) && shift < 64; shift += 7) {
      const unsigned char byte = bytes[at++];
      value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  };
  while (at < static_cast<std::size_t>(size)) {
    std::uint64_t key = 0;
    std::uint64_t value = 0;
    if (!varint(key)) return false;
    switch (key & 7) {
      case 0:
        if (!varint(value)) return false;
        if ((key >> 3) == 1) return value == 1;
        break;
      case 1: at += 8; break;
      case 2:
        if (!varint(value) || value > static_cast<std::uint64_t>(size)) return false;
        at += static_cast<std::size_t>(value);
        break;
      case 5: at += 4; break;
      default: return false;
    }
  }
  return false;
}

struct NoteType {
  bool cloze = false;
};

// The note types and deck names of the collection, in either form.
void ReadKinds(Collection& collection, std::map<sqlite3_int64, NoteType>& types,
               std::map<sqlite3_int64, std::string>& decks) {
  if (collection.HasTable("notetypes")) {
    collection.Each("SELECT id, config FROM notetypes", [&](sqlite3_stmt* row) {
      types[Deck().sqlite3_column_int64(row, 0)].cloze =
          IsClozeConfig(Deck().sqlite3_column_blob(row, 1), Deck().sqlite3_column_bytes(row, 1));
    });
    // Deck names part their levels with the unit separator here.
    collection.Each("SELECT id, name FROM decks", [&](sqlite3_stmt* row) {
      std::string name = Column(row, 1);
      const std::size_t last = name.rfind('\x1f');
      decks[Deck().sqlite3_column_int64(row, 0)] = last == std::string::npos ? name : name.substr(last + 1);
    });
    return;
  }
  if (!collection.HasTable("col")) collection.Fail("holds no note types (no table col or notetypes)");
  collection.Each("SELECT CAST(m.key AS INTEGER), json_extract(m.value, '$.type') FROM col, json_each(col.models) AS m",
                  [&](sqlite3_stmt* row) { types[Deck().sqlite3_column_int64(row, 0)].cloze = Deck().sqlite3_column_int(row, 1) == 1; });
  collection.Each("SELECT CAST(d.key AS INTEGER), json_extract(d.value, '$.name') FROM col, json_each(col.decks) AS d",
                  [&](sqlite3_stmt* row) {
                    std::string name = Column(row, 1);
                    const std::size_t last = name.rfind("::");
                    decks[Deck().sqlite3_column_int64(row, 0)] = last == std::string::npos ? name : name.substr(last + 2);
                  });
}

// Each note with the deck of its first card (the one of the lowest ord,
// whose deck SQLite gives beside MIN): the cards are grouped once rather
// than searched for each note, which a collection without an index on them
// would make a search of every card for every note. `order` follows.
std::string NotesQuery(const std::string& order) {
  return "SELECT n.mid, n.flds, c.did FROM notes AS n "
         "LEFT JOIN (SELECT nid, did, MIN(ord) FROM cards GROUP BY nid) AS c ON c.nid = n.id ORDER BY " +
         order;
}

// Opens the package `open_source` gives and unpacks its collection into a file in
// `folder`; the zip is closed when the collection is open.
template <typename Open>
std::unique_ptr<Collection> OpenCollection(Open open_source, std::optional<TemporaryFolder>& folder) {
  zip_error_t error;
  Deck().zip_error_init(&error);
  const std::unique_ptr<zip_error_t, decltype(&zip_error_fini)> end_error(&error, Deck().zip_error_fini);
  zip_source_t* const source = open_source(error);
  zip_t* zip = source == nullptr ? nullptr : Deck().zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (zip == nullptr) {
    if (source != nullptr) Deck().zip_source_free(source);
    throw Refusal{"not a deck package: a damaged zip (" + std::string(Deck().zip_error_strerror(&error)) + ")"};
  }
  const std::unique_ptr<zip_t, decltype(&zip_discard)> open(zip, Deck().zip_discard);
  for (const CollectionForm& form : kForms) {
    const zip_int64_t index = Deck().zip_name_locate(zip, form.name, 0);
    if (index < 0) continue;
    // The collection goes to a file of its own, which SQLite reads a page
    // at a time: however large the package, what is held is one note.
    folder.emplace();
    const std::string file = folder->File("collection");
    UnpackMember(zip, static_cast<zip_uint64_t>(index), form, file);
    return std::make_unique<Collection>(file, form.name);
  }
  throw Refusal{"not a deck package: a zip without a collection (collection.anki2, collection.anki21 or "
                "collection.anki21b)"};
}

}  // namespace

// The unpacked collection and what reading its notes needs.
struct DeckPackage::Reading {
  std::optional<TemporaryFolder> folder;
  std::unique_ptr<Collection> collection;
  std::map<sqlite3_int64, NoteType> types;
  std::map<sqlite3_int64, std::string> deck_names;
  std::map<std::string, std::size_t> deck_of;  // a name's number in decks()

  // The items of the note in `row`, or none with `kind` set to why.
  std::vector<QuestionItem> NoteItems(sqlite3_stmt* row, ReadBank& bank, std::string& kind) const {
    const std::string fields_text = Column(row, 1);
    std::vector<std::string_view> fields;
    std::string_view rest(fields_text);
    for (std::size_t cut; (cut = rest.find('\x1f')) != std::string_view::npos; rest.remove_prefix(cut + 1)) {
      fields.push_back(rest.substr(0, cut));
    }
    fields.push_back(rest);
    const auto type = types.find(Deck().sqlite3_column_int64(row, 0));
    const bool cloze = type != types.end() ? type->second.cloze : fields_text.find("{{c1::") != std::string::npos;
    std::vector<QuestionItem> items = cloze ? ClozeNoteItems(fields[0], bank, kind) : BasicNoteItems(fields, bank, kind);
    if (std::any_of(items.begin(), items.end(), [](const QuestionItem& item) { return HoldsStars(item); })) {
      items.clear();
      kind = "\"**\" in a text (marks computed questions)";
    }
    return items;
  }
  // The name of the note's deck in `row`: "Default" for a deck without one.
  const std::string& DeckName(sqlite3_stmt* row) const {
    static const std::string kDefault = "Default";
    const auto deck = deck_names.find(Deck().sqlite3_column_int64(row, 2));
    return deck != deck_names.end() && !deck->second.empty() ? deck->second : kDefault;
  }
  // The notes' order deck after deck, as decks() has them (the notes of a
  // deck that gives no item last: they give none now either), in the
  // collection's order within a deck: SQLite sorts them, in files of its
  // own when they are many.
  std::string DeckOrder() const {
    const auto number = [&](const std::string& name) {
      const auto at = deck_of.find(name);
      return std::to_string(at == deck_of.end() ? deck_of.size() : at->second);
    };
    std::string cases;
    for (const auto& [id, name] : deck_names) {
      if (!name.empty()) cases += " WHEN " + std::to_string(id) + " THEN " + number(name);
    }
    if (cases.empty()) return "n.id";
    return "CASE coalesce(c.did, 0)" + cases + " ELSE " + number("Default") + " END, n.id";
  }
};

bool IsPackageName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.ends_with(".apkg") || lower.ends_with(".colpkg");
}

DeckPackage::DeckPackage(const std::string& path) {
  Read([&path](zip_error_t& error) { return Deck().zip_source_file_create(path.c_str(), 0, -1, &error); });
}

DeckPackage::DeckPackage(Bytes package) {
  Read([package](zip_error_t& error) {
    return Deck().zip_source_buffer_create(package.bytes.data(), package.bytes.size(), 0, &error);
  });
}

template <typename Open>
void DeckPackage::Read(Open open) {
  reading_ = std::make_unique<Reading>();
  if (!Deck().loaded) {
    bank_.problem = ReadProblem{1, std::string("deck packages cannot be read here: ") + Deck().missing};
    return;
  }
  try {
    reading_->collection = OpenCollection(open, reading_->folder);
    Collection& collection = *reading_->collection;
    ReadKinds(collection, reading_->types, reading_->deck_names);
    if (!collection.HasTable("notes") || !collection.HasTable("cards")) collection.Fail("holds no notes");
    // The first reading keeps each deck's count of items, by name.
    std::map<std::string, std::size_t> counts;
    int number = 0;
    collection.Each(NotesQuery("n.id").c_str(), [&](sqlite3_stmt* row) {
      ++number;
      std::string kind;
      const std::size_t items = reading_->NoteItems(row, bank_, kind).size();
      if (items == 0) {
        bank_.skipped.push_back({number, kind});
        return;
      }
      counts[reading_->DeckName(row)] += items;
    });
    for (const auto& [name, items] : counts) {
      reading_->deck_of[name] = decks_.size();
      decks_.push_back({name, items});
    }
  } catch (const Refusal& refusal) {
    reading_ = std::make_unique<Reading>();
    decks_.clear();
    bank_ = ReadBank{};
    bank_.problem = ReadProblem{1, refusal.message};
  }
}

DeckPackage::~DeckPackage() = default;

std::optional<ReadProblem> DeckPackage::EachItem(const DeckItemSink& sink) {
  if (reading_->collection == nullptr) return bank_.problem;
  // What the notes leave out was counted by the first reading.
  ReadBank again;
  try {
    reading_->collection->Each(NotesQuery(reading_->DeckOrder()).c_str(), [&](sqlite3_stmt* row) {
      std::string kind;
      std::vector<QuestionItem> items = reading_->NoteItems(row, again, kind);
      if (items.empty()) return;
      const auto deck = reading_->deck_of.find(reading_->DeckName(row));
      if (deck == reading_->deck_of.end()) throw Refusal{"the collection changed while it was read"};
      for (QuestionItem& item : items) sink(deck->second, std::move(item));
    });
  } catch (const Refusal& refusal) {
    return ReadProblem{1, refusal.message};
  }
  return std::nullopt;
}

PackageBank ReadPackage(std::string_view bytes) {
  DeckPackage package(DeckPackage::Bytes{bytes});
  PackageBank all;
  for (const DeckCount& deck : package.decks()) all.decks.push_back({deck.title, {}});
  all.bank = package.bank();
  if (const std::optional<ReadProblem> problem =
          package.EachItem([&](std::size_t deck, QuestionItem&& item) { all.decks[deck].items.push_back(std::move(item)); })) {
    all = PackageBank{};
    all.bank.problem = problem;
  }
  return all;
}

}  // namespace kv
