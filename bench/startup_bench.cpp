// Start-up time of the two programs on a real terminal: from starting kvvr
// or kvtw on an 80 x 25 pseudo-terminal until its first prompt has been
// drawn ("Skip instructions" of the review program, the main menu's
// "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" of the write program).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "handover/handover_block.h"
#include "pty_session.h"
#include "work_folder.h"

namespace {



// Times `name` from its start until `first_prompt` is on the screen.
void TimeProgramStart(benchmark::State& state, const std::string& name,
                      const std::string& first_prompt) {
  const std::string program = std::string(KV_BIN_DIR) + "/" + name;
  if (access(program.c_str(), X_OK) != 0) {
    state.SkipWithError(("not built: " + program).c_str());
    return;
  }
  kvbench::WorkFolder folder("kv_startup");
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
    const bool shown = session.Started() && session.WaitForOutput(first_prompt);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!shown) {
      state.SkipWithError(("\"" + first_prompt + "\" did not appear within 5 seconds").c_str());
      break;
    }
    state.SetIterationTime(elapsed.count());
    // Leaving the scope ends the program (SIGTERM, then SIGKILL).
  }
}

void BM_ReviewProgramStart(benchmark::State& state) {
  TimeProgramStart(state, "kvvr", "Skip instructions");
}
void BM_WriteProgramStart(benchmark::State& state) {
  TimeProgramStart(state, "kvtw", "Enter 1, 2, 3, 4, 5, 6, 7 or BYE");
}

BENCHMARK(BM_ReviewProgramStart)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteProgramStart)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
