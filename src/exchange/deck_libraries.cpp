/*
 * Opens three shared libraries at run time and fills one shared table of function pointers; any
 * failure leaves `loaded` false and a reason in `missing`, so test `loaded` before calling through
 * the table.
 */
#include "exchange/deck_libraries.h"

#include <dlfcn.h>

#include <string_view>

namespace kv {

// The static is initialised once, even with several threads calling, and a failure is kept until
// the process ends.
const DeckLibraries& Deck() {
  static const DeckLibraries libraries = [] {
    DeckLibraries loaded;
#if defined(KV_DECK_NONE)
    // A static build loads no library (and libzip has no static archive).
    loaded.missing = "a static build of kv reads none";
#else
    // The handles are never closed, because the resolved pointers need their libraries to stay
    // mapped.
    void* const zip = dlopen("libzip.so.4", RTLD_NOW | RTLD_LOCAL);
    void* const sqlite = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
    void* const zstd = dlopen("libzstd.so.1", RTLD_NOW | RTLD_LOCAL);
    if (zip == nullptr || sqlite == nullptr || zstd == nullptr) {
      loaded.missing = zip == nullptr      ? "libzip is not installed"
                       : sqlite == nullptr ? "SQLite is not installed"
                                           : "zstd is not installed";
      return loaded;
    }
    bool every = true;
    const auto find = [&every](void* library, const char* name) {
      void* const found = dlsym(library, name);
      every = every && found != nullptr;
      return found;
    };
// The prefix picks the library: sqlite3_step is sought in `sqlite`, while ZSTD_isError matches
// neither prefix and falls to `zstd`. decltype takes only the header's type, so nothing is linked.
#define KV_DECK_RESOLVE(name)                                                      \
  loaded.name = reinterpret_cast<decltype(&::name)>(                               \
      find(std::string_view(#name).starts_with("zip_")       ? zip                 \
           : std::string_view(#name).starts_with("sqlite3_") ? sqlite              \
                                                             : zstd,               \
           #name));
    KV_DECK_FUNCTIONS(KV_DECK_RESOLVE)
#undef KV_DECK_RESOLVE
    loaded.loaded = every;
    if (!every) loaded.missing = "libzip, SQLite or zstd is too old";
#endif
    return loaded;
  }();
  return libraries;
}

}  // namespace kv
