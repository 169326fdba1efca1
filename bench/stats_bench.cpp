// kv stats over an answer log of 1,000,000 answers (250 learners, each
// answering every item of 20 question files of 200 items in a test), set
// against `sort` of the same log in the same run: the wall time of each
// as a process of its own, the ratio of the two, and the peak memory of
// kv stats against the size of the log.
// Run from a Release build (the figures of a sanitizer build mean nothing):
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF -DKV_BENCH=ON
//   ninja -C build-bench kv stats_bench
//   build-bench/bin/stats_bench
//   build-bench/bin/stats_bench --make FOLDER   only writes the files there
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "questions/answer_log_line.h"
#include "questions/item_key.h"
#include "work_folder.h"

namespace {

constexpr int kLearners = 250;
constexpr int kFiles = 20;
constexpr int kItems = 200;

std::string Stem(int file, int item) {
  return "In file " + std::to_string(file) + ", question " + std::to_string(item) +
         ": which of these answers is the right one?";
}
std::string RightAnswer(int file, int item) { return "Answer " + std::to_string(file) + "-" + std::to_string(item); }

// A small deterministic mix, so the log is the same at every run.
unsigned Mix(unsigned a, unsigned b, unsigned c) {
  unsigned h = a * 2654435761u ^ b * 2246822519u ^ c * 3266489917u;
  h ^= h >> 15;
  h *= 2654435761u;
  return h ^ (h >> 13);
}

// The question files and ANSWERS.LOG in `folder`; the log's size.
std::uintmax_t MakeFolder(const std::string& folder) {
  for (int f = 1; f <= kFiles; ++f) {
    std::ofstream file(folder + "/F" + std::to_string(f) + ".QST", std::ios::binary);
    file << "File " << f << "\r\nBench\r\nGenerated\r\n";
    for (int i = 1; i <= kItems; ++i) {
      file << Stem(f, i) << "\r\n\r\n" << RightAnswer(f, i) << "\r\n\r\nWrong one\r\nWrong two\r\nWrong three\r\n\r\n";
    }
  }
  std::ofstream log(folder + "/ANSWERS.LOG", std::ios::binary);
  log << kv::AnswerLogHeading() << "\r\n";
  std::string keys[kFiles + 1][kItems + 1];
  for (int f = 1; f <= kFiles; ++f) {
    for (int i = 1; i <= kItems; ++i) keys[f][i] = kv::ItemKey(Stem(f, i), RightAnswer(f, i));
  }
  kv::AnswerLogEntry e;
  e.site = "Bench School";
  e.mode = "TEST";
  e.judgment = "70";
  for (int l = 1; l <= kLearners; ++l) {
    e.name = "Learner " + std::to_string(l);
    for (int f = 1; f <= kFiles; ++f) {
      e.file = "F" + std::to_string(f) + ".QST";
      for (int i = 1; i <= kItems; ++i) {
        const unsigned h = Mix(static_cast<unsigned>(l), static_cast<unsigned>(f), static_cast<unsigned>(i));
        // Stronger learners and easier items are right more often.
        const bool right = static_cast<int>(h % 400) < l + (kItems - i) / 2 + 50;
        char time[32];
        std::snprintf(time, sizeof time, "2027-01-%02dT%02d:%02d:%02dZ", 1 + f % 28, 8 + (l % 10), (i / 4) % 60,
                      static_cast<int>(h % 60));
        e.time = time;
        e.key = keys[f][i];
        e.item = i;
        e.style = right ? "Student" : "Pupil";
        e.level = right ? "2" : "0";
        e.credit = "1";
        e.verdict = right ? "RIGHT" : "WRONG";
        e.seconds = static_cast<int>(5 + h % 55);
        e.chosen = right ? RightAnswer(f, i) : (h % 3 == 0 ? "Wrong one" : h % 3 == 1 ? "Wrong two" : "Wrong three");
        log << kv::AnswerLogLine(e) << "\r\n";
      }
    }
  }
  log.close();
  return std::filesystem::file_size(folder + "/ANSWERS.LOG");
}

struct Run {
  double seconds = -1;
  long peak_kilobytes = 0;
};

// `argv` in `folder`, its standard output to /dev/null; its wall time and
// peak memory.
Run RunIn(const std::string& folder, const char* const* argv) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, 1) < 0 || chdir(folder.c_str()) != 0) _exit(122);
    setenv("LC_ALL", "C", 1);
    execvp(argv[0], const_cast<char* const*>(argv));
    _exit(123);
  }
  Run run;
  int status = 0;
  struct rusage usage {};
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return run;
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peak_kilobytes = usage.ru_maxrss;
  return run;
}

void BM_KvStatsAgainstSort(benchmark::State& state) {
  const std::string kv = std::string(KV_BIN_DIR) + "/kv";
  if (access(kv.c_str(), X_OK) != 0) {
    state.SkipWithError(("not built: " + kv).c_str());
    return;
  }
  kvbench::WorkFolder folder("kv_stats");
  const std::uintmax_t log_bytes = MakeFolder(folder.Path());
  const char* const stats[] = {kv.c_str(), "stats", nullptr};
  const char* const sort[] = {"sort", "ANSWERS.LOG", nullptr};
  double stats_total = 0, sort_total = 0;
  long peak = 0;
  for (auto _ : state) {
    const Run sorted = RunIn(folder.Path(), sort);
    const Run run = RunIn(folder.Path(), stats);
    if (sorted.seconds < 0 || run.seconds < 0) {
      state.SkipWithError(sorted.seconds < 0 ? "sort failed" : "kv stats failed");
      break;
    }
    stats_total += run.seconds;
    sort_total += sorted.seconds;
    peak = std::max(peak, run.peak_kilobytes);
    state.SetIterationTime(run.seconds);
  }
  if (sort_total > 0) {
    state.counters["sort_ms"] = benchmark::Counter(sort_total * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio_to_sort"] = stats_total / sort_total;
    state.counters["log_MB"] = static_cast<double>(log_bytes) / 1e6;
    state.counters["peak_over_log"] = static_cast<double>(peak) * 1024 / static_cast<double>(log_bytes);
  }
}

BENCHMARK(BM_KvStatsAgainstSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);


}  // namespace

// `stats_bench --make FOLDER` writes the question files and the log into
// FOLDER and ends, for timing kv stats there by hand.
int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--make") {
    std::printf("ANSWERS.LOG: %ju bytes\n", MakeFolder(argv[2]));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
