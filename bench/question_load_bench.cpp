// Loading a question file of 200 items the review program's way, without a
// screen and with its loading screen drawing the heading and the free-space
// figures on the scripted console.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "console/console.h"
#include "basics/file_layer.h"
#include "console/scripted_backend.h"
#include "basics/text_space.h"
#include "questions/question_file.h"
#include "review/catalogue/loading_screen.h"

namespace {

// A temporary folder with one 200-item file of realistic lengths, removed
// when the benchmark is done.
class SampleFile {
 public:
  SampleFile() {
    char pattern[] = "/tmp/kv_question_load_XXXXXX";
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

void BM_LoadWithoutConsole(benchmark::State& state) {
  SampleFile sample;
  auto files = kv::MakeDiskFileLayer();
  kv::TextSpace space;
  for (auto _ : state) {
    kv::QuestionBank bank = kv::LoadQuestionFile(sample.Path(), *files, space);
    benchmark::DoNotOptimize(bank.items.data());
    if (bank.ItemCount() != kv::kMaxQuestionItems) state.SkipWithError("not all items loaded");
  }
  state.SetItemsProcessed(state.iterations() * kv::kMaxQuestionItems);
}
BENCHMARK(BM_LoadWithoutConsole);

void BM_LoadWithScriptedConsole(benchmark::State& state) {
  SampleFile sample;
  auto files = kv::MakeDiskFileLayer();
  kv::TextSpace space;
  kv::ScriptedBackend backend;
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
