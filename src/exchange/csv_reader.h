// Reads a question bank in CSV, one question a row as spreadsheets and
// flash-card programs export it: question, right answer, second right
// answer, then up to four wrong answers. Fields may be quoted (a doubled
// quote inside stands for one; commas and line ends inside are kept as
// text); the columns are parted by commas, semicolons or tabs, whichever
// the first row uses most. A first row naming its columns ("question" or
// "front" first) is a header and skipped.
#pragma once

#include <string_view>

#include "exchange/read_bank.h"

namespace kv {

inline constexpr int kCsvColumns = 7;

// `bytes` are the file as it stands (UTF-8 or code page 437).
ReadBank ReadCsv(std::string_view bytes);

// The same over a text that DecodeBankText gave, each item handed to
// `sink` as it is read (ReadBank::items stays empty); rows are read one at
// a time.
ReadBank ReadCsvText(std::string_view text, const ItemSink& sink);

}  // namespace kv
