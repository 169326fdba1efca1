// Game score rules: judging and scoring test records, the ranking, and the
// records file written back. No screens here.
#include "review/reports/game_score_rules.h"

#include <algorithm>
#include <cstring>

namespace kv {
namespace {

constexpr std::size_t kScoredWidth = kScoreColumn - 1;  // 102

// A right-aligned whole number field: blanks, then digits (at least one).
std::optional<int> FieldNumber(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  if (i == field.size()) return std::nullopt;
  int value = 0;
  for (; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') return std::nullopt;
    value = value * 10 + (field[i] - '0');
  }
  return value;
}

// The Lvl field "d.d" in tenths; a blank before the point counts as 0.
std::optional<int> LevelTenths(std::string_view field) {
  if (field.size() != 3 || field[1] != '.') return std::nullopt;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!(digit(field[0]) || field[0] == ' ') || !digit(field[2])) return std::nullopt;
  return (field[0] == ' ' ? 0 : field[0] - '0') * 10 + (field[2] - '0');
}

// The nearest whole number to a / b (b > 0), a half going to the even one.
std::int64_t DivideRoundingHalfEven(std::int64_t a, std::int64_t b) {
  std::int64_t quotient = a / b;
  const std::int64_t twice_rest = 2 * (a % b);
  if (twice_rest > b || (twice_rest == b && quotient % 2 != 0)) ++quotient;
  return quotient;
}

struct Game {
  int level;
  int factor;
};

std::optional<Game> GameOf(std::string_view tag) {
  if (tag == "PUP") return Game{50, 10};
  if (tag == "STU") return Game{70, 20};
  if (tag == "PRO") return Game{90, 40};
  return std::nullopt;
}

bool Blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// Splits the next line off `text` at `position` (CR LF or LF ends it).
bool NextLine(std::string_view text, std::size_t& position, std::size_t& start,
              std::size_t& length) {
  if (position >= text.size()) return false;
  start = position;
  const auto line_feed = text.find('\n', position);
  std::size_t end = line_feed == std::string_view::npos ? text.size() : line_feed;
  position = line_feed == std::string_view::npos ? text.size() : line_feed + 1;
  if (end > start && text[end - 1] == '\r') --end;
  length = end - start;
  return true;
}

// The record lines of `judged` (after its heading) that no kept record
// stands for, each with CR LF, in file order.
std::string LeftOutLines(const GameScoreTable& table, std::string_view judged) {
  std::vector<std::size_t> kept;
  kept.reserve(table.records.size());
  for (const GameRecord& record : table.records) kept.push_back(record.offset);
  std::sort(kept.begin(), kept.end());
  std::string left_out;
  std::size_t position = 0, start = 0, length = 0;
  int heading_lines = 0;
  while (NextLine(judged, position, start, length)) {
    if (heading_lines < 3) {
      ++heading_lines;
      continue;
    }
    if (std::binary_search(kept.begin(), kept.end(), start)) continue;
    left_out.append(judged.substr(start, length));
    left_out += "\r\n";
  }
  return left_out;
}

}  // namespace

bool IsScoredLine(std::string_view line) {
  if (line.size() < kScoreColumn) return false;
  return !Blank(line.substr(kScoreColumn - 1, 7));
}

std::optional<std::int64_t> ScoreRecord(std::string_view line) {
  if (line.size() < 52) return std::nullopt;
  const std::optional<Game> game = GameOf(line.substr(21, 3));
  if (!game) return std::nullopt;
  // The rules compare the columns as text, as the file holds them.
  if (line.substr(29, 3) < std::string_view(" 51")) return std::nullopt;
  if (line.substr(33, 3) < std::string_view(" 51")) return std::nullopt;
  if (line.substr(49, 3) < std::string_view("0.1")) return std::nullopt;

  const auto completed = FieldNumber(line.substr(0, 3));
  const auto items = FieldNumber(line.substr(4, 3));
  const auto percent_right = FieldNumber(line.substr(29, 3));
  const auto score_percent = FieldNumber(line.substr(33, 3));
  const auto tenths = LevelTenths(line.substr(49, 3));
  if (!completed || !items || !percent_right || !score_percent || !tenths) return std::nullopt;
  if (*items == 0) return std::nullopt;  // a file of no items covers nothing
  if (*completed < GameScoreAnswersNeeded(game->level, *items)) return std::nullopt;

  std::int64_t s;
  if (*items < 50) {
    const std::int64_t m = DivideRoundingHalfEven(50, *items);
    s = (*score_percent - game->level) * m + (game->level - 50);
  } else {
    s = *score_percent - 50;
  }
  const std::int64_t a = s * *percent_right;
  const std::int64_t b = std::int64_t{game->factor} * *tenths;
  return a * b;
}

int GameScoreAnswersNeeded(int level, int items) {
  // COM >= L x TOT / 100 in whole numbers is COM >= the quotient rounded up.
  return (level * items + 99) / 100;
}

std::optional<std::int64_t> StoredScore(std::string_view line) {
  if (!IsScoredLine(line)) return std::nullopt;
  std::string_view rest = line.substr(kScoreColumn - 1);
  std::size_t i = 0;
  while (i < rest.size() && rest[i] == ' ') ++i;
  bool negative = false;
  if (i < rest.size() && rest[i] == '-') {
    negative = true;
    ++i;
  }
  std::int64_t value = 0;
  int digits = 0;
  for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i) {
    if (++digits > 18) return std::nullopt;
    value = value * 10 + (rest[i] - '0');
  }
  if (digits == 0 || !Blank(rest.substr(i))) return std::nullopt;
  return negative ? -value : value;
}

std::string ScoreText(std::int64_t score) {
  return score < 0 ? std::to_string(score) : " " + std::to_string(score);
}

std::string ScoredLine(std::string_view line, std::int64_t score) {
  std::string scored(line.substr(0, std::min(line.size(), kScoredWidth)));
  scored.resize(kScoredWidth, ' ');
  scored += ScoreText(score);
  return scored;
}

std::string GameScoreTable::Kept(const GameRecord& record) const {
  return record.scored_now ? ScoredLine(Line(record), record.score) : std::string(Line(record));
}

GameScoreTable LoadGameScores(std::string text, std::int64_t skip, const LoadProgress& progress) {
  GameScoreTable table;
  table.text = std::move(text);
  table.skipped = skip;
  table.records.reserve(500);
  const std::string_view all(table.text);
  std::size_t position = 0, start = 0, length = 0;
  for (int i = 0; i < 3 && NextLine(all, position, start, length); ++i) {
    table.heading.emplace_back(all.substr(start, length));
  }
  std::int64_t skipped = 0;
  while (NextLine(all, position, start, length)) {
    if (skipped < skip) {
      ++skipped;
      continue;
    }
    const std::int64_t slot = static_cast<std::int64_t>(table.records.size()) + 1;
    if (progress && slot % 100 == 0) progress(slot, table.rejected);
    const std::string_view line = all.substr(start, length);
    GameRecord record;
    record.offset = start;
    record.length = static_cast<std::uint32_t>(std::min<std::size_t>(length, UINT32_MAX));
    std::optional<std::int64_t> score;
    if (IsScoredLine(line)) {
      score = StoredScore(line);
    } else {
      score = ScoreRecord(line);
      record.scored_now = true;
    }
    if (!score || record.length != length) {
      ++table.rejected;
      continue;
    }
    record.score = *score;
    table.records.push_back(record);
  }
  return table;
}

void RankGameScores(GameScoreTable& table) {
  if (table.ranked) return;
  std::stable_sort(table.records.begin(), table.records.end(),
                   [](const GameRecord& a, const GameRecord& b) { return a.score > b.score; });
  table.ranked = true;
}

std::string GameScoreHeading(const GameScoreTable& table) {
  std::string heading;
  for (const std::string& line : table.heading) {
    heading += line;
    heading += "\r\n";
  }
  return heading;
}

std::string GameScoresWriteBack(GameScoreTable& table, std::string_view current,
                                std::string* set_aside) {
  const std::string_view loaded(table.text);
  // The records judged in this visit end where the loaded text ends; what
  // was appended after the load is kept for the next visit.
  std::size_t judged_end = loaded.size();
  const bool whole_lines = loaded.empty() || loaded.back() == '\n';
  std::string_view appended;
  if (whole_lines && current.size() >= loaded.size() &&
      std::memcmp(current.data(), loaded.data(), loaded.size()) == 0) {
    // The file still begins with what was loaded: its lines can be taken
    // from `current`, and the loaded copy can go before the new one grows.
    appended = current.substr(loaded.size());
    std::string().swap(table.text);
  } else {
    // Another visit rewrote the file meanwhile: judge it as it stands.
    table = LoadGameScores(std::string(current), table.skipped);
    RankGameScores(table);
    current = table.text;
    judged_end = current.size();
  }
  RankGameScores(table);
  if (set_aside) *set_aside = LeftOutLines(table, current.substr(0, judged_end));

  std::size_t size = appended.size();
  for (const std::string& line : table.heading) size += line.size() + 2;
  for (const GameRecord& record : table.records) size += record.length + 24;
  std::string contents;
  contents.reserve(size);
  for (const std::string& line : table.heading) {
    contents += line;
    contents += "\r\n";
  }
  // Lowest score first, but records of equal score in their rank order:
  // the next visit keeps equal scores in file order, so it ranks them as
  // this one did.
  const std::vector<GameRecord>& ranked = table.records;
  for (std::size_t run_end = ranked.size(); run_end > 0;) {
    std::size_t run_start = run_end - 1;
    while (run_start > 0 && ranked[run_start - 1].score == ranked[run_end - 1].score) --run_start;
    for (std::size_t i = run_start; i < run_end; ++i) {
      const GameRecord& record = ranked[i];
      const std::string_view line = current.substr(record.offset, record.length);
      if (record.scored_now) {
        const std::size_t kept = std::min(line.size(), kScoredWidth);
        contents.append(line.substr(0, kept));
        contents.append(kScoredWidth - kept, ' ');
        contents += ScoreText(record.score);
      } else {
        contents.append(line);
      }
      contents += "\r\n";
    }
    run_end = run_start;
  }
  contents.append(appended);
  return contents;
}

std::string Columns(std::string_view line, std::size_t first, std::size_t last) {
  std::string text;
  if (first <= line.size()) text = line.substr(first - 1, last - first + 1);
  text.resize(last - first + 1, ' ');
  return text;
}

}  // namespace kv
