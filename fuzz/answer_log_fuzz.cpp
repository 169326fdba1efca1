// Fuzzes the reading of the answer log and the statistics over it:
// whatever the bytes, read in pieces cut at a place the input chooses, the
// table is the one read whole, the figures stay within their ranges, and
// the text report keeps to 80 columns.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "launcher/stats_items.h"
#include "launcher/stats_log.h"
#include "launcher/stats_report.h"

using namespace kv;

namespace {

// `piece` must be at least 1, or `at` would not advance. The last `substr` is clipped to what is
// left, and an empty log feeds nothing before `Finish`.
AnswerTable Read(std::string_view log, std::size_t piece) {
  AnswerLogReader reader(StatsFilter{});
  for (std::size_t at = 0; at < log.size(); at += piece) reader.Feed(log.substr(at, piece));
  return reader.Finish();
}

// An absent value passes. The comparison is negated so that a NaN, which fails both tests, counts
// as a finding too; the 1e-9 allows for rounding.
void CheckRange(const std::optional<double>& value, double low, double high, const char* what) {
  if (value && !(*value >= low - 1e-9 && *value <= high + 1e-9)) fuzz::Finding(std::string(what) + " out of range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte only sets the piece length, 1 to 64: a byte of 130 gives 1 + 130 % 64 = 3. The
  // log starts at the second byte.
  const std::size_t piece = 1 + data[0] % 64;
  const std::string_view log(reinterpret_cast<const char*>(data) + 1, size - 1);
  // One more than the log's size makes a single piece, and stays above zero for an empty log.
  const AnswerTable table = Read(log, log.size() + 1);
  const AnswerTable pieces = Read(log, piece);
  if (pieces.answers.size() != table.answers.size() || pieces.lines_passed_over != table.lines_passed_over) {
    fuzz::Finding("the log read in pieces gives another table");
  }
  for (const bool all : {false, true}) {
    const std::vector<ItemStats> items = ItemStatistics(table, all);
    for (const ItemStats& item : items) {
      CheckRange(item.facility, 0, 1, "a facility");
      CheckRange(item.discrimination, -1, 1, "a discrimination index");
      CheckRange(item.sd, 0, 1, "a standard deviation");
      if (item.attempts < 1) fuzz::Finding("an item without attempts");
      double shares = 0;
      for (const auto& [chosen, share] : item.wrong_shares) shares += share;
      CheckRange(shares, 0, 1, "the shares of wrong answers");
    }
    const std::string report = ItemReport(table, items, FileStatistics(table), {}, StatsFormat::Text, all);
    std::size_t characters = 0;
    for (const char ch : report) {
      // UTF-8 continuation bytes (10xxxxxx) are not counted, so a two-byte letter takes one
      // column.
      if (ch == '\n') {
        characters = 0;
      } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80 && ++characters > 80) {
        fuzz::Finding("a report line past 80 columns");
      }
    }
    ItemReport(table, items, FileStatistics(table), {}, StatsFormat::Csv, all);
  }
  // Alpha has no practical lower limit; -1e300 still catches minus infinity and NaN.
  for (const FileStats& file : FileStatistics(table)) CheckRange(file.alpha, -1e300, 1, "an alpha");
  LearnerReport(table, LearnerStatistics(table), StatsFormat::Tsv);
  return 0;
}
