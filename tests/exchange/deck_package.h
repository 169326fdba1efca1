// Deck packages for tests, built here from the collection schema that the
// flash-card program publishes: the legacy form (one table col whose
// models and decks columns hold JSON; notes and cards), and the newest
// form (tables notetypes and decks of their own, the database compressed
// with zstd). Notes are given with their note type's id, their fields and
// the deck of their cards.
#pragma once

#include <sqlite3.h>
#include <zip.h>
#include <zstd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kv::testing {

// The id is what notes refer to, and the number of fields is written into the collection without
// being compared with the notes that use the type.
struct NoteType {
  long long id;
  std::string name;
  bool cloze = false;
  int fields = 2;
};
struct Deck {
  long long id;
  std::string name;  // levels parted by "::"
};
// Type and deck are ids that nothing here looks up, so a test can also build a note whose type or
// deck is not in the collection.
struct Note {
  long long type;
  std::vector<std::string> fields;
  long long deck;
  // One card row is written per count, with ord running from 0 to cards - 1; 0 gives a note
  // without cards.
  int cards = 1;  // a reversed note has two
};
// The one description that both builders take, so a test can write the same decks and notes in
// either form and expect the same reading.
struct Collection {
  std::vector<NoteType> types;
  std::vector<Deck> decks;
  std::vector<Note> notes;
};

// Owns one SQLite connection to a database in memory. Copying is deleted because two owners would
// close the same handle. Failures are thrown, so a test stops at the broken statement instead of
// reading a half-built collection.
class Database {
 public:
  Database() {
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) throw std::runtime_error("sqlite3_open");
  }
  ~Database() { sqlite3_close(db_); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // sqlite3_exec takes several statements parted by semicolons, which is why one call can create
  // more than one table. Nothing is escaped, so texts that may hold a quote belong in Insert.
  void Run(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      // The message belongs to SQLite, so it is copied before it is freed and the copy goes into
      // the exception.
      const std::string why = error == nullptr ? "?" : error;
      sqlite3_free(error);
      throw std::runtime_error(why + " in " + sql);
    }
  }
  // Runs one statement with its text and blob values bound in order.
  void Insert(const std::string& sql, const std::vector<std::string>& values) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(db_));
    }
    for (std::size_t k = 0; k < values.size(); ++k) {
      // Parameters count from 1, hence k + 1. Values are bound as blobs, which a column's declared
      // type does not convert, so separator bytes such as 1F are stored unchanged. An empty string
      // still has a valid pointer and is stored as an empty blob, not as NULL, which the "not
      // null" columns would refuse.
      sqlite3_bind_blob(statement, static_cast<int>(k + 1), values[k].data(), static_cast<int>(values[k].size()),
                        SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(statement);
    // Finalized before the result is checked, so the statement is also released when the next line
    // throws. A statement left open would keep sqlite3_close from closing the connection.
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
  }
  // Returns the image that SQLite would have in a file on disk, so the result can go into a
  // package as it is, with no temporary file.
  std::string Bytes() {
    sqlite3_int64 size = 0;
    unsigned char* data = sqlite3_serialize(db_, "main", &size, 0);
    std::string bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    // Without the no-copy flag, sqlite3_serialize hands over memory that the caller must free, so
    // the bytes are copied into the string first.
    sqlite3_free(data);
    return bytes;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Puts the separator between fields and not after the last: front and back become front, 1F, back.
// A field must not hold 1F itself, or it would read back as two.
inline std::string Joined(const std::vector<std::string>& fields) {
  std::string joined;
  for (std::size_t k = 0; k < fields.size(); ++k) joined += (k == 0 ? "" : "\x1f") + fields[k];
  return joined;
}

// Escapes the quote and the backslash and nothing else, so a name passed in should hold no control
// codes. A name a"b comes out as "a\"b".
inline std::string JsonText(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') json.push_back('\\');
    json.push_back(c);
  }
  return json + "\"";
}

// Shared by both forms, which differ in where note types and decks are kept but not in these two
// tables. Call it once per database, since it creates the tables.
inline void AddNotesAndCards(Database& db, const Collection& collection) {
  db.Run(
      "CREATE TABLE notes (id integer primary key, guid text not null, mid integer not null, mod integer not null,"
      " usn integer not null, tags text not null, flds text not null, sfld integer not null,"
      " csum integer not null, flags integer not null, data text not null);"
      "CREATE TABLE cards (id integer primary key, nid integer not null, did integer not null,"
      " ord integer not null, mod integer not null, usn integer not null, type integer not null,"
      " queue integer not null, due integer not null, ivl integer not null, factor integer not null,"
      " reps integer not null, lapses integer not null, left integer not null, odue integer not null,"
      " odid integer not null, flags integer not null, data text not null);");
  // Both counters are raised before use, so the first note is 1700000000001 and the first card
  // 1800000000001. The ranges lie far apart, so a note id taken for a card id finds nothing.
  long long id = 1700000000000;
  long long card = 1800000000000;
  for (const Note& note : collection.notes) {
    ++id;
    // Numbers are written straight into the SQL, while the note's texts are bound. The second
    // value is the first field again, for sfld, with an empty text for a note that has no fields.
    db.Insert("INSERT INTO notes VALUES (" + std::to_string(id) + ", 'g" + std::to_string(id) + "', " +
                  std::to_string(note.type) + ", 0, -1, '', ?, ?, 0, 0, '')",
              {Joined(note.fields), note.fields.empty() ? "" : note.fields[0]});
    // Cards are written from the highest ord down, so in a note with two cards ord 1 gets the
    // smaller id. A reader cannot pass by taking the order of ids for the order of cards.
    for (int ord = note.cards - 1; ord >= 0; --ord) {
      db.Run("INSERT INTO cards VALUES (" + std::to_string(++card) + ", " + std::to_string(id) + ", " +
             std::to_string(note.deck) + ", " + std::to_string(ord) + ", 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, '')");
    }
  }
}

// The legacy form, as collection.anki2 and collection.anki21 hold it.
inline std::string LegacyCollection(const Collection& collection) {
  Database db;
  db.Run(
      "CREATE TABLE col (id integer primary key, crt integer not null, mod integer not null,"
      " scm integer not null, ver integer not null, dty integer not null, usn integer not null,"
      " ls integer not null, conf text not null, models text not null, decks text not null,"
      " dconf text not null, tags text not null);");
  // Models and decks are JSON objects keyed by the id as a text, with the id repeated inside as a
  // number. A size of 1 means that just the opening brace is there, so no comma is due yet.
  std::string models = "{";
  for (const NoteType& type : collection.types) {
    std::string fields = "[";
    for (int k = 0; k < type.fields; ++k) {
      fields += (k == 0 ? "" : ",") + std::string("{\"name\":\"Field ") + std::to_string(k) +
                "\",\"ord\":" + std::to_string(k) + "}";
    }
    models += (models.size() == 1 ? "" : ",") + JsonText(std::to_string(type.id)) + ":{\"id\":" +
              std::to_string(type.id) + ",\"name\":" + JsonText(type.name) +
              ",\"type\":" + (type.cloze ? "1" : "0") + ",\"flds\":" + fields + "]}";
  }
  models += "}";
  std::string decks = "{";
  for (const Deck& deck : collection.decks) {
    decks += (decks.size() == 1 ? "" : ",") + JsonText(std::to_string(deck.id)) + ":{\"id\":" +
             std::to_string(deck.id) + ",\"name\":" + JsonText(deck.name) + "}";
  }
  decks += "}";
  // The JSON is bound and not pasted into the SQL, as a name with an apostrophe would end the SQL
  // text early.
  db.Insert("INSERT INTO col VALUES (1, 0, 0, 0, 11, 0, 0, 0, '{}', ?, ?, '{}', '{}')", {models, decks});
  AddNotesAndCards(db, collection);
  return db.Bytes();
}

// The newest form, as collection.anki21b holds it: zstd-compressed, its
// note types' settings in protocol buffers (field 1, the kind: 1 cloze)
// and deck levels parted by the unit separator.
inline std::string NewestCollection(const Collection& collection) {
  Database db;
  db.Run(
      "CREATE TABLE col (id integer primary key, crt integer not null, mod integer not null,"
      " scm integer not null, ver integer not null, dty integer not null, usn integer not null,"
      " ls integer not null, conf text not null, models text not null, decks text not null,"
      " dconf text not null, tags text not null);"
      "INSERT INTO col VALUES (1, 0, 0, 0, 18, 0, 0, 0, '', '', '', '', '');"
      "CREATE TABLE notetypes (id integer not null primary key, name text not null,"
      " mtime_secs integer not null, usn integer not null, config blob not null);"
      "CREATE TABLE fields (ntid integer not null, ord integer not null, name text not null,"
      " config blob not null, primary key (ntid, ord)) without rowid;"
      "CREATE TABLE decks (id integer primary key not null, name text not null, mtime_secs integer not null,"
      " usn integer not null, common blob not null, kind blob not null);");
  for (const NoteType& type : collection.types) {
    // Kind, then a css text (field 3), as the program writes its settings.
    const std::string config = std::string(type.cloze ? "\x08\x01" : "") + "\x1a\x03" "css";
    // The config is a protocol buffer: 08 is field 1 as a number and 1A is field 3 as bytes with a
    // length, here 3 for "css". A type that is not cloze leaves field 1 out, so a reader has to
    // take its absence as the ordinary kind.
    db.Insert("INSERT INTO notetypes VALUES (" + std::to_string(type.id) + ", ?, 0, 0, ?)", {type.name, config});
    for (int k = 0; k < type.fields; ++k) {
      db.Run("INSERT INTO fields VALUES (" + std::to_string(type.id) + ", " + std::to_string(k) + ", 'Field', x'')");
    }
  }
  for (const Deck& deck : collection.decks) {
    std::string name = deck.name;
    // Each pass replaces one "::" by a single byte without a colon, so the search can start from
    // the front again and still ends: A::B::C becomes A, 1F, B, 1F, C.
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::")) name.replace(at, 2, "\x1f");
    db.Insert("INSERT INTO decks VALUES (" + std::to_string(deck.id) + ", ?, 0, 0, x'', x'')", {name});
  }
  // Has to come before Bytes, which copies the database as it stands at that moment.
  AddNotesAndCards(db, collection);
  const std::string plain = db.Bytes();
  // The bound is the largest size zstd can need for this input, so the compressor does not run out
  // of room. The string is then cut to the length really written, as spare zero bytes would follow
  // the frame otherwise.
  std::string packed(ZSTD_compressBound(plain.size()), '\0');
  packed.resize(ZSTD_compress(packed.data(), packed.size(), plain.data(), plain.size(), 3));
  return packed;
}

// Writes a zip at `path` holding each member (name, bytes).
inline void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members) {
  int error = 0;
  // Truncating drops the members of an archive already at this path, so a test can write the same
  // name twice without mixing the two.
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (zip == nullptr) throw std::runtime_error("zip_open " + path);
  for (const auto& [name, bytes] : members) {
    // The buffer must live until zip_close; a copy owned by libzip does.
    void* copy = bytes.empty() ? nullptr : std::malloc(bytes.size());
    // The copy comes from malloc because libzip releases it with free, as the last argument of
    // zip_source_buffer asks. An empty member has no buffer, so there is nothing to hand over and
    // the flag is 0.
    if (copy != nullptr) std::memcpy(copy, bytes.data(), bytes.size());
    zip_source_t* source = zip_source_buffer(zip, copy, bytes.size(), copy != nullptr ? 1 : 0);
    // With the overwrite flag a name given twice does not fail; the later member replaces the
    // earlier one.
    if (source == nullptr || zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
      throw std::runtime_error("zip_file_add " + name);
    }
  }
  // libzip writes the archive here and not while members are added, so a disk error shows up at
  // this call and the file is not ready before it.
  if (zip_close(zip) != 0) throw std::runtime_error("zip_close " + path);
}

}  // namespace kv::testing
