// kv import of a large GIFT bank (14.6 MB) and a large CSV bank (9 MB):
// the peak memory of an import in a process of its own against the size
// of its input, and the time per input byte at a quarter of the size and
// at the whole, which stays alike while the time is linear in the input.
//
//   import_bench                      the benchmarks
//   import_bench --import FILE FOLDER one import of FILE into FOLDER (used
//                                     for the peak memory figure)
//   import_bench --make FOLDER        writes BANK.GIFT and BANK.CSV there
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/file_layer.h"
#include "exchange/bank_import.h"

extern char** environ;

namespace {

constexpr std::size_t kGiftBytes = 14'600'000;
constexpr std::size_t kCsvBytes = 9'000'000;

// Questions of four wrong answers with a few accented letters, until the
// file holds `bytes`.
void WriteGift(const std::string& path, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  std::size_t written = 0;
  for (int n = 1; written < bytes; ++n) {
    const std::string number = std::to_string(n);
    const std::string question = "// question " + number + "\n::Q" + number +
                                 ":: Which city is the capital of région " + number +
                                 "? {\n  =Capital " + number + "\n  ~Town " + number +
                                 "\n  ~Village " + number + "\n  ~Hamlet " + number +
                                 "\n  ~Borough " + number + "\n}\n\n";
    out << question;
    written += question.size();
  }
}

void WriteCsv(const std::string& path, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  std::string heading = "question,right,right2,wrong1,wrong2,wrong3,wrong4\r\n";
  out << heading;
  std::size_t written = heading.size();
  for (int n = 1; written < bytes; ++n) {
    const std::string number = std::to_string(n);
    const std::string row = "\"Which river, of the " + number + " named, is the longest?\",Nile " +
                            number + ",,Amazon " + number + ",Yangtze " + number + ",Danube " +
                            number + ",Rhône " + number + "\r\n";
    out << row;
    written += row.size();
  }
}

std::string MakeFolder() {
  char pattern[] = "/tmp/kv_import_XXXXXX";
  return mkdtemp(pattern) != nullptr ? pattern : "/tmp";
}

int Import(const std::string& source, const std::string& folder) {
  if (chdir(folder.c_str()) != 0) return 1;
  auto files = kv::MakeDiskFileLayer();
  const kv::ExchangeOutcome outcome = kv::ImportBank({source, std::nullopt, true, "01-01-2027", {}, {}, {}}, *files);
  return outcome.ok ? 0 : 1;
}

// One import in a fresh process; its peak resident memory.
double PeakOfImport(const std::string& source, const std::string& folder) {
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string flag = "--import";
  std::string from = source;
  std::string where = folder;
  char* argv[] = {self.data(), flag.data(), from.data(), where.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(usage.ru_maxrss) * 1024;
}

void PeakMemory(benchmark::State& state, bool gift) {
  const std::string folder = MakeFolder();
  const std::string source = folder + (gift ? "/BANK.GIFT" : "/BANK.CSV");
  gift ? WriteGift(source, kGiftBytes) : WriteCsv(source, kCsvBytes);
  const double input = static_cast<double>(std::filesystem::file_size(source));
  double peak = 0;
  for (auto _ : state) {
    peak = PeakOfImport(source, folder);
    if (peak < 0) {
      state.SkipWithError("the import failed");
      break;
    }
  }
  state.counters["input_MB"] = input / 1e6;
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["peak_per_input"] = peak / input;
  std::filesystem::remove_all(folder);
}
void BM_ImportGiftPeakMemory(benchmark::State& state) { PeakMemory(state, true); }
void BM_ImportCsvPeakMemory(benchmark::State& state) { PeakMemory(state, false); }
BENCHMARK(BM_ImportGiftPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ImportCsvPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The import in this process, of a quarter (argument 4) or the whole
// (argument 1) of the bank: ns_per_byte stays alike when time is linear.
void Timed(benchmark::State& state, bool gift) {
  const std::string folder = MakeFolder();
  const std::string source = folder + (gift ? "/BANK.GIFT" : "/BANK.CSV");
  const std::size_t bytes = (gift ? kGiftBytes : kCsvBytes) / static_cast<std::size_t>(state.range(0));
  gift ? WriteGift(source, bytes) : WriteCsv(source, bytes);
  const double input = static_cast<double>(std::filesystem::file_size(source));
  auto files = kv::MakeDiskFileLayer();
  const auto back = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  for (auto _ : state) {
    if (!kv::ImportBank({source, std::nullopt, true, "01-01-2027", {}, {}, {}}, *files).ok) {
      state.SkipWithError("the import failed");
      break;
    }
  }
  std::filesystem::current_path(back);
  state.counters["input_MB"] = input / 1e6;
  // Seconds per thousand million bytes: nanoseconds per byte.
  state.counters["ns_per_byte"] = benchmark::Counter(
      input / 1e9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::filesystem::remove_all(folder);
}
void BM_ImportGift(benchmark::State& state) { Timed(state, true); }
void BM_ImportCsv(benchmark::State& state) { Timed(state, false); }
BENCHMARK(BM_ImportGift)->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ImportCsv)->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--import") == 0) return Import(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "--make") == 0) {
    WriteGift(std::string(argv[2]) + "/BANK.GIFT", kGiftBytes);
    WriteCsv(std::string(argv[2]) + "/BANK.CSV", kCsvBytes);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
