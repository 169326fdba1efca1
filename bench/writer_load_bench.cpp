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
#include "console/scripted_backend.h"
#include "handover/hand_over.h"
#include "questions/question_file.h"
#include "writer/files/data_file_dialog.h"
#include "writer/state/writer_program.h"

namespace {

// A temporary folder with one 200-item data file of realistic lengths,
// removed when the benchmark is done.
class SampleFile {
 public:
  SampleFile() {
    char pattern[] = "/tmp/kv_writer_load_XXXXXX";
    if (mkdtemp(pattern) != nullptr) folder_ = pattern;
    path_ = folder_ + "/SAMPLE.QST";
    std::ofstream out(path_, std::ios::binary);
    out << "Sample questions\r\nA. Author  01-02-1990\r\nTwo hundred items of ordinary length\r\n";
    for (int i = 1; i <= kv::kMaxQuestionItems; ++i) {
      const std::string n = std::to_string(i);
      out << "Question " << n
          << ": which of the following best describes the process by which plants turn light"
             " into chemical energy\r\n"
          << " stored in sugars?\r\n"
          << "photosynthesis " << n << "\r\n"
          << (i % 3 == 0 ? "the making of sugar from light" : "") << "\r\n"
          << "respiration\r\n"
          << "transpiration\r\n"
          << (i % 2 == 0 ? "fermentation" : "") << "\r\n"
          << (i % 4 == 0 ? "none of the above" : "") << "\r\n";
    }
  }
  ~SampleFile() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string folder_ = "/tmp";
  std::string path_;
};

// The printing task's loading: the name typed, the file accepted.
void BM_WriterLoadDataFile(benchmark::State& state) {
  SampleFile sample;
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
