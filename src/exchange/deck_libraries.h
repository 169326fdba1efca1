// The libraries that read deck packages (libzip, SQLite, zstd), loaded the
// first time a package is read rather than linked: kv starts for every
// learner, and loading and relocating them (and what libzip loads in turn)
// would double the time of every start for the few imports of a deck.
#pragma once

#include <sqlite3.h>
#include <zip.h>
#include <zstd.h>

namespace kv {

#define KV_DECK_FUNCTIONS(X)                                                                      \
  X(zip_error_fini) X(zip_error_init) X(zip_error_strerror) X(zip_fclose) X(zip_fopen_index)      \
  X(zip_fread) X(zip_name_locate) X(zip_open_from_source) X(zip_source_buffer_create)             \
  X(zip_source_file_create) X(zip_source_free) X(zip_stat_index) X(zip_stat_init) X(zip_discard)  \
  X(sqlite3_bind_text) X(sqlite3_close) X(sqlite3_column_blob) X(sqlite3_column_bytes)            \
  X(sqlite3_column_int) X(sqlite3_column_int64) X(sqlite3_column_text)                            \
  X(sqlite3_errmsg) X(sqlite3_finalize) X(sqlite3_open_v2) X(sqlite3_prepare_v2) X(sqlite3_step)  \
  X(ZSTD_DStreamOutSize) X(ZSTD_createDStream) X(ZSTD_decompressStream) X(ZSTD_freeDStream)       \
  X(ZSTD_getFrameContentSize) X(ZSTD_isError)

struct DeckLibraries {
#define KV_DECK_POINTER(name) decltype(&::name) name = nullptr;
  KV_DECK_FUNCTIONS(KV_DECK_POINTER)
#undef KV_DECK_POINTER
  // Every function was found; otherwise none may be called.
  bool loaded = false;
  // Why they are not there, for the refusal.
  const char* missing = "";
};

// The three libraries, loaded once.
const DeckLibraries& Deck();

}  // namespace kv
