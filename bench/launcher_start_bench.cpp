// Start-up of `kv review` on a real terminal, set against `less` opening a
// small file on the same kind of terminal in the same run: from the start
// of the process on an 80 x 25 pseudo-terminal until the first prompt is
// drawn ("Skip instructions" of the review program, reached through the
// launcher's hand-over; "(END)" of less). The two are timed turn about,
// so the ratio of their times is the figure to quote, not either time.
// A second case starts the review program directly with the block the
// launcher would hand it, which tells the launcher's share from the
// review program's own.
// Run from a Release build (the figures of a sanitizer build mean nothing):
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF
//   ninja -C build-bench kv kvvr launcher_start_bench
//   build-bench/bin/launcher_start_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "handover/handover_block.h"
#include "launcher/launch_plan.h"
#include "pty_session.h"
#include "work_folder.h"

namespace {


// The work folder with the small text file for less beside the data files.
void AddSmallText(const kvbench::WorkFolder& folder) {
  std::ofstream text(folder.Path() + "/small.txt");
  for (int i = 1; i <= 20; ++i) text << "Line " << i << " of a small text file.\n";
}

// The seconds from starting `argv` in `folder` until `prompt` is drawn,
// or a negative number when it does not appear. `block` (when not empty)
// is put in the environment as a handed-over block.
double SecondsToPrompt(const kvbench::WorkFolder& folder, const char* const* argv, const std::string& prompt,
                       const std::string& block = {}) {
  const auto start = std::chrono::steady_clock::now();
  kvbench::PtySession session(25, 80, [&](int) {
    if (chdir(folder.Path().c_str()) != 0) return 122;
    setenv("HOME", folder.Path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    setenv("LESSHISTFILE", "-", 1);
    unsetenv("LESS");
    if (!block.empty()) setenv(kv::kHandOverVariable, block.c_str(), 1);
    execvp(argv[0], const_cast<char* const*>(argv));
    return 123;
  });
  const bool shown = session.Started() && session.WaitForOutput(prompt);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return shown ? elapsed.count() : -1.0;
  // Leaving the scope ends the program (SIGTERM, then SIGKILL).
}

constexpr const char* kName = "Bench Learner";
constexpr const char* kSite = "Terminal Laboratory";

double KvReview(const kvbench::WorkFolder& folder, const std::string& launcher) {
  const char* const argv[] = {launcher.c_str(), "--name", kName, "--site", kSite, "review", nullptr};
  return SecondsToPrompt(folder, argv, "Skip instructions");
}

// The review program as the launcher above starts it: the same block,
// built by the launcher's own rules.
double ReviewProgram(const kvbench::WorkFolder& folder, const std::string& program) {
  kv::LauncherSettings settings;
  settings.name = kName;
  settings.site = kSite;
  const std::string block =
      kv::EncodeHandOverBlock(kv::BlockToStart(settings, "shell", {}, {"name", "site"}));
  const char* const argv[] = {program.c_str(), nullptr};
  return SecondsToPrompt(folder, argv, "Skip instructions", block);
}

double LessSmallFile(const kvbench::WorkFolder& folder) {
  const char* const argv[] = {"less", "small.txt", nullptr};
  return SecondsToPrompt(folder, argv, "(END)");
}

// `program` and less, turn about; reports the program's time and the
// ratio of the two.
template <typename Start>
void AgainstLess(benchmark::State& state, const std::string& program, Start start) {
  if (access(program.c_str(), X_OK) != 0) {
    state.SkipWithError(("not built: " + program).c_str());
    return;
  }
  kvbench::WorkFolder folder("kv_launcher_start");
  AddSmallText(folder);
  double program_total = 0;
  double less_total = 0;
  for (auto _ : state) {
    const double less = LessSmallFile(folder);
    const double seconds = start(folder, program);
    if (less < 0 || seconds < 0) {
      state.SkipWithError(less < 0 ? "less showed no (END) within 5 seconds"
                                   : "no \"Skip instructions\" within 5 seconds");
      break;
    }
    program_total += seconds;
    less_total += less;
    state.SetIterationTime(seconds);
  }
  if (less_total > 0) {
    state.counters["less_ms"] = benchmark::Counter(less_total * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio_to_less"] = program_total / less_total;
  }
}

void BM_KvReviewAgainstLess(benchmark::State& state) {
  AgainstLess(state, std::string(KV_BIN_DIR) + "/kv", KvReview);
}
void BM_ReviewProgramAgainstLess(benchmark::State& state) {
  AgainstLess(state, std::string(KV_BIN_DIR) + "/kvvr", ReviewProgram);
}

BENCHMARK(BM_KvReviewAgainstLess)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReviewProgramAgainstLess)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
