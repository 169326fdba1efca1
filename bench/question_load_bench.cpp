// Loading a question file of 200 items the review program's way, without a
// screen and with its loading screen drawing the heading and the free-space
// figures on the scripted console.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "sample_question_file.h"
#include "console/console.h"
#include "basics/file_layer.h"
#include "console/scripted_backend.h"
#include "basics/text_space.h"
#include "questions/question_file.h"
#include "review/catalogue/loading_screen.h"

namespace {

using kvbench::SampleFile;

// The file is written and the file layer made before the loop, so the timing covers loading and
// the release of each bank at the end of its pass.
void BM_LoadWithoutConsole(benchmark::State& state) {
  SampleFile sample("kv_question_load");
  auto files = kv::MakeDiskFileLayer();
  kv::TextSpace space;
  for (auto _ : state) {
    kv::QuestionBank bank = kv::LoadQuestionFile(sample.Path(), *files, space);
    benchmark::DoNotOptimize(bank.items.data());
    // A short load must fail the run, because the item rate below is worked out from the full
    // count, not from what was loaded.
    if (bank.ItemCount() != kv::kMaxQuestionItems) state.SkipWithError("not all items loaded");
  }
  // With 200 items a file, 1,000 passes count as 200,000 items.
  state.SetItemsProcessed(state.iterations() * kv::kMaxQuestionItems);
}
BENCHMARK(BM_LoadWithoutConsole);

// Differs from the bench above only in the screen passed to the load, so the gap between their
// times is the cost of drawing.
void BM_LoadWithScriptedConsole(benchmark::State& state) {
  SampleFile sample("kv_question_load");
  auto files = kv::MakeDiskFileLayer();
  kv::TextSpace space;
  kv::ScriptedBackend backend;
  // Turned off before the loop so that keeping snapshots does not add to the measured drawing.
  backend.SetKeepSnapshots(false);
  kv::Console console(backend);
  kv::LoadingScreen screen(console);
  for (auto _ : state) {
    kv::QuestionBank bank = kv::LoadQuestionFile(sample.Path(), *files, space, screen);
    benchmark::DoNotOptimize(bank.items.data());
    if (bank.ItemCount() != kv::kMaxQuestionItems) state.SkipWithError("not all items loaded");
  }
  state.SetItemsProcessed(state.iterations() * kv::kMaxQuestionItems);
}
BENCHMARK(BM_LoadWithScriptedConsole);

}  // namespace

BENCHMARK_MAIN();
