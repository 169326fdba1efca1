// kv import of a large GIFT bank (14.6 MB) and a large CSV bank (9 MB):
// the peak memory of an import in a process of its own against the size
// of its input, and the time per input byte at a quarter of the size and
// at the whole, which stays alike while the time is linear in the input.
// BM_ImportFigures imports GIFT and CSV banks of 10,000 and 160,000
// questions, each in a process of its own, and gives its time, its peak
// memory against the input's size, and its time against that of `cat`
// reading the same file: the figures grow alike with the input when the
// import's cost is linear. BM_ImportPackagePeakMemory imports deck
// packages of 1, 20,000, 80,000 and 320,000 notes (built as the tests
// build theirs) and gives the peak memory against the package's and the
// collection's size: it stays near that of a package of one note, as an
// import holds one file's items at a time.
//
//   import_bench                      the benchmarks
//   import_bench --import FILE FOLDER [PEAK]
//                                     one import of FILE into FOLDER, its
//                                     peak memory written to PEAK (used
//                                     for the peak memory figures)
//   import_bench --make FOLDER        writes BANK.GIFT and BANK.CSV there
//   import_bench --make-deck FILE N   writes a deck package of N notes
//                                     (and its collection's size in
//                                     FILE.collection)
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "basics/file_layer.h"
#include "exchange/bank_import.h"
#include "exchange/deck_package.h"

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

// A bank of exactly `questions` questions, in the forms above.
void WriteQuestions(const std::string& path, int questions, bool gift) {
  std::ofstream out(path, std::ios::binary);
  if (!gift) out << "question,right,right2,wrong1,wrong2,wrong3,wrong4\r\n";
  for (int n = 1; n <= questions; ++n) {
    const std::string number = std::to_string(n);
    if (gift) {
      out << "// question " << number << "\n::Q" << number << ":: Which city is the capital of r\xC3\xA9gion "
          << number << "? {\n  =Capital " << number << "\n  ~Town " << number << "\n  ~Village " << number
          << "\n  ~Hamlet " << number << "\n  ~Borough " << number << "\n}\n\n";
    } else {
      out << "\"Which river, of the " << number << " named, is the longest?\",Nile " << number << ",,Amazon "
          << number << ",Yangtze " << number << ",Danube " << number << ",Rh\xC3\xB4ne " << number << "\r\n";
    }
  }
}

std::string MakeFolder() {
  char pattern[] = "/tmp/kv_import_XXXXXX";
  return mkdtemp(pattern) != nullptr ? pattern : "/tmp";
}

// The peak resident memory of this process since its program started, in
// bytes (VmHWM). The rusage of a child is no measure of it: the child is
// started from the bench's own large process, and its maximum keeps that
// process's size from before the program was started.
double OwnPeak() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmHWM:") {
      double kib = 0;
      status >> kib;
      return kib * 1024;
    }
  }
  return -1;
}

// One import of `source` into `folder`; its own peak memory is written to
// `peak_file`, when one is named, for the bench to read.
int Import(const std::string& source, const std::string& folder, const char* peak_file) {
  if (chdir(folder.c_str()) != 0) return 1;
  auto files = kv::MakeDiskFileLayer();
  const kv::ExchangeOutcome outcome = kv::ImportBank({source, std::nullopt, true, "01-01-2027", {}, {}, {}}, *files);
  if (peak_file != nullptr) std::ofstream(peak_file) << OwnPeak();
  return outcome.ok ? 0 : 1;
}

// A program run to its end, its standard output to /dev/null: its peak
// resident memory in bytes and its wall time in seconds, or a negative
// peak when it failed.
struct Run {
  double peak = -1;
  double seconds = 0;
};
Run RunProgram(const std::string& program, std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  Run run;
  if (spawned != 0) return run;
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) run.peak = static_cast<double>(usage.ru_maxrss) * 1024;
  return run;
}

std::string Self() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One import in a fresh process: its run, with the peak resident memory
// that the import's process measured itself.
Run RunImport(const std::string& source, const std::string& folder) {
  const std::string peak_file = folder + ".peak";
  Run run = RunProgram(Self(), {Self(), "--import", source, folder, peak_file});
  double own = -1;
  std::ifstream(peak_file) >> own;
  std::filesystem::remove(peak_file);
  if (run.peak >= 0 && own > 0) run.peak = own;
  return run;
}

// The peak of the benchmark's runs of one import (the last run's).
double PeakOverRuns(benchmark::State& state, const std::string& source, const std::string& folder) {
  double peak = 0;
  for (auto _ : state) {
    peak = RunImport(source, folder).peak;
    if (peak < 0) {
      state.SkipWithError("the import failed");
      break;
    }
  }
  return peak;
}

void PeakMemory(benchmark::State& state, bool gift) {
  const std::string folder = MakeFolder();
  const std::string source = folder + (gift ? "/BANK.GIFT" : "/BANK.CSV");
  gift ? WriteGift(source, kGiftBytes) : WriteCsv(source, kCsvBytes);
  const double input = static_cast<double>(std::filesystem::file_size(source));
  const double peak = PeakOverRuns(state, source, folder);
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

// A deck package of `notes` basic notes in two decks, their fields HTML as
// the flash-card program writes them; the size of its collection.
std::size_t WriteDeck(const std::string& path, int notes) {
  kv::testing::Collection collection;
  collection.types = {{1, "Basic"}};
  collection.decks = {{1, "Default"}, {10, "Words::Nouns"}, {20, "Words::Verbs"}};
  for (int n = 1; n <= notes; ++n) {
    const std::string number = std::to_string(n);
    collection.notes.push_back({1,
                                {"What does <b>word " + number + "</b> mean in the r\xC3\xA9gion's dialect?",
                                 "It means thing&nbsp;" + number + "<br>as in \"the " + number + " things\""},
                                n % 2 == 0 ? 10 : 20});
  }
  const std::string database = kv::testing::LegacyCollection(collection);
  kv::testing::WriteZip(path, {{"collection.anki2", database}, {"media", "{}"}});
  return database.size();
}

void BM_ImportPackagePeakMemory(benchmark::State& state) {
  const std::string folder = MakeFolder();
  const std::string source = folder + "/WORDS.apkg";
  // Built in a process of its own: a child started from this one begins
  // its peak with this one's memory, which building the deck here would
  // swell.
  if (RunProgram(Self(), {Self(), "--make-deck", source, std::to_string(state.range(0))}).peak < 0) {
    state.SkipWithError("the deck could not be built");
    return;
  }
  const double collection = static_cast<double>(std::stoull(ReadAll(source + ".collection")));
  const double input = static_cast<double>(std::filesystem::file_size(source));
  const double peak = PeakOverRuns(state, source, folder);
  state.counters["notes"] = static_cast<double>(state.range(0));
  state.counters["input_MB"] = input / 1e6;
  state.counters["collection_MB"] = collection / 1e6;
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["peak_per_package"] = peak / input;
  state.counters["peak_per_collection"] = peak / collection;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ImportPackagePeakMemory)
    ->ArgName("notes")
    ->Arg(1)
    ->Arg(20'000)
    ->Arg(80'000)
    ->Arg(320'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// A bank of range(0) questions, GIFT when range(1) is 1, else CSV.
void BM_ImportFigures(benchmark::State& state) {
  const bool gift = state.range(1) == 1;
  const std::string folder = MakeFolder();
  const std::string source = folder + (gift ? "/BANK.GIFT" : "/BANK.CSV");
  WriteQuestions(source, static_cast<int>(state.range(0)), gift);
  const double input = static_cast<double>(std::filesystem::file_size(source));
  Run import;
  Run cat;
  for (auto _ : state) {
    cat = RunProgram("/bin/cat", {"cat", source});
    import = RunImport(source, folder);
    if (import.peak < 0 || cat.peak < 0) {
      state.SkipWithError("the import or cat failed");
      break;
    }
    state.SetIterationTime(import.seconds);
  }
  state.counters["questions"] = static_cast<double>(state.range(0));
  state.counters["input_MB"] = input / 1e6;
  state.counters["import_s"] = import.seconds;
  state.counters["peak_MB"] = import.peak / 1e6;
  state.counters["peak_per_input"] = import.peak / input;
  state.counters["cat_s"] = cat.seconds;
  state.counters["times_cat"] = import.seconds / cat.seconds;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ImportFigures)
    ->ArgNames({"questions", "gift"})
    ->Args({10'000, 1})
    ->Args({160'000, 1})
    ->Args({10'000, 0})
    ->Args({160'000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--import") == 0) {
    return Import(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
  }
  if (argc == 3 && std::strcmp(argv[1], "--make") == 0) {
    WriteGift(std::string(argv[2]) + "/BANK.GIFT", kGiftBytes);
    WriteCsv(std::string(argv[2]) + "/BANK.CSV", kCsvBytes);
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "--make-deck") == 0) {
    // The collection's size beside the package, for the figures.
    std::ofstream(std::string(argv[2]) + ".collection") << WriteDeck(argv[2], std::atoi(argv[3]));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
