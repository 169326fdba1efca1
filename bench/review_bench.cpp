// One whole review of 200 responses on the scripted console: the engine's
// own time from the instructions to the end screen, without a terminal.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "work_folder.h"
#include "basics/clock.h"
#include "console/console.h"
#include "basics/file_layer.h"
#include "basics/random.h"
#include "console/scripted_backend.h"
#include "handover/hand_over.h"
#include "review/session/question_loop.h"
#include "review/state/review_program.h"
#include "review/shell/instruction_screens.h"
#include "review/shell/review_setup.h"

namespace {

constexpr int kItems = 60;
constexpr int kResponses = 200;

// Multiple-choice items that "correct answer" answers right at the REPORT
// prompt; every fourth item has a second wording of the right answer.
std::vector<kv::QuestionItem> SampleItems() {
  std::vector<kv::QuestionItem> items;
  for (int i = 1; i <= kItems; ++i) {
    const std::string n = std::to_string(i);
    kv::QuestionItem item;
    item.stem = "Question " + n +
                ": which of the following best describes the process by which plants turn light"
                " into chemical energy stored in sugars?";
    item.right1 = "the correct answer number " + n;
    if (i % 4 == 0) item.right2 = "another correct answer";
    item.wrong = {"respiration of the leaves", "transpiration through the stomata",
                  i % 2 == 0 ? "fermentation in the roots" : "", i % 3 == 0 ? "none of the above" : ""};
    items.push_back(item);
  }
  return items;
}

// Three answers in four are wrong (the options opened, then a reply that
// hits nothing), so the review reaches 200 responses before it is done.
void QueueReview(kv::ScriptedBackend& keys) {
  keys.Line();  // the instructions
  for (int response = 1; response <= kResponses; ++response) {
    if (response % 4 == 0) {
      keys.Line("correct answer");
    } else {
      keys.Line();
      keys.Line("zzzzzz");
    }
    keys.Line();  // the continue prompt
  }
  keys.Line();  // the end screen ends the review whatever is typed
}

// The review as a learner takes it (state.range(0) 1), every answer
// appended to the answer log of a folder of its own; and without the log
// (0), the questioning alone.
void BM_WholeReviewOf200Responses(benchmark::State& state) {
  const std::vector<kv::QuestionItem> items = SampleItems();
  const kvbench::WorkFolder folder("kv_review_bench");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  const std::unique_ptr<kv::FileLayer> files = kv::MakeDiskFileLayer();
  const kv::FixedClock clock(kv::TimeOfDay{2026, 12, 20, 10, 30, 0});
  kv::HandOverBlock block;
  block.launcher_line1 = "Ann Lee";
  block.launcher_line2 = "Hill School";
  block.sound_flag = "Y";
  if (state.range(0) == 0) block.extra[kv::kAnswerLogField] = "off";
  int responses = 0;
  for (auto _ : state) {
    kv::ScriptedBackend keys;
    keys.SetKeepSnapshots(false);
    QueueReview(keys);
    kv::Console console(keys);
    kv::SeededRandom random(1234);
    kv::RecordingHandOver hand_over;
    kv::ReviewProgram program(console, *files, clock, random, hand_over, block);
    program.bank.items = items;
    program.settings = *kv::SettingsForModeReply("2", kItems);
    kv::FillQuestionPool(program);
    kv::RunReview(program, kv::ShowModeInstructions(program));
    responses = program.tally.ResponseCount();
    benchmark::DoNotOptimize(program.tally.ScorePercent());
  }
  std::filesystem::current_path(before);
  state.counters["responses"] = responses;
  if (responses != kResponses) state.SkipWithError("the review did not reach 200 responses");
}
BENCHMARK(BM_WholeReviewOf200Responses)->ArgName("answer_log")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
