// The answer log read for kv stats: streamed a piece at a time into a
// compact table of the answers the report wants (texts held once each),
// with the items' keys joined across the edits the log records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <deque>
#include <unordered_map>
#include <vector>

namespace kv {

// Which answers count.
struct StatsFilter {
  std::vector<std::string> files;  // the question files' names; none: every file
  std::string since;               // "YYYY-MM-DD": answers of that day (UTC) and later
  std::optional<std::string> learner;  // the first identity line, A to Z in any letter case
};

enum class LoggedMode : std::uint8_t { Cram, Practice, Test, Other };

// One answer, its texts as numbers into the table's lists.
struct LoggedAnswer {
  std::uint32_t learner = 0;  // name and site
  std::uint32_t file = 0;
  std::uint32_t key = 0;      // the item's key, joined across edits
  std::uint32_t chosen = 0;   // the text chosen; 0 is none
  std::uint32_t day = 0;      // the date of the time
  std::int32_t seconds = 0;
  std::int32_t item = 0;      // the item's number in its file
  float credit = 0;           // the points credited
  float level_points = 0;     // the level times the points
  LoggedMode mode = LoggedMode::Other;
  bool right = false;
};

// Distinct texts numbered from 0 in the order first seen.
class TextList {
 public:
  std::uint32_t Number(std::string_view text);
  const std::string& Text(std::uint32_t number) const { return texts_[number]; }
  std::size_t Size() const { return texts_.size(); }

 private:
  std::deque<std::string> texts_;  // a deque: its strings never move, so the views stay good
  std::unordered_map<std::string_view, std::uint32_t> numbers_;  // views into texts_
};

struct AnswerTable {
  std::vector<LoggedAnswer> answers;  // in the log's order
  TextList learners, files, keys, chosen, days;
  // The keys the answers were logged with, by key number: the key each
  // stands under now (the newest of its edits).
  std::vector<std::uint32_t> joined_key;
  std::size_t lines_passed_over = 0;  // damaged or foreign lines
};

// Feeds the log to the table a piece at a time; the lines may be cut
// anywhere between pieces.
class AnswerLogReader {
 public:
  explicit AnswerLogReader(StatsFilter filter);
  void Feed(std::string_view piece);
  // The table, after the last piece.
  AnswerTable Finish();

 private:
  void Line(std::string_view line);
  void Answer(std::string_view line);
  // Every key seen so far stands for itself until an edit joins it.
  void AddParents();
  std::uint32_t Root(std::uint32_t key);

  StatsFilter filter_;
  std::vector<std::string> file_names_;  // the filter's files, as compared
  std::string learner_;                  // the filter's learner, as compared
  AnswerTable table_;
  std::vector<std::uint32_t> parent_;  // the key each key was edited into
  std::string partial_;                // a line cut by the end of a piece
  std::string scratch_;
};

// Reads the whole file at `path` into the table; nullopt and `error` when
// it cannot be read.
std::optional<AnswerTable> ReadAnswerLog(const std::string& path, const StatsFilter& filter,
                                         std::string& error);

// The name of a question file as the report compares it: the part after
// the last "\" or "/", in capitals.
std::string ComparedFileName(std::string_view name);

}  // namespace kv
