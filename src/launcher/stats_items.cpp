#include "launcher/stats_items.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace kv {
namespace {

// One learner, file and item: the first score, and all of them.
struct Cell {
  double first = 0;
  double sum = 0;
  int count = 0;
};

std::uint64_t Pack(std::uint64_t a, std::uint64_t b) { return (a << 32) | b; }

// A learner, a file and an item.
struct CellKey {
  std::uint32_t learner, file, key;
  bool operator==(const CellKey&) const = default;
};
struct CellHash {
  std::size_t operator()(const CellKey& c) const {
    std::uint64_t h = Pack(c.learner, c.key) * 0x9E3779B97F4A7C15ULL;
    h ^= (h >> 29) + c.file * 0xBF58476D1CE4E5B9ULL;
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
};
CellKey CellOf(const LoggedAnswer& a) { return {a.learner, a.file, a.key}; }

struct Observation {
  double score;
  double rest;
};

// The sums of squares and products about the means.
struct Moments {
  double n = 0, mean_x = 0, mean_r = 0, sxx = 0, srr = 0, sxr = 0;
};

Moments MomentsOf(const std::vector<Observation>& obs) {
  Moments m;
  m.n = static_cast<double>(obs.size());
  for (const Observation& o : obs) {
    m.mean_x += o.score;
    m.mean_r += o.rest;
  }
  m.mean_x /= m.n;
  m.mean_r /= m.n;
  for (const Observation& o : obs) {
    const double dx = o.score - m.mean_x;
    const double dr = o.rest - m.mean_r;
    m.sxx += dx * dx;
    m.srr += dr * dr;
    m.sxr += dx * dr;
  }
  return m;
}

// Sxr of the scores and the rests each put in order and paired: the
// largest product the two lists allow.
double LargestSxr(std::vector<Observation> obs, const Moments& m) {
  std::vector<double> scores, rests;
  scores.reserve(obs.size());
  rests.reserve(obs.size());
  for (const Observation& o : obs) {
    scores.push_back(o.score);
    rests.push_back(o.rest);
  }
  std::sort(scores.begin(), scores.end());
  std::sort(rests.begin(), rests.end());
  double sxr = 0;
  for (std::size_t i = 0; i < scores.size(); ++i) sxr += (scores[i] - m.mean_x) * (rests[i] - m.mean_r);
  return sxr;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

}  // namespace

std::vector<ItemStats> ItemStatistics(const AnswerTable& table, bool all_attempts) {
  const std::vector<LoggedAnswer>& answers = table.answers;
  std::unordered_map<CellKey, Cell, CellHash> cells;
  cells.reserve(answers.size());
  for (const LoggedAnswer& a : answers) {
    Cell& cell = cells[CellOf(a)];
    const double score = a.right ? 1 : 0;
    if (cell.count == 0) cell.first = score;
    cell.sum += score;
    ++cell.count;
  }
  auto cell_score = [all_attempts](const Cell& cell) { return all_attempts ? cell.sum / cell.count : cell.first; };
  // Each learner's score on each file: the sum over its items.
  std::unordered_map<std::uint64_t, double> totals;
  for (const auto& [id, cell] : cells) totals[Pack(id.learner, id.file)] += cell_score(cell);

  // The observations of each item, and what else each item needs; the
  // files keep the order the log first names them in.
  const std::size_t keys = table.keys.Size();
  std::vector<std::vector<Observation>> observations(keys);
  std::vector<std::vector<double>> seconds(keys);
  std::vector<std::unordered_map<std::uint32_t, int>> wrong(keys);
  std::vector<const LoggedAnswer*> latest(keys, nullptr);
  std::unordered_map<std::uint64_t, bool> first_seen;  // learner and item answered before
  for (const LoggedAnswer& a : answers) {
    latest[a.key] = &a;
    if (!all_attempts && !first_seen.emplace(Pack(a.learner, a.key), true).second) continue;
    const double score = a.right ? 1 : 0;
    const Cell& cell = cells[CellOf(a)];
    const double own = all_attempts ? cell.sum / cell.count : score;
    observations[a.key].push_back({score, totals[Pack(a.learner, a.file)] - own});
    seconds[a.key].push_back(a.seconds);
    if (!a.right && a.chosen != 0 && table.chosen.Text(a.chosen) != "") ++wrong[a.key][a.chosen];
  }

  std::vector<ItemStats> items;
  for (std::uint32_t key = 0; key < keys; ++key) {
    const std::vector<Observation>& obs = observations[key];
    if (obs.empty()) continue;
    ItemStats item;
    item.key = key;
    item.file = latest[key]->file;
    item.item = latest[key]->item;
    item.attempts = static_cast<int>(obs.size());
    const Moments m = MomentsOf(obs);
    item.facility = m.mean_x;
    if (obs.size() >= 2) item.sd = std::sqrt(m.sxx / (m.n - 1));
    if (m.sxx > 0 && m.srr > 0) {
      item.discrimination = m.sxr / std::sqrt(m.sxx * m.srr);
      const double largest = LargestSxr(obs, m);
      if (largest > 0) item.efficiency = m.sxr / largest;
    }
    item.median_seconds = Median(seconds[key]);
    for (const auto& [chosen, count] : wrong[key]) item.wrong_shares.emplace_back(chosen, count / m.n);
    std::sort(item.wrong_shares.begin(), item.wrong_shares.end(), [&table](const auto& a, const auto& b) {
      return a.second != b.second ? a.second > b.second : table.chosen.Text(a.first) < table.chosen.Text(b.first);
    });
    if (item.facility < kLowestFacility) item.flags.push_back("facility below 0.3");
    if (item.facility > kHighestFacility) item.flags.push_back("facility above 0.7");
    if (item.discrimination && *item.discrimination < kLowestDiscrimination) {
      item.flags.push_back("discrimination below 0.25");
    }
    items.push_back(std::move(item));
  }
  std::sort(items.begin(), items.end(), [](const ItemStats& a, const ItemStats& b) {
    return a.file != b.file ? a.file < b.file : a.item != b.item ? a.item < b.item : a.key < b.key;
  });
  return items;
}

std::vector<FileStats> FileStatistics(const AnswerTable& table) {
  // The first TEST score of each learner at each item of each file.
  std::unordered_map<CellKey, double, CellHash> first;
  std::vector<std::vector<std::uint32_t>> file_keys(table.files.Size());
  std::vector<std::vector<std::uint32_t>> file_learners(table.files.Size());
  for (const LoggedAnswer& a : table.answers) {
    if (a.mode != LoggedMode::Test) continue;
    if (!first.emplace(CellOf(a), a.right ? 1 : 0).second) continue;
    file_keys[a.file].push_back(a.key);
    file_learners[a.file].push_back(a.learner);
  }
  std::vector<FileStats> files;
  for (std::uint32_t file = 0; file < table.files.Size(); ++file) {
    std::vector<std::uint32_t>& keys = file_keys[file];
    if (keys.empty()) continue;
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::unordered_map<std::uint32_t, int> answered;
    for (const std::uint32_t learner : file_learners[file]) ++answered[learner];
    std::vector<std::uint32_t> complete;
    for (const auto& [learner, count] : answered) {
      if (count == static_cast<int>(keys.size())) complete.push_back(learner);
    }
    std::sort(complete.begin(), complete.end());
    FileStats stats;
    stats.file = file;
    stats.items = static_cast<int>(keys.size());
    stats.learners = static_cast<int>(complete.size());
    const double n = static_cast<double>(complete.size());
    const double k = static_cast<double>(keys.size());
    if (complete.size() >= 2 && keys.size() >= 2) {
      std::vector<double> totals(complete.size(), 0);
      double item_variances = 0;
      for (const std::uint32_t key : keys) {
        double sum = 0, squares = 0;
        for (std::size_t l = 0; l < complete.size(); ++l) {
          const double score = first.at(CellKey{complete[l], file, key});
          sum += score;
          squares += score * score;
          totals[l] += score;
        }
        item_variances += (squares - sum * sum / n) / (n - 1);
      }
      double sum = 0, squares = 0;
      for (const double total : totals) {
        sum += total;
        squares += total * total;
      }
      const double total_variance = (squares - sum * sum / n) / (n - 1);
      if (total_variance > 0) {
        stats.alpha = k / (k - 1) * (1 - item_variances / total_variance);
        if (*stats.alpha <= 1) stats.standard_error = std::sqrt(total_variance) * std::sqrt(1 - *stats.alpha);
      }
    }
    files.push_back(stats);
  }
  return files;
}

std::vector<LearnerDay> LearnerStatistics(const AnswerTable& table) {
  struct Sums {
    int answers = 0, right = 0;
    double points = 0, level_points = 0;
  };
  std::unordered_map<std::uint64_t, Sums> sums;
  for (const LoggedAnswer& a : table.answers) {
    Sums& s = sums[Pack(a.learner, a.day)];
    ++s.answers;
    if (a.right) ++s.right;
    s.points += a.credit;
    s.level_points += a.level_points;
  }
  std::vector<LearnerDay> days;
  for (const auto& [id, s] : sums) {
    LearnerDay day;
    day.learner = static_cast<std::uint32_t>(id >> 32);
    day.day = static_cast<std::uint32_t>(id & 0xFFFFFFFF);
    day.answers = s.answers;
    day.right = s.right;
    if (s.points > 0) day.level = s.level_points / s.points;
    days.push_back(day);
  }
  std::sort(days.begin(), days.end(), [&table](const LearnerDay& a, const LearnerDay& b) {
    if (a.learner != b.learner) return table.learners.Text(a.learner) < table.learners.Text(b.learner);
    return table.days.Text(a.day) < table.days.Text(b.day);
  });
  return days;
}

}  // namespace kv
