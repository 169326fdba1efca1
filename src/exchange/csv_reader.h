// Reads a question bank in CSV, one question a row as spreadsheets and
// flash-card programs export it: question, right answer, second right
// answer, then up to four wrong answers. Fields may be quoted (a doubled
// quote inside stands for one; commas and line ends inside are kept as
// text); the columns are parted by commas, semicolons or tabs, whichever
// the first row uses most.
//
// A flash-card program's plain-text export begins with lines such as
// "#separator:tab" and "#html:true": they name the separator, say whether
// the fields are HTML (then made plain text, their pictures and sounds
// dropped and counted), and name the columns that hold a card's kind, deck
// or tags, which are left out. A first row of labels ("Front;Back",
// "Term,Definition", "Frage;Antwort", ...) is a header and skipped.
#pragma once

#include <optional>
#include <string_view>

#include "exchange/read_bank.h"

namespace kv {

inline constexpr int kCsvColumns = 7;

struct CsvOptions {
  // Whether the first row is a header; when none, its words tell: a row of
  // short labels, one of them a word that names a column in one of the
  // languages teachers use, none of them an answer in a later row.
  std::optional<bool> header;
};

// `bytes` are the file as it stands (UTF-8, code page 437 or Windows-1252).
ReadBank ReadCsv(std::string_view bytes, const CsvOptions& options = {});

// The same over a text that DecodeBankText gave, each item handed to
// `sink` as it is read (ReadBank::items stays empty); rows are read one at
// a time.
ReadBank ReadCsvText(std::string_view text, const ItemSink& sink, const CsvOptions& options = {});

// Whether a text (of a .txt file) is a flash-card program's export rather
// than GIFT: it begins with one of the "#key:value" lines such an export
// writes, or it holds no "{" and each of its lines parts two fields by a
// tab.
bool IsCardExport(std::string_view text);

}  // namespace kv
