// The tables of kv stats: text that fits 80 columns (stems cut with an
// ellipsis), or CSV or TSV for spreadsheets.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "launcher/stats_items.h"
#include "launcher/stats_log.h"

namespace kv {

enum class StatsFormat { Text, Csv, Tsv };

// Item keys to their stems (UTF-8), from the question files at hand.
using StemsByKey = std::map<std::string, std::string, std::less<>>;

std::string ItemReport(const AnswerTable& table, const std::vector<ItemStats>& items,
                       const std::vector<FileStats>& files, const StemsByKey& stems, StatsFormat format,
                       bool all_attempts);

std::string LearnerReport(const AnswerTable& table, const std::vector<LearnerDay>& days, StatsFormat format);

// `text` cut to `width` characters, its last one an ellipsis when cut.
std::string CutToWidth(const std::string& text, std::size_t width);

}  // namespace kv
