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
  }
  ~Collection() { Deck().sqlite3_close(db_); }
  Collection(const Collection&) = delete;
  Collection& operator=(const Collection&) = delete;

  // Runs `sql`, handing each row to `row` as it is read.
  template <typename Row>
  void Each(const char* sql, Row row) {
    sqlite3_stmt* statement = nullptr;
    if (Deck().sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) Fail(Why());
    int rc;
    while ((rc = Deck().sqlite3_step(statement)) == SQLITE_ROW) row(statement);
    Deck().sqlite3_finalize(statement);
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

void ReadNotes(Collection& collection, PackageBank& package) {
  std::map<sqlite3_int64, NoteType> types;
  std::map<sqlite3_int64, std::string> deck_names;
  ReadKinds(collection, types, deck_names);
  if (!collection.HasTable("notes") || !collection.HasTable("cards")) collection.Fail("holds no notes");
  std::map<std::string, DeckItems> decks;  // by name
  int number = 0;
  // Each note with the deck of its first card (the one of the lowest
  // ord, whose deck SQLite gives beside MIN): the cards are grouped once
  // rather than searched for each note, which a collection without an index
  // on them would make a search of every card for every note.
  collection.Each(
      "SELECT n.mid, n.flds, c.did FROM notes AS n "
      "LEFT JOIN (SELECT nid, did, MIN(ord) FROM cards GROUP BY nid) AS c ON c.nid = n.id ORDER BY n.id",
      [&](sqlite3_stmt* row) {
        ++number;
        const std::string fields_text = Column(row, 1);
        std::vector<std::string_view> fields;
        std::string_view rest(fields_text);
        for (std::size_t cut; (cut = rest.find('\x1f')) != std::string_view::npos; rest.remove_prefix(cut + 1)) {
          fields.push_back(rest.substr(0, cut));
        }
        fields.push_back(rest);
        const auto type = types.find(Deck().sqlite3_column_int64(row, 0));
        const bool cloze = type != types.end() ? type->second.cloze
                                               : fields_text.find("{{c1::") != std::string::npos;
        std::string kind;
        std::vector<QuestionItem> items = cloze ? ClozeNoteItems(fields[0], package.bank, kind)
                                                : BasicNoteItems(fields, package.bank, kind);
        if (std::any_of(items.begin(), items.end(), [](const QuestionItem& item) { return HoldsStars(item); })) {
          items.clear();
          kind = "\"**\" in a text (marks computed questions)";
        }
        if (items.empty()) {
          package.bank.skipped.push_back({number, kind});
          return;
        }
        const auto deck = deck_names.find(Deck().sqlite3_column_int64(row, 2));
        const std::string name = deck != deck_names.end() && !deck->second.empty() ? deck->second : "Default";
        DeckItems& into = decks[name];
        into.title = name;
        for (QuestionItem& item : items) into.items.push_back(std::move(item));
      });
  for (auto& [name, deck] : decks) package.decks.push_back(std::move(deck));
}

}  // namespace

bool IsPackageName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.ends_with(".apkg") || lower.ends_with(".colpkg");
}

namespace {

// Reads the package the source holds (taking it over, freed either way).
PackageBank ReadZip(zip_source_t* source, zip_error_t& error) {
  PackageBank package;
  try {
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
      // at a time: however large the package, what is held is its items.
      const TemporaryFolder folder;
      const std::string path = folder.File("collection");
      UnpackMember(zip, static_cast<zip_uint64_t>(index), form, path);
      Collection collection(path, form.name);
      ReadNotes(collection, package);
      return package;
    }
    throw Refusal{"not a deck package: a zip without a collection (collection.anki2, collection.anki21 or "
                  "collection.anki21b)"};
  } catch (const Refusal& refusal) {
    package = PackageBank{};
    package.bank.problem = ReadProblem{1, refusal.message};
  }
  return package;
}

template <typename Open>
PackageBank ReadSource(Open open) {
  if (!Deck().loaded) {
    PackageBank package;
    package.bank.problem = ReadProblem{1, std::string("deck packages cannot be read here: ") + Deck().missing};
    return package;
  }
  zip_error_t error;
  Deck().zip_error_init(&error);
  PackageBank package = ReadZip(open(error), error);
  Deck().zip_error_fini(&error);
  return package;
}

}  // namespace

PackageBank ReadPackage(std::string_view bytes) {
  return ReadSource([bytes](zip_error_t& error) {
    return Deck().zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  });
}

PackageBank ReadPackageFile(const std::string& path) {
  return ReadSource([&path](zip_error_t& error) { return Deck().zip_source_file_create(path.c_str(), 0, -1, &error); });
}

}  // namespace kv
