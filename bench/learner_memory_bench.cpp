// Memory of many idle learners on one host: N `kv review` sessions, each on
// an 80 x 25 pseudo-terminal of its own and waiting at the question file
// menu, against N `less` of a small text file waiting at "(END)". The
// figure is the proportional memory (Pss of /proc/PID/smaps_rollup: each
// shared page divided among the processes that map it), summed over the N
// processes, so it is what the N of them take from the machine together.
// A per-learner figure is that sum divided by N.
//
// Memory, unlike time, is not spoiled by other load on the machine, so
// this bench needs no quiet machine and no repetitions. Run it from a
// Release build (a sanitizer build takes several times the memory):
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF
//   ninja -C build-bench kv learner_memory_bench
//   build-bench/bin/learner_memory_bench
// KV_BENCH_BIN_DIR names another folder of programs to measure (the
// programs of a -DKV_STATIC=ON build, say) instead of this build's.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pty_session.h"
#include "work_folder.h"

namespace {

// The programs measured: KV_BENCH_BIN_DIR, or this build's.
std::string ProgramFolder() {
  const char* chosen = getenv("KV_BENCH_BIN_DIR");
  return chosen != nullptr && *chosen != '\0' ? chosen : KV_BIN_DIR;
}

// The proportional memory of `pid` in KiB, or -1 when it cannot be read.
long PssKib(pid_t pid) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string field;
  long kib = 0;
  while (rollup >> field) {
    if (field == "Pss:" && rollup >> kib) return kib;
  }
  return -1;
}

// One learner or one reader, started in `folder` and brought to where it
// waits; the process ends when the session is dropped.
using Session = std::unique_ptr<kvbench::PtySession>;

Session StartIdle(const kvbench::WorkFolder& folder, const std::vector<std::string>& argv,
                  const std::vector<std::pair<std::string, std::string>>& steps) {
  auto session = std::make_unique<kvbench::PtySession>(25, 80, [&](int) {
    if (chdir(folder.Path().c_str()) != 0) return 122;
    setenv("HOME", folder.Path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    setenv("LESSHISTFILE", "-", 1);
    unsetenv("LESS");
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    return 123;
  });
  if (!session->Started()) return nullptr;
  std::size_t from = 0;
  for (const auto& [wait_for, then_type] : steps) {
    if (!session->WaitForOutput(wait_for, from)) return nullptr;
    from = session->Output().size();
    if (!then_type.empty()) session->Type(then_type);
  }
  return session;
}

// Starts `count` sessions, all left waiting at once, and sums their
// proportional memory; -1 when one of them did not get there.
long SummedPssKib(int count, const kvbench::WorkFolder& folder, const std::vector<std::string>& argv,
                  const std::vector<std::pair<std::string, std::string>>& steps) {
  std::vector<Session> sessions;
  for (int i = 0; i < count; ++i) {
    sessions.push_back(StartIdle(folder, argv, steps));
    if (sessions.back() == nullptr) return -1;
  }
  // Let the last one go idle: what it drew is read, its output written.
  usleep(200 * 1000);
  long total = 0;
  for (const Session& session : sessions) {
    const long kib = PssKib(session->Pid());
    if (kib < 0) return -1;
    total += kib;
  }
  return total;
}

// N idle learners at the question file menu against N idle `less`.
void BM_IdleLearnersAgainstLess(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string kv = ProgramFolder() + "/kv";
  if (access(kv.c_str(), X_OK) != 0) {
    state.SkipWithError(("not built: " + kv).c_str());
    return;
  }
  kvbench::WorkFolder folder("kv_learner_memory");
  {
    std::ofstream text(folder.Path() + "/small.txt");
    for (int i = 1; i <= 20; ++i) text << "Line " << i << " of a small text file.\n";
  }
  const std::vector<std::string> review = {kv, "--name", "Bench Learner", "--site", "Memory Laboratory",
                                           "review"};
  const std::vector<std::pair<std::string, std::string>> to_menu = {{"Skip instructions", "\r"},
                                                                    {"Enter File Number", ""}};
  for (auto _ : state) {
    const long kv_kib = SummedPssKib(count, folder, review, to_menu);
    const long less_kib = SummedPssKib(count, folder, {"less", "small.txt"}, {{"(END)", ""}});
    if (kv_kib <= 0 || less_kib <= 0) {
      state.SkipWithError(kv_kib <= 0 ? "a learner did not reach the question file menu"
                                      : "a less did not reach (END)");
      break;
    }
    state.counters["kv_kib_each"] = static_cast<double>(kv_kib) / count;
    state.counters["less_kib_each"] = static_cast<double>(less_kib) / count;
    state.counters["kv_mib_all"] = static_cast<double>(kv_kib) / 1024;
    state.counters["less_mib_all"] = static_cast<double>(less_kib) / 1024;
    state.counters["ratio_to_less"] = static_cast<double>(kv_kib) / static_cast<double>(less_kib);
  }
}

BENCHMARK(BM_IdleLearnersAgainstLess)->Arg(1)->Arg(50)->Arg(250)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
