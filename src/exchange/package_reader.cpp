#include "exchange/package_reader.h"


#include <algorithm>
#include <cctype>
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
// a teacher shares is near it, and a damaged size must not claim memory.
constexpr zip_uint64_t kMaxCollectionBytes = 1ull << 30;

struct Refusal {
  std::string message;
};

// The named member of the zip, whole; none when the zip has no such name.
std::optional<std::string> ZipMember(zip_t* zip, const char* name) {
  const zip_int64_t index = Deck().zip_name_locate(zip, name, 0);
  if (index < 0) return std::nullopt;
  zip_stat_t stat;
  Deck().zip_stat_init(&stat);
  if (Deck().zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
    throw Refusal{std::string("a damaged zip: ") + name + " cannot be read"};
  }
  if (stat.size > kMaxCollectionBytes) throw Refusal{std::string(name) + " is larger than 1 GB"};
  zip_file_t* file = Deck().zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) throw Refusal{std::string("a damaged zip: ") + name + " cannot be opened"};
  // Read as it unpacks, not into a buffer of the size the zip claims: a
  // damaged zip may claim any size.
  std::string bytes;
  char chunk[64 * 1024];
  zip_int64_t got = 0;
  while ((got = Deck().zip_fread(file, chunk, sizeof chunk)) > 0 && bytes.size() <= stat.size) {
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  Deck().zip_fclose(file);
  if (got < 0 || bytes.size() != stat.size) {
    throw Refusal{std::string("a damaged zip: ") + name + " cannot be unpacked"};
  }
  return bytes;
}

std::string Unzstd(const std::string& packed) {
  const unsigned long long size = Deck().ZSTD_getFrameContentSize(packed.data(), packed.size());
  if (size == ZSTD_CONTENTSIZE_ERROR) throw Refusal{"collection.anki21b is not compressed with zstd"};
  std::string plain;
  if (size != ZSTD_CONTENTSIZE_UNKNOWN && size > kMaxCollectionBytes) {
    throw Refusal{"collection.anki21b is larger than 1 GB"};
  }
  // Streamed, since a frame need not say its size.
  const std::unique_ptr<ZSTD_DStream, decltype(&ZSTD_freeDStream)> stream(Deck().ZSTD_createDStream(), Deck().ZSTD_freeDStream);
  ZSTD_inBuffer in{packed.data(), packed.size(), 0};
  std::string chunk(Deck().ZSTD_DStreamOutSize(), '\0');
  for (;;) {
    ZSTD_outBuffer out{chunk.data(), chunk.size(), 0};
    const std::size_t left = Deck().ZSTD_decompressStream(stream.get(), &out, &in);
    if (Deck().ZSTD_isError(left)) throw Refusal{"collection.anki21b cannot be unpacked (damaged zstd data)"};
    plain.append(chunk.data(), out.pos);
    if (plain.size() > kMaxCollectionBytes) throw Refusal{"collection.anki21b is larger than 1 GB"};
    if (left == 0) break;
    if (in.pos == in.size && out.pos < out.size) {
      throw Refusal{"collection.anki21b cannot be unpacked (its zstd data ends early)"};
    }
  }
  return plain;
}

// The collection database, read from its bytes in memory.
class Collection {
 public:
  Collection(std::string bytes, const char* form) : bytes_(std::move(bytes)), form_(form) {
    // A database kept in write-ahead mode is read here as one in rollback
    // mode: there is no log beside it in memory.
    if (bytes_.size() >= 100 && bytes_.starts_with(std::string_view("SQLite format 3\0", 16)) &&
        bytes_[18] == 2 && bytes_[19] == 2) {
      bytes_[18] = 1;
      bytes_[19] = 1;
    }
    if (Deck().sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
      throw Refusal{"no memory to read the collection"};
    }
    const int rc = Deck().sqlite3_deserialize(db_, "main", reinterpret_cast<unsigned char*>(bytes_.data()),
                                       static_cast<sqlite3_int64>(bytes_.size()),
                                       static_cast<sqlite3_int64>(bytes_.size()), SQLITE_DESERIALIZE_READONLY);
    if (rc != SQLITE_OK) Fail("is not an SQLite database");
  }
  ~Collection() { Deck().sqlite3_close(db_); }
  Collection(const Collection&) = delete;
  Collection& operator=(const Collection&) = delete;

  // Runs `sql`, handing each row to `row`.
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

  std::string bytes_;  // the database, which SQLite reads in place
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
  collection.Each(
      "SELECT n.mid, n.flds, (SELECT c.did FROM cards AS c WHERE c.nid = n.id ORDER BY c.ord LIMIT 1) "
      "FROM notes AS n ORDER BY n.id",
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

PackageBank ReadPackage(std::string_view bytes) {
  PackageBank package;
  try {
    if (!Deck().loaded) {
      throw Refusal{std::string("deck packages cannot be read here: ") + Deck().missing};
    }
    zip_error_t error;
    Deck().zip_error_init(&error);
    zip_source_t* source = Deck().zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* zip = source == nullptr ? nullptr : Deck().zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (zip == nullptr) {
      if (source != nullptr) Deck().zip_source_free(source);
      const std::string why = Deck().zip_error_strerror(&error);
      Deck().zip_error_fini(&error);
      throw Refusal{"not a deck package: a damaged zip (" + why + ")"};
    }
    Deck().zip_error_fini(&error);
    const std::unique_ptr<zip_t, decltype(&zip_discard)> open(zip, Deck().zip_discard);
    for (const CollectionForm& form : kForms) {
      std::optional<std::string> member = ZipMember(zip, form.name);
      if (!member) continue;
      Collection collection(form.compressed ? Unzstd(*member) : std::move(*member), form.name);
      member.reset();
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

}  // namespace kv
