// kv import: a GIFT or CSV question bank, or a flash-card program's deck
// package, into question files of this system. The format is the one
// asked for, else the name tells it (.gift GIFT, .csv CSV, .txt a card
// export when its lines say so and GIFT otherwise, .apkg and .colpkg a
// package); each file is written in code page 437 when every character
// of its text has a form there, so that the older tools read it, and in
// UTF-8 otherwise, so that no text is lost; a bank of more than 200
// questions is split into NAME1.QST, NAME2.QST, ... of 200 each, and each
// deck of a package goes to files of its own. Every name is checked before
// anything is written, no file is replaced without `force`, each file is
// written whole, and when one cannot be written the files written before
// it are taken back, so an error leaves the folder as it was.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exchange/read_bank.h"

namespace kv {

class FileLayer;

struct ImportRequest {
  std::string source;                 // the bank to read
  std::optional<std::string> output;  // NAME.QST, else the source's name
  bool force = false;                 // replace files that exist
  std::string date;                   // the date on the heading's second line
  std::optional<std::string> format;  // "gift" or "csv", whatever the name
  std::optional<bool> header;         // CSV: whether the first row names the columns
  std::optional<BankEncoding> encoding;  // the bytes' encoding, else guessed
};

// What a command of the launcher tells the user.
struct ExchangeOutcome {
  bool ok = false;
  std::string summary;  // for standard output, when ok
  std::string error;    // one or more lines without "kv: ", when not ok
};

ExchangeOutcome ImportBank(const ImportRequest& request, FileLayer& files);

// The names the items go to: `base` itself for at most 200 items, else
// base with 1, 2, ... before its extension (BANK.QST: BANK1.QST, ...).
std::vector<std::string> ImportFileNames(const std::string& base, std::size_t items);

// The file's bytes, or nullopt with `error` set to why it cannot be read.
std::optional<std::string> ReadBytes(const std::string& path, std::string& error);

// The last part of a path, and the same without its extension.
std::string BaseName(const std::string& path);
std::string StemOf(const std::string& path);

}  // namespace kv
