// Game score rules: judging and scoring test records, the ranking, and the
// records file written back. No screens here.
#include "review/engine/game_score_rules.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "basics/file_helpers.h"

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

// Text is put in pieces of about this size.
constexpr std::size_t kPieceSize = 1024 * 1024;

void AppendScoreText(std::string& out, std::int64_t score) {
  char digits[24];
  if (score >= 0) out += ' ';
  const auto end = std::to_chars(digits, digits + sizeof digits, score).ptr;
  out.append(digits, end);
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
  const std::string_view all(table.text);
  std::size_t position = 0, start = 0, length = 0;
  for (int i = 0; i < 3 && NextLine(all, position, start, length); ++i) {
    table.heading.emplace_back(all.substr(start, length));
  }
  // Room for every line at once: growing a table of a million records
  // would hold the old and the new one together.
  std::size_t lines = 1;
  for (const char* at = all.data() + position, *end = all.data() + all.size();
       (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr;
       ++at) {
    ++lines;
  }
  table.records.reserve(std::max<std::size_t>(500, lines));
  AdviseLargePages(table.records.data(), table.records.capacity() * sizeof(GameRecord));
  table.kept_lines.reserve(lines);
  std::int64_t skipped = 0;
  while (NextLine(all, position, start, length)) {
    if (skipped < skip) {
      ++skipped;
      table.kept_lines.push_back(false);
      continue;
    }
    const std::int64_t slot = static_cast<std::int64_t>(table.records.size()) + 1;
    if (progress && slot % 100 == 0) progress(slot, table.rejected);
    const std::string_view line = all.substr(start, length);
    GameRecord record;
    record.offset = start;
    constexpr std::size_t kLongest = (std::size_t{1} << 24) - 1;
    record.length = std::min(length, kLongest);
    std::optional<std::int64_t> score;
    if (IsScoredLine(line)) {
      score = StoredScore(line);
    } else {
      score = ScoreRecord(line);
      record.scored_now = true;
    }
    if (!score || record.length != length || record.offset != start) {
      ++table.rejected;
      table.kept_lines.push_back(false);
      continue;
    }
    record.score = *score;
    table.records.push_back(record);
    table.kept_lines.push_back(true);
  }
  return table;
}

void RankGameScores(GameScoreTable& table) {
  if (table.ranked) return;
  // The records stand in file order, so equal scores in offset order are
  // equal scores as the file held them, with no buffer beside the table.
  std::sort(table.records.begin(), table.records.end(), [](const GameRecord& a, const GameRecord& b) {
    return a.score != b.score ? a.score > b.score : a.offset < b.offset;
  });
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

void GameScoresRewrite::Diverge() {
  fresh_ = std::move(table_.text);
  fresh_.resize(matched_);
  fresh_ += appended_;
  std::string().swap(appended_);
  diverged_ = true;
}

void GameScoresRewrite::Take(std::string_view piece) {
  if (!diverged_) {
    const std::string_view loaded(table_.text);
    // The records judged in this visit end where the loaded text ends;
    // what was appended after the load is kept for the next visit.
    const bool whole_lines = loaded.empty() || loaded.back() == '\n';
    const std::size_t common = std::min(piece.size(), loaded.size() - matched_);
    if (whole_lines && std::memcmp(piece.data(), loaded.data() + matched_, common) == 0) {
      matched_ += common;
      appended_.append(piece.substr(common));
      return;
    }
    // Another visit rewrote the file meanwhile: it is judged as it stands.
    Diverge();
  }
  fresh_.append(piece);
}

void GameScoresRewrite::Finish() {
  const std::string_view loaded(table_.text);
  if (!diverged_ && (matched_ < loaded.size() || (!loaded.empty() && loaded.back() != '\n'))) {
    Diverge();
  }
  if (diverged_) {
    const std::int64_t skipped = table_.skipped;
    table_ = LoadGameScores(std::move(fresh_), skipped);
    diverged_ = false;
  }
  judged_end_ = table_.text.size();
  RankGameScores(table_);
}

void GameScoresRewrite::WriteContents(const WritePiece& put) const {
  const std::string_view text(table_.text);
  std::string out;
  out.reserve(kPieceSize + 256);
  for (const std::string& line : table_.heading) {
    out += line;
    out += "\r\n";
  }
  // Lowest score first, but records of equal score in their rank order:
  // the next visit keeps equal scores in file order, so it ranks them as
  // this one did.
  const std::vector<GameRecord>& ranked = table_.records;
  for (std::size_t run_end = ranked.size(); run_end > 0;) {
    std::size_t run_start = run_end - 1;
    while (run_start > 0 && ranked[run_start - 1].score == ranked[run_end - 1].score) --run_start;
    for (std::size_t i = run_start; i < run_end; ++i) {
      // The lines stand all over the text in rank order: the next ones are
      // fetched while this one is copied.
      if (i + 16 < ranked.size()) __builtin_prefetch(text.data() + ranked[i + 16].offset);
      const GameRecord& record = ranked[i];
      const std::string_view line = text.substr(record.offset, record.length);
      if (record.scored_now) {
        const std::size_t kept = std::min(line.size(), kScoredWidth);
        out.append(line.substr(0, kept));
        out.append(kScoredWidth - kept, ' ');
        AppendScoreText(out, record.score);
      } else {
        out.append(line);
      }
      out += "\r\n";
      if (out.size() >= kPieceSize) {
        put(out);
        out.clear();
      }
    }
    run_end = run_start;
  }
  if (!out.empty()) put(out);
  if (!appended_.empty()) put(appended_);
}

void GameScoresRewrite::WriteLeftOut(const WritePiece& put) const {
  const std::string_view judged = std::string_view(table_.text).substr(0, judged_end_);
  std::string out;
  std::size_t position = 0, start = 0, length = 0;
  int heading_lines = 0;
  std::size_t line = 0;
  while (NextLine(judged, position, start, length)) {
    if (heading_lines < 3) {
      ++heading_lines;
      continue;
    }
    const bool kept = line < table_.kept_lines.size() && table_.kept_lines[line];
    ++line;
    if (kept) continue;
    out.append(judged.substr(start, length));
    out += "\r\n";
    if (out.size() >= kPieceSize) {
      put(out);
      out.clear();
    }
  }
  if (!out.empty()) put(out);
}

std::string GameScoresWriteBack(GameScoreTable& table, std::string_view current,
                                std::string* set_aside) {
  GameScoresRewrite rewrite(table);
  rewrite.Take(current);
  rewrite.Finish();
  if (set_aside) {
    set_aside->clear();
    rewrite.WriteLeftOut([&](std::string_view piece) { set_aside->append(piece); });
  }
  std::string contents;
  rewrite.WriteContents([&](std::string_view piece) { contents.append(piece); });
  return contents;
}

std::string Columns(std::string_view line, std::size_t first, std::size_t last) {
  std::string text;
  if (first <= line.size()) text = line.substr(first - 1, last - first + 1);
  text.resize(last - first + 1, ' ');
  return text;
}

}  // namespace kv
