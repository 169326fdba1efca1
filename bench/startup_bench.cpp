// Start-up of the programs on a real terminal, set against `less` opening
// a small file and against the floor (minimal_screen: the smallest program
// on the shared ncursesw drawing a first screen), all in the same run and
// turn about: from the start of the process on an 80 x 25 pseudo-terminal
// until its first prompt is drawn ("Skip instructions" of the review
// program, "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" of the write program's main
// menu, "(END)" of less). Each round starts every program once, in an
// order that turns with the round; the figures are the medians of the
// per-round ratios, which a loaded machine disturbs far less than times;
// the middle half of the ratios to the floor (first to third quartile)
// tells a gap between two programs from the noise, and the bytes each
// drew until its prompt show that the first screens are alike in size.
// Run from a Release build (the figures of a sanitizer build mean nothing):
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF
//   ninja -C build-bench kv kvvr kvtw minimal_screen startup_bench
//   build-bench/bin/startup_bench [ROUNDS]
// (KV_BENCH_BIN_DIR=DIR: the programs of the build in DIR instead).
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "handover/handover_block.h"
#include "launcher/launch_plan.h"
#include "pty_session.h"
#include "work_folder.h"

namespace {

constexpr const char* kName = "Bench Learner";
constexpr const char* kSite = "Terminal Laboratory";
constexpr const char* kReviewPrompt = "Skip instructions";
constexpr const char* kWritePrompt = "Enter 1, 2, 3, 4, 5, 6, 7 or BYE";

struct Program {
  std::string label;
  std::vector<std::string> argv;
  std::string prompt;
  std::string block;  // a handed-over block, when not empty
};

// The small text file for less, and the screen the floor draws: a bar,
// rows of text and the review program's prompt.
void AddTexts(const kvbench::WorkFolder& folder) {
  std::ofstream text(folder.Path() + "/small.txt");
  for (int i = 1; i <= 20; ++i) text << "Line " << i << " of a small text file.\n";
  std::ofstream screen(folder.Path() + "/screen.txt");
  screen << std::string(80, ' ') << "\n";
  for (int i = 2; i <= 24; ++i) screen << "Row " << i << " of the first screen, as long as a row of instructions.\n";
  screen << kReviewPrompt << "\n";
}

// The seconds from starting `program` in `folder` until its prompt is
// drawn, or a negative number when it does not appear; `bytes` gets what
// it had drawn by then.
double SecondsToPrompt(const kvbench::WorkFolder& folder, const Program& program, std::size_t& bytes) {
  std::vector<char*> argv;
  for (const std::string& arg : program.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  kvbench::PtySession session(25, 80, [&](int) {
    if (chdir(folder.Path().c_str()) != 0) return 122;
    setenv("HOME", folder.Path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    setenv("LESSHISTFILE", "-", 1);
    unsetenv("LESS");
    if (!program.block.empty()) setenv(kv::kHandOverVariable, program.block.c_str(), 1);
    execvp(argv[0], argv.data());
    return 123;
  });
  const bool shown = session.Started() && session.WaitForOutput(program.prompt);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  bytes = session.Output().size();
  return shown ? elapsed.count() : -1.0;
  // Leaving the scope ends the program (SIGTERM, then SIGKILL).
}

// The value below which the share `part` (0 to 1) of `values` lies,
// between the two nearest values.
double Quantile(std::vector<double> values, double part) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double at = part * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(at);
  const std::size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

double Median(const std::vector<double>& values) { return Quantile(values, 0.5); }

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  // KV_BENCH_BIN_DIR points at the programs of another build (an older one, to
  // set before against after); minimal_screen is looked for there too.
  const char* other_bin = std::getenv("KV_BENCH_BIN_DIR");
  const std::string bin = other_bin != nullptr && *other_bin != '\0' ? other_bin : KV_BIN_DIR;
  kvbench::WorkFolder folder("kv_startup");
  AddTexts(folder);

  kv::LauncherSettings settings;
  settings.name = kName;
  settings.site = kSite;
  const std::string block = kv::EncodeHandOverBlock(kv::BlockToStart(settings, "shell", {}, {"name", "site"}));
  const std::vector<Program> programs = {
      {"less", {"less", "small.txt"}, "(END)", {}},
      {"minimal", {bin + "/minimal_screen", "screen.txt"}, kReviewPrompt, {}},
      {"kv review", {bin + "/kv", "--name", kName, "--site", kSite, "review"}, kReviewPrompt, {}},
      {"kv write", {bin + "/kv", "--name", kName, "--site", kSite, "write"}, kWritePrompt, {}},
      {"kvvr", {bin + "/kvvr"}, kReviewPrompt, block},
      {"kvtw", {bin + "/kvtw"}, kWritePrompt, block},
  };
  for (const Program& program : programs) {
    if (program.argv[0].find('/') != std::string::npos && access(program.argv[0].c_str(), X_OK) != 0) {
      std::fprintf(stderr, "not built: %s\n", program.argv[0].c_str());
      return 1;
    }
  }

  const std::size_t count = programs.size();
  std::vector<std::vector<double>> seconds(count), to_less(count), to_minimal(count);
  std::vector<std::size_t> bytes(count, 0);
  for (int round = 0; round < rounds; ++round) {
    std::vector<double> taken(count, -1.0);
    for (std::size_t turn = 0; turn < count; ++turn) {
      const std::size_t which = (turn + static_cast<std::size_t>(round)) % count;
      taken[which] = SecondsToPrompt(folder, programs[which], bytes[which]);
      if (taken[which] < 0) {
        std::fprintf(stderr, "%s: \"%s\" did not appear within 5 seconds\n", programs[which].label.c_str(),
                     programs[which].prompt.c_str());
        return 1;
      }
    }
    for (std::size_t i = 0; i < count; ++i) {
      seconds[i].push_back(taken[i]);
      to_less[i].push_back(taken[i] / taken[0]);
      to_minimal[i].push_back(taken[i] / taken[1]);
    }
  }

  std::printf("%d interleaved rounds; medians of the per-round ratios\n", rounds);
  std::printf("%-10s %10s %10s %12s %15s %7s\n", "program", "median ms", "to less", "to minimal", "middle half",
              "bytes");
  for (std::size_t i = 0; i < count; ++i) {
    std::printf("%-10s %10.2f %10.3f %12.3f %7.3f-%-7.3f %7zu\n", programs[i].label.c_str(),
                Median(seconds[i]) * 1000, Median(to_less[i]), Median(to_minimal[i]),
                Quantile(to_minimal[i], 0.25), Quantile(to_minimal[i], 0.75), bytes[i]);
  }
  return 0;
}
