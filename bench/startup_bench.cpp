// Start-up time of the review program on a real terminal: from starting
// kvvr on an 80 x 25 pseudo-terminal until its first prompt, "Skip
// instructions", has been drawn.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "handover/handover_block.h"
#include "pty_session.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder holding a copy of the shipped data files, so the
// program finds its catalogue and writes nothing into the source tree.
class WorkFolder {
 public:
  WorkFolder() {
    char pattern[] = "/tmp/kv_startup_XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    path_ = pattern;
    std::error_code error;
    fs::copy(KV_DATA_DIR, path_, fs::copy_options::recursive, error);
  }
  ~WorkFolder() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

void BM_ReviewProgramStart(benchmark::State& state) {
  const std::string program = std::string(KV_BIN_DIR) + "/kvvr";
  if (access(program.c_str(), X_OK) != 0) {
    state.SkipWithError(("not built: " + program).c_str());
    return;
  }
  WorkFolder folder;
  kv::HandOverBlock block;
  block.launcher_line1 = "        Bench Learner";
  block.launcher_line2 = "Terminal Laboratory";
  block.return_to = "shell";
  const std::string encoded = kv::EncodeHandOverBlock(block);

  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    kvbench::PtySession session(25, 80, [&](int) {
      if (chdir(folder.Path().c_str()) != 0) return 122;
      setenv(kv::kHandOverVariable, encoded.c_str(), 1);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      return 123;
    });
    const bool shown = session.Started() && session.WaitForOutput("Skip instructions");
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!shown) {
      state.SkipWithError("\"Skip instructions\" did not appear within 5 seconds");
      break;
    }
    state.SetIterationTime(elapsed.count());
    // Leaving the scope ends the program (SIGTERM, then SIGKILL).
  }
}
BENCHMARK(BM_ReviewProgramStart)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
