// Loading a data file of 200 items the write program's way: the file
// prompt, the heading screen and the loading screen on the scripted
// console, and the items into the item table.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "basics/clock.h"
#include "basics/file_layer.h"
#include "basics/random.h"
#include "console/console.h"
#include "sample_question_file.h"
#include "console/scripted_backend.h"
#include "handover/hand_over.h"
#include "questions/question_file.h"
#include "writer/files/data_file_dialog.h"
#include "writer/state/writer_program.h"

namespace {

using kvbench::SampleFile;

// The printing task's loading: the name typed, the file accepted.
void BM_WriterLoadDataFile(benchmark::State& state) {
  SampleFile sample("kv_writer_load");
  auto files = kv::MakeDiskFileLayer();
  kv::FixedClock clock(kv::TimeOfDay{2026, 3, 4, 9, 5, 3.75});
  kv::SeededRandom random(1);
  kv::RecordingHandOver hand_over;
  for (auto _ : state) {
    kv::ScriptedBackend backend;
    backend.SetKeepSnapshots(false);
    backend.Line(sample.Path()).Line("");
    kv::Console console(backend);
    console.SetView(1, 24);
    kv::WriterProgram program(console, *files, clock, random, hand_over, kv::HandOverBlock{});
    program.task_code = kv::TaskCode::Printing;
    kv::LoadDataFile(program);
    benchmark::DoNotOptimize(&program);
    if (program.item_count != kv::kMaxQuestionItems) state.SkipWithError("not all items loaded");
  }
  state.SetItemsProcessed(state.iterations() * kv::kMaxQuestionItems);
}
BENCHMARK(BM_WriterLoadDataFile);

}  // namespace

BENCHMARK_MAIN();
