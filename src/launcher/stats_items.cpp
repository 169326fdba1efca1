#include "launcher/stats_items.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace kv {
namespace {

// One learner's answers at one item of one file: the first score, and all.
struct Cell {
  double first = 0;
  double sum = 0;
  int count = 0;
};

std::uint64_t Pack(std::uint64_t a, std::uint64_t b) { return (a << 32) | b; }

// The answers' numbers learner by learner, each learner's in the log's
// order: the figures that need a learner's other answers are worked out
// over one learner at a time, in small tables that stay in the cache.
struct ByLearner {
  std::vector<std::uint32_t> order;
  std::vector<std::size_t> start;  // learner l's answers: order[start[l]] to order[start[l + 1]]
};

ByLearner GroupByLearner(const AnswerTable& table) {
  ByLearner by;
  by.start.assign(table.learners.Size() + 1, 0);
  for (const LoggedAnswer& a : table.answers) ++by.start[a.learner + 1];
  for (std::size_t l = 1; l < by.start.size(); ++l) by.start[l] += by.start[l - 1];
  by.order.resize(table.answers.size());
  std::vector<std::size_t> next(by.start.begin(), by.start.end() - 1);
  for (std::size_t i = 0; i < table.answers.size(); ++i) {
    by.order[next[table.answers[i].learner]++] = static_cast<std::uint32_t>(i);
  }
  return by;
}

struct Observation {
  double score;
  double rest;
};

// An observation with the item it belongs to and what else the item's
// figures take from it.
struct Scored {
  std::uint32_t key;
  std::uint32_t wrong_choice;  // the text of a wrong answer chosen; 0 for none
  double score;
  double rest;
  double seconds;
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
  const ByLearner by = GroupByLearner(table);
  std::vector<Scored> scored;
  scored.reserve(answers.size());
  std::unordered_map<std::uint64_t, Cell> cells;      // one learner's, by file and key
  std::unordered_map<std::uint32_t, double> totals;   // one learner's score on each file
  std::unordered_map<std::uint32_t, bool> answered;   // the items one learner answered before
  for (std::size_t l = 0; l + 1 < by.start.size(); ++l) {
    cells.clear();
    totals.clear();
    answered.clear();
    for (std::size_t i = by.start[l]; i < by.start[l + 1]; ++i) {
      const LoggedAnswer& a = answers[by.order[i]];
      Cell& cell = cells[Pack(a.file, a.key)];
      const double score = a.right ? 1 : 0;
      if (cell.count == 0) cell.first = score;
      cell.sum += score;
      ++cell.count;
    }
    for (const auto& [id, cell] : cells) {
      totals[static_cast<std::uint32_t>(id >> 32)] += all_attempts ? cell.sum / cell.count : cell.first;
    }
    for (std::size_t i = by.start[l]; i < by.start[l + 1]; ++i) {
      const LoggedAnswer& a = answers[by.order[i]];
      if (!all_attempts && !answered.emplace(a.key, true).second) continue;
      const double score = a.right ? 1 : 0;
      const Cell& cell = cells[Pack(a.file, a.key)];
      const double own = all_attempts ? cell.sum / cell.count : score;
      const bool wrong_choice = !a.right && a.chosen != 0 && !table.chosen.Text(a.chosen).empty();
      scored.push_back({a.key, wrong_choice ? a.chosen : 0, score, totals[a.file] - own,
                        static_cast<double>(a.seconds)});
    }
  }

  // The observations item by item, the files keeping the order the log
  // first names them in.
  const std::size_t keys = table.keys.Size();
  std::vector<std::size_t> start(keys + 1, 0);
  for (const Scored& o : scored) ++start[o.key + 1];
  for (std::size_t k = 1; k <= keys; ++k) start[k] += start[k - 1];
  std::vector<std::uint32_t> order(scored.size());
  {
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < scored.size(); ++i) order[next[scored[i].key]++] = static_cast<std::uint32_t>(i);
  }
  std::vector<const LoggedAnswer*> latest(keys, nullptr);
  for (const LoggedAnswer& a : answers) latest[a.key] = &a;

  std::vector<ItemStats> items;
  std::vector<Observation> obs;
  std::vector<double> seconds;
  std::unordered_map<std::uint32_t, int> wrong;
  for (std::uint32_t key = 0; key < keys; ++key) {
    if (start[key] == start[key + 1]) continue;
    obs.clear();
    seconds.clear();
    wrong.clear();
    for (std::size_t i = start[key]; i < start[key + 1]; ++i) {
      const Scored& o = scored[order[i]];
      obs.push_back({o.score, o.rest});
      seconds.push_back(o.seconds);
      if (o.wrong_choice != 0) ++wrong[o.wrong_choice];
    }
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
    item.median_seconds = Median(seconds);
    for (const auto& [chosen, count] : wrong) item.wrong_shares.emplace_back(chosen, count / m.n);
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
  // The items of each file that tests answered, numbered 0.. across files.
  std::vector<std::uint64_t> pairs;
  for (const LoggedAnswer& a : table.answers) {
    if (a.mode == LoggedMode::Test) pairs.push_back(Pack(a.file, a.key));
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  std::unordered_map<std::uint64_t, std::uint32_t> pair_number;
  const std::size_t file_count = table.files.Size();
  std::vector<int> file_items(file_count, 0);
  for (std::size_t j = 0; j < pairs.size(); ++j) {
    pair_number.emplace(pairs[j], static_cast<std::uint32_t>(j));
    ++file_items[pairs[j] >> 32];
  }
  const ByLearner by = GroupByLearner(table);
  std::vector<double> first(pairs.size(), -1);  // one learner's first test score at each item
  std::vector<std::uint32_t> touched;           // the items that learner answered in tests
  // Calls `use` with each learner's first test scores, item by item.
  auto each_learner = [&](const auto& use) {
    for (std::size_t l = 0; l + 1 < by.start.size(); ++l) {
      touched.clear();
      for (std::size_t i = by.start[l]; i < by.start[l + 1]; ++i) {
        const LoggedAnswer& a = table.answers[by.order[i]];
        if (a.mode != LoggedMode::Test) continue;
        const std::uint32_t j = pair_number.at(Pack(a.file, a.key));
        if (first[j] >= 0) continue;
        first[j] = a.right ? 1 : 0;
        touched.push_back(j);
      }
      use();
      for (const std::uint32_t j : touched) first[j] = -1;
    }
  };

  // Each item's mean over the learners who answered it in a test.
  std::vector<double> item_sum(pairs.size(), 0);
  std::vector<int> item_count(pairs.size(), 0);
  each_learner([&] {
    for (const std::uint32_t j : touched) {
      item_sum[j] += first[j];
      ++item_count[j];
    }
  });

  // Per file, over each learner's test: the deviations of the scores from
  // the items' means, summed (D) and squared (Q); D² - Q is the sum of the
  // products of the deviations of every two items the test asked.
  struct Sums {
    double learners = 0, asked = 0, pairs = 0, squares = 0, products = 0, total = 0, total_squares = 0;
  };
  std::vector<Sums> sums(file_count);
  std::vector<double> deviation(file_count, 0), squares(file_count, 0), total(file_count, 0);
  std::vector<int> asked(file_count, 0);
  each_learner([&] {
    for (const std::uint32_t j : touched) {
      const std::size_t file = pairs[j] >> 32;
      const double d = first[j] - item_sum[j] / item_count[j];
      deviation[file] += d;
      squares[file] += d * d;
      total[file] += first[j];
      ++asked[file];
    }
    for (const std::uint32_t j : touched) {
      const std::size_t file = pairs[j] >> 32;
      if (asked[file] == 0) continue;  // this learner's test of the file is counted already
      Sums& f = sums[file];
      f.learners += 1;
      f.asked += asked[file];
      f.pairs += static_cast<double>(asked[file]) * (asked[file] - 1);
      f.squares += squares[file];
      f.products += deviation[file] * deviation[file] - squares[file];
      f.total += total[file];
      f.total_squares += total[file] * total[file];
      deviation[file] = squares[file] = total[file] = 0;
      asked[file] = 0;
    }
  });

  std::vector<FileStats> files;
  for (std::uint32_t file = 0; file < file_count; ++file) {
    if (file_items[file] == 0) continue;
    const Sums& f = sums[file];
    FileStats stats;
    stats.file = file;
    stats.items = file_items[file];
    stats.learners = static_cast<int>(f.learners);
    if (f.learners >= 2 && f.pairs > 0) {
      // Alpha from the mean variance of the items (v) and the mean
      // covariance of two items (c) over a test of k items:
      // k c / (v + (k - 1) c), which is k/(k-1) (1 - Σ item variances /
      // the variance of the test scores) when every test asked every item,
      // and stays an estimate when each test asked a sample of them.
      const double k = f.asked / f.learners;
      const double v = f.squares / f.asked;
      const double c = f.products / f.pairs;
      const double n = f.learners;
      const double total_variance = (f.total_squares - f.total * f.total / n) / (n - 1);
      if (v + (k - 1) * c > 0 && total_variance > 0) {
        stats.alpha = k * c / (v + (k - 1) * c);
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
