// The game scores without their screens: the quality rules a test record
// must meet, its score, the table loaded from OLDREPRT.REC, the ranking
// and the file written back lowest score first.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The column from which a scored record carries its game score.
inline constexpr std::size_t kScoreColumn = 103;

// True when characters 103 to 109 of a record line are not all blank.
bool IsScoredLine(std::string_view line);

// The game score of an unscored record line, or none when it fails one of
// the quality rules (a test mode, %RT and %SC at least 51, a level of
// thinking of at least 0.1, and at least 50, 70 or 90 percent of the
// file's items covered). A line whose columns do not hold numbers fails.
std::optional<std::int64_t> ScoreRecord(std::string_view line);

// The fewest items a test must have completed to earn a game score at
// `level` percent (50, 70 or 90) of a file of `items` items: level x items
// / 100, rounded up.
int GameScoreAnswersNeeded(int level, int items);

// The score a scored line carries, or none when its columns from 103 are
// not a number. The line itself is not judged again: it qualified when it
// was scored.
std::optional<std::int64_t> StoredScore(std::string_view line);

// A score as the file holds it: a blank (or "-") and all its digits.
std::string ScoreText(std::int64_t score);

// A record line extended with its score from column 103.
std::string ScoredLine(std::string_view line, std::int64_t score);

// One kept record: where its line stands in the loaded text. Packed into
// 16 bytes, since a large file holds a million of them beside its text: a
// line past 16 MB is not a record and is left out.
struct GameRecord {
  std::uint64_t offset : 39 = 0;
  std::uint64_t length : 24 = 0;
  std::uint64_t scored_now : 1 = 0;  // judged in this visit: the line gets its score when written
  std::int64_t score = 0;
};
static_assert(sizeof(GameRecord) == 16);

// What one visit loads from OLDREPRT.REC.
struct GameScoreTable {
  std::string text;                  // the file's bytes as loaded
  std::vector<std::string> heading;  // its three heading lines as read
  std::vector<GameRecord> records;   // the kept records; in rank order once ranked
  std::vector<bool> kept_lines;      // for each record line in file order: a kept record stands for it
  std::int64_t rejected = 0;
  std::int64_t skipped = 0;  // leading records left out because memory ran out
  bool ranked = false;

  std::string_view Line(const GameRecord& record) const {
    return std::string_view(text).substr(record.offset, record.length);
  }
  // The line as it is written back and listed (scored).
  std::string Kept(const GameRecord& record) const;
};

// Called whenever the slot being filled is a multiple of 100.
using LoadProgress = std::function<void(std::int64_t slot, std::int64_t rejected)>;

// Judges every unscored record of `text` after its three heading lines
// and the first `skip` records; a line already scored goes into the table
// as it stands. May throw std::bad_alloc.
GameScoreTable LoadGameScores(std::string text, std::int64_t skip = 0,
                              const LoadProgress& progress = {});

// Highest score first; equal scores keep their order in the file.
void RankGameScores(GameScoreTable& table);

// Pieces of a text in order, for a text too large to hold twice.
using WritePiece = std::function<void(std::string_view piece)>;

// The write-back of a visit in pieces, so that the file is held once: the
// file as it stands now is taken piece by piece and compared with what was
// loaded, then the new contents and the records they leave out are written
// piece by piece from the table. The same bytes as GameScoresWriteBack.
class GameScoresRewrite {
 public:
  explicit GameScoresRewrite(GameScoreTable& table) : table_(table) {}
  // The next piece of the file as it stands now.
  void Take(std::string_view piece);
  // After the last piece: a file that no longer begins with what was
  // loaded is judged afresh, and the table is ranked.
  void Finish();
  // The new contents; the same bytes at every call.
  void WriteContents(const WritePiece& put) const;
  // The record lines the new contents leave out, each with CR LF, in file
  // order; every piece holds whole lines.
  void WriteLeftOut(const WritePiece& put) const;

 private:
  void Diverge();

  GameScoreTable& table_;
  std::size_t matched_ = 0;  // bytes of the loaded text the file still begins with
  bool diverged_ = false;    // it does not: `fresh_` gathers it as it stands
  std::string fresh_;
  std::string appended_;     // the records appended after the load
  std::size_t judged_end_ = 0;
};

// The new contents of OLDREPRT.REC when the visit ends, given the file as
// it stands now: the heading, the kept records lowest score first (equal
// scores in their rank order, so the next visit ranks them alike), then
// every record appended since the load, unscored, for the next visit.
// When the file no longer begins with what was loaded (another visit
// rewrote it meanwhile), the file as it stands is judged afresh instead,
// so no record is lost; the table then holds that file.
//
// When `set_aside` is given, it receives every record line the new
// contents leave out (those that failed the rules and those skipped for
// memory), each as the file held it with CR LF, in file order.
std::string GameScoresWriteBack(GameScoreTable& table, std::string_view current,
                                std::string* set_aside = nullptr);

// The three heading lines of the loaded file, CR LF ended.
std::string GameScoreHeading(const GameScoreTable& table);

// Characters `first` to `last` (counted from 1) of a line, blank-filled
// where the line is shorter.
std::string Columns(std::string_view line, std::size_t first, std::size_t last);

}  // namespace kv
