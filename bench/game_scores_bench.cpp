// Game scores over an OLDREPRT.REC of 1,000,000 records: load, judge,
// score, rank and write back with the left-out records set aside in
// OLDREPRT.OLD (the path without the screens), its peak memory in a
// process of its own against the file's size, and its time against
// `LC_ALL=C sort -r` of the same file, in interleaved rounds.
//
//   game_scores_bench                  the benchmarks
//   game_scores_bench --visit FOLDER   one visit in FOLDER (used for the
//                                      peak memory figure)
//   game_scores_bench --make FILE      writes the million records to FILE,
//                                      for timing a visit from outside
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "basics/file_layer.h"
#include "review/engine/game_score_rules.h"
#include "review/reports/game_scores.h"
#include "review/reports/report_records.h"

extern char** environ;

namespace {

constexpr int kRecords = 1'000'000;

// The heading and a million unscored records, one in ten of them CRAM.
void WriteRecords(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "Ann Lee     Hill School\r\n\r\n" << kv::ReportColumnHeads() << "\r\n";
  unsigned seed = 12345;
  const auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  const char* tags[] = {"PUP", "STU", "PRO", "CRM"};
  for (int i = 0; i < kRecords; ++i) {
    kv::ReportRecordFields fields;
    fields.item_count = 10 + static_cast<int>(next(190));
    fields.completed = fields.item_count / 2 + static_cast<int>(next(fields.item_count / 2 + 1));
    fields.review_name = "FILE" + std::to_string(next(500)) + ".QST";
    fields.mode_tag = tags[next(10) == 0 ? 3 : next(3)];
    fields.total_answers = fields.completed;
    fields.percent_right = 40 + static_cast<int>(next(61));
    fields.score_percent = 40 + static_cast<int>(next(61));
    fields.right = fields.completed * fields.percent_right / 100;
    fields.wrong = fields.completed - fields.right;
    fields.level_figure = static_cast<float>(next(21)) / 10 + 0.05f;
    fields.elapsed_seconds = next(3600);
    fields.time_text = "10:04:00";
    fields.date_text = "12-20-2026";
    fields.label = "Learner " + std::to_string(next(5000));
    out << kv::ReportRecordLine(fields) << "\r\n";
  }
}

// A folder holding ORIGINAL.REC, made once for every benchmark.
class RecordsFolder {
 public:
  RecordsFolder() {
    char pattern[] = "/tmp/kv_game_scores_XXXXXX";
    if (mkdtemp(pattern) != nullptr) folder_ = pattern;
    WriteRecords(Original());
  }
  ~RecordsFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string Original() const { return folder_ + "/ORIGINAL.REC"; }
  std::string Records() const { return folder_ + "/OLDREPRT.REC"; }
  const std::string& Folder() const { return folder_; }
  double FileBytes() const { return static_cast<double>(std::filesystem::file_size(Original())); }
  void FreshRecords() const {
    std::filesystem::copy_file(Original(), Records(), std::filesystem::copy_options::overwrite_existing);
    std::error_code ignored;
    std::filesystem::remove(folder_ + "/OLDREPRT.OLD", ignored);
    // The copy, and whatever the last round left to write, goes to the
    // disk first: the visit's own flush would wait for it.
    sync();
  }

 private:
  std::string folder_ = "/tmp";
};

const RecordsFolder& Folder() {
  static const RecordsFolder folder;  // made once, for the whole run
  return folder;
}

// One visit without the screens, in the current folder.
bool VisitGameScores(kv::FileLayer& files) {
  kv::GameScoreTable table = kv::LoadGameScores(files.ReadWholeFile(kv::kReportRecordsFile));
  kv::RankGameScores(table);
  return kv::WriteGameScoresFile(files, table).result == kv::GameScoresWrite::Written;
}

// Runs `body` in `folder` and comes back to the folder it left.
template <typename Body>
auto InFolder(const std::string& folder, Body body) {
  const auto back = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  const auto result = body();
  std::filesystem::current_path(back);
  return result;
}

void BM_GameScoresMillionRecords(benchmark::State& state) {
  const RecordsFolder& folder = Folder();
  auto files = kv::MakeDiskFileLayer();
  for (auto _ : state) {
    state.PauseTiming();
    folder.FreshRecords();
    state.ResumeTiming();
    if (!InFolder(folder.Folder(), [&] { return VisitGameScores(*files); })) {
      state.SkipWithError("the visit failed");
      return;
    }
  }
  state.counters["file_MB"] = folder.FileBytes() / 1e6;
}
BENCHMARK(BM_GameScoresMillionRecords)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same visit in a fresh process, for its peak resident memory.
void BM_GameScoresPeakMemory(benchmark::State& state) {
  const RecordsFolder& folder = Folder();
  double peak_bytes = 0;
  for (auto _ : state) {
    folder.FreshRecords();
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string flag = "--visit";
    std::string where = folder.Folder();
    char* argv[] = {self.data(), flag.data(), where.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start the visit");
      return;
    }
    int status = 0;
    struct rusage usage {};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the visit failed");
      return;
    }
    peak_bytes = static_cast<double>(usage.ru_maxrss) * 1024;
  }
  state.counters["peak_MB"] = peak_bytes / 1e6;
  state.counters["peak_per_file"] = peak_bytes / folder.FileBytes();
}
BENCHMARK(BM_GameScoresPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The coreutils `sort` ordering the same records by %SC (columns 34 to
// 36), highest first, equal ones in file order, written to a file.
void BM_CoreutilsSortSameFile(benchmark::State& state) {
  const RecordsFolder& folder = Folder();
  const std::string command = "LC_ALL=C sort -s -r -n -k1.34,1.36 '" + folder.Original() + "' -o '" +
                              folder.Folder() + "/SORTED.OUT'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("sort failed");
      return;
    }
  }
}
BENCHMARK(BM_CoreutilsSortSameFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The visit and `LC_ALL=C sort -r` of the same file taken in turns, so
// that a loaded machine weighs on both alike: the median of the rounds'
// ratios of visit to sort.
void BM_GameScoresAgainstSort(benchmark::State& state) {
  const RecordsFolder& folder = Folder();
  auto files = kv::MakeDiskFileLayer();
  const std::string command =
      "LC_ALL=C sort -r '" + folder.Original() + "' -o '" + folder.Folder() + "/SORTED.OUT'";
  std::vector<double> ratios;
  for (auto _ : state) {
    folder.FreshRecords();
    const auto start = std::chrono::steady_clock::now();
    if (!InFolder(folder.Folder(), [&] { return VisitGameScores(*files); })) {
      state.SkipWithError("the visit failed");
      return;
    }
    const auto visited = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("sort failed");
      return;
    }
    const auto sorted = std::chrono::steady_clock::now();
    ratios.push_back(std::chrono::duration<double>(visited - start).count() /
                     std::chrono::duration<double>(sorted - visited).count());
  }
  std::sort(ratios.begin(), ratios.end());
  state.counters["visit_per_sort"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_GameScoresAgainstSort)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--visit") == 0) {
    if (chdir(argv[2]) != 0) return 1;
    auto files = kv::MakeDiskFileLayer();
    return VisitGameScores(*files) ? 0 : 1;
  }
  if (argc == 3 && std::strcmp(argv[1], "--make") == 0) {
    WriteRecords(argv[2]);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
